// The public lookups answer every argument, the extremes of int included, from inside their tables: a
// value in a table gives its entry, written out here from the published tables, and a value outside gives
// the empty text (or -1 where the answer is a number), never a read past the table's end.
// Run under the ASan build, a read outside a table fails here.
#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "Code39.h"
#include "Code39ASCII.h"
#include "Code93.h"
#include "EAN13.h"
#include "EAN8.h"
#include "GS1Databar14.h"
#include "I2of5.h"
#include "POSTNET.h"
#include "TestSupport.h"
#include "UCCEAN.h"
#include "UPCA.h"
#include "UPCE.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

// The published tables the lookups answer, written out once. Code 39 (and Code 93 below value 43): the 43
// characters in the order of their values. Code 128: the font character of each symbol value 0-106; values
// 0-94 are the ASCII characters 32-126, values 95-106 the font codes 227-238. I2of5: the font character of
// each digit pair 00-99; pairs 00-90 are the ASCII characters 32-122, pairs 91-99 the font codes 191-199.
// The characters of the font codes above 127 were read through Python's mac_roman codec.
constexpr std::u16string_view CODE39_TABLE = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr std::u16string_view CODE128_FONT =
    u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    u"\u201E\u2030\u00C2\u00CA\u00C1\u00CB\u00C8\u00CD\u00CE\u00CF\u00CC\u00D3";
constexpr std::u16string_view I2OF5_FONT =
    u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz"
    u"\u00F8\u00BF\u00A1\u00AC\u221A\u0192\u2248\u2206\u00AB";
constexpr std::u16string_view DIGITS = u"0123456789";
static_assert(CODE39_TABLE.size() == 43 && CODE128_FONT.size() == 107 && I2OF5_FONT.size() == 100);

struct TextLookup
{
    const char* name;
    std::u16string (*lookup)(int);
    std::u16string_view table; // the answer to each value 0, 1, ...
};

constexpr TextLookup TEXT_LOOKUPS[] = {
    {"Code39::getCode39Character", &Code39::getCode39Character, CODE39_TABLE},
    {"Code39ASCII::getCode39Character", &Code39ASCII::getCode39Character, CODE39_TABLE},
    {"Code128A::getCode128ACharacter", &Code128A::getCode128ACharacter, CODE128_FONT},
    {"Code128B::getCode128BCharacter", &Code128B::getCode128BCharacter, CODE128_FONT},
    {"Code128C::getCode128CCharacter", &Code128C::getCode128CCharacter, CODE128_FONT},
    {"Code128Auto::getCode128ABCharacter", &Code128Auto::getCode128ABCharacter, CODE128_FONT},
    {"Code128Auto::getCode128CCharacter", &Code128Auto::getCode128CCharacter, CODE128_FONT},
    {"UCCEAN::getCode128ABCharacter", &UCCEAN::getCode128ABCharacter, CODE128_FONT},
    {"UCCEAN::getCode128CCharacter", &UCCEAN::getCode128CCharacter, CODE128_FONT},
    {"UPCA::getCodeUPCACharacter", &UPCA::getCodeUPCACharacter, DIGITS},
    {"EAN13::getCodeUPCACharacter", &EAN13::getCodeUPCACharacter, DIGITS},
    {"EAN8::getCodeUPCACharacter", &EAN8::getCodeUPCACharacter, DIGITS},
    {"UPCE::getCodeUPCECharacter", &UPCE::getCodeUPCECharacter, DIGITS},
    {"I2of5::getI2of5Character", &I2of5::getI2of5Character, I2OF5_FONT},
    {"POSTNET::getPOSTNETCharacter", &POSTNET::getPOSTNETCharacter, DIGITS},
};

TEST(LookupBoundsTest, CharacterLookupsAnswerTheirTableAndTheEmptyTextOutsideIt)
{
    for (const TextLookup& l : TEXT_LOOKUPS) {
        SCOPED_TRACE(l.name);
        for (std::size_t value = 0; value < l.table.size(); ++value) {
            EXPECT_EQ(Show(l.lookup(static_cast<int>(value))), Show(l.table.substr(value, 1))) << value;
        }
        for (const int outside : {INT_MIN, -1, static_cast<int>(l.table.size()), INT_MAX}) {
            EXPECT_EQ(Show(l.lookup(outside)), "") << outside;
        }
    }
}

TEST(LookupBoundsTest, CodeLookupsGiveMinusOneOutsideTheirTables)
{
    // Code 93: the 43 characters of Code 39, then the shifts ($), (%), (/) and (+) at the font codes
    // 0xC1-0xC4.
    for (std::size_t value = 0; value < CODE39_TABLE.size(); ++value) {
        EXPECT_EQ(Code93::getCode93Character(static_cast<int>(value)), CODE39_TABLE[value]) << value;
    }
    struct Row
    {
        int argument;
        int answer;
    };
    constexpr Row CODE93[] = {{INT_MIN, -1}, {-1, -1},   {43, 0xC1}, {44, 0xC2},
                              {45, 0xC3},    {46, 0xC4}, {47, -1},   {INT_MAX, -1}};
    for (const Row& r : CODE93) {
        EXPECT_EQ(Code93::getCode93Character(r.argument), r.answer) << r.argument;
    }
    constexpr Row POSTNET_VALUES[] = {{INT_MIN, -1}, {u'/', -1}, {u'0', 0}, {u'5', 5},
                                      {u'9', 9},     {u':', -1}, {0, -1},   {INT_MAX, -1}};
    for (const Row& r : POSTNET_VALUES) {
        EXPECT_EQ(POSTNET::getPOSTNETValue(r.argument), r.answer) << r.argument;
    }
}

