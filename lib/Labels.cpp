// Label sheets: the layout of labels on a page, the text of each from its template, and the PDF written
// page by page. Each label's symbol is the drawing of orvane::draw, scaled to fit its label; its text is
// drawn as outlines of the plain font, as the symbols' text is, and also set invisibly (text render mode
// 3) in Helvetica, one of the fonts every PDF reader has, so that the sheet can be searched and its text
// extracted while it looks the same in every reader and in the preview, which draws the same outlines.
#include "orvane/Labels.h"

#include "DrawPieces.h"
#include "TextCodec.h"
#include "orvane/PrintSize.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace orvane {
namespace {

// Lengths are kept in mm throughout and turned into points only while PDF content is written; font
// sizes go the other way, so 9 pt becomes an em of 3.175 mm.
constexpr double MM_PER_INCH = 25.4;
constexpr double POINTS_PER_MM = 72.0 / MM_PER_INCH;
constexpr double MM_PER_POINT = MM_PER_INCH / 72.0;
// Held to both when a grid is read and in checkSheet, so a page has at most 2500 labels and the
// product in labelsPerPage stays small.
constexpr int MAX_GRID = 50;
constexpr double MAX_PAGE_MM = 2000;
constexpr double MIN_ROOM_MM = 1;    // the least room a label may leave inside its padding
constexpr double TEXT_GAP_EM = 0.3;  // between the text and the symbol
constexpr double FONT_STEP_PT = 0.5; // the text is shrunk by this much at a time
constexpr double MIN_FONT_PT = 2;    // the least size min_font_size takes
constexpr double MAX_FONT_PT = 144;
constexpr double MIN_BAR_MM = 6.35; // bars lowered to fit a label: a quarter inch, or 15 % of the width
constexpr double MIN_BAR_SHARE = 0.15;

// clang-format off
// The presets, by their makers' published dimensions (mm; the Letter ones in inches as published).
constexpr PageSize A4{210, 297};
constexpr PageSize LETTER{215.9, 279.4};
constexpr double IN = MM_PER_INCH;
constexpr std::array<LabelLayout, 5> LAYOUTS = {{
    {"a4-3x7",     "general labels, 21 a sheet",  A4,     3, 7,  63.5,     38.1,   66.0,        38.1,   15.15,   7.25},
    {"a4-3x8",     "general labels, 24 a sheet",  A4,     3, 8,  63.5,     33.9,   66.0,        33.9,   12.9,    7.25},
    {"a4-2x7",     "parcel labels, 14 a sheet",   A4,     2, 7,  99.1,     38.1,   101.6,       38.1,   15.15,   4.65},
    {"letter-3x10", "address labels, 30 a sheet", LETTER, 3, 10, 2.625 * IN, 1 * IN, 2.75 * IN,   1 * IN, 0.5 * IN, 0.1875 * IN},
    {"letter-2x5", "shipping labels, 10 a sheet", LETTER, 2, 5,  4 * IN,   2 * IN, 4.1875 * IN, 2 * IN, 0.5 * IN, 0.15625 * IN},
}};
// clang-format on
static_assert(LAYOUTS.size() == 5);

using detail::plainNumber;

// For messages only: a fixed number of decimals, cut off rather than overrun if the text were
// longer than the buffer.
std::string number(double value, int decimals)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

// Reads a count. A fraction such as 3.5 differs from its floor and is refused, and the limit of a
// million keeps the cast to int within range. Zero passes, so callers test the lower bound
// themselves.
std::optional<int> wholeNumber(std::string_view text)
{
    const std::optional<double> value = plainNumber(text);
    if (!value || *value != std::floor(*value) || *value > 1e6) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

/// "3x8": columns and rows.
bool parseGrid(std::string_view text, int& columns, int& rows)
{
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return false;
    }
    const std::optional<int> c = wholeNumber(text.substr(0, x));
    const std::optional<int> r = wholeNumber(text.substr(x + 1));
    if (!c || !r || *c < 1 || *r < 1 || *c > MAX_GRID || *r > MAX_GRID) {
        return false;
    }
    // Written only once both halves have passed, so a refused grid leaves the caller's numbers
    // alone.
    columns = *c;
    rows = *r;
    return true;
}

// Takes one, two or four lengths in mm. They are expanded to the order top, right, bottom, left
// before anything is stored: "10" becomes 10,10,10,10 and "10,5" becomes 10,5,10,5. Three values,
// or more than four, are refused with the sheet untouched.
bool parseMargins(std::string_view text, SheetOptions& sheet)
{
    std::vector<double> values;
    while (true) {
        const std::size_t comma = text.find(',');
        // With no comma left, find gives npos and substr takes the whole rest, which is the last
        // value.
        const std::optional<double> value = plainNumber(text.substr(0, comma));
        if (!value || *value >= 1000) {
            return false;
        }
        values.push_back(*value);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (values.size() == 1) {
        values = {values[0], values[0], values[0], values[0]};
    } else if (values.size() == 2) {
        values = {values[0], values[1], values[0], values[1]};
    } else if (values.size() != 4) {
        return false;
    }
    sheet.marginTopMm = values[0];
    sheet.marginRightMm = values[1];
    sheet.marginBottomMm = values[2];
    sheet.marginLeftMm = values[3];
    return true;
}

/// The lowest bars a symbol `widthMm` wide is drawn with to fit its label: a quarter of an inch or 15 % of
/// its width, whichever is more, as linear symbols are commonly printed so that a scan line crossing at
/// an angle still meets every bar.
double minimumBarMm(double widthMm)
{
    // The two limits meet at a width of about 42.3 mm: a symbol 30 mm wide keeps bars of 6.35 mm,
    // one 100 mm wide keeps 15 mm.
    return std::max(MIN_BAR_MM, MIN_BAR_SHARE * widthMm);
}

/// A text's characters as the plain font draws them: control characters but the line break as spaces.
std::u16string drawnText(std::string_view utf8)
{
    // The line break is spared because textLines splits on it; a tab or carriage return becomes a
    // space and so still separates words.
    std::u16string text;
    utf8ToUtf16Lossy(utf8, text);
    for (char16_t& c : text) {
        c = (c < 0x20 && c != u'\n') || c == 0x7F ? u' ' : c;
    }
    return text;
}

/// The lines of a label's text at one em of `emMm`, broken between words where a line is wider than
/// `widthMm` and `wrap` is on.
std::vector<std::u16string> textLines(const std::u16string& text, double emMm, double widthMm, bool wrap)
{
    std::vector<std::u16string> lines;
    std::size_t from = 0;
    // The test is <= so that an empty stretch still counts as a line: "a\n" gives "a" and an empty
    // line, which takes up height on the label.
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find(u'\n', from), text.size());
        const std::u16string paragraph = text.substr(from, end - from);
        from = end + 1;
        // A paragraph that fits is kept exactly as it is, runs of spaces included; only one that
        // must be broken is rebuilt word by word.
        if (!wrap || detail::plainTextAdvance(paragraph) * emMm <= widthMm) {
            lines.push_back(paragraph);
            continue;
        }
        std::u16string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            std::size_t space = paragraph.find(u' ', at);
            if (space == std::u16string::npos) {
                space = paragraph.size();
            }
            const std::u16string word = paragraph.substr(at, space - at);
            // Past the last word this is one more than the paragraph's size, which ends the loop.
            at = space + 1;
            // Two spaces in a row give an empty word; skipping it makes them one space in a
            // wrapped line.
            if (word.empty()) {
                continue;
            }
            const std::u16string longer = line.empty() ? word : line + u' ' + word;
            // The first word of a line is taken however wide it is, since there is nowhere to
            // break it. Such a line may exceed the width, so the caller must measure the lines
            // again, as LabelSheetWriter::add does before it accepts a font size.
            if (line.empty() || detail::plainTextAdvance(longer) * emMm <= widthMm) {
                line = longer;
            } else {
                lines.push_back(line);
                line = word;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// The distance from one baseline to the next, in ems. The height reserved for the text and the
// placing of its lines both use it and must agree, or the text would run out of its block.
double lineHeightEm()
{
    return detail::plainTextAscent() + detail::plainTextDescent();
}

/// One line of a label's text on its page: its baseline's left end, in mm from the page's top left.
struct PlacedLine
{
    std::u16string text;
    double x = 0;
    double baseline = 0;
    double emMm = 0;
};

/// One label on its page: the symbol's drawing with its top left corner and scale, and its text.
struct PlacedLabel
{
    // Drawn in modules with y counted downwards; one module is symbol.moduleMm * scale mm on the
    // page.
    Drawing symbol;
    double x = 0;
    double y = 0;
    // At most 1: a symbol is shrunk to fit its label but not enlarged to fill it.
    double scale = 1;
    std::vector<PlacedLine> lines;
};

/// What the PDF's text operators take: Helvetica in WinAnsiEncoding, whose codes 32 to 126 and 160 to 255
/// are the same characters as Unicode's; others are written as "?", with the real text given in
/// /ActualText.
std::string pdfString(std::u16string_view text, bool& exact)
{
    // Parentheses and backslashes are escaped because they delimit and escape a PDF string. Codes
    // from 160 up are written in octal, é (U+00E9) as \351, so that the content stays plain ASCII.
    std::string out = "(";
    exact = true;
    for (char16_t c : text) {
        if (c == u'(' || c == u')' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) {
            std::array<char, 8> octal{};
            if (c < 0x7F) {
                out += static_cast<char>(c);
            } else {
                std::snprintf(octal.data(), octal.size(), "\\%03o", static_cast<unsigned>(c));
                out += octal.data();
            }
        } else {
            out += '?';
            // One replaced character is enough: the caller then wraps the whole line in
            // /ActualText.
            exact = false;
        }
    }
    return out + ")";
}

std::string utf16Hex(std::u16string_view text)
{
    // FEFF is the byte order mark by which a PDF reader knows the string as big-endian UTF-16; "A"
    // becomes <FEFF0041>. A character outside the basic plane stays as its two surrogates, which
    // is valid UTF-16.
    std::string out = "<FEFF";
    for (char16_t c : text) {
        std::array<char, 8> hex{};
        std::snprintf(hex.data(), hex.size(), "%04X", static_cast<unsigned>(c));
        out += hex.data();
    }
    return out + ">";
}

std::optional<std::string> deflated(const std::string& bytes)
{
    // compressBound is the worst case for this many bytes, so compress2 cannot run out of room.
    // `size` goes in as the capacity and comes back as the length used, to which the string is
    // then cut. The result is a zlib stream, the form /FlateDecode expects.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK) {
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

} // namespace

// Accepts the two names or WIDTHxHEIGHT with a unit: "4x6in" gives 101.6 x 152.4 mm. A size
// without mm or in is refused rather than guessed.
std::optional<PageSize> pageSizeNamed(std::string_view name)
{
    const std::string n = detail::foldedName(name);
    if (n == "a4") {
        return A4;
    }
    if (n == "letter") {
        return LETTER;
    }
    double unit = 1;
    std::string_view size = n;
    if (size.ends_with("mm")) {
        size.remove_suffix(2);
    } else if (size.ends_with("in")) {
        size.remove_suffix(2);
        unit = MM_PER_INCH;
    } else {
        return std::nullopt;
    }
    const std::size_t x = size.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> w = plainNumber(size.substr(0, x));
    const std::optional<double> h = plainNumber(size.substr(x + 1));
    // The limits are compared after conversion, so each side is 1 to 2000 mm whatever unit was
    // typed; 80in is 2032 mm and refused.
    if (!w || !h || *w * unit < 1 || *h * unit < 1 || *w * unit > MAX_PAGE_MM || *h * unit > MAX_PAGE_MM) {
        return std::nullopt;
    }
    return PageSize{*w * unit, *h * unit};
}

std::span<const LabelLayout> labelLayouts()
{
    return LAYOUTS;
}

// The pointer is into the constant table above: it stays valid for the whole run and is not the
// caller's to free. Null when no preset has the name.
const LabelLayout* findLabelLayout(std::string_view name)
{
    const std::string n = detail::foldedName(name);
    for (const LabelLayout& layout : LAYOUTS) {
        if (n == detail::foldedName(layout.name)) {
            return &layout;
        }
    }
    return nullptr;
}

// Sets one option and returns an empty string, or returns the message for the user. Options are
// applied one after another and some reset others, so their order matters: page and grid drop the
// label size a layout set, and layout replaces page, grid and margins. Checks that need several
// options together are left to checkSheet, which runs once all are set.
std::string setSheetOption(SheetOptions& sheet, std::string_view name, std::string_view value)
{
    const std::string n = detail::foldedName(name);
    if (n == "page") {
        const std::optional<PageSize> page = pageSizeNamed(value);
        if (!page) {
            return "The option page is A4 or Letter, or a size such as 100x150mm or 4x6in, not " +
                   detail::quotedText(value) + ".";
        }
        // Only the two names count as sheets. Any size given in numbers, even 210x297mm, is taken
        // as a roll with one label to the page.
        const bool roll = detail::foldedName(value) != "a4" && detail::foldedName(value) != "letter";
        sheet.page = *page;
        // A label width of 0 tells labelBox to share out the page evenly. Sizes left from an
        // earlier layout would place labels for a different page.
        sheet.labelWidthMm = sheet.labelHeightMm = sheet.pitchXMm = sheet.pitchYMm = 0;
        // A named page keeps its grid, so grid 3x8 followed by page Letter still has 24 labels.
        if (roll) {
            sheet.columns = sheet.rows = 1;
        }
        return {};
    }
    if (n == "layout") {
        const LabelLayout* layout = findLabelLayout(value);
        if (layout == nullptr) {
            std::string names;
            for (const LabelLayout& l : LAYOUTS) {
                names += (names.empty() ? "" : ", ") + std::string(l.name);
            }
            return "There is no label layout " + detail::quotedText(value) + "; the layouts are " + names +
                   ".";
        }
        sheet.page = layout->page;
        sheet.columns = layout->columns;
        sheet.rows = layout->rows;
        sheet.labelWidthMm = layout->labelWidthMm;
        sheet.labelHeightMm = layout->labelHeightMm;
        sheet.pitchXMm = layout->pitchXMm;
        sheet.pitchYMm = layout->pitchYMm;
        sheet.marginTopMm = layout->marginTopMm;
        sheet.marginLeftMm = layout->marginLeftMm;
        // Labels of a fixed size are placed from the top and left margins alone. These two come
        // into play only if a later grid shares out the page again.
        sheet.marginRightMm = sheet.marginBottomMm = 0;
        return {};
    }
    if (n == "grid") {
        SheetOptions changed = sheet;
        if (!parseGrid(value, changed.columns, changed.rows)) {
            return "The option grid is columns x rows such as 3x8 (1 to 50 each), not " +
                   detail::quotedText(value) + ".";
        }
        // The page and margins of an earlier layout stay; only its label size and pitch go, so the
        // new grid fills the space within those margins.
        changed.labelWidthMm = changed.labelHeightMm = changed.pitchXMm = changed.pitchYMm = 0;
        sheet = changed;
        return {};
    }
    if (n == "margins") {
        SheetOptions changed = sheet;
        if (!parseMargins(value, changed)) {
            return "The option margins is mm as 10, as 10,5 (top and bottom, left and right) or as "
                   "top,right,bottom,left, not " +
                   detail::quotedText(value) + ".";
        }
        sheet = changed;
        return {};
    }
    if (n == "padding") {
        // Whether the padding leaves room for a symbol depends on the label's size, which a later
        // option may still change; checkSheet decides that.
        const std::optional<double> mm = detail::lengthMm(value);
        if (!mm || *mm > 100) {
            return "The option padding is a length such as 2mm, not " + detail::quotedText(value) + ".";
        }
        sheet.paddingMm = *mm;
        return {};
    }
    if (n == "start") {
        const std::optional<int> start = wholeNumber(value);
        // Only the lower bound is tested here, since the number of labels on a page is not settled
        // until every option has been read.
        if (!start || *start < 1) {
            return "Labels are counted from 1, such as start 5, not " + detail::quotedText(value) + ".";
        }
        sheet.start = *start;
        return {};
    }
    if (n == "text") {
        // Kept as typed, with no check of its braces or escapes at this point; LabelText::parse is
        // what reads that syntax.
        sheet.text = std::string(value);
        return {};
    }
    if (n == "text_position") {
        const std::string v = detail::foldedName(value);
        if (v != "above" && v != "below") {
            return "The option text_position is above or below, not " + detail::quotedText(value) + ".";
        }
        sheet.textPosition = v == "above" ? TextPosition::Above : TextPosition::Below;
        return {};
    }
    if (n == "text_align") {
        const std::string v = detail::foldedName(value);
        if (v != "left" && v != "centre" && v != "center" && v != "right") {
            return "The option text_align is left, centre or right, not " + detail::quotedText(value) + ".";
        }
        // Both spellings of centre fall through to the last case, the names having been checked
        // above.
        sheet.textAlign = v == "left" ? TextAlign::Left : v == "right" ? TextAlign::Right : TextAlign::Centre;
        return {};
    }
    if (n == "font_size" || n == "min_font_size") {
        std::string_view v = value;
        if (v.ends_with("pt")) {
            v.remove_suffix(2);
        }
        // The smallest size is not compared with the font size here, because either may be set
        // first; checkSheet compares them.
        const std::optional<double> points = plainNumber(v);
        if (!points || *points < MIN_FONT_PT || *points > MAX_FONT_PT) {
            return "The option " + n + " is a size in points from 2 to 144, not " +
                   detail::quotedText(value) + ".";
        }
        (n == "font_size" ? sheet.fontSizePt : sheet.minFontSizePt) = *points;
        return {};
    }
    if (n == "wrap" || n == "shrink_anyway") {
        // A scratch object: the value is read as if it were the print option `text`, and only the
        // resulting flag is copied. The message from that reading is replaced by one that names
        // this option.
        PrintOptions flags;
        const std::string why = setPrintOption(flags, "text", value); // the one reading of a flag
        if (!why.empty()) {
            return "The option " + n + " is on or off (1 or 0, true or false, yes or no), not " +
                   detail::quotedText(value) + ".";
        }
        (n == "wrap" ? sheet.wrap : sheet.shrinkAnyway) = flags.text;
        return {};
    }
    // The sheet's own names are tried first, so `text` here is the label's text and does not reach
    // the print option of the same name.
    if (isPrintOption(n)) {
        return setPrintOption(sheet.symbol, n, value);
    }
    return "There is no sheet option " + detail::quotedText(name) +
           "; the sheet options are page, layout, grid, margins, padding, start, text, text_position, "
           "text_align, font_size, min_font_size, wrap and shrink_anyway, and the print options.";
}

// Cuts the template into pieces, each a stretch of literal text followed by the column to insert
// after it. With the header sku,name the template "No. {sku} {name}" gives ("No. ", 1) and (" ",
// 2). Column names must match the header exactly. On a fault nothing is returned and `error`, if
// given, says why.
std::optional<LabelText> LabelText::parse(std::string_view text, const std::vector<std::string>& header,
                                          std::string* error)
{
    auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    };
    LabelText out;
    Piece piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            piece.literal += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            piece.literal += c;
            ++i;
        } else if (c == '}') {
            return fail("the text template has a } that closes nothing; write }} for a brace");
        } else if (c == '{') {
            // The name runs to the next }, so a column whose name contains one can be given only
            // by its number.
            const std::size_t close = text.find('}', i);
            if (close == std::string_view::npos) {
                return fail("the text template has a { that is not closed; write {{ for a brace");
            }
            const std::string_view name = text.substr(i + 1, close - i - 1);
            i = close;
            std::size_t column = 0;
            // The header comes before numbers, so a column headed "2" is found by that name
            // wherever it stands. Where two columns share a name the first is taken.
            if (const auto it = std::find(header.begin(), header.end(), name); it != header.end()) {
                // Columns are counted from 1 because 0 marks a piece with no column.
                column = static_cast<std::size_t>(it - header.begin()) + 1;
            } else if (const std::optional<int> numbered = wholeNumber(name); numbered && *numbered >= 1) {
                // Not checked against the header's length; fill puts nothing in for a column that
                // a row does not have.
                column = static_cast<std::size_t>(*numbered);
            } else if (numbered) {
                return fail("the text template's columns are counted from 1, not {0}");
            } else {
                return fail("the text template names the column {" + std::string(name) +
                            "}, which the header does not have");
            }
            piece.column = column;
            // Keeps the highest column the template uses.
            out.columns_ = std::max(out.columns_, column);
            out.pieces_.push_back(std::move(piece));
            // The moved-from piece may hold anything, so the next one starts from a fresh value
            // with no text and column 0.
            piece = {};
        } else {
            piece.literal += c;
        }
    }
    // Text after the last column becomes a piece of its own without a column. A template that is
    // empty or ends with a column adds none.
    if (!piece.literal.empty()) {
        out.pieces_.push_back(std::move(piece));
    }
    return out;
}

