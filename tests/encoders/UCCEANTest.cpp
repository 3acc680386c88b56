#include "UCCEAN.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

struct Case
{
    std::u16string_view data;
    int compliance;
    std::u16string_view encoded;
    std::u16string_view human;
};

// Expected values worked out by hand. U+00CD is FNC1, U+00C1 CODE C, U+00CB CODE B, U+00CA SHIFT; the set C
// check weights FNC1, each pair, and a lone digit's CODE B, digit and CODE C one place each.
// clang-format off
constexpr Case UCCEAN_CASES[] = {
    {u"(10)123456", 1, u"\u00CC\u00CD*,BX]\u00D3", u"(10)123456"},
    {u"(01)1234567890123(10)ABC", 1,
     u"\u00CF\u00CD\u00C1!,BXnz,?*\u00CB" u"ABC=\u00D3", u"(01)12345678901231(10)ABC"},
    {u"(10)12345(21)67", 1, u"\u00CC\u00CD*,B\u00CB" u"5\u00C1\u00CD" u"5c\u00C2\u00D3", u"(10)12345(21)67"},
    {u"(00)1", 1, u"\u00CC\u00CD         1u\u00D3", u"(00)000000000000000017"},
    {u"(00)12345678901234567", 1, u"\u00CC\u00CD ,BXnz,BXkJ\u00D3", u"(00)123456789012345675"},
    {u"x(10) 12-34 (21)ab", 1, u"\u00CF\u00CD" u"101234\u00CD" u"21ab[\u00D3", u"(10)1234(21)ab"},
    {u"12345", 1, u"\u00CC\u00CD,B\u00CB" u"5\u00C1}\u00D3", u""},
    {u"ABC", 1, u"\u00CF\u00CD" u"ABC\u00CD\u00D3", u""}, // check 102
    {u"(10)123()", 1, u"\u00CC\"\u00D3", u""},
    // 01 and 17 are fixed-length: no FNC1 after them, and their 26 digits make one run of 13 pairs.
    {u"(01)123(17)201231(10)AB", 1,
     u"\u00CF\u00CD\u00C1!     ,D14,?*\u00CB" u"ABm\u00D3", u"(01)00000000001236(17)201231(10)AB"},
    // Outside compliance mode odd digit runs never take set C, and every element string but the last
    // ends with FNC1. Any nonzero value is compliance mode.
    {u"12345", 0, u"\u00CF\u00CD" u"12345q\u00D3", u""},
    {u"12345", 2, u"\u00CC\u00CD,B\u00CB" u"5\u00C1}\u00D3", u""},
    {u"(21)1234", 0, u"\u00CC\u00CD" u"5,B)\u00D3", u"(21)1234"},
    {u"(10)12345(21)67", 0, u"\u00CF\u00CD" u"1012345\u00CD" u"2167F\u00D3", u"(10)12345(21)67"},
    {u"(17)201231(10)AB", 1, u"\u00CF\u00CD\u00C1" u"14,?*\u00CB" u"AB6\u00D3", u"(17)201231(10)AB"},
    {u"(17)201231(10)AB", 0,
     u"\u00CF\u00CD\u00C1" u"14,?\u00CB\u00CD" u"10ABu\u00D3", u"(17)201231(10)AB"},
    // Parsing.
    {u"", 1, u"\u00CC\u00CD!\u00D3", u""},                                   // FNC1 alone: 105+102
    {u"()", 1, u"\u00CC\"\u00D3", u""},
    {u"()(10)1", 1, u"\u00CC\"\u00D3", u""},                                 // empty pair first
    {u"( )123", 1, u"\u00CC\u00CD,\u00CB" u"3\u00C1h\u00D3", u"()123"},     // empty AI, not an empty pair
    {u"(10", 1, u"\u00CF\u00CD(10<\u00D3", u""},                             // no ")": no element string
    {u"((10)5", 1, u"\u00CC\u00CD*\u00CB" u"5\u00C1l\u00D3", u"(10)5"},      // AI is the letters of "(10"
    {u"(10)12(34", 1, u"\u00CC\u00CD*,Bz\u00D3", u"(10)1234"},               // last data runs to the end
    {u"(10)1\u00C92\u0663\uFF10" u"3\xD800" u"4", 1, u"\u00CC\u00CD*,Bz\u00D3", u"(10)1234"},
    // Without element strings control characters take a SHIFT, as in Code 128 Auto, and DEL is value 95.
    {u"A\tB", 1, u"\u00CF\u00CD" u"A\u00CAiB\u00C8\u00D3", u""},             // check 101
    {u"\u001F", 1, u"\u00CF\u00CD\u00CA\u201E" u"e\u00D3", u""},
    {u"A\u007F", 1, u"\u00CF\u00CD" u"A\u201EJ\u00D3", u""},
};
// clang-format on

