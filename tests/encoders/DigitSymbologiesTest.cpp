#include "I2of5.h"
#include "Industrial2of5.h"
#include "ModifiedPlessy.h"
#include "POSTNET.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

// Units a digit filter must drop, around the digits "1" and "2".
constexpr std::u16string_view NOISE = u"1\u00C9\u0663\uFF10\xD800\x7F-2";

struct I2of5Case
{
    std::u16string_view data;
    int checkDigit;
    int rectangle;
    std::u16string_view encoded;
    std::u16string_view human;
};

// Pair characters worked out by hand: code = pair value + 32, or the 8-bit code pair value + 100
// above 90; check digit weights 3, 1, 3, ... from the last digit.
constexpr I2of5Case I2OF5_CASES[] = {
    {u"12345", 1, 0, u"{,BY}", u"123457"},                     // sum 33 -> 7; pairs 12 34 57
    {u"12345", 0, 0, u"{!7M}", u"012345"},                     // odd count: leading zero
    {u"1234", 1, 0, u"{!7P}", u"012348"},                      // even count: leading zero, then check
    {u"1234", 0, 0, u"{,B}", u"1234"},                         // even count stays
    {u"1234567890123", 1, 1, u"|,BXnz,?~", u"12345678901231"}, // ITF-14, rectangular bearer
    {u"1234567890123", 1, 0, u"{,BXnz,?}", u"12345678901231"}, // bearer bars top and bottom
    {u"1234567890123", 1, 2, u"{,BXnz,?}", u"12345678901231"}, // only exactly 1 is the rectangle
    {u"12345", 2, 0, u"{!7M}", u"012345"},                     // only exactly 1 adds the check
    {u"", 1, 0, u"{ }", u"00"},
    {u"", 0, 0, u"{}", u""},
    {u"", 0, 1, u"|~", u""},
    {u"99", 0, 0, u"{\u00AB}", u"99"}, // 0xC7
    {u"00", 0, 0, u"{ }", u"00"},
    {u"90", 0, 0, u"{z}", u"90"},
    {u"91", 0, 0, u"{\u00F8}", u"91"}, // 0xBF
    {NOISE, 0, 0, u"{,}", u"12"},
};

TEST(I2of5Test, EncodesTableOfCases)
{
    for (const I2of5Case& c : I2OF5_CASES) {
        std::u16string data(c.data);
        SCOPED_TRACE(Show(data));
        I2of5 encoder;
        EXPECT_EQ(Show(encoder.encode(data, c.checkDigit, c.rectangle)), Show(c.encoded));
        EXPECT_EQ(encoder.humanText, c.human);
    }
}

TEST(I2of5Test, PairsAbove90TakeMacRomanCharacters)
{
    // 8-bit codes 0xBF-0xC7 for the pairs 91-99.
    constexpr std::u16string_view HIGH = u"\u00F8\u00BF\u00A1\u00AC\u221A\u0192\u2248\u2206\u00AB";
    for (int v = 91; v <= 99; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(I2of5::getI2of5Character(v), HIGH.substr(static_cast<std::size_t>(v - 91), 1));
    }
    EXPECT_EQ(I2of5::getI2of5Character(0), u" ");
    EXPECT_EQ(I2of5::getI2of5Character(1), u"!");
    EXPECT_EQ(I2of5::getI2of5Character(90), u"z");
}

TEST(I2of5Test, CutsToLengthLimit)
{
    const std::u16string digits(300, u'5');
    I2of5 withCheck;
    EXPECT_EQ(withCheck.encode(digits, 1, 0).size(), 127 + 2u);
    EXPECT_EQ(withCheck.humanText,
              std::u16string(253, u'5') + I2of5::generateCheckDigit(std::u16string(253, u'5')));
    I2of5 without;
    EXPECT_EQ(without.encode(digits, 0, 0).size(), 127 + 2u);
    EXPECT_EQ(without.humanText, std::u16string(254, u'5'));
    // 252 digits with the check: a leading zero and the check make 254.
    EXPECT_EQ(withCheck.encode(std::u16string(252, u'5'), 1, 0).size(), 127 + 2u);
    EXPECT_EQ(withCheck.humanText.substr(0, 2), u"05");
}

struct DigitCase
{
    std::u16string_view data;
    int checkDigit;
    std::u16string_view encoded; // humanText is the same without the braces
};

