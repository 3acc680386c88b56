// The render and glyphs subcommands of the built orvane-cli, run as a user runs them.
#define ZX_USE_UTF8 1

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QImage>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::filesystem::path testDir()
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("orvane-render-test-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string shellQuote(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

/// Runs the built orvane-cli with `args` in the test's own directory; `environment` goes in front
/// ("env -u DISPLAY ...").
CliRun runCli(const std::vector<std::string>& args, const std::string& environment = "")
{
    const std::filesystem::path dir = testDir();
    std::string command =
        "cd " + shellQuote(dir.string()) + " && " + environment + " " + shellQuote(ORVANE_CLI_PATH);
    for (const std::string& arg : args) {
        command += ' ' + shellQuote(arg);
    }
    command += " </dev/null >out 2>err";
    CliRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(dir / "out");
    run.err = readFile(dir / "err");
    return run;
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
    EXPECT_NE(toStdout.out.find(">4</text>"), std::string::npos); // the leading digit, drawn as text

    const CliRun toFile = runCli({"render", "-s", "POSTNET", "-o", "zip.svg", "12345"});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_NE(readFile(testDir() / "zip.svg").find("</svg>"), std::string::npos);
}

TEST(RenderCliTest, RefusesWhatItCannotDo)
{
    const CliRun gif = runCli({"render", "-s", "Code 39", "-o", "x.gif", "1"});
    EXPECT_EQ(gif.exitCode, 2);
    EXPECT_NE(gif.err.find("must end in .svg or .png"), std::string::npos) << gif.err;
    EXPECT_FALSE(std::filesystem::exists(testDir() / "x.gif"));

    EXPECT_EQ(runCli({"render", "-s", "Code 40", "-o", "x.png", "1"}).exitCode, 2);
    EXPECT_EQ(runCli({"render", "-s", "Code 39", "--module-px", "0", "-o", "x.png", "1"}).exitCode, 2);
    EXPECT_EQ(runCli({"render", "-s", "Code 39", "-o", "x.png"}).exitCode, 2); // DATA is required

    const CliRun unwritable = runCli({"render", "-s", "Code 39", "-o", "no/such/dir/x.png", "1"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("no/such/dir/x.png"), std::string::npos) << unwritable.err;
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
