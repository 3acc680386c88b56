// The render and glyphs subcommands of the built orvane-cli, run as a user runs them.
#define ZX_USE_UTF8 1

#include "SmallTmpfs.h"
#include "cli/CliRun.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QImage>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvane::test::CliRun;
using orvane::test::readFile;
using orvane::test::shellQuote;

std::filesystem::path testDir()
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("orvane-render-test-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
}

/// Runs the built orvane-cli with `args` in the test's own directory; `environment` goes in front
/// ("env -u DISPLAY ...", or shell commands ending in ";"). Standard output goes to the file "out",
/// or to `stdoutTo` (then `out` stays empty).
CliRun runCli(const std::vector<std::string>& args, const std::string& environment = "",
              const std::string& stdoutTo = "out")
{
    const std::filesystem::path dir = testDir();
    std::string command =
        "cd " + shellQuote(dir.string()) + " && " + environment + " " + shellQuote(ORVANE_CLI_PATH);
    for (const std::string& arg : args) {
        command += ' ' + shellQuote(arg);
    }
    command += " </dev/null >" + stdoutTo + " 2>err";
    CliRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = stdoutTo == "out" ? readFile(dir / "out") : "";
    run.err = readFile(dir / "err");
    return run;
}

/// The names in a folder, the runs' own "out" and "err" left out.
std::set<std::string> filesIn(const std::filesystem::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "out" && name != "err") {
            names.insert(name);
        }
    }
    return names;
}

void writeFile(const std::filesystem::path& path, const std::string& contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

bool hasRawControl(const std::string& text)
{
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7F') {
            return true;
        }
    }
    return false;
}

std::string decodePng(const std::filesystem::path& path)
{
    const QImage image =
        QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view);
    return result.isValid() ? result.text() : "(nothing read)";
}

TEST(RenderCliTest, WritesPngsThatReadBack)
{
    // Without a display the command makes its own offscreen platform.
    const CliRun code39 = runCli({"render", "-s", "Code 39", "--check-digit", "-o", "code39.png", "12345678"},
                                 "env -u DISPLAY");
    ASSERT_EQ(code39.exitCode, 0) << code39.err;
    EXPECT_EQ(code39.err, "");
    EXPECT_NE(code39.out.find("wrote code39.png: Code 39 in Kvel39_S3"), std::string::npos) << code39.out;
    EXPECT_EQ(decodePng(testDir() / "code39.png"), "12345678-"); // raw text: the check character "-"

    const CliRun upca =
        runCli({"render", "-s", "UPC A", "--extended", "--module-px", "2", "-o", "upc.PNG", "03600029145"});
    ASSERT_EQ(upca.exitCode, 0) << upca.err;
    EXPECT_EQ(decodePng(testDir() / "upc.PNG"), "036000291452");
    const QImage image(QString::fromStdString((testDir() / "upc.PNG").string()));
    EXPECT_EQ(image.width() % 2, 0); // whole modules of two pixels
}

TEST(RenderCliTest, WritesSvgToAFileOrStandardOutput)
{
    const CliRun toStdout = runCli({"render", "-s", "EAN 13", "--extended", "400638133393"});
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out.rfind("<?xml", 0), 0u);
    EXPECT_NE(toStdout.out.find("<rect"), std::string::npos);
    // The digits are outlines (a path after the bars'), so no reader needs a font to show them.
    EXPECT_EQ(toStdout.out.find("<text"), std::string::npos);
    EXPECT_NE(toStdout.out.find("<path fill=\"#000000\" d=\"M"), std::string::npos) << toStdout.out;

    const CliRun toFile = runCli({"render", "-s", "POSTNET", "-o", "zip.svg", "12345"});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_NE(readFile(testDir() / "zip.svg").find("</svg>"), std::string::npos);
}

TEST(RenderCliTest, SaysWhatTheApplicationAsksOfTheSizeDrawn)
{
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        std::string advice; // in standard error; empty: none
    };
    const std::vector<Case> cases = {
        // ITF-14 at its font's module: the bars are half the 32 mm logistics labels ask for.
        {{"-s", "ITF 14", "--check-digit", "-o", "itf.pdf", "1234567890123"}, 0, "and the bars 16.3 mm."},
        {{"-s", "ITF 14", "--check-digit", "--x-dimension", "0.5mm", "--height", "32mm", "-o", "itf.pdf",
          "1234567890123"},
         0,
         ""},
        // --strict makes the advice fail the run, after the file is written.
        {{"-s", "GS1-128", "--x-dimension", "0.25mm", "--strict", "-o", "gs1.svg", "(00)123456789012345675"},
         3,
         "the X-dimension is 0.25 mm."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args[2] + " " + args[args.size() - 3]);
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err.find("asks for an X-dimension") != std::string::npos, !c.advice.empty()) << run.err;
        EXPECT_NE(run.err.find(c.advice), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("wrote "), std::string::npos) << run.out;
    }
}

