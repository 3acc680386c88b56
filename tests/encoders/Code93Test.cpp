#include "Code93.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

using namespace std::string_view_literals;

// The start, stop and shift characters as they stand in the encoded string.
constexpr char16_t START = u'\u2248';         // 0xC5
constexpr char16_t STOP = u'\u2206';          // 0xC6
constexpr char16_t SHIFT_DOLLAR = u'\u00A1';  // 0xC1
constexpr char16_t SHIFT_PERCENT = u'\u00AC'; // 0xC2
constexpr char16_t SHIFT_SLASH = u'\u221A';   // 0xC3
constexpr char16_t SHIFT_PLUS = u'\u0192';    // 0xC4

struct Case
{
    std::u16string_view data;
    int checkDigit;
    std::u16string_view symbols; // the encoded string between start and stop
    std::u16string_view human;
};

// Check characters worked out by hand: C weighs the symbols 1-20 from the last one, K weighs C with 1
// and the symbols 2-15, then 1-15 again; both modulo 47.
constexpr Case CASES[] = {
    {u"TEST93", 1, u"TEST93+6", u"*TEST93+6*"}, // C 41, K 6
    {u"TEST93", 0, u"TEST93", u"*TEST93*"},
    {u"TEST93", 2, u"TEST93", u"*TEST93*"},                                 // only exactly 1 is on
    {u"Code 93", 1, u"C\u0192O\u0192D\u0192E 93\u00A18", u"*Code 93($)8*"}, // C 43
    {u"a", 1, u"\u0192A8P", u"*a8P*"},                                      // C 8, K 25
    {u"U", 1, u"UU\u00A1", u"*UU($)*"},                                     // C 30, K 90 mod 47 = 43
    {u"1D", 1, u"1DF\u00AC", u"*1DF(%)*"},                                  // C 15, K 44
    {u"F", 1, u"FF\u221A", u"*FF(/)*"},                                     // C 15, K 45
    {u"0V", 1, u"0VV\u0192", u"*0VV(+)*"},                                  // C 31, K 93 mod 47 = 46
    {u"K4", 1, u"K4\u00ACI", u"*K4(%)I*"},                                  // C 44, K 112 mod 47 = 18
    {u"K5", 1, u"K5\u221AL", u"*K5(/)L*"},                                  // C 45, K 21
    {u"K6", 1, u"K6\u0192O", u"*K6(+)O*"},                                  // C 46, K 24
    // 21 symbols: C's weights wrap after 20 (211 mod 47 = 23), K's after 15 (23 + 119 + 28 = 170 -> 29).
    {u"111111111111111111111", 1, u"111111111111111111111NT", u"*111111111111111111111NT*"},
    {u"$%/+ -.", 0, u"$%/+ -.", u"*$%/+ -.*"}, // characters with their own symbol
    {u"\0\x1F@`\x7F"sv, 0, u"\u00ACU\u00ACE\u00ACV\u00ACW\u00ACT", u"*\0\x1F@`\x7F*"sv},
    {u"", 1, u"00", u"*00*"},
    {u"", 0, u"", u"**"},
    {u"A\u00C9\u0663\uFF10\xD800"
     u"B",
     0, u"AB", u"*AB*"}, // units above 127 are dropped
};

TEST(Code93Test, EncodesTableOfCases)
{
    for (const Case& c : CASES) {
        std::u16string data(c.data);
        SCOPED_TRACE(Show(data));
        Code93 encoder;
        const std::u16string expected = START + std::u16string(c.symbols) + STOP;
        EXPECT_EQ(Show(encoder.encode(data, c.checkDigit)), Show(expected));
        EXPECT_EQ(Show(encoder.humanText), Show(c.human));
    }
}

