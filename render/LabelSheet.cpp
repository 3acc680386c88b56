/*
 * Turns sheet settings typed as text into numbers, and encoded symbols into pages of placed
 * drawings that can be painted as a preview. The parsers report bad text through their return
 * value and write to the caller's variables only once the whole text has passed. Layout works in
 * millimetres from the top left of the page and stops at the first symbol that fails, so a caller
 * gets all the pages or none. Painting takes those finished pages and converts millimetres to
 * pixels, working out the cell outlines again from the same margins and grid.
 */
#include "LabelSheet.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <charconv>

namespace orvane::render {
namespace {

constexpr int MAX_GRID = 50;

// Accepts a number only if it fills the whole text, so "10mm", " 10" and an empty text give none.
// The range test is written as a negation so that NaN, which from_chars can read, fails it too.
// The upper bound also keeps the casts to int in parseGrid within range.
std::optional<double> parseNumber(std::string_view text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !(value >= 0 && value < 1000)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<QSizeF> pageSizeMm(std::string_view name)
{
    const QString page = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
    if (page == QLatin1String("a4")) {
        return QSizeF(210, 297);
    }
    if (page == QLatin1String("letter")) {
        return QSizeF(215.9, 279.4);
    }
    return std::nullopt;
}

bool parseGrid(std::string_view text, int& columns, int& rows)
{
    // Splits at the first x only: "3x8x2" leaves "8x2" for the rows, which parseNumber refuses.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return false;
    }
    const std::optional<double> c = parseNumber(text.substr(0, x));
    const std::optional<double> r = parseNumber(text.substr(x + 1));
    // Comparing with the truncated value refuses fractions: "2.5x8" fails, while "3.0x8" passes as
    // 3 by 8.
    if (!c || !r || *c != static_cast<int>(*c) || *r != static_cast<int>(*r) || *c < 1 || *r < 1 ||
        *c > MAX_GRID || *r > MAX_GRID) {
        return false;
    }
    columns = static_cast<int>(*c);
    rows = static_cast<int>(*r);
    return true;
}

bool parseMargins(std::string_view text, SheetOptions& sheet)
{
    std::vector<double> values;
    while (true) {
        const std::size_t comma = text.find(',');
        // With no comma left, substr takes the rest of the text. A trailing comma, as in "10,",
        // leaves an empty last piece, which is refused.
        const std::optional<double> value = parseNumber(text.substr(0, comma));
        if (!value) {
            return false;
        }
        values.push_back(*value);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (values.size() == 1) {
        // The braced list copies the numbers before the vector is overwritten. The order is top,
        // right, bottom, left, so "10,5" becomes 10, 5, 10, 5.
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

std::optional<std::vector<PdfPage>> labelPages(const Symbology& row, const std::vector<std::u16string>& data,
                                               const Options& options, const SheetOptions& sheet,
                                               QString* error)
{
    std::vector<Result> results;
    results.reserve(data.size());
    for (const std::u16string& datum : data) {
        results.push_back(encodeForPrint(row, datum, options, sheet.symbol.text));
    }
    return labelPages(row, results, sheet, error);
}

std::optional<std::vector<PdfPage>> labelPages(const Symbology& row, const std::vector<Result>& results,
                                               const SheetOptions& sheet, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    };
    const int perPage = sheet.columns * sheet.rows;
    const double cellW = (sheet.pageMm.width() - sheet.marginLeftMm - sheet.marginRightMm) / sheet.columns;
    const double cellH = (sheet.pageMm.height() - sheet.marginTopMm - sheet.marginBottomMm) / sheet.rows;
    const double roomW = cellW - 2 * sheet.paddingMm;
    const double roomH = cellH - 2 * sheet.paddingMm;
    // Must come before the modulo and division below, which need perPage and columns above zero.
    // The negated tests also refuse a NaN size.
    if (sheet.columns < 1 || sheet.rows < 1 || !(roomW > 1) || !(roomH > 1)) {
        return fail(QStringLiteral("the grid and margins leave no room for a label"));
    }
    if (sheet.start < 1 || sheet.start > perPage) {
        return fail(QStringLiteral("the start must be a label of the first page, 1 to %1").arg(perPage));
    }
    std::vector<PdfPage> pages;
    // Counts cells from 0 across all pages. With 24 cells a page and start 23 it begins at 22, so
    // the third label is cell 24 and opens page two.
    int cell = sheet.start - 1;
    for (std::size_t i = 0; i < results.size(); ++i, ++cell) {
        // The second test opens the first page when start is not 1 and the count begins in the
        // middle of a page.
        if (cell % perPage == 0 || pages.empty()) {
            pages.push_back(PdfPage{sheet.pageMm, {}});
        }
        const Result& result = results[i];
        QString why;
        PrintOptions symbol = sheet.symbol;
        symbol.rotation = 0;
        const std::optional<Drawing> drawing = layOutSymbol(row, result, symbol, false, &why);
        if (!drawing) {
            return fail(QStringLiteral("label %1: %2").arg(i + 1).arg(why));
        }
        // The limit of 1.0 means a symbol is never enlarged. With 66 by 33.125 mm of room, a
        // drawing 88 by 20 mm gets 66 / 88 = 0.75.
        const double scale = std::min({1.0, roomW / drawing->widthMm(), roomH / drawing->heightMm()});
        const int place = cell % perPage;
        const double left = sheet.marginLeftMm + (place % sheet.columns) * cellW;
        const double top = sheet.marginTopMm + (place / sheet.columns) * cellH;
        const QPointF origin(left + (cellW - drawing->widthMm() * scale) / 2,
                             top + (cellH - drawing->heightMm() * scale) / 2);
        pages.back().drawings.push_back(PlacedDrawing{*drawing, origin, scale});
    }
    // Pages are opened only for a result, so none here means the input was empty.
    if (pages.empty()) {
        return fail(QStringLiteral("there is no data: give one datum per line"));
    }
    return pages;
}

void paintPage(QPainter& painter, const PdfPage& page, double pxPerMm, const SheetOptions* grid)
{
    painter.save();
    painter.fillRect(QRectF(0, 0, page.sizeMm.width() * pxPerMm, page.sizeMm.height() * pxPerMm), Qt::white);
    if (grid != nullptr) {
        const double cellW = (page.sizeMm.width() - grid->marginLeftMm - grid->marginRightMm) / grid->columns;
        const double cellH = (page.sizeMm.height() - grid->marginTopMm - grid->marginBottomMm) / grid->rows;
        // A pen of width 0 is cosmetic: one pixel wide at any scale. The outlines are drawn before
        // the symbols, whose backgrounds then cover them.
        painter.setPen(QPen(QColor(200, 200, 200), 0));
        for (int r = 0; r < grid->rows; ++r) {
            for (int c = 0; c < grid->columns; ++c) {
                painter.drawRect(QRectF((grid->marginLeftMm + c * cellW) * pxPerMm,
                                        (grid->marginTopMm + r * cellH) * pxPerMm, cellW * pxPerMm,
                                        cellH * pxPerMm));
            }
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const PlacedDrawing& placed : page.drawings) {
        const Drawing& d = placed.drawing;
        painter.save();
        // Pixels per module: bars, text and size of a drawing are in modules. A 0.5 mm module at
        // scale 0.75 and 4 pixels per mm gives 1.5. The translation comes first, so the origin is
        // not multiplied by this factor.
        const double k = d.moduleMm * placed.scale * pxPerMm;
        painter.translate(placed.originMm.x() * pxPerMm, placed.originMm.y() * pxPerMm);
        painter.scale(k, k);
        painter.fillRect(QRectF(0, 0, d.width, d.height), d.background);
        for (const QRectF& r : d.bars) {
            painter.fillRect(r, d.foreground);
        }
        painter.fillPath(d.text, d.foreground);
        painter.restore();
    }
    painter.restore();
}

} // namespace orvane::render
