#pragma once

#include "orvane/Draw.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Sheets of labels drawn by the library: each label one symbol (orvane::draw) and, above or below it,
// lines of text filled in from a template ("{name}\n{sku}  {price}"), in a grid on pages of any size or
// one label a page on a roll. The PDF is written page by page as labels are added, so that a run of any
// length holds one page at a time.
//
//     orvane::SheetOptions sheet;
//     orvane::setSheetOption(sheet, "layout", "a4-3x7");
//     auto writer = orvane::LabelSheetWriter::open(sheet, [&](std::string_view bytes) { ...; return true; });
//     writer->add(orvane::encodeForPrint(row, u"5901234123457", {}, sheet.symbol), "Green tea\n2.40");
//     writer->finish();
namespace orvane {

struct PageSize
{
    double widthMm = 210;
    double heightMm = 297;
};

/// "A4", "Letter" (any case), or a width and height with a unit: "100x150mm", "4x6in", "62x29mm" (1 to
/// 2000 mm each); none for anything else.
ORVANE_API std::optional<PageSize> pageSizeNamed(std::string_view name);

/// A sheet of labels as its maker publishes it: the page, the grid, each label's size, the distance from
/// one label to the next (the pitch) and the page's top and left margins.
struct LabelLayout
{
    std::string_view name; // "a4-3x7"
    std::string_view use;  // "general labels, 21 a sheet"
    PageSize page;
    int columns = 0;
    int rows = 0;
    double labelWidthMm = 0;
    double labelHeightMm = 0;
    double pitchXMm = 0;
    double pitchYMm = 0;
    double marginTopMm = 0;
    double marginLeftMm = 0;
};

/// The preset layouts: 3 x 7, 3 x 8 and 2 x 7 on A4, 3 x 10 address and 2 x 5 shipping labels on Letter.
ORVANE_API std::span<const LabelLayout> labelLayouts();

/// A preset by its name (any case), or nullptr.
ORVANE_API const LabelLayout* findLabelLayout(std::string_view name);

enum class TextPosition { Below, Above };
enum class TextAlign { Left, Centre, Right };

struct SheetOptions
{
    PageSize page;
    int columns = 3;
    int rows = 8;
    double marginTopMm = 0; // without a label size, the grid fills the page inside these margins
    double marginRightMm = 0;
    double marginBottomMm = 0;
    double marginLeftMm = 0;
    double labelWidthMm = 0;  // when set (a preset), each label's size and the pitch from one to the next,
    double labelHeightMm = 0; //   from the top and left margins
    double pitchXMm = 0;
    double pitchYMm = 0;
    double paddingMm = 2; // kept clear inside each label
    int start = 1;        // the first label used on the first page, from 1 (earlier ones already used)
    PrintOptions symbol;  // the symbols' size, text and colours; rotation is not used

    std::string text; // the template of each label's text (LabelText), UTF-8; empty: none
    TextPosition textPosition = TextPosition::Below;
    TextAlign textAlign = TextAlign::Centre;
    double fontSizePt = 10;    // the text's size, shrunk as far as minFontSizePt where it does not fit
    double minFontSizePt = 6;  //   its label
    bool wrap = true;          // lines too wide are broken between words
    bool shrinkAnyway = false; // a symbol shrunk below the smallest X-dimension that reads: a warning,
                               //   not an error
};

/// Sets one sheet option by name, as every front end names them:
///   page           pageSizeNamed's; a width and height is a roll, one label a page (grid 1x1)
///   layout         a preset's name: its page, grid, label size, pitch and margins
///   grid           columns x rows, "3x8" (1 to 50 each): the grid fills the page inside the margins
///   margins        mm: "10", "10,5" (top and bottom, left and right) or "top,right,bottom,left"
///   padding        mm kept clear inside each label
///   start          the first label of the first page, from 1
///   text           the text template
///   text_position  above or below
///   text_align     left, centre (center) or right
///   font_size, min_font_size   points
///   wrap, shrink_anyway        flags, as setOption's
/// and every print option (setPrintOption) for the symbols. Returns the empty text, or a sentence saying
/// what is wrong (`sheet` unchanged).
ORVANE_API std::string setSheetOption(SheetOptions& sheet, std::string_view name, std::string_view value);

/// A label text template: "{name}" is the column a header row names so (the first, if it names two),
/// "{2}" the second column (from 1), "\n" a line break, "{{" and "}}" braces.
class ORVANE_API LabelText
{
public:
    /// Parses a template against a header row (empty without one). None with `error` set: an unknown
    /// column name, a column 0, a brace not closed.
    static std::optional<LabelText> parse(std::string_view text, const std::vector<std::string>& header,
                                          std::string* error = nullptr);

