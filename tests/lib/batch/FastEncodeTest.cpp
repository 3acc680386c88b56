// The batch path against the library's entry point: for every symbology and every option combination,
// whatever data the fast path takes must give orvane::encode's encoded string and human-readable text,
// byte for byte, and be data that orvane::encode reports no diagnostics for. And it must take the clean
// data a batch is made of, or it would prove nothing.
#include "FastEncode.h"
#include "TextCodec.h"
#include "orvane/Encode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orvane::Bearer;
using orvane::Options;
using orvane::Symbology;
using orvane::detail::FastEncoder;

/// Every combination of the check digit, extended style and bearer options.
std::vector<Options> flagOptions()
{
    std::vector<Options> all;
    for (const bool check : {false, true}) {
        for (const bool extended : {false, true}) {
            for (const Bearer bearer : {Bearer::TopBottom, Bearer::Rectangle}) {
                all.push_back({.checkDigit = check, .extended = extended, .bearer = bearer});
            }
        }
    }
    return all;
}

/// And an add-on or a book number text, which the fast path leaves to orvane::encode.
std::vector<Options> allOptions()
{
    std::vector<Options> all = flagOptions();
    all.push_back({.addOn = u"12"});
    all.push_back({.isbn = orvane::IsbnMode::Isbn13});
    return all;
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    orvane::appendUtf8(out, text);
    return out;
}

/// The GTIN check digit of a digit text (weights 3, 1, ... from the right), worked out here once more.
char gtinCheck(std::string_view digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

/// Data at the edges of what the fast paths take: both sides of each limit, digit runs of every length
/// around Code 128's set C threshold, right and wrong check digits, and units they must refuse.
std::vector<std::string> edgeData()
{
    std::vector<std::string> data = {"",
                                     "0",
                                     "00",
                                     "1234567",
                                     "12345678",
                                     "123456789",
                                     "0123456789",
                                     "12345678901",
                                     "123456789012",
                                     "5901234123457",
                                     "5901234123458",
                                     "590123412345",
                                     "96385074",
                                     "9638507",
                                     "96385075",
                                     "036000291452",
                                     "03600029145",
                                     "036000291453",
                                     "Order 0001234-Ab/7",
                                     "HELLO WORLD",
                                     "CODE-39 $/+%.",
                                     "Hello",
                                     "a\tb",
                                     "a\x7F",
                                     "\x1B",
                                     " ",
                                     "~",
                                     "x12345678y",
                                     "x123456789y",
                                     "x1234567y",
                                     "12345678x",
                                     "x12345678",
                                     "1234567890123456789",
                                     "12 34",
                                     "1234-5678",
                                     "ABC\r",
                                     "G\xC3\xB6\xC3\x9F",
                                     "\xE2\x82\xAC",
                                     "\xF0\x9F\x98\x80",
                                     "\xFF",
                                     "(01)12345678901231",
                                     "0-201-37962-7",
                                     "020137962X",
                                     "A123456B",
                                     "01234565"};
    for (const std::size_t length : {253U, 254U, 255U, 256U}) {
        data.push_back(std::string(length, 'A'));
        data.push_back(std::string(length, '7'));
        data.push_back(std::string(length - 1, 'a') + "1");
    }
    for (std::string stem : {"400638133393", "0360002914", "123456789012"}) {
        data.push_back(stem + gtinCheck(stem));
        data.push_back(stem.substr(0, 7) + gtinCheck(stem.substr(0, 7)));
        data.push_back(stem.substr(0, 11) + gtinCheck(stem.substr(0, 11)));
    }
    return data;
}

/// Seeded random data from alphabets that reach every branch: digits, Code 39's characters, printable
/// ASCII, and mixtures with control characters, DEL and characters above U+007F.
std::vector<std::string> randomData(std::size_t count)
{
    static const std::vector<std::string> ALPHABETS = {
        "0123456789", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%",
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
        "0123456789012345678901234567890123456789ab ", "0123456789\t\x7F\x01 A"};
    static const std::vector<std::string> FOREIGN = {"\xC3\xA9", "\xE2\x80\x9E", "\xCC\x81", "\xEF\xBC\x90"};
    std::mt19937 random(20240516);
    std::vector<std::string> data;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& alphabet = ALPHABETS[random() % ALPHABETS.size()];
        const std::size_t length = random() % 4 == 0 ? random() % 260 : random() % 16;
        std::string datum;
        for (std::size_t k = 0; k < length; ++k) {
            datum += alphabet[random() % alphabet.size()];
        }
        if (random() % 16 == 0 && !datum.empty()) {
            datum.insert(random() % datum.size(), FOREIGN[random() % FOREIGN.size()]);
        }
        data.push_back(std::move(datum));
    }
    return data;
}

struct Tally
{
    std::size_t taken = 0;
    std::size_t left = 0;
};

