#include "RichTextWriter.h"

#include <algorithm>
#include <cmath>

namespace orvane::toolkit {
namespace {

/// A character of an RTF text body or font name.
void appendRtfChar(std::string& out, char16_t c)
{
    switch (c) {
    case u'\\':
        out += "\\\\";
        return;
    case u'{':
        out += "\\{";
        return;
    case u'}':
        out += "\\}";
        return;
    case u' ':
        out += "{ }";
        return;
    default:
        break;
    }
    if (c > 0x20 && c < 0x7F) {
        out.push_back(static_cast<char>(c));
        return;
    }
    // \u takes a signed 16-bit number; "?" is what a reader without Unicode shows instead.
    out += "\\u";
    out += std::to_string(static_cast<int>(static_cast<short>(c)));
    out += '?';
}

int halfPoints(double pointSize)
{
    return static_cast<int>(std::lround(pointSize * 2));
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

void appendHtmlText(std::string& out, std::u16string_view text, bool spacesAsReferences)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
        case u'&':
            out += "&amp;";
            continue;
        case u'<':
            out += "&lt;";
            continue;
        case u'>':
            out += "&gt;";
            continue;
        case u'"':
            out += "&quot;";
            continue;
        case u'\'':
            out += "&#39;";
            continue;
        default:
            break;
        }
        if (c == u' ' && spacesAsReferences) {
            out += "&#32;";
            continue;
        }
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // A reference names a code point: a surrogate pair is one character, and a lone surrogate,
        // which no reference may name, is the replacement character.
        unsigned codePoint = c;
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            codePoint =
                0x10000 + ((codePoint - 0xD800) << 10) + (static_cast<unsigned>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            codePoint = 0xFFFD;
        }
        out += "&#" + std::to_string(codePoint) + ';';
    }
}

/// A family name that can stand in CSS as it is: ASCII letters and digits, space, `_`, `-`, and
/// characters beyond ASCII (the letters of other scripts). Quotes, `;`, `\`, `:` and the like could
/// end the name and start declarations of their own.
bool isPlainFamily(std::u16string_view family)
{
    if (family.empty()) {
        return false;
    }
    for (char16_t c : family) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u' ' || c == u'_' || c == u'-' || c >= 0xA0;
        if (!plain) {
            return false;
        }
    }
    return true;
}

/// LibreOffice's HTML import sets a font only from the first character of an element that it counts
/// as Latin script: characters it counts as neutral at the start of the element (anything beyond
/// Latin-1, such as Code 93's start character U+2248, an em dash or an ellipsis; also the space and
/// the no-break space) keep the default font and print as themselves instead of bars. A soft hyphen
/// in front is Latin-1, draws nothing, and cannot break the line under white-space:pre.
bool needsLatinLead(char16_t first)
{
    return !((first > 0x20 && first < 0x7F) || (first > 0xA0 && first <= 0xFF));
}

constexpr std::string_view LATIN_LEAD = "&#173;"; // U+00AD soft hyphen

} // namespace

namespace {

/// A font table entry's name.
void appendRtfFontName(std::string& rtf, std::u16string_view family)
{
    for (char16_t c : family) {
        // Spaces in a font name stay plain; the name ends at the first plain semicolon, so one inside
        // the name is written as the hexadecimal character.
        if (c == u' ') {
            rtf.push_back(' ');
        } else if (c == u';') {
            rtf += "\\'3b";
        } else {
            appendRtfChar(rtf, c);
        }
    }
}

/// The RTF document of `text` in `family`, with `caption` (in font 1) as a centred paragraph above it.
std::string rtfDocument(std::u16string_view text, std::u16string_view family, double pointSize,
                        const Caption* caption)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    appendRtfFontName(rtf, family);
    rtf += ";}";
    if (caption != nullptr) {
        rtf += "{\\f1\\fnil\\fcharset0 ";
        appendRtfFontName(rtf, caption->font.family);
        rtf += ";}}\\pard\\qc\\plain\\f1\\fs" + std::to_string(halfPoints(caption->font.pointSize)) + ' ';
        for (char16_t c : caption->text) {
            appendRtfChar(rtf, c);
        }
        rtf += "\\par\\pard\\qc";
    } else {
        rtf += "}\\pard";
    }
    if (text.find(u'\n') != std::u16string_view::npos) {
        // A 2D symbol's rows: a paragraph each, exactly one font size apart and with no space above or
        // below, so that the rows of blocks meet.
        rtf += "\\sl-" + std::to_string(halfPoints(pointSize) * 10) + "\\slmult0\\sb0\\sa0\\fi0";
    }
    rtf += "\\plain\\f0\\fs" + std::to_string(halfPoints(pointSize)) + ' ';
    const std::u16string_view rows = text.ends_with(u'\n') ? text.substr(0, text.size() - 1) : text;
    for (char16_t c : rows) {
        if (c == u'\n') {
            rtf += "\\par ";
        } else {
            appendRtfChar(rtf, c);
        }
    }
    rtf += '}';
    return rtf;
}

} // namespace

std::string writeRtf(std::u16string_view text, std::u16string_view family, double pointSize)
{
    return rtfDocument(text, family, pointSize, nullptr);
}

std::string writeHtml(std::u16string_view text, std::u16string_view family, double pointSize)
{
    std::string html = "<span style=\"";
    if (isPlainFamily(family)) {
        html += "font-family:'";
        appendHtmlText(html, family, false);
        html += "';";
    }
    html += "font-size:" + std::to_string(halfPoints(pointSize) / 2);
    if (halfPoints(pointSize) % 2 != 0) {
        html += ".5";
    }
    html += "pt;white-space:pre\">";
    // A 2D symbol's rows: one paragraph, single spaced with no margins, the rows split by line breaks
    // inside the one run, so that they meet (a paragraph a row would each end in the default font's size).
    const bool rows = text.find(u'\n') != std::u16string_view::npos;
    const std::u16string_view lines = rows && text.ends_with(u'\n') ? text.substr(0, text.size() - 1) : text;
    for (std::size_t start = 0; start <= lines.size();) {
        const std::size_t end = std::min(lines.find(u'\n', start), lines.size());
        const std::u16string_view line = lines.substr(start, end - start);
        html += start == 0 ? "" : "<br>";
        if (!line.empty() && needsLatinLead(line.front())) {
            html += LATIN_LEAD;
        }
        appendHtmlText(html, line, true);
        start = end + 1;
    }
    html += "</span>";
    return rows ? "<p style=\"margin-top:0;margin-bottom:0;line-height:100%\">" + html + "</p>" : html;
}

std::optional<RichText> richTextFromRange(std::u16string_view text, TextRange range, const Font& font)
{
    if (range.length == 0 || range.location > text.size() || range.length > text.size() - range.location ||
        font.family.empty()) {
        return std::nullopt;
    }
    const std::u16string_view part = text.substr(range.location, range.length);
    return RichText{writeRtf(part, font.family, font.pointSize), writeHtml(part, font.family, font.pointSize),
                    std::u16string(part)};
}

RichText withCaption(std::u16string_view text, const Font& font, const Caption& caption)
{
    std::string html = "<div style=\"text-align:center\">" +
                       writeHtml(caption.text, caption.font.family, caption.font.pointSize) + "<br>" +
                       writeHtml(text, font.family, font.pointSize) + "</div>";
    return RichText{rtfDocument(text, font.family, font.pointSize, &caption), std::move(html),
                    caption.text + u'\n' + std::u16string(text)};
}

} // namespace orvane::toolkit