// Fields are inserted as they are: braces or backslashes in the data are not read as template
// syntax. With only two fields a piece for column 3 yields just its literal text, so short rows
// are no error.
std::string LabelText::fill(std::span<const std::string_view> fields) const
{
    std::string out;
    for (const Piece& piece : pieces_) {
        out += piece.literal;
        if (piece.column > 0 && piece.column <= fields.size()) {
            out += fields[piece.column - 1];
        }
    }
    return out;
}

int labelsPerPage(const SheetOptions& sheet)
{
    return sheet.columns * sheet.rows;
}

// Labels run across and then down, from index 0. On a4-3x8 index 4 is column 1, row 1, so its
// corner is at 7.25 + 66 = 73.25 mm and 12.9 + 33.9 = 46.8 mm. The index must already be reduced
// to one page.
LabelBox labelBox(const SheetOptions& sheet, int index)
{
    const int column = index % std::max(sheet.columns, 1);
    const int row = index / std::max(sheet.columns, 1);
    // A layout's labels have their own size, and a pitch that may exceed it by the gap between
    // them.
    if (sheet.labelWidthMm > 0) {
        return {sheet.marginLeftMm + column * sheet.pitchXMm, sheet.marginTopMm + row * sheet.pitchYMm,
                sheet.labelWidthMm, sheet.labelHeightMm};
    }
    // Otherwise labels touch and share what the margins leave: A4 with margins of 10 mm and a 3x8
    // grid gives 190 / 3 = 63.3 mm by 277 / 8 = 34.6 mm.
    const double w = (sheet.page.widthMm - sheet.marginLeftMm - sheet.marginRightMm) / sheet.columns;
    const double h = (sheet.page.heightMm - sheet.marginTopMm - sheet.marginBottomMm) / sheet.rows;
    return {sheet.marginLeftMm + column * w, sheet.marginTopMm + row * h, w, h};
}

