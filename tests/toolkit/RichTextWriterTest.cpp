#include "RichTextWriter.h"
#include "MacRoman.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orvane::test::Show;

/// Reads back the body of an RTF document written by writeRtf: undoes exactly the escapes a reader
/// must understand (\\, \{, \}, { } groups and \uN? with its one fallback character).
std::u16string readRtfBody(const std::string& rtf)
{
    const std::size_t start = rtf.find("\\fs");
    std::size_t i = rtf.find(' ', start) + 1;
    std::u16string text;
    while (i < rtf.size() - 1) { // the last character closes the document
        if (rtf.compare(i, 3, "{ }") == 0) {
            text.push_back(u' ');
            i += 3;
        } else if (rtf[i] == '\\' && rtf[i + 1] == 'u') {
            std::size_t end = i + 2;
            int value = std::stoi(rtf.substr(end), &end);
            text.push_back(static_cast<char16_t>(static_cast<unsigned short>(value)));
            i += 2 + end;
            EXPECT_EQ(rtf[i], '?');
            ++i;
        } else if (rtf[i] == '\\') {
            text.push_back(static_cast<char16_t>(rtf[i + 1]));
            i += 2;
        } else {
            EXPECT_NE(rtf[i], '{');
            EXPECT_NE(rtf[i], '}');
            text.push_back(static_cast<char16_t>(rtf[i]));
            ++i;
        }
    }
    return text;
}

TEST(RichTextWriterTest, EveryFontCharacterSurvivesTheRtf)
{
    // Every character an encoder can emit: printable ASCII and the Mac OS Roman upper half.
    std::u16string all;
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code != 0x7F) {
            all.push_back(orvane::fromMacRoman(static_cast<std::uint8_t>(code)));
        }
    }
    all += u"  "; // a run of spaces must stay a run
    const std::string rtf = orvane::toolkit::writeRtf(all, u"Kvel128_S3", 24);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Kvel128_S3;}}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs48 "), std::string::npos);
    for (char c : rtf) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "RTF stays 7-bit ASCII";
    }
    EXPECT_EQ(Show(readRtfBody(rtf)), Show(all));
}

TEST(RichTextWriterTest, WritesTheEscapesWordProcessorsNeed)
{
    EXPECT_EQ(
        orvane::toolkit::writeRtf(u"a b\\{}\u00CC\uF8FF", u"X", 9),
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 X;}}\\pard\\plain\\f0\\fs18 "
        "a{ }b\\\\\\{\\}\\u204?\\u-1793?}");
}

TEST(RichTextWriterTest, HtmlKeepsSpacesAndEscapesMarkup)
{
    EXPECT_EQ(orvane::toolkit::writeHtml(u"<a  &\u00D3>", u"Kvel39_S3", 10.5),
              "<span style=\"font-family:'Kvel39_S3';font-size:10.5pt;white-space:pre\">"
              "&lt;a&#32;&#32;&amp;&#211;&gt;</span>");
}

} // namespace
