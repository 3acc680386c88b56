#include "RichTextWriter.h"
#include "MacRoman.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

/// Undoes the references writeHtml writes: &amp; &lt; &gt; &quot; and numeric ones, as UTF-16.
std::u16string decodeHtml(std::string_view html)
{
    std::u16string text;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '&') {
            text.push_back(static_cast<char16_t>(html[i]));
            continue;
        }
        const std::size_t end = html.find(';', i);
        const std::string_view name = html.substr(i + 1, end - i - 1);
        i = end;
        if (name == "amp" || name == "lt" || name == "gt" || name == "quot") {
            text.push_back(name == "amp" ? u'&' : name == "lt" ? u'<' : name == "gt" ? u'>' : u'"');
            continue;
        }
        EXPECT_EQ(name[0], '#') << name;
        const unsigned long code = std::stoul(std::string(name.substr(1)));
        if (code > 0xFFFF) {
            text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(code));
        }
    }
    return text;
}

/// The declarations of the style attribute of writeHtml's span, as a CSS reader sees them: split at
/// each semicolon outside quotes, or, as LibreOffice's HTML import does, at every semicolon.
std::vector<std::pair<std::u16string, std::u16string>> styleDeclarations(const std::string& html,
                                                                         bool quotesProtect)
{
    const std::size_t start = html.find("style=\"") + 7;
    const std::u16string style =
        decodeHtml(std::string_view(html).substr(start, html.find('"', start) - start));
    std::vector<std::pair<std::u16string, std::u16string>> declarations;
    std::u16string current;
    char16_t quote = 0;
    auto finish = [&] {
        const std::size_t colon = current.find(u':');
        declarations.emplace_back(current.substr(0, colon),
                                  colon == std::u16string::npos ? u"" : current.substr(colon + 1));
        current.clear();
    };
    for (char16_t c : style) {
        if (quotesProtect && quote == 0 && (c == u'\'' || c == u'"')) {
            quote = c;
        } else if (quotesProtect && c == quote) {
            quote = 0;
        } else if (c == u';' && quote == 0) {
            finish();
            continue;
        }
        current.push_back(c);
    }
    finish();
    return declarations;
}

/// The family name of writeRtf's font table, read as RTF defines it: the name ends at the first
/// semicolon that is not written as an escape.
std::u16string rtfFontName(const std::string& rtf)
{
    std::size_t i = rtf.find("\\fcharset0 ") + 11;
    std::u16string name;
    while (rtf[i] != ';') {
        if (rtf.compare(i, 2, "\\'") == 0) {
            name.push_back(static_cast<char16_t>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16)));
            i += 4;
        } else if (rtf.compare(i, 2, "\\u") == 0) {
            std::size_t digits = 0;
            name.push_back(static_cast<char16_t>(std::stoi(rtf.substr(i + 2), &digits)));
            i += 2 + digits + 1; // and the "?" fallback
        } else if (rtf[i] == '\\') {
            name.push_back(static_cast<char16_t>(rtf[i + 1]));
            i += 2;
        } else {
            name.push_back(static_cast<char16_t>(rtf[i]));
            ++i;
        }
    }
    return name;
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

