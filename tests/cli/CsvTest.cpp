/*
 * Tests the CSV reader and writer directly, then orvane-cli encode --csv on whole inputs. Most
 * tests are tables of rows run through one loop, with SCOPED_TRACE telling which row failed.
 * readAll feeds the reader in chunks of a chosen size and gathers records, line ends or the error.
 * Some command tests use it again to take the output apart, so a failure in the reader tests can
 * show up there too; the others compare the output byte for byte.
 */
#include "Csv.h"
#include "CliRun.h"
#include "CsvReadAll.h"
#include "TextCodec.h"
#include "orvane/Encode.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvane::cli::CsvReader;
using Records = std::vector<std::vector<std::string>>;
using ReadResult = orvane::test::CsvRead;

// The default bound of 1 << 20 bytes equals the longest row the command takes, 1048576 bytes, so
// output read back here meets the same limit.
ReadResult readAll(std::string_view csv, std::size_t chunk, std::size_t maxRecordBytes = 1 << 20)
{
    return orvane::test::readCsv(csv, chunk, maxRecordBytes);
}

TEST(CsvReaderTest, ReadsRfc4180RecordsInChunksOfAnySize)
{
    struct Row
    {
        const char* name;
        std::string csv;
        Records records;
        // One entry for each record, empty where the input ends without a line feed. Keeping them
        // apart from the fields lets a caller write a row back with the line end it came with.
        std::vector<std::string> lineEnds;
    };
    // An empty line is a record with one empty field, while empty input has no record at all. A
    // comma at the very end still opens one more field. A CR as the last byte is dropped from the
    // field but not reported as a line end. The row of raw bytes gives its length, 6, because it
    // holds a NUL.
    const std::vector<Row> rows = {
        {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {"\n", "\n"}},
        {"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {"\r\n", "\r\n"}},
        {"comma in quotes", "\"a,b\",c\n", {{"a,b", "c"}}, {"\n"}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {"\n"}},
        {"line breaks in quotes", "\"l1\nl2\",\"x\r\ny\"\r\n", {{"l1\nl2", "x\r\ny"}}, {"\r\n"}},
        {"empty fields", ",,\n\"\",x,\n", {{"", "", ""}, {"", "x", ""}}, {"\n", "\n"}},
        {"empty line is one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {"\n", "\n", "\n"}},
        {"last row without line end", "a,b\nc", {{"a", "b"}, {"c"}}, {"\n", ""}},
        {"last row ends in a comma", "a,", {{"a", ""}}, {""}},
        {"quoted last field at the end", "\"a\"", {{"a"}}, {""}},
        {"CR at the very end", "a\r", {{"a"}}, {""}},
        {"spaces kept", " a , b \n", {{" a ", " b "}}, {"\n"}},
        {"bytes kept", std::string("\xC3\xA9,\xFF\0\n", 6), {{"\xC3\xA9", std::string("\xFF\0", 2)}}, {"\n"}},
        {"nothing", "", {}, {}},
    };
    for (const Row& row : rows) {
        // Chunks of one byte split each two-byte sequence, such as CR LF or a doubled quote, so
        // the reader must carry its state from one call to the next. The largest size hands over
        // each input whole, and the result must be the same.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 16}) {
            SCOPED_TRACE(std::string(row.name) + ", chunks of " + std::to_string(chunk));
            const ReadResult result = readAll(row.csv, chunk);
            EXPECT_FALSE(result.failed) << result.error;
            EXPECT_EQ(result.records, row.records);
            EXPECT_EQ(result.lineEnds, row.lineEnds);
        }
    }
}

TEST(CsvReaderTest, MalformedRecordsAreNamedByRowAndLine)
{
    struct Row
    {
        std::string csv;
        std::size_t row;
        std::size_t line;
        std::string error;
    };
    const std::vector<Row> rows = {
        {"a\nb\"c\nd\n", 2, 2, "a quote inside a field that does not start with one"},
        {"\"a\"b\n", 1, 1, "text after the closing quote of a quoted field"},
        {"\"a\" \n", 1, 1, "text after the closing quote of a quoted field"},
        {"a, \"b\"\n", 1, 1, "a quote inside a field that does not start with one"},
        {"a\rb\n", 1, 1, "a carriage return outside quotes without a line feed after it"},
        {"a\n\"b\nc\n", 2, 2, "a quoted field without its closing quote"},
        {"\"x\ny\"\r\n\"z\nw\"\nok\nv\"\n", 4, 6, "a quote inside a field that does not start with one"},
    };
    for (const Row& row : rows) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{1} << 16}) {
            SCOPED_TRACE(row.csv);
            const ReadResult result = readAll(row.csv, chunk);
            EXPECT_TRUE(result.failed);
            EXPECT_EQ(result.row, row.row);
            EXPECT_EQ(result.line, row.line);
            EXPECT_EQ(result.error, row.error);
        }
    }
}

