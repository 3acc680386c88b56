// The public lookups answer every argument, the extremes of int included, from inside their tables: a value
// outside a table gives the empty text (or -1 where the answer is a number) and never a read past its end.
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

/// The arguments around a table of values first-last: both extremes of int, and both sides of each end.
std::array<int, 6> argumentsAround(int first, int last)
{
    return {INT_MIN, first - 1, first, last, last + 1, INT_MAX};
}

struct TextLookup
{
    const char* name;
    std::u16string (*lookup)(int);
    int last; // the values 0-last have a character
};

constexpr TextLookup TEXT_LOOKUPS[] = {
    {"Code39::getCode39Character", &Code39::getCode39Character, 42},
    {"Code39ASCII::getCode39Character", &Code39ASCII::getCode39Character, 42},
    {"Code128A::getCode128ACharacter", &Code128A::getCode128ACharacter, 106},
    {"Code128B::getCode128BCharacter", &Code128B::getCode128BCharacter, 106},
    {"Code128C::getCode128CCharacter", &Code128C::getCode128CCharacter, 106},
    {"Code128Auto::getCode128ABCharacter", &Code128Auto::getCode128ABCharacter, 106},
    {"Code128Auto::getCode128CCharacter", &Code128Auto::getCode128CCharacter, 106},
    {"UCCEAN::getCode128ABCharacter", &UCCEAN::getCode128ABCharacter, 106},
    {"UCCEAN::getCode128CCharacter", &UCCEAN::getCode128CCharacter, 106},
    {"UPCA::getCodeUPCACharacter", &UPCA::getCodeUPCACharacter, 9},
    {"EAN13::getCodeUPCACharacter", &EAN13::getCodeUPCACharacter, 9},
    {"EAN8::getCodeUPCACharacter", &EAN8::getCodeUPCACharacter, 9},
    {"UPCE::getCodeUPCECharacter", &UPCE::getCodeUPCECharacter, 9},
    {"I2of5::getI2of5Character", &I2of5::getI2of5Character, 99},
    {"POSTNET::getPOSTNETCharacter", &POSTNET::getPOSTNETCharacter, 9},
};

TEST(LookupBoundsTest, CharacterLookupsGiveTheEmptyTextOutsideTheirTables)
{
    for (const TextLookup& l : TEXT_LOOKUPS) {
        SCOPED_TRACE(l.name);
        for (const int value : argumentsAround(0, l.last)) {
            SCOPED_TRACE(value);
            const bool inTable = value >= 0 && value <= l.last;
            EXPECT_EQ(l.lookup(value).size(), inTable ? 1u : 0u) << Show(l.lookup(value));
        }
    }
}

TEST(LookupBoundsTest, CodeLookupsGiveMinusOneOutsideTheirTables)
{
    struct CodeLookup
    {
        const char* name;
        int (*lookup)(int);
        int first;
        int last;
        int firstAnswer;
        int lastAnswer;
    };
    constexpr CodeLookup LOOKUPS[] = {
        {"Code93::getCode93Character", &Code93::getCode93Character, 0, 46, u'0', Code93::SHIFT_PLUS},
        {"POSTNET::getPOSTNETValue", &POSTNET::getPOSTNETValue, u'0', u'9', 0, 9},
    };
    for (const CodeLookup& l : LOOKUPS) {
        SCOPED_TRACE(l.name);
        for (const int value : argumentsAround(l.first, l.last)) {
            SCOPED_TRACE(value);
            const int expected = value == l.first ? l.firstAnswer : value == l.last ? l.lastAnswer : -1;
            EXPECT_EQ(l.lookup(value), expected);
        }
    }
}

TEST(LookupBoundsTest, UnitsWithoutAValueAreSkippedNotLookedUp)
{
    // Each text of units a table has no entry for answers as the same text with those units taken out.
    constexpr std::u16string_view JUNK = u"\u0080\u00C9\u0663\uFF10\xD800\uFFFF";
    const std::u16string ascii = u"Ab1\t%";
    const std::u16string code39 = u"AB1 %";
    const std::u16string withJunk = std::u16string(JUNK) + u"Ab1" + std::u16string(JUNK) + u"\t%";
    const std::u16string code39WithJunk = std::u16string(JUNK) + u"aB1 " + std::u16string(JUNK) + u"%";

    EXPECT_EQ(Code39ASCII::getCode39MappedString(withJunk), u"A+B1$I/E");
    EXPECT_EQ(Code39ASCII::getCode39MappedString(std::u16string(JUNK)), u"");
    EXPECT_EQ(Code39::generateCheckDigit(code39WithJunk), Code39::generateCheckDigit(u"B1 %"));
    EXPECT_EQ(Code39::generateCheckDigit(std::u16string(JUNK)), u"0");
    EXPECT_EQ(Show(Code93().generateCheckDigit(withJunk)), Show(Code93().generateCheckDigit(ascii)));
    EXPECT_EQ(Show(Code128A::generateCheckDigit(withJunk + u"a")),
              Show(Code128A::generateCheckDigit(u"A1\t%")));
    EXPECT_EQ(Show(Code128B::generateCheckDigit(withJunk)), Show(Code128B::generateCheckDigit(u"Ab1%")));
    EXPECT_EQ(Code39::generateCheckDigit(code39), u"G"); // 10 + 11 + 1 + 38 + 42 = 102 = 2 x 43 + 16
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
