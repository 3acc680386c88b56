// The table of encode cases (tests/cases/encode_cases.jsonl) through orvane-cli as a user runs it:
// encode --json gives each row's encoded string, text and diagnostics; encode --csv its columns and an
// advice cell that is empty only without diagnostics; render and labels write one diagnostic line per
// diagnostic on standard error. Under --strict each exits 3 exactly when one is a warning or an error.
#include "CliRun.h"
#include "CsvReadAll.h"
#include "TestSupport.h"
#include "cases/CaseTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvane::test::Case;
using orvane::test::CliRun;
using orvane::test::readCases;
using orvane::test::runCli;
using orvane::test::Show;
using orvane::test::utf8;

/// COMMAND -s SYMBOLOGY and the row's options as flags (--isbn only where the command takes it).
std::vector<std::string> command(const Case& c, const std::string& name, bool isbn = true)
{
    std::vector<std::string> args = {name, "-s", utf8(c.symbology)};
    for (const auto& [option, value] : c.optionList()) {
        std::string flag = "--" + option;
        std::replace(flag.begin(), flag.end(), '_', '-');
        if (option == "check_digit" || option == "extended" || option == "gs1") {
            args.push_back(flag);
        } else if (option != "isbn" || isbn) {
            args.insert(args.end(), {flag, value});
        }
    }
    return args;
}

/// The severities of the diagnostic lines on standard error ("orvane-cli: [row N: ]warning: ..."), in order,
/// joined by spaces; notes about options and the output written are not diagnostics.
std::string stderrSeverities(const std::string& err)
{
    static const std::regex diagnostic("^orvane-cli: (?:(?:row|line) [0-9]+: )?(info|warning|error): .*");
    std::istringstream lines(err);
    std::string out;
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, diagnostic)) {
            out += (out.empty() ? "" : " ") + match[1].str();
        }
    }
    return out;
}

std::string join(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& word : words) {
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

/// What --strict exits with after a complete output.
int strictExit(const Case& c)
{
    return c.warns() ? 3 : 0;
}

TEST(CasesCli, EncodeJsonGivesTheTable)
{
    for (const Case& c : readCases()) {
        SCOPED_TRACE(c.describe());
        std::vector<std::string> args = command(c, "encode");
        args.insert(args.end(), {"--json", "--", utf8(c.data)});
        const CliRun run = runCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const orvane::test::Json got = orvane::test::parseJson(run.out);
        EXPECT_EQ(Show(got["encoded"].text), Show(c.encoded));
        EXPECT_EQ(Show(got["human_text"].text), Show(c.humanText));
        std::vector<std::string> codes;
        std::vector<std::string> severities;
        for (const orvane::test::Json& d : got["diagnostics"].items) {
            codes.push_back(utf8(d["code"].text));
            severities.push_back(utf8(d["severity"].text));
        }
        EXPECT_EQ(join(codes), join(c.codes)) << run.out;
        EXPECT_EQ(join(severities), join(c.severities)) << run.out;
        if (c.hasIsbnText) {
            EXPECT_EQ(Show(got["isbn_hyphenated"].text), Show(c.isbnText));
        }
    }
}

TEST(CasesCli, EncodeCsvGivesTheTable)
{
    for (const Case& c : readCases()) {
        SCOPED_TRACE(c.describe());
        std::vector<std::string> args = command(c, "encode", false);
        args.insert(args.end(), {"--csv", "--no-formula-guard", "--strict"});
        const std::string data = utf8(c.data);
        std::string field = "\"";
        for (char ch : data) {
            field += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        }
        const CliRun run = runCli(args, field + "\"\n");
        EXPECT_EQ(run.exitCode, strictExit(c)) << run.err;
        const orvane::test::CsvRead read = orvane::test::readCsv(run.out, run.out.size(), 1 << 20);
        ASSERT_FALSE(read.failed) << read.error;
        ASSERT_EQ(read.records.size(), 1u) << run.out;
        const std::vector<std::string>& cells = read.records[0];
        ASSERT_EQ(cells.size(), 4u) << run.out; // data, encoded, human_text, advice
        EXPECT_EQ(cells[0], data);
        EXPECT_EQ(cells[1], utf8(c.encoded));
        EXPECT_EQ(cells[2], utf8(c.humanText));
        EXPECT_EQ(cells[3].empty(), c.codes.empty()) << cells[3];
        EXPECT_EQ(stderrSeverities(run.err), join(c.severities)) << run.err;
    }
}

TEST(CasesCli, RenderAndLabelsTellEachDiagnostic)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orvane-cases-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : readCases()) {
        SCOPED_TRACE(c.describe());
        std::vector<std::string> args = command(c, "render");
        args.insert(args.end(), {"--strict", "-o", (dir / "case.svg").string(), "--", utf8(c.data)});
        CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, strictExit(c)) << run.err;
        EXPECT_EQ(stderrSeverities(run.err), join(c.severities)) << run.err;

        // labels refuses input without data before it encodes anything.
        if (!c.data.empty()) {
            args = command(c, "labels");
            args.insert(args.end(), {"--strict", "-o", (dir / "case.pdf").string()});
            run = runCli(args, utf8(c.data) + "\n");
            EXPECT_EQ(run.exitCode, strictExit(c)) << run.err;
            EXPECT_EQ(stderrSeverities(run.err), join(c.severities)) << run.err;
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
