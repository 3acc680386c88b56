#pragma once

#include "Physical.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// Writes laid-out symbols (Physical.h) as files at their exact size. The vector formats are written
// here directly, each a few lines of its own language: bars as filled rectangles and the text as filled
// outlines, so no font is embedded and no reader substitutes one. SVG has its width and height in mm and
// its viewBox in modules; PDF and EPS are in points to four decimals, so a page is exactly the symbol's
// size, and one writer serves single symbols and multi-page label sheets alike. PNG has whole dots per
// module and its resolution in its pHYs chunk.
namespace orvane::render {

enum class PrintFormat { Svg, Png, Pdf, Eps };

/// The format a file name asks for by its suffix (.svg, .png, .pdf, .eps, any case), or none.
std::optional<PrintFormat> printFormatForPath(const QString& path);

/// The SVG document: width and height in mm, viewBox in modules.
QByteArray toPrintSvg(const Drawing& drawing, const QString& title = {});

/// An EPS file: one page exactly the drawing's size (%%HiResBoundingBox; %%BoundingBox rounded up).
QByteArray toEps(const Drawing& drawing, const QString& title = {});

/// A symbol placed on a page: its top left corner, in mm from the page's top left, and a scale.
struct PlacedDrawing
{
    Drawing drawing;
    QPointF originMm;
    double scale = 1;
};

struct PdfPage
{
    QSizeF sizeMm;
    std::vector<PlacedDrawing> drawings;
};

/// A PDF of one page exactly the drawing's size.
QByteArray toPdf(const Drawing& drawing);
/// A PDF of any number of pages.
QByteArray toPdf(const std::vector<PdfPage>& pages);

/// The picture of a drawing snapped to dots (layOutSymbol with snapToDots): one pixel a dot, the dpi
/// in its metadata, bar edges unsmoothed, the text smoothed. None (with `error`) past MAX_PIXELS.
std::optional<QImage> toPrintImage(const Drawing& drawing, QString* error = nullptr);

/// The file contents of a drawing in a format; PNG needs a drawing snapped to dots.
std::optional<QByteArray> printBytes(const Drawing& drawing, PrintFormat format, const QString& title = {},
                                     QString* error = nullptr);

} // namespace orvane::render
