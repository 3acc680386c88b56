#pragma once

#include "Physical.h"
#include "PrintOutput.h"

#include <QByteArray>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sheets of labels: one symbol per datum, each centred in its cell of a grid on A4 or Letter pages,
// shrunk to fit where it is larger than its cell, filled row by row and page after page.
namespace orvane::render {

struct SheetOptions
{
    QSizeF pageMm{210, 297};
    int columns = 3;
    int rows = 8;
    double marginTopMm = 0; // the grid fills the page inside these margins
    double marginRightMm = 0;
    double marginBottomMm = 0;
    double marginLeftMm = 0;
    double paddingMm = 2; // kept clear inside each cell
    int start = 1;        // the first cell used on the first page, from 1 (earlier labels already used)
    PrintOptions symbol;  // the symbols' size, text and colours; rotation is not used
};

/// The page size of a name: "A4" or "Letter" (any case).
std::optional<QSizeF> pageSizeMm(std::string_view name);

/// Parses "3x8" into columns and rows (1 to 50 each).
bool parseGrid(std::string_view text, int& columns, int& rows);

/// Parses margins in mm: "10" for all four, "10,5" for top/bottom and left/right, or "T,R,B,L".
bool parseMargins(std::string_view text, SheetOptions& sheet);

/// The pages of a sheet, or none with `error` set (a grid that leaves no room, a start past the
/// first page, a symbol that cannot be drawn: the message names the datum's number).
std::optional<std::vector<PdfPage>> labelPages(const Symbology& row, const std::vector<std::u16string>& data,
                                               const Options& options, const SheetOptions& sheet,
                                               QString* error = nullptr);

/// The same for data already encoded, each by encodeForPrint with `sheet.symbol.text`: for a caller that
/// reports what the encodes said.
std::optional<std::vector<PdfPage>> labelPages(const Symbology& row, const std::vector<Result>& results,
                                               const SheetOptions& sheet, QString* error = nullptr);

/// Paints a page for a preview: the page white, `pxPerMm` pixels per millimetre, and the cell
/// outlines in light grey when `grid` is set.
void paintPage(QPainter& painter, const PdfPage& page, double pxPerMm, const SheetOptions* grid = nullptr);

} // namespace orvane::render
