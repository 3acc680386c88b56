#pragma once

#include "Widgets.h"

#include <optional>
#include <string>
#include <string_view>

// Writes a run of text in one font as RTF and as HTML, for the clipboard. The text is an encoded
// barcode string: every character must survive the paste exactly, spaces and braces included.
namespace orvane::toolkit {

/// RTF of `text` set in `family` at `pointSize`: a font table naming the family, the size in
/// half-points, `\`, `{` and `}` escaped, characters above U+007E as \uN with a "?" fallback, and each
/// space as its own group so that no word processor merges or widens runs of spaces.
std::string writeRtf(std::u16string_view text, std::u16string_view family, double pointSize);

/// An HTML fragment of `text` in `family` at `pointSize`: spaces kept by white-space:pre and written as
/// character references, everything outside printable ASCII as numeric references (one per code point).
/// A family with characters other than letters, digits, space, `_` and `-` is left out of the CSS.
std::string writeHtml(std::u16string_view text, std::u16string_view family, double pointSize);

/// The clipboard forms of `range` of `text` set in `font`: RTF, HTML and the plain characters. None
/// when the range is empty or reaches past the text, or the font names no family.
std::optional<RichText> richTextFromRange(std::u16string_view text, TextRange range, const Font& font);

/// A line of text above a barcode, as books carry their ISBN above the bars.
struct Caption
{
    std::u16string text;
    Font font;
};

/// The clipboard forms of a barcode with `caption` above it, both centred: RTF as two paragraphs, HTML
/// as two lines, the plain form as the caption, a line break and the barcode's characters. The
/// barcode's own run is written exactly as writeRtf and writeHtml write it.
RichText withCaption(std::u16string_view text, const Font& font, const Caption& caption);

} // namespace orvane::toolkit