TEST(RichTextWriterTest, HtmlFamilyNeverAddsDeclarations)
{
    // A family outside letters, digits, space, _ and - is left out: quotes, semicolons, backslashes and
    // colons could end the name early in one CSS reader or another (LibreOffice's ends a declaration at
    // any semicolon, quoted or not, and reads no escapes).
    struct Row
    {
        std::u16string_view family;
        bool written;
    };
    constexpr Row rows[] = {
        {u"Kvel128_S3", true},
        {u"My Barcode-Font 2", true},
        {u"\u00DCbung \u6587", true}, // letters of other scripts
        {u"X';color:red;font-size:72pt;'", false},
        {u"X\";color:red;\"", false},
        {u"A;B", false},
        {u"A\\27 B", false},
        {u"A:B", false},
        {u"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Show(row.family));
        const std::string html = orvane::toolkit::writeHtml(u"*A*", row.family, 24);
        for (bool quotesProtect : {true, false}) {
            const auto declarations = styleDeclarations(html, quotesProtect);
            std::vector<std::u16string> names;
            for (const auto& [name, value] : declarations) {
                names.push_back(name);
            }
            if (row.written) {
                EXPECT_EQ(names, (std::vector<std::u16string>{u"font-family", u"font-size", u"white-space"}));
                EXPECT_EQ(declarations[0].second, u"'" + std::u16string(row.family) + u"'");
            } else {
                EXPECT_EQ(names, (std::vector<std::u16string>{u"font-size", u"white-space"}));
            }
            EXPECT_EQ(declarations.back().second, u"pre");
        }
    }
}

TEST(RichTextWriterTest, RtfFontTableKeepsTheWholeFamily)
{
    for (std::u16string_view family : {u"Kvel39_S3", u"A;B", u"A; {B}\\; \u00C9;"}) {
        SCOPED_TRACE(Show(family));
        const std::string rtf = orvane::toolkit::writeRtf(u"*A*", family, 24);
        EXPECT_EQ(Show(rtfFontName(rtf)), Show(family)) << rtf;
        // The entry closes right after the name, and the body still starts where it did.
        EXPECT_NE(rtf.find(";}}\\pard\\plain\\f0\\fs48 *A*}"), std::string::npos) << rtf;
    }
}

TEST(RichTextWriterTest, HtmlNamesEachCodePointOnce)
{
    // U+1F600 is one reference, not its two surrogates; a lone surrogate, which no reference may
    // name, becomes U+FFFD.
    EXPECT_EQ(orvane::toolkit::writeHtml(u"A\U0001F600B\xD800"
                                         u"C\xDC00",
                                         u"F", 12),
              "<span style=\"font-family:'F';font-size:12pt;white-space:pre\">"
              "A&#128512;B&#65533;C&#65533;</span>");
    // Every character an encoder emits comes back from the references unchanged.
    std::u16string all;
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code != 0x7F) {
            all.push_back(orvane::fromMacRoman(static_cast<std::uint8_t>(code)));
        }
    }
    all.insert(0, u"*");
    const std::string html = orvane::toolkit::writeHtml(all, u"F", 12);
    const std::size_t body = html.find('>') + 1;
    EXPECT_EQ(Show(decodeHtml(std::string_view(html).substr(body, html.rfind('<') - body))), Show(all));
}

TEST(RichTextWriterTest, HtmlLeadsANeutralFirstCharacterWithASoftHyphen)
{
    // LibreOffice styles an element only from its first Latin-script character: a first character
    // beyond Latin-1 (Code 93's start U+2248, an em dash, an ellipsis), a space or a no-break space
    // gets an invisible soft hyphen in front. Latin-1 starts (Code 39 "*", Code 128's U+00CC) get none.
    struct Row
    {
        std::u16string_view text;
        std::string_view body;
    };
    constexpr Row rows[] = {
        {u"\u2248AB\u2206", "&#173;&#8776;AB&#8710;"}, // Code 93: start, data, stop
        {u"\u2014A", "&#173;&#8212;A"},
        {u"\u2026A", "&#173;&#8230;A"},
        {u" A", "&#173;&#32;A"},
        {u"\u00A0A", "&#173;&#160;A"},
        {u"*A*", "*A*"},
        {u"\u00CCA\u00CE", "&#204;A&#206;"},
        {u"\u00FFA", "&#255;A"},
        {u"A\u2248", "A&#8776;"}, // later neutral characters follow the Latin one before them
        {u"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Show(row.text));
        EXPECT_EQ(orvane::toolkit::writeHtml(row.text, u"F", 12),
                  "<span style=\"font-family:'F';font-size:12pt;white-space:pre\">" + std::string(row.body) +
                      "</span>");
    }
}

TEST(RichTextWriterTest, RichTextFromRangeTakesOnlyWholeRangesOfTheText)
{
    using orvane::toolkit::Font;
    using orvane::toolkit::TextRange;
    const std::u16string text = u"\u2248AB\u2206";
    const Font font{u"Kvel93_S3", 24};
    struct Row
    {
        TextRange range;
        std::u16string_view plain; // empty: no rich text
    };
    const Row rows[] = {
        {{0, 4}, u"\u2248AB\u2206"},
        {{1, 2}, u"AB"},
        {{3, 1}, u"\u2206"},
        {{0, 0}, u""},
        {{4, 0}, u""},
        {{0, 5}, u""},
        {{5, 1}, u""},
        {{2, SIZE_MAX}, u""}, // location + length wraps around
        {{SIZE_MAX, 2}, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.range.location) + "+" + std::to_string(row.range.length));
        const auto rich = orvane::toolkit::richTextFromRange(text, row.range, font);
        ASSERT_EQ(rich.has_value(), !row.plain.empty());
        if (rich) {
            EXPECT_EQ(rich->plain, row.plain);
            EXPECT_EQ(rich->rtf, orvane::toolkit::writeRtf(row.plain, font.family, font.pointSize));
            EXPECT_EQ(rich->html, orvane::toolkit::writeHtml(row.plain, font.family, font.pointSize));
        }
    }
    EXPECT_FALSE(orvane::toolkit::richTextFromRange(text, {0, 4}, Font{u"", 24}).has_value());
}

} // namespace
