/*
 * Checks the Code 39 encoder, its full ASCII variant and the naming of control characters. Two
 * tables of rows go through encode and then humanText, with a new encoder for each row; further
 * tests cover the length limits and the character tables. Both encoders put stars around the data
 * and add the modulo-43 check character when the second argument is 1. The full ASCII one first
 * maps each character to one or two Code 39 characters, so its check is summed over the mapped
 * text.
 */
#include "Code39.h"
#include "Code39ASCII.h"
#include "Substitute.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

using namespace std::string_view_literals;

// Shared by both tables. The plain Code 39 rows leave human empty, as their test compares
// humanText with encoded.
struct Case
{
    std::u16string_view data;
    int checkDigit;
    std::u16string_view encoded;
    std::u16string_view human;
};

// Expected values worked out by hand from the modulo-43 rule and the full ASCII table.
constexpr Case CODE39_CASES[] = {
    {u"12345678", 1, u"*12345678-*", {}}, // sum 36 -> "-"
    {u"12345678", 0, u"*12345678*", {}},
    {u"12345678", 2, u"*12345678*", {}}, // only exactly 1 is on
    {u"CODE 39", 1, u"*CODE 39R*", {}},
    {u"Code 39", 1, u"*C 39J*", {}}, // small letters are dropped
    {u"$/+%", 1, u"*$/+%X*", {}},
    {u"A", 1, u"*AA*", {}},
    {u"abc", 1, u"*0*", {}},
    {u"", 0, u"**", {}},
    {u"A\u00C9\u0141\u0663\uFF10\xD800\u007FB", 0, u"*AB*", {}}, // units a filter must drop
};

// The check sums the mapped characters: a, tab, b become +A $I +B, 41 + 10 + 39 + 18 + 41 + 11 =
// 160, and 160 mod 43 = 31, which is V. humanText keeps the unmapped data, with control characters
// named in brackets.
constexpr Case CODE39ASCII_CASES[] = {
    {u"12345678", 1, u"*12345678-*", u"*12345678-*"},
    {u"Code 39", 1, u"*C+O+D+E 39L*", u"*Code 39L*"},
    {u"Code 39", 0, u"*C+O+D+E 39*", u"*Code 39*"},
    {u"abc", 1, u"*+A+B+CR*", u"*abcR*"},
    {u"a\tb", 1, u"*+A$I+BV*", u"*a[HT]bV*"},
    {u"Hello, World!", 1, u"*H+E+L+L+O/L W+O+R+L+D/A3*", u"*Hello, World!3*"},
    {u"%", 1, u"*/EB*", u"*%B*"},
    {u"\0"sv, 1, u"*%UT*", u"*[NUL]T*"}, // NUL alone
    {u"", 1, u"*0*", u"*0*"},
    {u"", 0, u"**", u"**"},
    {u"\u00E9a\u0141\x7F", 0, u"*+A%T*", u"*a[DEL]*"},
};

TEST(Code39Test, EncodesTableOfCases)
{
    for (const Case& c : CODE39_CASES) {
        std::u16string data(c.data);
        SCOPED_TRACE(Show(data));
        Code39 encoder;
        EXPECT_EQ(Show(encoder.encode(data, c.checkDigit)), Show(c.encoded));
        EXPECT_EQ(encoder.humanText, c.encoded); // humanText is the whole encoded string
    }
}

// The check character takes one of the 255 places, which leaves 254 for data.
TEST(Code39Test, CutsToLengthLimitBeforeCheckCharacter)
{
    const std::u16string digits(300, u'7');
    Code39 withCheck;
    std::u16string encoded = withCheck.encode(digits, 1);
    ASSERT_EQ(encoded.size(), 1 + 254 + 1 + 1u);
    // Place 0 is the star and 1 to 254 are data, so the check stands at 255: 254 x 7 = 1778 leaves
    // 15, the letter F.
    EXPECT_EQ(encoded.substr(255, 1), Code39::generateCheckDigit(std::u16string(254, u'7')));

    Code39 without;
    EXPECT_EQ(without.encode(digits, 0).size(), 1 + 255 + 1u);
    EXPECT_EQ(without.encode(std::u16string(255, u'7'), 0).size(), 257u); // exactly at the limit
}

TEST(Code39Test, ValueTableRoundTrips)
{
    // A character listed twice would lead back to the wrong value for one of its entries.
    for (int v = 0; v < 43; ++v) {
        EXPECT_EQ(Code39::getCode39Value(Code39::getCode39Character(v)[0]), v);
    }
    EXPECT_EQ(Code39::getCode39Value(u'a'), -1);
    EXPECT_EQ(Code39::getCode39Value(u'*'), -1);
}

TEST(Code39ASCIITest, EncodesTableOfCases)
{
    for (const Case& c : CODE39ASCII_CASES) {
        std::u16string data(c.data);
        SCOPED_TRACE(Show(data));
        Code39ASCII encoder;
        EXPECT_EQ(Show(encoder.encode(data, c.checkDigit)), Show(c.encoded));
        EXPECT_EQ(Show(encoder.humanText), Show(c.human));
    }
}

// Each a becomes +A, so 254 characters give 508 with the check and 255 give 510 without it. A
// limit on the mapped text would give about half of that.
TEST(Code39ASCIITest, LimitCountsDataCharactersBeforeMapping)
{
    Code39ASCII withCheck;
    std::u16string encoded = withCheck.encode(std::u16string(300, u'a'), 1);
    EXPECT_EQ(encoded.size(), 1 + 508 + 1 + 1u);
    Code39ASCII without;
    EXPECT_EQ(without.encode(std::u16string(300, u'a'), 0).size(), 1 + 510 + 1u);
}

TEST(Code39ASCIITest, EveryAsciiEntryUsesCode39CharactersWithShiftsFirst)
{
    for (std::size_t code = 0; code < 128; ++code) {
        std::u16string_view entry = Code39ASCII::CODE39ASCIIMAP[code];
        ASSERT_TRUE(entry.size() == 1 || entry.size() == 2) << code;
        for (std::size_t i = 0; i < entry.size(); ++i) {
            EXPECT_GE(Code39::getCode39Value(entry[i]), 0) << code;
            bool shift = entry[i] == u'$' || entry[i] == u'%' || entry[i] == u'/' || entry[i] == u'+';
            // The four shift characters may stand only first in a pair. As data they need a pair
            // themselves, % being /E, or a reader could take them for the start of one.
            EXPECT_EQ(shift, entry.size() == 2 && i == 0) << code;
        }
    }
}

TEST(SubstituteTest, NamesControlCharactersOnly)
{
    struct Row
    {
        std::u16string in;
        std::u16string out;
    };
    // The literal with 0x7F is split because \x would take the B as one more hex digit. "[CR]" as
    // plain text passes unchanged, so the output does not tell it from a real carriage return.
    const Row rows[] = {
        {u"a\tb", u"a[HT]b"},
        {u"\r\n", u"[CR][LF]"},
        {u"A\x7F"
         u"B",
         u"A[DEL]B"},
        {std::u16string(1, u'\0'), u"[NUL]"},
        {std::u16string(1, u'\x1F'), u"[US]"},
        {u"*ABC-123*", u"*ABC-123*"},
        {u"", u""},
        {u"[CR]", u"[CR]"},
        {u" ~", u" ~"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Show(row.in));
        EXPECT_EQ(Substitute().Substitue(row.in), row.out);
    }
}

} // namespace
