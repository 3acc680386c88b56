// orvane-cli's batch run over inputs of many blocks, which worker threads encode and the main thread
// writes in order: standard output is exactly orvane::encode's strings line by line, the diagnostics on
// standard error keep their line numbers and their bound, and a bad line deep in the input stops the
// run after exactly the lines before it.
#include "TextCodec.h"
#include "orvane/Encode.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct BatchRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs orvane-cli encode with `args` on `input`, through files so that any size goes.
BatchRun encodeBatch(const std::vector<std::string>& args, const std::string& input)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("orvane-batch-test-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = std::string("'") + ORVANE_CLI_PATH + "' encode";
    for (const std::string& arg : args) {
        command += " '" + arg + "'"; // the arguments here hold no quote
    }
    command += " <'" + (dir / "in").string() + "' >'" + (dir / "out").string() + "' 2>'" +
               (dir / "err").string() + "'";
    BatchRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(dir / "out");
    run.err = readAll(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}

/// Lines a batch is made of, clean ones for the fast path and others for the advisor, seeded: more than
/// a few of orvane-cli's 128 KiB blocks.
std::vector<std::string> batchLines(std::size_t count)
{
    static const std::vector<std::string> SHAPES = {
        "Order 0001234-Ab/7", "590123412345", "5901234123457",
        "5901234123458",      "12345678",     "",
        "Hello World!",       "a\tb",         "G\xC3\xB6\xC3\x9F\x65",
        "0-201-37962-7",      "CODE 39",      "123456789012345678901234567890"};
    std::mt19937 random(16);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        std::string line = SHAPES[random() % SHAPES.size()];
        const std::size_t at = line.empty() ? 0 : random() % line.size();
        if (at < line.size() && random() % 3 == 0 && static_cast<unsigned char>(line[at]) < 0x80) {
            line[at] = static_cast<char>('0' + random() % 10); // a digit for an ASCII character keeps UTF-8
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

/// The lines joined as a file: LF, with CRLF now and then, and no newline after the last.
std::string asInput(const std::vector<std::string>& lines)
{
    std::string input;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        input += lines[i];
        if (i + 1 < lines.size()) {
            input += i % 7 == 3 ? "\r\n" : "\n";
        }
    }
    return input;
}

/// What orvane-cli writes for these lines: orvane::encode's strings, and the line numbers of the
/// diagnostics in order.
struct Expected
{
    std::string out;
    std::vector<std::size_t> diagnosticLines;
};

Expected expected(const std::string& symbology, const std::vector<std::string>& lines, std::size_t upTo)
{
    const orvane::Symbology* row = orvane::findSymbology(symbology);
    Expected e;
    for (std::size_t i = 0; i < upTo; ++i) {
        const orvane::Result result = orvane::encode(*row, std::string_view(lines[i]));
        orvane::appendUtf8(e.out, result.encoded);
        e.out += '\n';
        e.diagnosticLines.insert(e.diagnosticLines.end(), result.diagnostics.size(), i + 1);
    }
    return e;
}

std::vector<std::size_t> numberedLines(const std::string& err)
{
    std::vector<std::size_t> numbers;
    const std::regex numbered("^orvane-cli: line ([0-9]+): (info|warning|error): ");
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, numbered)) {
            numbers.push_back(std::stoul(match[1]));
        }
    }
    return numbers;
}

TEST(BatchTest, ManyBlocksGiveTheEntryPointsStringsInOrderWithNumberedDiagnostics)
{
    const std::vector<std::string> lines = batchLines(60000);
    for (const std::string symbology : {"Code 128 Auto", "EAN 13", "Code 39"}) {
        SCOPED_TRACE(symbology);
        const BatchRun run = encodeBatch({"-s", symbology}, asInput(lines));
        const Expected want = expected(symbology, lines, lines.size());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out == want.out) << "standard output differs from orvane::encode line by line";
        ASSERT_GT(want.diagnosticLines.size(), 100U);
        const std::vector<std::size_t> shown(want.diagnosticLines.begin(),
                                             want.diagnosticLines.begin() + 100);
        EXPECT_EQ(numberedLines(run.err), shown);
        EXPECT_NE(run.err.find("orvane-cli: " + std::to_string(want.diagnosticLines.size() - 100) +
                               " more diagnostics not shown"),
                  std::string::npos)
            << run.err.substr(run.err.size() > 300 ? run.err.size() - 300 : 0);
    }
}

TEST(BatchTest, ABadLineDeepInTheInputStopsAfterExactlyTheLinesBeforeIt)
{
    std::vector<std::string> lines = batchLines(60000);
    struct Case
    {
        const char* label;
        std::string bad;
        std::string message;
    };
    const Case cases[] = {
        {"not UTF-8", "12\xFF", "orvane-cli: line 50001: not valid UTF-8\n"},
        {"too long", std::string((1 << 20) + 2, '7'),
         "orvane-cli: line 50001: longer than 1048576 bytes, the longest line taken\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> withBad = lines;
        withBad[50000] = c.bad;
        const BatchRun run = encodeBatch({"-s", "EAN 13", "--quiet"}, asInput(withBad));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out == expected("EAN 13", withBad, 50000).out)
            << "the 50,000 lines before it, exactly";
        EXPECT_EQ(run.err, c.message);
    }
}

TEST(BatchTest, TheLongestLineTakenIsEncoded)
{
    // 1 MiB of digits and a CR is the longest line taken; EAN 13 keeps the first twelve digits.
    const std::string line(1 << 20, '4');
    std::string input;
    for (int i = 0; i < 3; ++i) {
        input += line + "\r\n";
    }
    const BatchRun run = encodeBatch({"-s", "EAN 13", "--quiet"}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const orvane::Result result = orvane::encode(*orvane::findSymbology("EAN 13"), std::string_view(line));
    std::string one;
    orvane::appendUtf8(one, result.encoded);
    EXPECT_EQ(run.out, one + "\n" + one + "\n" + one + "\n");
}

TEST(BatchTest, StrictSeesAWarningInAnyBlock)
{
    std::vector<std::string> lines(40000, "590123412345");
    EXPECT_EQ(encodeBatch({"-s", "EAN 13", "--strict"}, asInput(lines)).exitCode, 0);
    lines[39000] = "5901234123458"; // a wrong check digit, replaced: a warning
    const BatchRun run = encodeBatch({"-s", "EAN 13", "--strict"}, asInput(lines));
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(numberedLines(run.err), std::vector<std::size_t>{39001});
}

} // namespace
