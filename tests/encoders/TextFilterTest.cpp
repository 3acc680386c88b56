// The one modulo-10 check every encoder uses, against published check digits of each weighting.
#include "TextFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using orvane::Product;
using orvane::WeighFrom;

// The weight list repeats along the digits, starting at the end given by WeighFrom. The result is
// what brings the weighted sum up to a multiple of 10, and 0 if it already is one.
TEST(TextFilterTest, Modulo10CheckMatchesPublishedCheckDigits)
{
    struct Case
    {
        std::u16string_view digits;
        int expected;
        const char* source;
    };
    // The UPC-A row sums to 58, so the check is 2.
    constexpr Case FROM_LEFT_3_1[] = {
        {u"03600029145", 2, "UPC-A 036000291452"},
        {u"0000000000000", 0, "all zeros"},
        {u"", 0, "empty text"},
    };
    constexpr Case FROM_LEFT_1_3[] = {{u"400638133393", 1, "EAN-13 4006381333931"}};
    // With an odd count both ends give the same weights, so only the 12-digit row tells right from
    // left.
    constexpr Case FROM_RIGHT_3_1[] = {
        {u"9638507", 4, "EAN-8 96385074"},
        {u"1234567890123", 1, "ITF-14 12345678901231"},
        {u"400638133393", 1, "EAN-13 4006381333931, an even count: from the left it would give 7"},
    };
    // digitSum adds the digits of each product: 8 x 2 = 16 counts as 7. The first row then sums to
    // 67, check 3.
    constexpr Case LUHN[] = {
        {u"7992739871", 3, "Luhn's example 79927398713"},
        {u"1234567", 4, "MSI 12345674"},
    };
    for (const Case& c : FROM_LEFT_3_1) {
        EXPECT_EQ(orvane::modulo10Check(c.digits, {3, 1}, WeighFrom::left), c.expected) << c.source;
    }
    for (const Case& c : FROM_LEFT_1_3) {
        EXPECT_EQ(orvane::modulo10Check(c.digits, {1, 3}, WeighFrom::left), c.expected) << c.source;
    }
    for (const Case& c : FROM_RIGHT_3_1) {
        EXPECT_EQ(orvane::modulo10Check(c.digits, {3, 1}, WeighFrom::right), c.expected) << c.source;
    }
    for (const Case& c : LUHN) {
        EXPECT_EQ(orvane::modulo10Check(c.digits, {2, 1}, WeighFrom::right, Product::digitSum), c.expected)
            << c.source;
    }
    // POSTNET: every digit weighs 1; a million nines sum to a multiple of 10 without overflowing.
    EXPECT_EQ(orvane::modulo10Check(u"12345", {1}, WeighFrom::left), 5);
    EXPECT_EQ(orvane::modulo10Check(std::u16string(1'000'000, u'9'), {1}, WeighFrom::left), 0);
}

} // namespace