TEST(CsvReaderTest, RecordBoundCountsQuotesAndCommasButNotTheLineEnd)
{
    struct Row
    {
        std::string csv;
        bool fits;
    };
    // With a bound of 8, six digits and their two quotes just fit, and line breaks inside quotes
    // count as well: quote, 1, LF, 3, CR, LF, 6, quote make 8. The last row shows that the count
    // starts anew with each record and that a record without a line end is held to it too.
    const std::vector<Row> rows = {
        {"12345678\r\n", true},    {"123456789\n", false},      {"\"123456\"\n", true},
        {"\"1234567\"\n", false},  {"1234,678\n", true},        {"1234,6789\n", false},
        {"\"1\n3\r\n6\"\n", true}, {"\"1\n3\r\n67\"\n", false}, {"12345678\n123456789", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.csv);
        // Chunks of 3 do not divide 8, so the bound is passed in the middle of a record that
        // arrives in pieces.
        const ReadResult result = readAll(row.csv, 3, 8);
        EXPECT_EQ(result.failed, !row.fits);
        if (!row.fits) {
            EXPECT_EQ(result.error, "longer than 8 bytes, the longest row taken");
        }
    }
}

TEST(CsvWriterTest, QuotesOnlyFieldsThatNeedIt)
{
    // A lone CR forces quotes because the reader refuses one outside them. Leading and trailing
    // blanks and bytes beyond ASCII do not.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"", ""},
        {"plain text", "plain text"},
        {" spaces ", " spaces "},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"l1\nl2", "\"l1\nl2\""},
        {"x\ry", "\"x\ry\""},
        {"\xC3\xA9", "\xC3\xA9"},
    };
    for (const auto& [field, written] : rows) {
        // The text already in the string shows that the field is appended, not assigned, and that
        // the function adds no comma of its own.
        std::string out = "x,";
        orvane::cli::appendCsvField(out, field);
        EXPECT_EQ(out, "x," + written);
    }
}

TEST(CsvWriterTest, FormulaStartsAreTheSixOfTheCsvInjectionRule)
{
    for (const char* formula : {"=1+2", "+1", "-1", "@SUM(A1)", "\tA", "\rA"}) {
        EXPECT_TRUE(orvane::cli::startsLikeFormula(formula)) << formula;
    }
    // Only the first character decides, so a sign after a blank, an apostrophe or an asterisk does
    // not count. "*-1*" matters for Code 39, whose human-readable text starts with an asterisk. A
    // line feed is not among the six, and an empty cell is no formula.
    for (const char* text : {"", "A=1", " =1", "'=1", "*-1*", "\nA", "1-2"}) {
        EXPECT_FALSE(orvane::cli::startsLikeFormula(text)) << text;
    }
}

// orvane-cli encode --csv, run as a user runs it.

using orvane::test::CliRun;

/// orvane-cli encode with `args`.
CliRun runEncode(std::vector<std::string> args, const std::string& input)
{
    // The vector is taken by value, so putting the command name in front leaves the caller's list
    // as it was.
    args.insert(args.begin(), "encode");
    return orvane::test::runCli(args, input);
}

