// The advisor through orvane-cli, as a user meets it: the cases where the product used to turn wrong
// input into a wrong barcode without a word now say what happened and what to type instead.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvane::test::CliRun;
using orvane::test::runCli;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

struct WhyCase
{
    std::string symbology;
    std::string data;
    std::string diagnostic; // the start of its JSON object
    std::string suggestion; // the JSON suggestion object, or empty
};

// The cases of the issue, each with what --json must now say about it.
const std::vector<WhyCase> WHY = {
    // A letter O typed for a zero.
    {"EAN 13", "59O1234123457", R"({"code":"dropped","severity":"error")",
     R"("suggestion":{"data":"5901234123457","symbology":"EAN 13"})"},
    // The full printed UPC-E becomes another item.
    {"UPC E", "01234565", R"({"code":"reinterpreted","severity":"error")",
     R"("suggestion":{"data":"123456","symbology":"UPC E"})"},
    {"UPC E", "12345678", R"({"code":"reinterpreted")",
     R"("suggestion":{"data":"123456","symbology":"UPC E"})"},
    // GS1-128 loses its punctuation.
    {"UCCEAN (GS1 128)", "(10)AB-123/4", R"({"code":"dropped","severity":"warning")", ""},
    // Lower case in Code 39.
    {"Code 39", "Hello World!", R"({"code":"dropped","severity":"warning")",
     R"("suggestion":{"data":"Hello World!","symbology":"Code 39 ASCII"})"},
    // Codabar without its start and stop.
    {"Codabar", "123456", R"({"code":"not-scannable","severity":"error")",
     R"("suggestion":{"data":"A123456B","symbology":"Codabar"})"},
    // Eight digits are no ITF-14.
    {"ITF 14", "12345678", R"({"code":"not-scannable","severity":"error")",
     R"("suggestion":{"data":"00000123456784","symbology":"ITF 14"})"},
    // A wrong check digit.
    {"EAN 13", "5901234123458", R"({"code":"check-replaced","severity":"warning")",
     R"("suggestion":{"data":"5901234123457","symbology":"EAN 13"})"},
    // An ISBN-10 in EAN 13.
    {"EAN 13", "0-201-37962-7", R"({"code":"reinterpreted","severity":"error")",
     R"("suggestion":{"data":"978020137962","symbology":"EAN 13"})"},
};

TEST(AdvisorCliTest, JsonExplainsEveryWhyCaseWithItsSuggestion)
{
    for (const WhyCase& c : WHY) {
        SCOPED_TRACE(c.symbology + " | " + c.data);
        const CliRun run = runCli({"encode", "-s", c.symbology, "--json", c.data});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(contains(run.out, R"("diagnostics":[)" + c.diagnostic)) << run.out;
        if (!c.suggestion.empty()) {
            EXPECT_TRUE(contains(run.out, c.suggestion)) << run.out;
        }
        EXPECT_EQ(run.err, ""); // --json carries the diagnostics; standard error stays for errors
    }
}

TEST(AdvisorCliTest, StrictExitsThreeOnWhyCasesAndZeroOnCleanInput)
{
    for (const WhyCase& c : WHY) {
        SCOPED_TRACE(c.symbology + " | " + c.data);
        const CliRun run = runCli({"encode", "-s", c.symbology, "--strict", c.data, c.data});
        EXPECT_EQ(run.exitCode, 3) << run.err;
        // The output is still complete: one line for each datum.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
    }
    struct Clean
    {
        std::string symbology;
        std::string data;
    };
    const std::vector<Clean> clean = {{"EAN 13", "5901234123457"},
                                      {"UPC A", "036000291452"},
                                      {"UCCEAN (GS1 128)", "(01)09501101530003(17)251231(10)ABC123"},
                                      {"Code 128 Auto", "Order 0000000-Aa/0"},
                                      {"Code 39", "CODE 39"},
                                      {"Codabar", "A123456B"}};
    for (const Clean& c : clean) {
        SCOPED_TRACE(c.symbology + " | " + c.data);
        const CliRun run = runCli({"encode", "-s", c.symbology, "--strict", "--json", c.data});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(contains(run.out, R"("diagnostics":[])")) << run.out;
        EXPECT_EQ(run.err, "");
    }
    // An info alone (EAN 13 padded) is no warning.
    EXPECT_EQ(runCli({"encode", "-s", "EAN 13", "--strict", "12345678"}).exitCode, 0);
}