// Returns an empty string for a sheet that can be laid out, otherwise the reason.
// LabelSheetWriter::open calls it first, and the later code relies on what it establishes: a grid
// of at least one label, positive room inside the padding, and a smallest font size no larger than
// the first one tried.
std::string checkSheet(const SheetOptions& sheet)
{
    // Must come first, since labelBox divides by the columns and rows.
    if (sheet.columns < 1 || sheet.rows < 1 || sheet.columns > MAX_GRID || sheet.rows > MAX_GRID) {
        return "the grid is 1 to 50 labels across and down";
    }
    const LabelBox first = labelBox(sheet, 0);
    const LabelBox last = labelBox(sheet, labelsPerPage(sheet) - 1);
    // Written as a negated > so that a size that is not a number is refused as well.
    if (!(first.width - 2 * sheet.paddingMm > MIN_ROOM_MM) ||
        !(first.height - 2 * sheet.paddingMm > MIN_ROOM_MM)) {
        return "the grid and margins leave no room for a label";
    }
    // A grid without margins ends exactly on the page's edge, where rounding in the shares can
    // carry the sum a hair beyond it.
    constexpr double SLACK = 0.01;
    if (last.x + last.width > sheet.page.widthMm + SLACK ||
        last.y + last.height > sheet.page.heightMm + SLACK) {
        return "the labels reach past the edge of the page";
    }
    // Labels already used can be skipped on the first page only; a start on a later page would
    // mean blank pages.
    if (sheet.start < 1 || sheet.start > labelsPerPage(sheet)) {
        return "the start must be a label of the first page, 1 to " + std::to_string(labelsPerPage(sheet));
    }
    if (sheet.minFontSizePt > sheet.fontSizePt) {
        return "the smallest font size (" + number(sheet.minFontSizePt, 1) +
               " pt) is larger than the font size (" + number(sheet.fontSizePt, 1) + " pt)";
    }
    return {};
}