TEST(UCCEANTest, EncodesTableOfCases)
{
    for (const Case& c : UCCEAN_CASES) {
        const std::u16string data(c.data);
        SCOPED_TRACE(Show(data) + " compliance " + std::to_string(c.compliance));
        UCCEAN encoder;
        encoder.gs1Compliance = c.compliance;
        EXPECT_EQ(Show(encoder.encode(data)), Show(c.encoded));
        EXPECT_EQ(Show(encoder.humanText), Show(c.human));
    }
}

TEST(UCCEANTest, CompletesSsccAndGtin)
{
    struct Row
    {
        std::u16string_view in;
        std::u16string_view out;
    };
    // Check digits worked out by hand, weights 3, 1, 3, ... from the left.
    constexpr Row SSCC[] = {
        {u"10614141123456789", u"106141411234567897"},
        {u"1", u"000000000000000017"},
        {u"106141411234567890", u"106141411234567890"},  // a typed check digit is kept, not verified
        {u"1061414112345678901", u"106141411234567890"}, // cut to 18
    };
    constexpr Row GTIN[] = {
        {u"0950110153000", u"09501101530003"},
        {u"123", u"00000000001236"},
        {u"", u"00000000000000"},
        {u"09501101530009", u"09501101530009"},
        {u"095011015300031", u"09501101530003"},
        {u"A", u"000000000000A9"}, // a letter counts as its code minus 48: 17 x 3
    };
    for (const Row& row : SSCC) {
        EXPECT_EQ(UCCEAN::getSSCC(std::u16string(row.in)), row.out) << Show(row.in);
    }
    for (const Row& row : GTIN) {
        EXPECT_EQ(UCCEAN::getGTIN(std::u16string(row.in)), row.out) << Show(row.in);
    }
}

TEST(UCCEANTest, EncodesEveryElementStringInOrder)
{
    std::u16string text;
    std::u16string expected = u"\u00CD";
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        text += u"(10)";
        text += d;
        expected += u"10";
        expected += d;
        if (d != u'9') {
            expected += u'\u00CD'; // 10 has variable length
        }
    }
    UCCEAN encoder;
    encoder.gs1Compliance = 1;
    EXPECT_EQ(Show(encoder.replaceX(text, 234)), Show(expected));
    EXPECT_EQ(encoder.aiset.size(), 9u);
    EXPECT_EQ(encoder.dataset.back(), u"9");
    EXPECT_EQ(encoder.humanText, text);
}

TEST(UCCEANTest, LimitCountsParenthesesAndDroppedCharacters)
{
    const std::u16string head = u"(10)" + std::u16string(249, u'1'); // 253 characters
    UCCEAN at;
    at.encode(head + u"2");
    EXPECT_EQ(at.humanText, head + u"2");
    UCCEAN over;
    over.encode(head + u"23");
    EXPECT_EQ(over.humanText, head + u"2");
    UCCEAN dropped; // the space still counts, and "3" falls beyond the limit
    dropped.encode(head + u" 3");
    EXPECT_EQ(dropped.humanText, head);
}

TEST(UCCEANTest, OperationsOnDataStrings)
{
    UCCEAN strict;
    UCCEAN compliant;
    compliant.gs1Compliance = 1;
    struct Row
    {
        std::u16string_view text;
        int strict;
        int compliant;
    };
    constexpr Row ROWS[] = {
        {u"", 1, 1},
        {u"\u00CD"
         u"12",
         1, 1},
        {u"\u00CD"
         u"123",
         0, 1},
        {u"\u00CD"
         u"1\u00CD"
         u"23",
         0, 1},
        {u"\u00CD"
         u"12\u00CD"
         u"34",
         1, 1},
        {u"\u00CD"
         u"A",
         0, 0},
        {u"\u00CD\u0663\u0664", 0, 0},
    };
    for (const Row& row : ROWS) {
        SCOPED_TRACE(Show(row.text));
        EXPECT_EQ(strict.detectAllNumbers(std::u16string(row.text)), row.strict);
        EXPECT_EQ(compliant.detectAllNumbers(std::u16string(row.text)), row.compliant);
    }
    EXPECT_EQ(UCCEAN::getExtendedValue234(u""), -1);
    EXPECT_EQ(UCCEAN::getExtendedValue234(u"\u00CD"), 234);
    EXPECT_EQ(UCCEAN::getExtendedValue234(u"\u00CD"
                                          u"A"),
              234);
    EXPECT_EQ(UCCEAN::getExtendedValue234(u"\u00CA"), -1);
    EXPECT_EQ(UCCEAN::getExtendedValue234(u"A\u00CD"), -1);
}

TEST(UCCEANTest, HumanTextGrowsWithEachEncode)
{
    UCCEAN encoder;
    encoder.gs1Compliance = 1;
    encoder.encode(u"(10)1");
    encoder.encode(u"(21)2");
    EXPECT_EQ(encoder.humanText, u"(10)1(21)2");
}

} // namespace