// Industrial 2 of 5: the modulo-10 rule of Interleaved 2 of 5, one character per digit.
constexpr DigitCase INDUSTRIAL_CASES[] = {
    {u"12345", 1, u"{123457}"}, // 5 x 3 + 4 + 3 x 3 + 2 + 1 x 3 = 33
    {u"12345", 0, u"{12345}"},  {u"12345", 2, u"{12345}"},
    {u"1234", 1, u"{12348}"}, // 4 x 3 + 3 + 2 x 3 + 1 = 22
    {u"", 1, u"{0}"},           {u"", 0, u"{}"},
    {NOISE, 0, u"{12}"},
};

// POSTNET: the check digit brings the digit sum to a multiple of 10.
constexpr DigitCase POSTNET_CASES[] = {
    {u"12345", 1, u"{123455}"},
    {u"12345-6789", 1, u"{1234567895}"},
    {u"12345", 0, u"{12345}"},
    {u"12345", 2, u"{12345}"},
    {u"55", 1, u"{550}"},
    {u"", 1, u"{0}"},
    {u"", 0, u"{}"},
    {u"123456789012345", 1, u"{123456789014}"}, // cut to 11 digits, sum 46
    {u"12345678901", 0, u"{12345678901}"},      // 11 digits stay
    {NOISE, 1, u"{127}"},
};

// Modified Plessey: odd-position digits from the right read as a number and doubled, its digits and
// the even-position digits added up.
constexpr DigitCase MSI_CASES[] = {
    {u"1234567", 1, u"{12345674}"}, // 2714 -> 14, plus 12
    {u"1234567", 0, u"{1234567}"},
    {u"1234567", 2, u"{1234567}"},
    {u"80523", 1, u"{805234}"}, // 853 x 2 = 1706 -> 14, plus 2
    {u"5", 1, u"{59}"},         // 10 -> 1
    {u"05", 1, u"{059}"},       // the leading zero changes nothing
    {u"", 1, u"{0}"},
    {u"", 0, u"{}"},
    {u"12345678901234567890", 1, u"{1234567890123452}"}, // cut to 15
    {u"12345678901234567890", 0, u"{1234567890123456}"}, // cut to 16
    {u"999999999999999", 1, u"{9999999999999995}"},      // 99999999 x 2 = 199999998 -> 72, plus 63
    {NOISE, 1, u"{125}"},                                // 2 x 2 = 4, plus 1
};

template <typename Encoder, std::size_t N> void expectDigitCases(const DigitCase (&cases)[N])
{
    for (const DigitCase& c : cases) {
        std::u16string data(c.data);
        SCOPED_TRACE(Show(data));
        Encoder encoder;
        EXPECT_EQ(encoder.encode(data, c.checkDigit), c.encoded);
        EXPECT_EQ(encoder.humanText, c.encoded.substr(1, c.encoded.size() - 2));
    }
}

TEST(Industrial2of5Test, EncodesTableOfCases)
{
    expectDigitCases<Industrial2of5>(INDUSTRIAL_CASES);
}

TEST(Industrial2of5Test, CutsToLengthLimit)
{
    const std::u16string digits(300, u'3');
    EXPECT_EQ(Industrial2of5().encode(digits, 1).size(), 2 + 254 + 1u);
    EXPECT_EQ(Industrial2of5().encode(digits, 0).size(), 2 + 255u);
    EXPECT_EQ(Industrial2of5().encode(std::u16string(254, u'3'), 1).size(), 2 + 254 + 1u);
}

TEST(POSTNETTest, EncodesTableOfCases)
{
    expectDigitCases<POSTNET>(POSTNET_CASES);
}

TEST(POSTNETTest, ValuesAndCharactersAreDigits)
{
    EXPECT_EQ(POSTNET::getPOSTNETValue(u'0'), 0);
    EXPECT_EQ(POSTNET::getPOSTNETValue(u'9'), 9);
    EXPECT_EQ(POSTNET::getPOSTNETCharacter(0), u"0");
    EXPECT_EQ(POSTNET::getPOSTNETCharacter(9), u"9");
}

TEST(ModifiedPlessyTest, EncodesTableOfCases)
{
    expectDigitCases<ModifiedPlessy>(MSI_CASES);
}

} // namespace