// Everything about a sheet in progress. Labels gather in `page` until it is full; writePage then
// turns them into PDF objects in `out`, and flush hands these to the sink. So only one page of
// drawings is held at a time, while the offsets and page numbers are kept to the end for finish.
struct LabelSheetWriter::State
{
    SheetOptions sheet;
    Sink sink;
    std::string out;                        // bytes not yet handed to the sink
    // written + out.size() is the position in the file of the next byte; every offset in the file
    // is computed from it.
    std::size_t written = 0;                // bytes handed to the sink
    // Object n is at index n - 1, so after beginObject the size of this vector is the number of
    // the object just started.
    std::vector<std::size_t> offsets;       // of objects 1 to N (0 for object 2, the page tree, written last)
    std::vector<std::size_t> pageObjects;   // the object of each page written
    // Lasts for the whole file, unlike pageGlyphs, so a character is written once and later pages
    // refer to the same object.
    std::map<char16_t, std::size_t> glyphs; // the form drawing each character of the text, once written
    std::set<char16_t> pageGlyphs;          // the characters the page being written uses
    std::vector<PlacedLabel> page;          // the labels of the page being filled
    std::size_t labels = 0;
    std::size_t pages = 0;
    // Starts at start - 1 and counts on through all pages without being reset; add reduces it
    // modulo the labels per page. With start 5 on a 24-label sheet the first label has cell 4, and
    // cell 24, the 21st label, begins page two.
    int cell = 0; // the next label's place on its page
    // Once set it stays set: flush hands nothing more to the sink, and add and finish report
    // failure.
    bool failed = false;

