/*
 * Checks that the Codabar encoder keeps the characters of its alphabet, drops the rest and stops
 * at a length limit. The table compares both the returned string and the text left in the encoder
 * by the same call.
 */
#include "CodeCodabar.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

struct Case
{
    std::u16string_view data;
    std::u16string_view encoded; // humanText is the same
};

constexpr Case CASES[] = {
    {u"A40156B", u"A40156B"},
    {u"a40156b", u"40156"}, // lower-case start and stop letters are not Codabar characters
    {u"A1-2.3$4/5+6:7D", u"A1-2.3$4/5+6:7D"},
    {u"12 34", u"1234"},
    {u"ABCDE", u"ABCD"},
    {u"1\u00C9\u0663\uFF10\xD800\x7F*2", u"12"},
    {u"", u""},
    {u"xyz", u""},
};

TEST(CodeCodabarTest, EncodesTableOfCases)
{
    for (const Case& c : CASES) {
        std::u16string data(c.data);
        SCOPED_TRACE(Show(data));
        CodeCodabar encoder;
        EXPECT_EQ(Show(encoder.encode(data)), Show(c.encoded));
        // `humanText` is read after `encode`, which fills it.
        EXPECT_EQ(encoder.humanText, c.encoded);
    }
}

TEST(CodeCodabarTest, ValuesFollowTheTable)
{
    EXPECT_EQ(CodeCodabar::getCodabarValue(u'0'), 0);
    EXPECT_EQ(CodeCodabar::getCodabarValue(u'D'), 13);
    EXPECT_EQ(CodeCodabar::getCodabarValue(u'-'), 14);
    EXPECT_EQ(CodeCodabar::getCodabarValue(u':'), 19);
    EXPECT_EQ(CodeCodabar::getCodabarValue(u'a'), -1);
    // Cut to 16 bits, 0x10030 would be 0x30, the digit "0", and wrongly give 0.
    EXPECT_EQ(CodeCodabar::getCodabarValue(0x10030), -1); // "0" plus 0x10000 is no character of the table
}

TEST(CodeCodabarTest, CutsToLengthLimit)
{
    // The 300 characters are cut to 255, which also loses the final "B". Exactly 255 pass
    // unchanged.
    const std::u16string data = u"A" + std::u16string(298, u'7') + u"B";
    EXPECT_EQ(CodeCodabar().encode(data), data.substr(0, 255));
    EXPECT_EQ(CodeCodabar().encode(data.substr(0, 255)), data.substr(0, 255));
}

} // namespace