TEST(CsvEncodeTest, TrickyRowsComeBackWithEveryFieldAndTheEncodedColumns)
{
    // Code 39 "ABC" gives *ABC* and *ABC* with no advice: the added columns are plain, so each expected
    // row is the input row written as little quoted as RFC 4180 allows.
    struct Row
    {
        const char* name;
        std::string in;
        std::string out;
    };
    // The comma before each line end belongs to the empty advice cell. A last row without a line
    // end gets the one used by the row before it, here CR LF. The byte order mark stays in the
    // output but not in the datum, or *ABC* would not come out. Its literal is split in two
    // because a hex escape would take the letters ABC as further digits.
    const std::vector<Row> rows = {
        {"comma", "ABC,\"x, y\"\n", "ABC,\"x, y\",*ABC*,*ABC*,\n"},
        {"quotes", "ABC,\"say \"\"hi\"\"\"\n", "ABC,\"say \"\"hi\"\"\",*ABC*,*ABC*,\n"},
        {"crlf", "ABC,x\r\nABC,y\r\n", "ABC,x,*ABC*,*ABC*,\r\nABC,y,*ABC*,*ABC*,\r\n"},
        {"line breaks in a field", "ABC,\"l1\nl2\r\nl3\"\r\n", "ABC,\"l1\nl2\r\nl3\",*ABC*,*ABC*,\r\n"},
        {"empty fields", "ABC,,\"\",\n", "ABC,,,,*ABC*,*ABC*,\n"},
        {"needless quotes", "\"ABC\",\"x\"\n", "ABC,x,*ABC*,*ABC*,\n"},
        {"utf-8", "ABC,Zo\xC3\xAB \xE6\x97\xA5\n", "ABC,Zo\xC3\xAB \xE6\x97\xA5,*ABC*,*ABC*,\n"},
        {"not utf-8 outside the column", "ABC,\xFF\xFE\n", "ABC,\xFF\xFE,*ABC*,*ABC*,\n"},
        {"last row without line end", "ABC,x\r\nABC,y", "ABC,x,*ABC*,*ABC*,\r\nABC,y,*ABC*,*ABC*,\r\n"},
        {"byte order mark kept",
         "\xEF\xBB\xBF"
         "ABC\n",
         "\xEF\xBB\xBF"
         "ABC,*ABC*,*ABC*,\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CliRun run = runEncode({"-s", "Code 39", "--csv"}, row.in);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, row.out);
    }
}

TEST(CsvEncodeTest, ColumnByNumberOrHeaderName)
{
    const std::string in = "name,sku\r\n\"Widget, large\",ABC\r\n";
    const std::string named = "name,sku,encoded,human_text,advice\r\n\"Widget, large\",ABC,*ABC*,*ABC*,\r\n";
    // Columns count from 1, so "sku" and 2 are the same column and must give the same output. With
    // --header the first row is not encoded but gets the names of the three added columns.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--header", "--column", "sku"},
                                                                  {"--header", "--column", "2"}}) {
        SCOPED_TRACE(args[2]);
        std::vector<std::string> all = {"-s", "Code 39", "--csv"};
        all.insert(all.end(), args.begin(), args.end());
        const CliRun run = runEncode(all, in);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, named);
    }
    // Without --header the first row is data like any other.
    const CliRun run = runEncode({"-s", "Code 39", "--csv", "--column", "2"}, "x,ABC\ny,A-B\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "x,ABC,*ABC*,*ABC*,\ny,A-B,*A-B*,*A-B*,\n");
}

TEST(CsvEncodeTest, AHeaderThatNamesAColumnTwiceGivesTheFirstWithAWarning)
{
    // As labels does: the first of the two, and a warning that --strict makes fail the run.
    const std::string in = "\xEF\xBB\xBFsku,name,sku\r\nABC,Widget,XYZ\r\n";
    const CliRun run = runEncode({"-s", "Code 39", "--csv", "--header", "--column", "sku", "--strict"}, in);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFsku,name,sku,encoded,human_text,advice\r\nABC,Widget,XYZ,*ABC*,*ABC*,\r\n");
    EXPECT_NE(run.err.find("warning: the header names column \"sku\" 2 times; column 1, the first, is used"),
              std::string::npos)
        << run.err;
}