    /// Starts object `n` (numbered from 1, in order).
    void beginObject()
    {
        // The offset has to be taken before the object's first byte is appended, because the
        // cross-reference table points at the "n 0 obj" line itself.
        offsets.push_back(written + out.size());
        out += std::to_string(offsets.size()) + " 0 obj\n";
    }

    // Hands the buffered bytes to the sink, whose false return means the write failed. It may be
    // called at any point between appends, as moving bytes from `out` to `written` leaves their
    // sum the same. True with nothing to write, provided nothing failed earlier.
    bool flush()
    {
        if (!failed && !out.empty()) {
            failed = !sink(out);
            written += out.size();
            out.clear();
        }
        return !failed;
    }

    std::string pageContent();
    bool writePage();
};

// Builds the drawing operators of the current page, uncompressed. It also collects in pageGlyphs
// the characters used, so writePage has to call it before it lists the page's forms.
std::string LabelSheetWriter::State::pageContent()
{
    // PDF counts y upwards from the bottom of the page while labels are placed from the top, so
    // each y is subtracted from this height: 10 mm down an A4 page is 841.89 - 28.35 = 813.54
    // points.
    const double pageHeight = sheet.page.heightMm * POINTS_PER_MM;
    const Rgba& fore = sheet.symbol.foreground;
    const Rgba& back = sheet.symbol.background;
    std::string content;
    for (const PlacedLabel& label : page) {
        const Drawing& d = label.symbol;
        // Points per module. The matrix below scales by k across and -k down, so the drawing's own
        // coordinates, in modules with y downwards, can be written unchanged.
        const double k = d.moduleMm * label.scale * POINTS_PER_MM;
        content += "q\n" + detail::pdfNumber(k) + " 0 0 " + detail::pdfNumber(-k) + ' ' +
                   detail::pdfNumber(label.x * POINTS_PER_MM) + ' ' +
                   detail::pdfNumber(pageHeight - label.y * POINTS_PER_MM) + " cm\n";
        if (back.a > 0) {
            content += (back.a < 255 ? "/Back gs\n" : "") + detail::pdfRgb(back) + " rg\n0 0 " +
                       detail::pdfNumber(d.width) + ' ' + detail::pdfNumber(d.height) + " re\nf\n";
        }
        content += (fore.a < 255 ? "/Fore gs\n" : "") + detail::pdfRgb(fore) + " rg\n";
        // All bars go into one path with a single fill, so where bars of a translucent colour
        // overlap the colour is laid on once.
        for (const DrawnRect& r : d.bars) {
            for (double value : {r.x, r.y, r.width, r.height}) {
                detail::appendPdfNumber(content, value);
                content += ' ';
            }
            content += "re\n";
        }
        content += "f\n";
        if (!d.text.empty()) {
            content += detail::pdfPath(d.text) + "f\n";
        }
        content += "Q\n";
        for (const PlacedLine& line : label.lines) {
            // An empty line draws nothing; its height was already allowed for when the lines were
            // placed.
            if (line.text.empty()) {
                continue;
            }
            const double em = line.emMm * POINTS_PER_MM;
            const std::string x = detail::pdfNumber(line.x * POINTS_PER_MM);
            const std::string y = detail::pdfNumber(pageHeight - line.baseline * POINTS_PER_MM);
            // Each character is a form drawn once in the file (its outline one em tall) and placed here: a
            // sheet repeats the same few dozen characters on every label.
            content += "q\n" + (fore.a < 255 ? std::string("/Fore gs\n") : std::string()) +
                       detail::pdfRgb(fore) + " rg\n" + detail::pdfNumber(em) + " 0 0 " +
                       detail::pdfNumber(-em) + ' ' + x + ' ' + y + " cm\n";
            // After each character the origin moves right by its advance. The matrix is already
            // scaled by the font size, so the advance is given in ems, and the closing Q undoes
            // all the moves. A space moves the origin but needs no form.
            for (char16_t c : line.text) {
                if (c != u' ') {
                    std::array<char, 16> name{};
                    // This name must match the one writePage enters in the page's resources: "A"
                    // is /G0041 in both.
                    std::snprintf(name.data(), name.size(), "/G%04X Do\n", static_cast<unsigned>(c));
                    content += name.data();
                    pageGlyphs.insert(c);
                }
                content += "1 0 0 1 " + detail::pdfNumber(detail::plainTextAdvance(std::u16string(1, c))) +
                           " 0 cm\n";
            }
            content += "Q\n";
            // The searchable copy is set outside the mirrored matrix above, in plain page
            // coordinates, at the same size and baseline as the outlines. Its letters are
            // Helvetica's, so their widths need not match the outlines exactly.
            bool exact = true;
            const std::string shown = pdfString(line.text, exact);
            const std::string invisible = "BT\n/F1 " + detail::pdfNumber(em) + " Tf\n3 Tr\n" + x + ' ' + y +
                                          " Td\n" + shown + " Tj\nET\n";
            content +=
                exact ? invisible
                      : "/Span << /ActualText " + utf16Hex(line.text) + " >> BDC\n" + invisible + "EMC\n";
        }
    }
    return content;
}

