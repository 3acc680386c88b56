/*
 * Runs orvane-cli through runCli with given arguments and standard input, then checks the exit
 * code, standard output and standard error it hands back; two tests call the text codec functions
 * directly instead. The runs pin three exit codes: 0 after success, 1 for input that cannot be
 * decoded, 2 for a command line that is refused. Expected strings are mostly written out, but the
 * Data Matrix and add-on tests build theirs from a library call or from other runs. The tests
 * share no state and can run in any order.
 */
#include "CliRun.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "orvane/Encode.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace cli = orvane;
using orvane::test::Show;

using orvane::test::CliRun;
using orvane::test::runCli;

TEST(TextCodecTest, Utf8DecodingIsStrict)
{
    struct Row
    {
        std::string bytes;
        bool valid;
        // Compared only for valid rows, so what a refused input leaves in the output string is not
        // pinned.
        std::u16string units;
    };
    // For the surrogate pair, U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D
    // and its lower ten, 0x200, give DE00. The NUL row passes its length, since a plain literal
    // would end at the NUL. Three refused rows would decode under a lax reader: C0 AF to "/", ED
    // A0 80 to U+D800 and F4 90 80 80 to U+110000.
    const std::vector<Row> rows = {
        {"abc", true, u"abc"},
        {"\xC3\x89", true, u"\u00C9"},
        {"\xF0\x9F\x98\x80", true, u"\xD83D\xDE00"}, // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), true, std::u16string(u"a\0b", 3)},
        {"\xC3", false, u""},             // truncated
        {"\xC0\xAF", false, u""},         // overlong
        {"\xED\xA0\x80", false, u""},     // encoded surrogate
        {"\xF4\x90\x80\x80", false, u""}, // above U+10FFFF
        {"\xFF", false, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        std::u16string out;
        ASSERT_EQ(cli::utf8ToUtf16(row.bytes, out), row.valid);
        if (row.valid) {
            EXPECT_EQ(Show(out), Show(row.units));
        }
    }
}

TEST(TextCodecTest, JsonStringsCarryAnyUnitAndRoundTrip)
{
    std::u16string out;
    // Blanks around the quotes are accepted. The expected literal states its length, 8 units,
    // because the second one is a NUL.
    ASSERT_TRUE(cli::parseJsonString(R"( "a\u0000\t\ud800\"\\\/\u00e9" )", out));
    EXPECT_EQ(Show(out), Show(std::u16string(u"a\0\t\xD800\"\\/\u00E9", 8)));

    std::string json;
    cli::appendJsonString(json, out);
    // The written form differs from the text read: the slash loses its escape and U+00E9 becomes
    // two UTF-8 bytes, while the lone surrogate stays escaped because UTF-8 cannot carry it. Only
    // the units must survive the round trip.
    EXPECT_EQ(json, "\"a\\u0000\\t\\ud800\\\"\\\\/\xC3\xA9\"");
    std::u16string back;
    ASSERT_TRUE(cli::parseJsonString(json, back));
    EXPECT_EQ(back, out);

    // In order: no quotes, no closing quote, text after the closing quote, an unknown escape, a
    // bad hex digit, a raw tab, and a byte that is not UTF-8.
    for (std::string bad : {"abc", "\"abc", "\"a\"b", "\"\\x\"", "\"\\u12g4\"", "\"a\tb\"", "\"\xFF\""}) {
        EXPECT_FALSE(cli::parseJsonString(bad, out)) << bad;
    }
}

TEST(CliTest, EncodesArgumentsAndJson)
{
    CliRun run = runCli({"encode", "-s", "Code 39", "--check-digit", "12345678"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The check character is the sum of the values modulo 43: 1 to 8 add up to 36, which is "-" in
    // Code 39.
    EXPECT_EQ(run.out, "*12345678-*\n");

    run = runCli({"encode", "-s", "Code 39 ASCII", "--json", "--check-digit", "Code 39"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Lower case letters become pairs such as +O, and the check character covers the pairs:
    // 12+41+24+41+13+41+14+38+3+9 is 236, which leaves 21 modulo 43, the value of L.
    EXPECT_EQ(run.out, "{\"symbology\":\"Code 39 ASCII\",\"data\":\"Code 39\",\"encoded\":\"*C+O+D+E 39L*\","
                       "\"human_text\":\"*Code 39L*\",\"font_family\":\"Kvel39_S3\",\"font_size\":24,"
                       "\"diagnostics\":[]}\n");
}

TEST(CliTest, StreamsStandardInputLineByLine)
{
    // CRLF and LF endings, an empty line, and a last line without a newline.
    CliRun run = runCli({"encode", "-s", "Code 39"}, "ABC\r\n\nabc 1\n12");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The empty line still yields a line, so output stays in step with input. "abc 1" loses its
    // three letters but keeps the blank, and without --strict that loss does not change the exit
    // code.
    EXPECT_EQ(run.out, "*ABC*\n**\n* 1*\n*12*\n");

    run = runCli({"encode", "-s", "Code 39 ASCII", "--input", "jsonl", "--json"}, "\"a\\u0000\\ud800\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"data\":\"a\\u0000\\ud800\""), std::string::npos) << run.out;
    // The letter becomes +A and the NUL %U; the lone surrogate adds nothing to either string,
    // though the data field still carries it.
    EXPECT_NE(run.out.find("\"encoded\":\"*+A%U*\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"human_text\":\"*a[NUL]*\""), std::string::npos) << run.out;
}

TEST(CliTest, BadInputStopsWithLineNumberAfterEarlierOutput)
{
    CliRun run = runCli({"encode", "-s", "Code 39"}, "A\nB\n\xFF\nC\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "*A*\n*B*\n");
    EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;

    // A bare B is plain text but no JSON string, so the same letter that passes in line mode stops
    // a jsonl run.
    run = runCli({"encode", "-s", "Code 39", "--input", "jsonl"}, "\"A\"\nB\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "*A*\n");
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
}

TEST(CliTest, NamesPeopleTypeEncodeAsTheDisplayName)
{
    for (const char* typed : {"EAN-13", "ean 13", "EAN13"}) {
        const CliRun run = runCli({"encode", "-s", typed, "--json", "590123412345"});
        EXPECT_EQ(run.exitCode, 0) << typed << ": " << run.err;
        EXPECT_NE(run.out.find("\"symbology\":\"EAN 13\""), std::string::npos) << run.out;
    }
    for (const char* typed : {"GS1-128", "Modified Plessey", "ITF-14"}) {
        EXPECT_EQ(runCli({"encode", "-s", typed, "12"}).exitCode, 0) << typed;
    }
}

TEST(CliTest, BadUseExitsWithTwo)
{
    CliRun run = runCli({"encode", "-s", "Code 40", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Code 39 ASCII"), std::string::npos) << run.err; // lists the valid names

    EXPECT_NE(run.err.find("did you mean \"Code 39\""), std::string::npos) << run.err;

    run = runCli({"encode", "-s", "Code 39", "--frobnicate", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--check-digit"), std::string::npos) << run.err; // shows usage

    // A value that CLI11 refuses is quoted escaped, as data is.
    run = runCli({"encode", "-s", "Code 39", "--bearer", "\x1b[2Jx", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--bearer: \\x1B[2Jx"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;

    run = runCli({"list"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Code 39 ASCII"), std::string::npos);
}

} // namespace

namespace {

TEST(CliTest, TwoDRowsStayOnTheirDatumsLine)
{
    // A 2D string's rows end in line breaks; line mode keeps one output line per datum: the rows joined by
    // the two characters \n, or by --row-separator as written; JSON escapes the line breaks, the last too.
    const orvane::Result dm = orvane::encode(*orvane::findSymbology(u"Data Matrix"), u"ABC123");
    // The loop below needs this final line break: without it find would return npos, end + 1 would
    // wrap to 0, and the loop would start over for ever.
    ASSERT_EQ(dm.encoded.back(), u'\n');
    std::vector<std::string> rows;
    for (std::size_t start = 0; start < dm.encoded.size();) {
        const std::size_t end = dm.encoded.find(u'\n', start);
        rows.push_back(orvane::toUtf8(dm.encoded.substr(start, end - start)));
        start = end + 1;
    }
    ASSERT_EQ(rows.size(), 4u) << "12 x 12 modules and a quiet zone of 1: 4 lines of blocks";
    const auto joined = [&rows](const std::string& separator) {
        std::string line;
        for (const std::string& row : rows) {
            line += (line.empty() ? "" : separator) + row;
        }
        return line + "\n";
    };

    CliRun run = runCli({"encode", "-s", "Data Matrix"}, "ABC123\nABC123\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, joined("\\n") + joined("\\n"));
    run = runCli({"encode", "-s", "Data Matrix", "--row-separator", " | ", "ABC123"});
    EXPECT_EQ(run.out, joined(" | "));
    run = runCli({"encode", "-s", "Data Matrix", "--row-separator", "\n", "ABC123"});
    EXPECT_EQ(run.out, joined("\n")) << "each row on a line of its own";
    run = runCli({"encode", "-s", "Data Matrix", "--json", "--row-separator", " | ", "ABC123"});
    // joined ends in a real line feed, which is cut off here and replaced by the escaped break
    // that JSON keeps after the last row.
    EXPECT_NE(run.out.find("\"encoded\":\"" + joined("\\n").substr(0, joined("\\n").size() - 1) + "\\n\""),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find(" | "), std::string::npos) << "the separator is for the plain output only";
}

TEST(CliTest, IsbnTextsRideAlongWithEan13)
{
    CliRun run = runCli({"encode", "-s", "EAN 13", "--json", "--isbn", "isbn", "978-0-306-40615-7"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"encoded\":\"[7wo3o6-eagbfh]\""), std::string::npos) << run.out;
    // The ten-digit form gets its own check digit: the weighted sum for 030640615 is 130, and 2
    // more reach 132, a multiple of 11. So the 7 of the input turns into 2.
    EXPECT_NE(run.out.find("\"isbn_text\":\"   ISBN 0306406152\""), std::string::npos) << run.out;

    run = runCli({"encode", "-s", "EAN 13", "--json", "--isbn", "issn", "9770317847001"});
    EXPECT_NE(run.out.find("\"isbn_text\":\"   ISSN 03178471\""), std::string::npos) << run.out;

    run = runCli({"encode", "-s", "UPC A", "--isbn", "isbn", "1"});
    EXPECT_EQ(run.exitCode, 2);
}

TEST(CliTest, BookNumbersAreHyphenatedAsPrintedAndAddOnsFollowTheSymbol)
{
    CliRun run = runCli({"encode", "-s", "EAN 13", "--json", "--isbn", "isbn13", "978-0-201-37962-4"});
    EXPECT_NE(run.out.find("\"isbn_hyphenated\":\"ISBN 978-0-201-37962-4\""), std::string::npos) << run.out;

    // The EXT 5 string follows the main symbol's after the blank modules of the gap, and the text shows both.
    const CliRun main = runCli({"encode", "-s", "EAN 13", "5901234123457"});
    const CliRun ext5 = runCli({"encode", "-s", "EXT 5", "52495"});
    run = runCli({"encode", "-s", "EAN 13", "--addon", "52495", "5901234123457"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // rfind from position 0 tests for a prefix. The main symbol's line end is cut off first,
    // because the add-on follows on the same line.
    ASSERT_EQ(run.out.rfind(main.out.substr(0, main.out.size() - 1), 0), 0u) << run.out;
    // ext5.out keeps its line feed, so a match also shows that the add-on string ends the line.
    EXPECT_NE(run.out.find("_" + ext5.out), std::string::npos) << run.out;

    EXPECT_EQ(runCli({"encode", "-s", "Code 39", "--addon", "12", "1"}).exitCode, 2);
}

} // namespace
