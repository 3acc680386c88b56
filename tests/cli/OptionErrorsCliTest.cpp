// The table of refused option values (tests/cases/option_errors.jsonl) through the library's parser and
// orvane-cli: each says the table's one sentence (the C interface hands it on as it is; Calc shows it). The
// Python and Calc tests read the same table, so every front end refuses the same values with the same words.
#include "CliRun.h"
#include "cases/CaseTable.h"
#include "orvane/Encode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using orvane::test::Json;
using orvane::test::utf8;

struct OptionError
{
    std::size_t line;
    std::string symbology;
    std::string option;
    std::string value;
    std::string message;
};

std::vector<OptionError> readOptionErrors()
{
    const std::filesystem::path path =
        std::filesystem::path(ORVANE_CASES_FILE).replace_filename("option_errors.jsonl");
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::vector<OptionError> rows;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const Json row = orvane::test::parseJson(line);
        rows.push_back({number, utf8(row["symbology"].text), utf8(row["option"].text),
                        utf8(row["value"].text), utf8(row["message"].text)});
    }
    return rows;
}

TEST(OptionErrorsTest, EveryFrontEndSaysTheLibrarysSentence)
{
    const std::vector<OptionError> rows = readOptionErrors();
    ASSERT_GE(rows.size(), 4u);
    for (const OptionError& row : rows) {
        SCOPED_TRACE("option_errors.jsonl line " + std::to_string(row.line));
        orvane::Options options;
        EXPECT_EQ(orvane::setOption(options, row.option, row.value), row.message);

        // orvane-cli: a parse error, as CLI11's own, naming the option and the value (made safe for a
        // terminal), then the library's sentence.
        const orvane::test::CliRun run =
            orvane::test::runCli({"encode", "-s", row.symbology, "--" + row.option, row.value, "1"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        const std::string first = run.err.substr(0, run.err.find('\n'));
        EXPECT_EQ(first.rfind("orvane-cli: --" + row.option + ": ", 0), 0u) << first;
        EXPECT_TRUE(first.ends_with(": " + row.message)) << first;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
}

} // namespace