/// Checks one datum; returns whether the fast path took it.
bool checkDatum(const Symbology& row, const Options& options, const std::string& datum)
{
    const FastEncoder fast(row, options);
    std::string encoded = "kept|";
    std::string human = "kept|";
    const bool taken = fast.encode(datum, encoded, &human);
    std::string encodedOnly;
    EXPECT_EQ(taken, fast.encode(datum, encodedOnly, nullptr)) << "asking for the human text changes nothing";
    if (!taken) {
        EXPECT_EQ(encoded, "kept|") << "a refusal appends nothing";
        EXPECT_EQ(human, "kept|");
        return false;
    }
    std::u16string units;
    EXPECT_TRUE(orvane::utf8ToUtf16(datum, units)) << "the fast path takes valid UTF-8 only";
    const orvane::Result result = orvane::encode(row, units, options);
    EXPECT_EQ(encoded, "kept|" + utf8(result.encoded));
    EXPECT_EQ(encodedOnly, utf8(result.encoded));
    EXPECT_EQ(human, "kept|" + utf8(result.humanText));
    EXPECT_TRUE(result.diagnostics.empty())
        << "the fast path takes data with no diagnostics only, but " << result.diagnostics.front().code;
    return true;
}

TEST(FastEncodeTest, GivesTheEntryPointsBytesForEverySymbologyAndOption)
{
    std::vector<std::string> data = edgeData();
    const std::vector<std::string> random = randomData(3000);
    data.insert(data.end(), random.begin(), random.end());
    for (const Symbology& row : orvane::symbologies()) {
        Tally tally;
        for (const Options& options : allOptions()) {
            for (const std::string& datum : data) {
                SCOPED_TRACE(utf8(row.name) + " check " + std::to_string(options.checkDigit) + " extended " +
                             std::to_string(options.extended) + " rectangle " +
                             std::to_string(options.bearer == Bearer::Rectangle) + " data \"" + datum + "\"");
                (checkDatum(row, options, datum) ? tally.taken : tally.left)++;
                if (::testing::Test::HasFailure()) {
                    return; // one readable failure, not thousands
                }
            }
        }
        if (FastEncoder(row, {}).hasFastPath()) {
            EXPECT_GT(tally.taken, 200U) << utf8(row.name) << ": the fast path takes almost nothing";
            EXPECT_GT(tally.left, 0U) << utf8(row.name);
        } else {
            EXPECT_EQ(tally.taken, 0U) << utf8(row.name);
        }
    }
}

TEST(FastEncodeTest, TakesTheCleanDataOfABatch)
{
    struct Case
    {
        std::string_view symbology;
        std::string_view data;
    };
    // clang-format off
    constexpr Case CASES[] = {
        {"Code 128 Auto", "Order 0001234-Ab/7"},   // mixed text with a digit run in set C
        {"Code 128 Auto", "12345678"},             // digits alone: set C
        {"Code 128 Auto", "1"},                    // one digit: set B
        {"EAN 13",        "590123412345"},
        {"EAN 13",        "5901234123457"},        // the right check digit typed
        {"EAN 8",         "9638507"},
        {"UPC A",         "03600029145"},
        {"UPC A",         "036000291452"},
        {"Code 39",       "CODE 39-1234"},
    };
    // clang-format on
    for (const Case& c : CASES) {
        SCOPED_TRACE(std::string(c.symbology) + " " + std::string(c.data));
        const Symbology* row = orvane::findSymbology(c.symbology);
        ASSERT_NE(row, nullptr);
        for (const Options& options : flagOptions()) {
            EXPECT_TRUE(checkDatum(*row, options, std::string(c.data)));
        }
    }
}

TEST(FastEncodeTest, LeavesWhatTheAdvisorExplainsToTheEntryPoint)
{
    struct Case
    {
        std::string_view symbology;
        std::string_view data;
    };
    // clang-format off
    constexpr Case CASES[] = {
        {"Code 128 Auto", ""},                      // empty
        {"Code 128 Auto", "a\tb"},                  // a control character: shifted, and named in the text
        {"Code 128 Auto", "G\xC3\xB6"},             // dropped
        {"EAN 13",        "5901234123458"},         // a wrong check digit, replaced
        {"EAN 13",        "12345678"},              // padded
        {"EAN 13",        "0-201-37962-7"},         // an ISBN-10
        {"EAN 8",         "96385075"},              // a wrong check digit
        {"UPC A",         "03600029145 "},          // a space dropped
        {"Code 39",       "Hello"},                 // lower case dropped
    };
    // clang-format on
    for (const Case& c : CASES) {
        SCOPED_TRACE(std::string(c.symbology) + " \"" + std::string(c.data) + "\"");
        const Symbology* row = orvane::findSymbology(c.symbology);
        ASSERT_NE(row, nullptr);
        std::string encoded;
        EXPECT_FALSE(FastEncoder(*row, {}).encode(c.data, encoded, nullptr));
        EXPECT_TRUE(encoded.empty());
    }
}

} // namespace