    /// The text of one row (UTF-8): each field in place of its column; a column the row lacks is empty.
    std::string fill(std::span<const std::string_view> fields) const;

    /// The highest column the template uses, from 1 (0: none).
    std::size_t columns() const { return columns_; }

private:
    struct Piece
    {
        std::string literal;
        std::size_t column = 0; // from 1; 0: literal only
    };
    std::vector<Piece> pieces_;
    std::size_t columns_ = 0;
};

/// Checks a sheet: the empty text, or why no label fits it ("the grid and margins leave no room for a
/// label", a start past the first page, a preset's labels off the page).
ORVANE_API std::string checkSheet(const SheetOptions& sheet);

/// The labels per page.
ORVANE_API int labelsPerPage(const SheetOptions& sheet);

/// Where label `index` (from 0, counted from the first label of a page) lies on its page, in mm from the
/// top left corner.
struct LabelBox
{
    double x = 0, y = 0, width = 0, height = 0;
};
ORVANE_API LabelBox labelBox(const SheetOptions& sheet, int index);

/// A multi-page PDF of labels written as they are added: each page is written to the sink once it is full,
/// so memory holds one page, whatever the number of labels.
class ORVANE_API LabelSheetWriter
{
public:
    /// Takes the bytes of the file in order; false when they could not be written (the run stops).
    using Sink = std::function<bool(std::string_view)>;

    /// A writer for `sheet`, or none with `error` set (checkSheet's reasons).
    static std::unique_ptr<LabelSheetWriter> open(const SheetOptions& sheet, Sink sink,
                                                  std::string* error = nullptr);
    ~LabelSheetWriter();
    LabelSheetWriter(const LabelSheetWriter&) = delete;
    LabelSheetWriter& operator=(const LabelSheetWriter&) = delete;

    /// Adds the next label: the symbol of `result` (encodeForPrint with the sheet's print options) and
    /// its text (UTF-8; lines end at "\n"). The symbol is shrunk to fit what the text leaves of its label,
    /// down to smallestReadableXmm; below that, unless the print options give a bar height, its bars are
    /// lowered instead (to a quarter of an inch or 15 % of its width at least). False with `error` set: the
    /// symbol cannot be drawn, its text does not fit at the smallest font size, the symbol would need an
    /// X-dimension below what reads (smallestReadableXmm) and the sheet does not allow it (the message says
    /// the smallest label it needs), or the sink failed. A symbol shrunk anyway adds a sentence to
    /// `warnings`.
    bool add(const Result& result, std::string_view text, std::string* error = nullptr,
             std::vector<std::string>* warnings = nullptr);

    /// Writes the last page and the end of the file. False with `error` set: no label was added, or the
    /// sink failed.
    bool finish(std::string* error = nullptr);

    std::size_t labels() const;
    std::size_t pages() const; // begun so far

    /// The page being filled as a picture, snapped to `dpi` dots (for a preview: writeDrawing as PNG);
    /// the page's own size, white, with the labels added to it.
    Drawing currentPage(int dpi) const;

private:
    struct State;
    explicit LabelSheetWriter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace orvane