// Writes the gathered labels as objects: first the forms of new characters, then the page, then
// its content. On success the page is empty and its bytes are with the sink; false means the sheet
// has failed for good.
bool LabelSheetWriter::State::writePage()
{
    const std::optional<std::string> content = deflated(pageContent());
    if (!content) {
        failed = true;
        return false;
    }
    // The forms of the characters this page is the first to use.
    std::string forms;
    for (char16_t c : pageGlyphs) {
        std::array<char, 48> entry{};
        // A character seen on an earlier page already has its object and is only listed in this
        // page's resources.
        if (!glyphs.contains(c)) {
            const std::string outline =
                detail::pdfPath(detail::plainTextOutline(std::u16string(1, c))) + "f\n";
            beginObject();
            // Read after beginObject, when the size is the number of the form just started.
            glyphs[c] = offsets.size();
            // The outline is in ems, and a reader clips a form to its /BBox: from one em left of
            // the origin to three right, and two ems above and below the baseline. An outline
            // reaching further would be cut off.
            out += "<< /Type /XObject /Subtype /Form /BBox [-1 -2 3 2] /Length " +
                   std::to_string(outline.size()) + " >>\nstream\n" + outline + "endstream\nendobj\n";
        }
        std::snprintf(entry.data(), entry.size(), " /G%04X %zu 0 R", static_cast<unsigned>(c), glyphs[c]);
        forms += entry.data();
    }
    // Emptied for the next page; the numbers in `glyphs` remain.
    pageGlyphs.clear();
    std::string resources = "<< /Font << /F1 4 0 R >>";
    if (!forms.empty()) {
        resources += " /XObject <<" + forms + " >>";
    }
    // Declares the /Back and /Fore states whenever either colour is not opaque, which covers each
    // case in which pageContent names one. An alpha of 128 becomes 128 / 255 = 0.502.
    if (sheet.symbol.background.a < 255 || sheet.symbol.foreground.a < 255) {
        resources += " /ExtGState << /Back << /ca " + detail::pdfNumber(sheet.symbol.background.a / 255.0) +
                     " >> /Fore << /ca " + detail::pdfNumber(sheet.symbol.foreground.a / 255.0) + " >> >>";
    }
    resources += " >>";
    beginObject();
    pageObjects.push_back(offsets.size());
    // The page refers to its content by the next number before that object exists. The content
    // must therefore be the very next object begun; anything started in between would take its
    // number.
    out += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
           detail::pdfNumber(sheet.page.widthMm * POINTS_PER_MM) + ' ' +
           detail::pdfNumber(sheet.page.heightMm * POINTS_PER_MM) + "] /Contents " +
           std::to_string(offsets.size() + 1) + " 0 R /Resources " + resources + " >>\nendobj\n";
    beginObject();
    // /Length counts the compressed bytes alone; the line break before endstream is not part of
    // the stream.
    out += "<< /Length " + std::to_string(content->size()) + " /Filter /FlateDecode >>\nstream\n" + *content +
           "\nendstream\nendobj\n";
    // From here until the next label is added, and so after finish as well, currentPage shows a
    // page without labels.
    page.clear();
    return flush();
}

LabelSheetWriter::LabelSheetWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
// Destroying the writer does not finish the file: without finish it has no page tree,
// cross-reference table or trailer.
LabelSheetWriter::~LabelSheetWriter() = default;