TEST(AdvisorCliTest, TextModeKeepsStandardOutputAndNumbersTheDiagnostics)
{
    const CliRun plain = runCli({"encode", "-s", "Code 39", "--quiet", "Hello World!", "CODE"});
    const CliRun told = runCli({"encode", "-s", "Code 39", "Hello World!", "CODE"});
    EXPECT_EQ(told.out, "*H W*\n*CODE*\n");
    EXPECT_EQ(told.out, plain.out);
    EXPECT_EQ(plain.err, "");
    EXPECT_TRUE(contains(told.err, "orvane-cli: argument 1: warning: Code 39 left out 9 characters"))
        << told.err;
    EXPECT_TRUE(contains(told.err, "(suggestion: Hello World! in Code 39 ASCII)\n")) << told.err;
    EXPECT_FALSE(contains(told.err, "argument 2")) << told.err;

    // Lines of standard input are named by their number; a control character in data is escaped.
    const CliRun lines = runCli({"encode", "-s", "Code 128 B"}, "ok\nA\x1b[2JB\n");
    EXPECT_TRUE(contains(lines.err, "orvane-cli: line 2: warning: ")) << lines.err;
    EXPECT_TRUE(contains(lines.err, "(suggestion: A\\x1B[2JB in Code 128 Auto)")) << lines.err;
    EXPECT_FALSE(contains(lines.err, "\x1b")) << lines.err;
    EXPECT_FALSE(contains(lines.err, "line 1:")) << lines.err;
}

TEST(AdvisorCliTest, StandardErrorIsBoundedOnLongRuns)
{
    std::string input;
    for (int i = 0; i < 150; ++i) {
        input += "x\n"; // dropped and empty: two diagnostics each
    }
    const CliRun run = runCli({"encode", "-s", "EAN 8", "--strict"}, input);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 150);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 101) << run.err;
    EXPECT_TRUE(contains(run.err, "orvane-cli: 200 more diagnostics not shown (--json has them all)\n"))
        << run.err;
}

TEST(AdvisorCliTest, VerifyAndGs1Rules)
{
    const CliRun ean = runCli({"encode", "-s", "EAN 13", "--json", "--verify", "590123412345"});
    EXPECT_EQ(ean.exitCode, 0) << ean.err;
    EXPECT_TRUE(contains(ean.out, R"("verified":{"status":"verified","text":"5901234123457")")) << ean.out;

    const CliRun postnet = runCli({"encode", "-s", "POSTNET", "--json", "--verify", "12345"});
    EXPECT_TRUE(contains(postnet.out, R"("verified":{"status":"matches zint")")) << postnet.out;

    const CliRun codabar = runCli({"encode", "-s", "Codabar", "--verify", "--strict", "123456"});
    EXPECT_EQ(codabar.exitCode, 3);
    EXPECT_TRUE(contains(codabar.err, "orvane-cli: argument 1: error: will not scan: ")) << codabar.err;

    const CliRun gs1 = runCli({"encode", "-s", "UCCEAN (GS1 128)", "--json", "(17)991332"});
    EXPECT_EQ(gs1.exitCode, 0) << gs1.err;
    EXPECT_TRUE(contains(gs1.out, R"({"code":"gs1",)")) << gs1.out;
    EXPECT_TRUE(contains(gs1.out, "Invalid month")) << gs1.out;
    EXPECT_TRUE(contains(gs1.out, R"("where":[0,10])")) << gs1.out;

    // The GS1 rules are the library's own: --strict sees them, and so does --csv.
    const std::string invalid = "(01)12345678901234(17)999999";
    const CliRun strict = runCli({"encode", "-s", "UCCEAN (GS1 128)", "--strict", invalid});
    EXPECT_EQ(strict.exitCode, 3) << strict.err;
    EXPECT_TRUE(contains(strict.err, "Bad checksum")) << strict.err;
    EXPECT_TRUE(contains(strict.err, "Invalid month '99'")) << strict.err;
    const CliRun csv = runCli({"encode", "--csv", "-s", "UCCEAN (GS1 128)"}, invalid + "\n");
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_TRUE(contains(csv.out, "Invalid month '99'")) << csv.out;

    // Reading back tells Code 39's own $ from a full-ASCII pair.
    const CliRun code39 =
        runCli({"encode", "-s", "Code 39", "--json", "--verify", "--strict", "$045", "A$B"});
    EXPECT_EQ(code39.exitCode, 0) << code39.err;
    EXPECT_TRUE(contains(code39.out, R"("verified":{"status":"verified","text":"$045")")) << code39.out;
    EXPECT_TRUE(contains(code39.out, R"("verified":{"status":"verified","text":"A$B")")) << code39.out;
}

} // namespace
