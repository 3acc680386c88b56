#include "RichTextWriter.h"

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

void appendHtmlText(std::string& out, std::u16string_view text, bool spacesAsReferences)
{
    for (char16_t c : text) {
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
        } else if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            out += "&#" + std::to_string(static_cast<unsigned>(c)) + ';';
        }
    }
}

} // namespace

std::string writeRtf(std::u16string_view text, std::u16string_view family, double pointSize)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 ";
    for (char16_t c : family) {
        // Spaces in a font name stay plain: the name ends at the semicolon.
        if (c == u' ') {
            rtf.push_back(' ');
        } else {
            appendRtfChar(rtf, c);
        }
    }
    rtf += ";}}\\pard\\plain\\f0\\fs" + std::to_string(halfPoints(pointSize)) + ' ';
    for (char16_t c : text) {
        appendRtfChar(rtf, c);
    }
    rtf += '}';
    return rtf;
}

std::string writeHtml(std::u16string_view text, std::u16string_view family, double pointSize)
{
    std::string html = "<span style=\"font-family:'";
    appendHtmlText(html, family, false);
    html += "';font-size:" + std::to_string(halfPoints(pointSize) / 2);
    if (halfPoints(pointSize) % 2 != 0) {
        html += ".5";
    }
    html += "pt;white-space:pre\">";
    appendHtmlText(html, text, true);
    html += "</span>";
    return html;
}

} // namespace orvane::toolkit