// Checks the sheet and prepares the fixed objects at the head of the file. Nothing reaches the
// sink yet; the first bytes go out with the first full page or with finish. Null, with `error` set
// if given, when the sheet cannot be laid out.
std::unique_ptr<LabelSheetWriter> LabelSheetWriter::open(const SheetOptions& sheet, Sink sink,
                                                         std::string* error)
{
    const std::string why = checkSheet(sheet);
    if (!why.empty()) {
        if (error != nullptr) {
            *error = why;
        }
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->sheet = sheet;
    // These two override the caller's options: each symbol is drawn upright, and since the label
    // then scales it by any factor, rounding its modules to printer dots beforehand would be
    // undone.
    state->sheet.symbol.rotation = 0;
    state->sheet.symbol.snapToDots = false;
    state->sink = std::move(sink);
    // The first start - 1 places stay blank, for a sheet whose first labels are already used.
    state->cell = sheet.start - 1;
    // Objects: 1 the catalogue, 2 the page tree (at the end, once its pages are known), 3 the document
    // information, 4 the font of the invisible text, then each page and its content.
    state->out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // The numbers 1 to 4 are written literally elsewhere ("2 0 R", "4 0 R", "/Info 3 0 R"), so the
    // order of these calls must not change.
    state->beginObject();
    state->out += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    // Reserves number 2 without writing anything, so that the next object begun is 3; finish fills
    // in the offset.
    state->offsets.push_back(0);
    state->beginObject();
    state->out += "<< /Producer (Orvane Barcode Encoder) >>\nendobj\n";
    state->beginObject();
    state->out +=
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n";
    return std::unique_ptr<LabelSheetWriter>(new LabelSheetWriter(std::move(state)));
}

// Lays out one label and puts it in the next place. It looks for the largest font size at which
// the text fits and the symbol still reads, then sets both as one block. A label refused for its
// data, text or size changes nothing in the sheet: its place goes to the next label and the caller
// can carry on.
bool LabelSheetWriter::add(const Result& result, std::string_view text, std::string* error,
                           std::vector<std::string>* warnings)
{
    State& s = *state_;
    auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return false;
    };
    if (s.failed) {
        return fail("the sheet could not be written");
    }
    std::string why;
    const std::optional<Drawing> drawing = draw(result, s.sheet.symbol, &why);
    if (!drawing) {
        return fail(why);
    }
    const SheetOptions& sheet = s.sheet;
    const int perPage = labelsPerPage(sheet);
    const LabelBox box = labelBox(sheet, s.cell % perPage);
    const double roomW = box.width - 2 * sheet.paddingMm;
    const double roomH = box.height - 2 * sheet.paddingMm;
    const std::u16string words = drawnText(text);
    const bool hasText = !words.empty();
    // The smallest X-dimension that reads at the printer's resolution, taken as 300 dpi when none
    // is given.
    const double smallestX = smallestReadableXmm(result, sheet.symbol.dpi.value_or(300));

    // The largest font size, in steps down to the smallest, at which the text fits its label and leaves
    // the symbol room enough not to be shrunk below what reads.
    struct Fit
    {
        // Each Fit is the outcome for one font size; its textHeight includes the gap between text
        // and symbol.
        double emMm = 0;
        std::vector<std::u16string> lines;
        double textHeight = 0;
        double scale = 0;
        std::optional<Drawing> lowered; // the symbol drawn with lower bars, when that fits it better
    };
    // The symbol in `height` mm: shrunk to fit, and where that would take it below what reads and no bar
    // height was asked for, shrunk only that far with its bars lowered (no lower than minimumBarMm).
    const double widthScale = std::min(1.0, roomW / drawing->widthMm());
    // For example, a symbol 30 mm high with 25 mm bars and a module of 0.33 mm must fit 15 mm, and
    // 0.25 mm is the least that reads. Plain shrinking gives a scale of 0.5 and a module of 0.165
    // mm. At 0.25 / 0.33 = 0.758 the parts other than bars take 3.8 mm, leaving 11.2 mm for bars
    // instead of 18.9. The symbol is redrawn with bars of 11.2 / 0.758 = 14.8 mm.
    auto fitSymbol = [&](double height, Fit& fit) {
        fit.scale = std::min(widthScale, height / drawing->heightMm());
        if (fit.scale >= 1 || drawing->moduleMm * fit.scale >= smallestX - 1e-9 || sheet.symbol.barHeightMm ||
            !(height > 0)) {
            return;
        }
        // Still capped by the width, which lower bars cannot help; if the width is what is short,
        // the symbol stays below what reads.
        const double scale = std::min(widthScale, smallestX / drawing->moduleMm);
        const double others = (drawing->heightMm() - drawing->barHeightMm) * scale;
        const double bars = std::max(height - others, minimumBarMm(drawing->widthMm() * scale));
        // Lowering would gain nothing. A symbol whose bar height is 0 ends here too, as the
        // minimum is above zero.
        if (bars >= drawing->barHeightMm * scale) {
            return;
        }
        PrintOptions lower = sheet.symbol;
        // Divided by the scale because draw takes the height before shrinking.
        lower.barHeightMm = bars / scale;
        // If the symbol cannot be redrawn, the plain scale computed first stands.
        if (std::optional<Drawing> redrawn = draw(result, lower)) {
            // Bars held at their minimum can leave the symbol taller than the room, so the height
            // limits the scale once more.
            fit.scale = std::min(scale, height / redrawn->heightMm());
            fit.lowered = std::move(redrawn);
        }
    };
    std::optional<Fit> chosen;
    std::optional<Fit> textFits; // the largest at which the text fits, whatever the symbol
    // The max makes the last step land exactly on the smallest size: from 7 pt down to 6.2 the
    // sizes tried are 7, 6.5 and 6.2.
    for (double points = sheet.fontSizePt;; points = std::max(points - FONT_STEP_PT, sheet.minFontSizePt)) {
        Fit fit;
        fit.emMm = points * MM_PER_POINT;
        if (hasText) {
            fit.lines = textLines(words, fit.emMm, roomW, sheet.wrap);
            fit.textHeight =
                static_cast<double>(fit.lines.size()) * lineHeightEm() * fit.emMm + TEXT_GAP_EM * fit.emMm;
        }
        // Strictly less, so that some height is left for the symbol.
        bool fits = fit.textHeight < roomH;
        // A single long word, or any line when wrapping is off, can be wider than the label, so
        // each line is measured.
        for (const std::u16string& line : fit.lines) {
            fits = fits && detail::plainTextAdvance(line) * fit.emMm <= roomW + 1e-9;
        }
        if (fits) {
            fitSymbol(roomH - fit.textHeight, fit);
            // Sizes are tried downwards, so the first that fits is the largest. It is kept to tell
            // a text that fits nowhere from a symbol that is too small, and serves as the layout
            // when shrinking is allowed anyway.
            if (!textFits) {
                textFits = fit;
            }
            // A symbol at its full size is accepted whatever its module, since the label did not
            // shrink it.
            if (fit.scale >= 1 || drawing->moduleMm * fit.scale >= smallestX - 1e-9) {
                chosen = std::move(fit);
                break;
            }
        }
        // Without text every font size gives the same result, so one pass is enough.
        if (points <= sheet.minFontSizePt || !hasText) {
            break;
        }
    }
    if (!textFits) {
        return fail("its text does not fit its label of " + number(box.width, 1) + " x " +
                    number(box.height, 1) + " mm, even at " + number(sheet.minFontSizePt, 1) + " pt");
    }
    if (!chosen) {
        // What the label would have to measure for the symbol at the smallest X-dimension that reads.
        const double k = smallestX / drawing->moduleMm;
        const double needW = drawing->widthMm() * k + 2 * sheet.paddingMm;
        double needH = drawing->heightMm() * k + 2 * sheet.paddingMm;
        // Counts the bars at the height they could be lowered to, as fitSymbol would do, unless a
        // bar height was asked for and must be kept.
        if (!sheet.symbol.barHeightMm) {
            const double bars = std::min(drawing->barHeightMm * k, minimumBarMm(drawing->widthMm() * k));
            needH -= drawing->barHeightMm * k - bars;
        }
        // The text is broken again at the needed width, which may take fewer lines than on the
        // label at hand.
        if (hasText) {
            const double em = sheet.minFontSizePt * MM_PER_POINT;
            needH +=
                static_cast<double>(textLines(words, em, needW - 2 * sheet.paddingMm, sheet.wrap).size()) *
                    lineHeightEm() * em +
                TEXT_GAP_EM * em;
        }
        // The size asked for is rounded up to a tenth, 50.01 to 50.1, since the nearest tenth
        // could be just too small.
        const std::string message =
            "the symbol would be shrunk to an X-dimension of " +
            number((textFits->lowered ? textFits->lowered->moduleMm : drawing->moduleMm) * textFits->scale,
                   3) +
            " mm to fit its label of " + number(box.width, 1) + " x " + number(box.height, 1) +
            " mm, below the " + number(smallestX, 3) + " mm that reads; it needs a label of at least " +
            number(std::ceil(needW * 10) / 10, 1) + " x " + number(std::ceil(needH * 10) / 10, 1) + " mm";
        // With shrink_anyway the same message becomes a warning, and the largest text that fitted
        // is used with the symbol as small as it turned out.
        if (!sheet.shrinkAnyway) {
            return fail(message);
        }
        if (warnings != nullptr) {
            warnings->push_back(message);
        }
        chosen = std::move(textFits);
    }

    // A full page is written only when the next label arrives, so until then it can still be shown
    // by currentPage. The second condition counts the first page when start is above 1 and its
    // first cell is not a multiple of the page.
    if (s.cell % perPage == 0 || s.pages == 0) {
        if (!s.page.empty() && !s.writePage()) {
            return fail("the sheet could not be written");
        }
        ++s.pages;
    }
    PlacedLabel label;
    label.symbol = chosen->lowered ? std::move(*chosen->lowered) : std::move(*drawing);
    label.scale = chosen->scale;
    // Measured on the drawing actually placed, as one with lowered bars is less tall than the
    // first.
    const double symbolW = label.symbol.widthMm() * label.scale;
    const double symbolH = label.symbol.heightMm() * label.scale;
    // The symbol and its text as one block, centred in the label.
    const double top = box.y + sheet.paddingMm + (roomH - symbolH - chosen->textHeight) / 2;
    // The symbol is centred across the label whatever text_align says; that option moves only the
    // lines of text.
    label.x = box.x + (box.width - symbolW) / 2;
    // textHeight already contains the gap, so with the text above the symbol starts right after
    // it; with the text below the gap is added before the first line instead.
    label.y = sheet.textPosition == TextPosition::Above ? top + chosen->textHeight : top;
    double lineTop =
        sheet.textPosition == TextPosition::Above ? top : top + symbolH + TEXT_GAP_EM * chosen->emMm;
    for (const std::u16string& line : chosen->lines) {
        PlacedLine placed;
        placed.emMm = chosen->emMm;
        const double width = detail::plainTextAdvance(line) * chosen->emMm;
        const double left = box.x + sheet.paddingMm;
        placed.x = sheet.textAlign == TextAlign::Left    ? left
                   : sheet.textAlign == TextAlign::Right ? left + roomW - width
                                                         : left + (roomW - width) / 2;
        // Lines are stacked by their tops, while a PlacedLine is given by its baseline, one ascent
        // lower.
        placed.baseline = lineTop + detail::plainTextAscent() * chosen->emMm;
        placed.text = line;
        label.lines.push_back(std::move(placed));
        lineTop += lineHeightEm() * chosen->emMm;
    }
    s.page.push_back(std::move(label));
    ++s.cell;
    ++s.labels;
    return true;
}