TEST(Code93Test, TranslateFollowsTheFullAsciiTable)
{
    struct Row
    {
        int code;
        std::u16string_view symbols;
        int val0;
        int val1;
    };
    constexpr Row ROWS[] = {
        {0, u"\u00ACU", 0xC2, 'U'},
        {1, u"\u00A1A", 0xC1, 'A'},
        {26, u"\u00A1Z", 0xC1, 'Z'},
        {27, u"\u00ACA", 0xC2, 'A'},
        {31, u"\u00ACE", 0xC2, 'E'},
        {32, u" ", ' ', 0},
        {33, u"\u221AA", 0xC3, 'A'},
        {35, u"\u221AC", 0xC3, 'C'},
        {36, u"$", '$', 0},
        {37, u"%", '%', 0},
        {38, u"\u221AF", 0xC3, 'F'},
        {42, u"\u221AJ", 0xC3, 'J'},
        {43, u"+", '+', 0},
        {44, u"\u221AL", 0xC3, 'L'},
        {45, u"-", '-', 0},
        {47, u"/", '/', 0},
        {58, u"\u221AZ", 0xC3, 'Z'},
        {59, u"\u00ACF", 0xC2, 'F'},
        {63, u"\u00ACJ", 0xC2, 'J'},
        {64, u"\u00ACV", 0xC2, 'V'},
        {90, u"Z", 'Z', 0},
        {91, u"\u00ACK", 0xC2, 'K'},
        {95, u"\u00ACO", 0xC2, 'O'},
        {96, u"\u00ACW", 0xC2, 'W'},
        {97, u"\u0192A", 0xC4, 'A'},
        {122, u"\u0192Z", 0xC4, 'Z'},
        {123, u"\u00ACP", 0xC2, 'P'},
        {127, u"\u00ACT", 0xC2, 'T'},
        {128, u"", 0, 0},
        {-1, u"", 0, 0},
    };
    Code93 encoder;
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.code);
        encoder.val0 = 7; // translate clears what an earlier call left
        encoder.val1 = 7;
        EXPECT_EQ(Show(encoder.translate(row.code)), Show(row.symbols));
        EXPECT_EQ(encoder.val0, row.val0);
        EXPECT_EQ(encoder.val1, row.val1);
    }
}

TEST(Code93Test, ValuesAndCharactersAreInverse)
{
    for (int v = 0; v <= 46; ++v) {
        EXPECT_EQ(Code93::getCode93Value(Code93::getCode93Character(v)), v);
    }
    EXPECT_EQ(Code93::getCode93Character(43), 0xC1);
    EXPECT_EQ(Code93::getCode93Character(46), 0xC4);
    EXPECT_EQ(Code93::getCode93Value(0xC5), -1); // start and stop have no value
    EXPECT_EQ(Code93::getCode93Value('a'), -1);
}

TEST(Code93Test, CutsToLengthLimitBeforeTranslation)
{
    const std::u16string data(300, u'a'); // two symbols per character
    Code93 withCheck;
    EXPECT_EQ(withCheck.encode(data, 1).size(), 1 + 2 * 254 + 2 + 1u);
    EXPECT_EQ(withCheck.humanText.size(), 254 + 2 + 2u);
    Code93 without;
    EXPECT_EQ(without.encode(data, 0).size(), 1 + 2 * 255 + 1u);
    EXPECT_EQ(without.encode(std::u16string(255, u'a'), 0).size(), 1 + 2 * 255 + 1u); // at the limit
    EXPECT_EQ(withCheck.encode(std::u16string(254, u'A'), 1).size(), 1 + 254 + 2 + 1u);
}

// Seeded random ASCII and non-ASCII text: the output is start, then only the 47 symbol characters,
// then stop; the data part translates back to the filtered input; a second encode gives the same.
TEST(Code93Test, OutputHoldsOnlySymbolCharactersBetweenStartAndStop)
{
    std::u16string symbolSet(Code93::CODE39MAP.begin(), Code93::CODE39MAP.end());
    symbolSet += {SHIFT_DOLLAR, SHIFT_PERCENT, SHIFT_SLASH, SHIFT_PLUS};
    ASSERT_EQ(symbolSet.size(), 47u);

    std::mt19937 random(93);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> unit(0, 0x9F); // some units above 127 to be dropped
    for (int round = 0; round < 3000; ++round) {
        std::u16string data;
        for (int n = length(random); n > 0; --n) {
            data += static_cast<char16_t>(unit(random));
        }
        SCOPED_TRACE(Show(data));
        const int checkDigit = round % 3;
        Code93 encoder;
        const std::u16string encoded = encoder.encode(data, checkDigit);
        ASSERT_GE(encoded.size(), 2u);
        EXPECT_EQ(encoded.front(), START);
        EXPECT_EQ(encoded.back(), STOP);
        for (std::size_t i = 1; i + 1 < encoded.size(); ++i) {
            EXPECT_NE(symbolSet.find(encoded[i]), std::u16string::npos) << i;
        }
        const std::u16string kept = Code93::filterInput(data);
        std::u16string translated;
        for (char16_t c : kept) {
            translated += encoder.translate(c);
        }
        const std::size_t checks = checkDigit == 1 ? 2 : 0;
        EXPECT_EQ(encoded.substr(1, encoded.size() - 2 - checks), translated);
        EXPECT_EQ(Code93().encode(data, checkDigit), encoded);
    }
}

} // namespace