TEST(CsvEncodeTest, EncodedStringsWithCommasAndQuotesReadBackIntact)
{
    // Code 128 carries commas and quotes into the encoded string and the human-readable text, and Code 39
    // gives advice for lower case letters: each added column reads back as the library made it.
    struct Row
    {
        const char* symbology;
        std::string datum;
        std::string csvField;
    };
    // csvField is the datum quoted by hand. In the second row the outer quotes enclose two doubled
    // quotes, two commas and one more doubled quote, which read back as the five characters of the
    // datum.
    const std::vector<Row> rows = {
        {"Code 128 Auto", "Order 1, \"A\"", "\"Order 1, \"\"A\"\"\""},
        {"Code 128 B", "\"\",,\"", "\"\"\"\"\",,\"\"\""},
        {"Code 39", "abc", "abc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.datum);
        const CliRun run = runEncode({"-s", row.symbology, "--csv"}, row.csvField + ",tail\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const ReadResult back = readAll(run.out, 1 << 16);
        ASSERT_FALSE(back.failed) << back.error;
        ASSERT_EQ(back.records.size(), 1u);

        // The expected cells come from the library itself, called with the same symbology and no
        // options, so the test holds whatever the encoded strings look like.
        const orvane::Result result = orvane::encode(*orvane::findSymbology(row.symbology), row.datum);
        std::string encoded;
        std::string humanText;
        std::string advice;
        orvane::appendUtf8(encoded, result.encoded);
        orvane::appendUtf8(humanText, result.humanText);
        // The advice cell holds the messages in the library's order, joined by "; ". "abc" in Code
        // 39 is the row chosen to have advice.
        for (const orvane::Diagnostic& diagnostic : result.diagnostics) {
            advice += (advice.empty() ? "" : "; ") + diagnostic.message;
        }
        EXPECT_EQ(back.records[0], (std::vector<std::string>{row.datum, "tail", encoded, humanText, advice}));
    }
}

TEST(CsvEncodeTest, RowsAreReportedAsEncodeReportsData)
{
    // Standard error names each datum by its row, --strict exits 3 after the whole file, --quiet keeps
    // standard error clean, and --verify puts what does not read back in the row's advice.
    struct Row
    {
        const char* name;
        std::vector<std::string> args;
        std::string in;
        int exitCode;
        // Parts that standard error must contain; an empty list means that it must stay empty, not
        // that it goes unchecked.
        std::vector<std::string> errHas;
        std::vector<std::string> outHas;
    };
    // Code 39 has H, the blank and W but none of the lower case letters or the exclamation mark,
    // so 3 of the 12 characters of "Hello World!" stay and 9 are left out. The rows around it are
    // clean, so output after the warning can be checked.
    const std::string helloWorld = "ABC\nHello World!\nCODE\n";
    const std::string leftOut = "orvane-cli: row 2: warning: Code 39 left out 9 characters";
    // Severity alone does not fail a run: the verify row reports an error and still exits 0
    // because --strict is not given. Its advice is looked for with a leading "; ", so it must
    // follow another message in the same cell. The GS1 date 991332 reads as year 99, month 13, day
    // 32.
    const std::vector<Row> rows = {
        {"warning", {"-s", "Code 39"}, helloWorld, 0, {leftOut}, {"\"Code 39 left out 9 characters"}},
        {"strict", {"-s", "Code 39", "--strict"}, helloWorld, 3, {leftOut}, {"\nCODE,*CODE*,*CODE*,\n"}},
        {"quiet", {"-s", "Code 39", "--strict", "--quiet"}, helloWorld, 3, {}, {"\nCODE,*CODE*,*CODE*,\n"}},
        {"an info is no warning", {"-s", "EAN 13", "--strict"}, "12345678\n", 0, {"row 1: info: "}, {}},
        {"verify",
         {"-s", "Codabar", "--verify"},
         "A123456B\n123456\n",
         0,
         {"orvane-cli: row 2: error: will not scan: "},
         {"; will not scan: "}},
        {"gs1", {"-s", "UCCEAN (GS1 128)"}, "(17)991332\n", 0, {"orvane-cli: row 1: "}, {"Invalid month"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.args;
        args.push_back("--csv");
        const CliRun run = runEncode(args, row.in);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        // One line out for each line in, even after a warning. Counting line feeds works because
        // no field in these rows contains one.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'),
                  std::count(row.in.begin(), row.in.end(), '\n'))
            << run.out;
        for (const std::string& part : row.errHas) {
            EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
        }
        if (row.errHas.empty()) {
            EXPECT_EQ(run.err, "");
        }
        if (row.in == helloWorld) { // its clean rows say nothing
            EXPECT_EQ(run.err.find("row 1:"), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("row 3:"), std::string::npos) << run.err;
        }
        for (const std::string& part : row.outHas) {
            EXPECT_NE(run.out.find(part), std::string::npos) << run.out;
        }
    }
}

TEST(CsvEncodeTest, AddedCellsThatWouldRunAsFormulasStartWithAQuote)
{
    // Code 128 B shows its data as the human-readable text; the input's column is written as it came.
    const std::string in = "=1+2\n+1\n-1\n@A\nA=1\n";
    const CliRun run = runEncode({"-s", "Code 128 B", "--csv"}, in);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ReadResult back = readAll(run.out, 1 << 16);
    ASSERT_FALSE(back.failed) << back.error;
    ASSERT_EQ(back.records.size(), 5u);
    const std::vector<std::string> guarded = {"'=1+2", "'+1", "'-1", "'@A", "A=1"};
    // Cell 2 is the human-readable text, after the datum and the encoded string. "A=1" stays bare
    // because its equals sign is not the first character.
    for (std::size_t i = 0; i < guarded.size(); ++i) {
        EXPECT_EQ(back.records[i][2], guarded[i]); // human_text
        EXPECT_NE(back.records[i][0][0], '\'');    // the input column
    }

    const CliRun raw = runEncode({"-s", "Code 128 B", "--csv", "--no-formula-guard"}, in);
    ASSERT_EQ(raw.exitCode, 0) << raw.err;
    // No input holds an apostrophe, so finding none in the whole output covers each cell at once.
    EXPECT_EQ(raw.out.find('\''), std::string::npos) << raw.out;
}

TEST(CsvEncodeTest, BadRowStopsTheRunAfterTheRowsBeforeIt)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> args;
        std::string in;
        std::string out; // the rows written before the bad one
        std::string err;
    };
    const std::string good = "A1,x\r\nB2,\"y\ny\"\r\n";
    const std::string goodOut = "A1,x,*A1*,*A1*,\r\nB2,\"y\ny\",*B2*,*B2*,\r\n";
    // The expected messages name the line only where it differs from the row number. An unknown
    // header name stops the run before the header itself is written, so the output is empty. The
    // last row is 1048577 letters long, one byte over the bound. Bytes that are not UTF-8 stop the
    // run only in the column to encode; elsewhere they pass through.
    const std::vector<Row> rows = {
        {"stray quote",
         {},
         good + "C\"3,z\r\nD4\r\n",
         goodOut,
         "orvane-cli: row 3 (line 4): a quote inside a field that does not start with one\n"},
        {"text after a closing quote",
         {},
         good + "\"C3\"x\r\n",
         goodOut,
         "orvane-cli: row 3 (line 4): text after the closing quote of a quoted field\n"},
        {"unterminated quote",
         {},
         good + "C3,\"z\r\nD4\r\n",
         goodOut,
         "orvane-cli: row 3 (line 4): a quoted field without its closing quote\n"},
        {"row without the column",
         {"--column", "2"},
         "A1,X\r\nB2\r\nC3,Z\r\n",
         "A1,X,*X*,*X*,\r\n",
         "orvane-cli: row 2: no column 2, the row has 1\n"},
        {"column not UTF-8",
         {},
         good + "C\xFF,z\r\n",
         goodOut,
         "orvane-cli: row 3 (line 4): column 1 is not valid UTF-8\n"},
        {"no such header name",
         {"--header", "--column", "sku"},
         "name,id\r\nA1,x\r\n",
         "",
         "orvane-cli: row 1: no column \"sku\" in the header\n"},
        {"row over 1 MiB",
         {},
         good + std::string((1 << 20) + 1, 'C') + "\r\nD4\r\n",
         goodOut,
         "orvane-cli: row 3 (line 4): longer than 1048576 bytes, the longest row taken\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = {"-s", "Code 39", "--csv"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const CliRun run = runEncode(args, row.in);
        EXPECT_EQ(run.exitCode, 1);
        // Both streams are compared whole, so nothing after the bad row may be written and only
        // one message may appear.
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, row.err);
    }
}

TEST(CsvEncodeTest, OptionsThatCannotGoTogetherExitWithTwo)
{
    // In order: columns count from 1, a name needs --header, data come from standard input and not
    // as an argument, --csv excludes the JSON output and the jsonl input, and --column and
    // --header need --csv.
    const std::vector<std::vector<std::string>> rows = {
        {"--csv", "--column", "0"},
        {"--csv", "--column", "sku"},
        {"--csv", "ABC"},
        {"--csv", "--json"},
        {"--csv", "--input", "jsonl"},
        {"--column", "2"},
        {"--header"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = {"-s", "Code 39"};
        args.insert(args.end(), row.begin(), row.end());
        // This input would encode without trouble, so exit code 2 can come only from the options,
        // and the empty output shows that they are checked before a row is written.
        const CliRun run = runEncode(args, "ABC\n");
        SCOPED_TRACE(run.err);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