// Writes the last page, then the page tree, the cross-reference table and the trailer, which need
// the positions and numbers of everything before them. True only if every byte was accepted by the
// sink, from the first page on.
bool LabelSheetWriter::finish(std::string* error)
{
    State& s = *state_;
    auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return false;
    };
    if (s.labels == 0) {
        return fail("there is no data: give one datum per line");
    }
    if (!s.page.empty() && !s.writePage()) {
        return fail("the sheet could not be written");
    }
    // Object 2 is written by hand, since beginObject would give it the next free number instead of
    // the one reserved in open.
    s.offsets[1] = s.written + s.out.size();
    s.out += "2 0 obj\n<< /Type /Pages /Kids [";
    for (std::size_t i = 0; i < s.pageObjects.size(); ++i) {
        s.out += (i == 0 ? "" : " ") + std::to_string(s.pageObjects[i]) + " 0 R";
        // Keeps the buffer near 64 KiB on a sheet of many pages. The result can be ignored here: a
        // failure is remembered and the last flush reports it.
        if (s.out.size() > (1 << 16)) {
            s.flush();
        }
    }
    s.out += "] /Count " + std::to_string(s.pages) + " >>\nendobj\n";
    // Taken before the table is appended, as startxref must give the position of the word xref.
    const std::size_t xref = s.written + s.out.size();
    // One more than the objects written, for entry 0, the head of the free list that every table
    // starts with.
    s.out += "xref\n0 " + std::to_string(s.offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : s.offsets) {
        std::array<char, 32> line{};
        // Each entry must be exactly 20 bytes, as readers find an entry by multiplying: ten
        // digits, a space, five digits, a space, the letter n, a space and the line feed.
        std::snprintf(line.data(), line.size(), "%010zu 00000 n \n", offset);
        s.out += line.data();
        if (s.out.size() > (1 << 16)) {
            s.flush();
        }
    }
    s.out += "trailer\n<< /Size " + std::to_string(s.offsets.size() + 1) +
             " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return s.flush() || fail("the sheet could not be written");
}

// Labels placed so far; refused ones and the places skipped by start are not counted.
std::size_t LabelSheetWriter::labels() const
{
    return state_->labels;
}

// Includes the page still being filled, which has not been written yet.
std::size_t LabelSheetWriter::pages() const
{
    return state_->pages;
}

// The page being filled as one drawing for the screen, whose module is a single dot of the given
// resolution. It uses the same placed labels as the PDF, so both show the same layout, and changes
// nothing in the sheet.
Drawing LabelSheetWriter::currentPage(int dpi) const
{
    const State& s = *state_;
    // The clamp avoids a division by zero and bounds the page's size in dots. At 300 dpi a dot is
    // 0.0847 mm and an A4 page is 2480 x 3508 dots.
    const double dot = MM_PER_INCH / std::clamp(dpi, 10, 1200);
    Drawing page;
    page.moduleMm = page.requestedMm = dot;
    page.dpi = std::clamp(dpi, 10, 1200);
    page.dotsPerModule = 1;
    page.width = std::round(s.sheet.page.widthMm / dot);
    page.height = std::round(s.sheet.page.heightMm / dot);
    page.foreground = s.sheet.symbol.foreground;
    // The paper, always opaque white; the labels' own background colour is not carried over.
    page.background = {255, 255, 255, 255};
    page.title = "label sheet";
    // Turns a path into page dots: points times scale gives mm, the label's corner is added, and
    // the sum is divided by the dot. The path is taken by value, so the label's own outline is
    // left as it was.
    auto moved = [dot](std::vector<PathElement> path, double scale, double x, double y) {
        for (PathElement& e : path) {
            // All three points are moved whatever the kind of element; those it does not use do no
            // harm.
            for (auto [px, py] : {std::pair{&e.x, &e.y}, std::pair{&e.x1, &e.y1}, std::pair{&e.x2, &e.y2}}) {
                *px = (x + *px * scale) / dot;
                *py = (y + *py * scale) / dot;
            }
        }
        return path;
    };
    for (const PlacedLabel& label : s.page) {
        // Mm per module, the counterpart of k in pageContent without the change to points; y needs
        // no mirroring, as drawings count it downwards too.
        const double k = label.symbol.moduleMm * label.scale;
        for (const DrawnRect& r : label.symbol.bars) {
            page.bars.push_back({(label.x + r.x * k) / dot, (label.y + r.y * k) / dot, r.width * k / dot,
                                 r.height * k / dot});
        }
        const std::vector<PathElement> digits = moved(label.symbol.text, k, label.x, label.y);
        page.text.insert(page.text.end(), digits.begin(), digits.end());
        for (const PlacedLine& line : label.lines) {
            // A plain outline is one em tall and stands on its baseline, so it is scaled by the em
            // and placed at the baseline, not at the line's top.
            const std::vector<PathElement> outline =
                moved(detail::plainTextOutline(line.text), line.emMm, line.x, line.baseline);
            page.text.insert(page.text.end(), outline.begin(), outline.end());
        }
    }
    return page;
}

} // namespace orvane