TEST(RenderCliTest, RefusesWhatItCannotDo)
{
    const CliRun gif = runCli({"render", "-s", "Code 39", "-o", "x.gif", "1"});
    EXPECT_EQ(gif.exitCode, 2);
    EXPECT_NE(gif.err.find("must end in .svg, .png, .pdf or .eps"), std::string::npos) << gif.err;
    EXPECT_FALSE(std::filesystem::exists(testDir() / "x.gif"));

    EXPECT_EQ(runCli({"render", "-s", "Code 40", "-o", "x.png", "1"}).exitCode, 2);
    EXPECT_EQ(runCli({"render", "-s", "Code 39", "--module-px", "0", "-o", "x.png", "1"}).exitCode, 2);
    EXPECT_EQ(runCli({"render", "-s", "Code 39", "-o", "x.png"}).exitCode, 2); // DATA is required

    const CliRun unwritable = runCli({"render", "-s", "Code 39", "-o", "no/such/dir/x.png", "1"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("no/such/dir/x.png"), std::string::npos) << unwritable.err;
}

TEST(RenderCliTest, NeedsNoDisplayWhateverTheEnvironmentSays)
{
    // A display that is not there, or a platform that does not exist, aborted every render. The
    // extended style draws its digits, so Qt's fonts are in use too.
    const char* const environments[] = {
        "DISPLAY=:99",
        "WAYLAND_DISPLAY=x",
        "QT_QPA_PLATFORM=bogus",
        "QT_QPA_PLATFORM=xcb DISPLAY=:99 WAYLAND_DISPLAY=wayland-99",
    };
    for (const char* environment : environments) {
        SCOPED_TRACE(environment);
        std::filesystem::remove(testDir() / "upc.png");
        const CliRun run = runCli({"render", "-s", "UPC A", "--extended", "-o", "upc.png", "03600029145"},
                                  std::string("env ") + environment);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(decodePng(testDir() / "upc.png"), "036000291452");
    }
}

TEST(RenderCliTest, AFailedWriteKeepsTheOldFileAndNamesTheCause)
{
    const std::filesystem::path dir = testDir();
    const std::string old = "the old picture";
    std::filesystem::create_directories(dir / "locked");
    std::filesystem::permissions(dir / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::create_symlink("/dev/full", dir / "full.png");
    struct Case
    {
        const char* name;
        const char* output;
        const char* environment;
        const char* cause;
    };
    const Case cases[] = {
        // The target links to a device that takes no byte: written in place, never renamed over.
        {"/dev/full", "full.png", "", "No space left on device"},
        // Writes past the first kilobyte fail (with the signal ignored, as EFBIG); the PNG is larger.
        {"file size limit", "old.png", "trap '' XFSZ; ulimit -f 1;", "File too large"},
        {"no such folder", "no/such/dir/x.png", "", "No such file or directory"},
        {"folder without write permission", "locked/x.png", "", "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.name) == "folder without write permission" && ::geteuid() == 0) {
            continue; // root writes there anyway
        }
        writeFile(dir / "old.png", old);
        const std::set<std::string> before = filesIn(dir);
        const CliRun run = runCli({"render", "-s", "Code 128 Auto", "--module-px", "10", "-o", c.output,
                                   "Order 0000000-Aa/0 Order 0000000-Aa/0"},
                                  c.environment);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.err.find(std::string(c.output) + ": " + c.cause), std::string::npos) << run.err;
        EXPECT_EQ(readFile(dir / "old.png"), old);
        EXPECT_EQ(filesIn(dir), before); // no temporary file left behind
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

TEST(RenderCliTest, AFullDiskKeepsTheOldFile)
{
    const orvane::test::SmallTmpfs disk(testDir() / "disk");
    if (!disk.mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const std::filesystem::path& dir = disk.dir();
    const std::string old = "the old picture";
    writeFile(dir / "old.png", old);
    writeFile(dir / "old.svg", old);
    writeFile(dir / "filler", std::string(64 * 1024, 'x')); // fills the disk: written until it is full
    for (const char* output : {"disk/old.png", "disk/old.svg", "disk/new.png"}) {
        SCOPED_TRACE(output);
        const CliRun run = runCli(
            {"render", "-s", "Code 128 Auto", "--module-px", "10", "-o", output, "Orvane 2024 Orvane 2024"});
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.err.find(std::string(output) + ": No space left on device"), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(readFile(dir / "old.png"), old);
    EXPECT_EQ(readFile(dir / "old.svg"), old);
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"filler", "old.png", "old.svg"}));
}

TEST(RenderCliTest, AFullStandardOutputIsAnError)
{
    const CliRun svg = runCli({"render", "-s", "Code 39", "12345678"}, "", "/dev/full");
    EXPECT_EQ(svg.exitCode, 1);
    EXPECT_NE(svg.err.find("No space left on device"), std::string::npos) << svg.err;

    // The image is written, but its summary line is lost: that is an error too.
    const CliRun summary = runCli({"render", "-s", "Code 39", "-o", "x.png", "12345678"}, "", "/dev/full");
    EXPECT_EQ(summary.exitCode, 1);
    EXPECT_NE(summary.err.find("No space left on device"), std::string::npos) << summary.err;
}

TEST(RenderCliTest, RefusesAHugeImageBeforeDrawingIt)
{
    // 150 letters at 100 pixels a module would be about 170,000 x 5,400 pixels: 0.9 GB of grey.
    const std::string data(150, 'A');
    for (const char* output : {"huge.png", "-"}) {
        SCOPED_TRACE(output);
        // A CPU limit only so that a regression fails instead of drawing for minutes.
        const CliRun run = runCli({"render", "-s", "Code 128 Auto", "--module-px", "100", "-o", output, data},
                                  "ulimit -t 120;");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("pixels, more than the 100 million allowed"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(testDir() / "huge.png"));
    struct rusage usage = {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 400L * 1024) << "kB at the peak of the largest run so far";

    // A large picture within the bound is still drawn: 9,900 x 5,400 pixels.
    const CliRun fits = runCli({"render", "-s", "Code 39", "--module-px", "100", "-o", "fits.png", "1"});
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
}

TEST(RenderCliTest, MessagesShowControlCharactersEscaped)
{
    // Code 93 carries ESC and BEL into its human-readable text.
    const CliRun summary = runCli({"render", "-s", "Code 93", "-o", "c93.png",
                                   "A\x1B[31mB\x07"
                                   "C"});
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_FALSE(hasRawControl(summary.out)) << summary.out;
    EXPECT_NE(summary.out.find("\\x1B[31mB\\x07C"), std::string::npos) << summary.out;

    // A file name is data too, in the summary and in every message that names it.
    const char* const names[] = {"\x1B]0;title\x07.png", "\x1B[2J.gif", "no\x1B[2J/x.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const CliRun run = runCli({"render", "-s", "Code 39", "-o", name, "1"});
        EXPECT_FALSE(hasRawControl(run.out)) << run.out;
        EXPECT_FALSE(hasRawControl(run.err)) << run.err;
        EXPECT_NE((run.out + run.err).find("\\x1B"), std::string::npos) << run.out << run.err;
    }
}

TEST(RenderCliTest, AFileNameThatIsNotUtf8IsNeverChanged)
{
    // Latin-1 "x\u00E9.png": Qt cannot name it as given, so it is refused, not written as "x\uFFFD.png".
    const std::set<std::string> before = filesIn(testDir());
    const CliRun run = runCli({"render", "-s", "Code 39", "-o", "x\xE9.png", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("not valid UTF-8"), std::string::npos) << run.err;
    EXPECT_EQ(filesIn(testDir()), before);
}

TEST(RenderCliTest, EncodeNeedsNoDisplayAndNoQtPlatform)
{
    // A platform that cannot start would abort any command that made a QGuiApplication.
    const CliRun run = runCli({"encode", "-s", "Code 39", "12345678"}, "env -u DISPLAY QT_QPA_PLATFORM=xcb");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "*12345678*\n");
}

TEST(RenderCliTest, GlyphsPrintsAFamilyAsJsonAndStaysOutOfHelp)
{
    const CliRun run = runCli({"glyphs", "Kvel39_S3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"family\":\"Kvel39_S3\"", 0), 0u);
    // "*" is bWbwBwBwb at 3:1 with a one-module gap: bars at 0, 4, 6 (3 wide), 10 (3 wide) and 14.
    EXPECT_NE(run.out.find("{\"code\":42,\"char\":\"*\",\"advance\":16,\"rects\":[{\"x\":0,\"width\":1,"
                           "\"band\":\"bar\"},{\"x\":4,\"width\":1,\"band\":\"bar\"},{\"x\":6,\"width\":3,"),
              std::string::npos)
        << run.out.substr(0, 400);
    EXPECT_EQ(runCli({"glyphs", "Arial"}).exitCode, 2);
    EXPECT_EQ(runCli({"--help"}).out.find("glyphs"), std::string::npos);
}

} // namespace