TEST(LookupBoundsTest, UnitsWithoutAValueAreSkippedNotLookedUp)
{
    // Each text of units a table has no entry for answers as the same text with those units taken out.
    // The check characters were worked out by hand; zint gives the same Code 39 and Code 93 checks.
    constexpr std::u16string_view JUNK = u"\u0080\u00C9\u0663\uFF10\xD800\uFFFF";
    const std::u16string ascii = u"Ab1\t%";
    const std::u16string code39 = u"AB1 %";
    const std::u16string withJunk = std::u16string(JUNK) + u"Ab1" + std::u16string(JUNK) + u"\t%";
    const std::u16string code39WithJunk = std::u16string(JUNK) + u"aB1 " + std::u16string(JUNK) + u"%";

    EXPECT_EQ(Code39ASCII::getCode39MappedString(withJunk), u"A+B1$I/E");
    EXPECT_EQ(Code39ASCII::getCode39MappedString(std::u16string(JUNK)), u"");
    EXPECT_EQ(Code39::generateCheckDigit(code39WithJunk), u"6"); // B1 %: 11 + 1 + 38 + 42 = 92 = 2 x 43 + 6
    EXPECT_EQ(Code39::generateCheckDigit(std::u16string(JUNK)), u"0");
    EXPECT_EQ(Code39::generateCheckDigit(code39), u"G"); // 10 + 11 + 1 + 38 + 42 = 102 = 2 x 43 + 16
    // Code 93 reads A (+)B 1 ($)I %: C = 1, K = 32 (W).
    EXPECT_EQ(Show(Code93().generateCheckDigit(withJunk)), "1 W");
    EXPECT_EQ(Show(Code93().generateCheckDigit(ascii)), "1 W");
    // Set A keeps A 1 HT %: 103 + 33 + 2 x 17 + 3 x 73 + 4 x 5 = 409, check 100 (U+00CB).
    EXPECT_EQ(Show(Code128A::generateCheckDigit(withJunk + u"a")), "U+00CB");
    EXPECT_EQ(Show(Code128A::generateCheckDigit(u"A1\t%")), "U+00CB");
    // Set B keeps A b 1 %: 104 + 33 + 2 x 66 + 3 x 17 + 4 x 5 = 340, check 31 (?).
    EXPECT_EQ(Show(Code128B::generateCheckDigit(withJunk)), "?");
    EXPECT_EQ(Show(Code128B::generateCheckDigit(u"Ab1%")), "?");
}

TEST(LookupBoundsTest, SetCRunOutsideTheTextAppendsNothing)
{
    const std::u16string text = u"X1234Y";
    struct Run
    {
        int position;
        int count;
        std::u16string_view expected;
        int positionAfter;
    };
    constexpr Run RUNS[] = {
        {1, 4, u"ab\u00C1,B\u00CB", 5}, // the run "1234": CODE C, 12, 34, CODE B
        {1, 0, u"ab\u00C1\u00CB", 1},
        {INT_MIN, 2, u"ab", INT_MIN},
        {-1, 2, u"ab", -1},
        {1, 3, u"ab", 1}, // odd count
        {1, 6, u"ab", 1}, // past the end
        {0, 2, u"ab", 0}, // "X1" is no digit pair
        {5, 2, u"ab", 5}, // "Y" and beyond the end
        {6, 0, u"ab\u00C1\u00CB", 6},
        {7, 0, u"ab", 7},
        {INT_MAX, 2, u"ab", INT_MAX},
        {1, INT_MAX - 1, u"ab", 1},
        {2, -2, u"ab", 2},
    };
    for (const Run& r : RUNS) {
        SCOPED_TRACE(testing::Message() << r.position << " " << r.count);
        int position = r.position;
        EXPECT_EQ(Show(Code128Auto::OptimizeNumbers(text, position, u"ab", r.count)), Show(r.expected));
        EXPECT_EQ(position, r.positionAfter);
        position = r.position;
        EXPECT_EQ(Show(UCCEAN::OptimizeNumbers(text, position, u"ab", r.count)), Show(r.expected));
        EXPECT_EQ(position, r.positionAfter);
    }
}

TEST(LookupBoundsTest, GS1DataBarHelpersStayInsideTheirArguments)
{
    // Shorter texts are weighed as far as they go: "12" weighs 3 x 1 + 1 x 2 = 5, check 5.
    EXPECT_EQ(GS1Databar14::getMOD10(u""), u"0");
    EXPECT_EQ(GS1Databar14::getMOD10(u"12"), u"125");
    EXPECT_EQ(GS1Databar14::getMOD10(u"20012345678901"), u"200123456789019"); // the first 13 count

    EXPECT_EQ(GS1Databar14::combins(3, 4), 0);
    EXPECT_EQ(GS1Databar14::combins(3, -1), 0);
    EXPECT_EQ(GS1Databar14::combins(INT_MIN, 0), 0);
    EXPECT_EQ(GS1Databar14::combins(INT_MAX, 0), 1);

    for (const int elements : {INT_MIN, -1, 0, 5, INT_MAX}) {
        SCOPED_TRACE(elements);
        GS1Databar14 encoder;
        encoder.widths = 1;
        encoder.getGS1widths(0, 16, elements, 8, 1);
        encoder.widths = 0;
        encoder.getGS1widths(0, 16, elements, 8, 1);
        EXPECT_EQ(encoder.widthsodd, (std::array<int, 4>{}));
        EXPECT_EQ(encoder.widthseven, (std::array<int, 4>{}));
    }
}

} // namespace
