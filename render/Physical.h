#pragma once

#include "orvane/Encode.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

// A barcode at a physical size: the module (X-dimension) in millimetres, bar heights, quiet zones at the
// symbology's standard widths, the human-readable text under the bars, bar-width reduction, colours and
// rotation. The geometry is kept in modules, so the writers emit exact numbers: SVG in modules with its
// size in mm, PDF and EPS in points, PNG in whole printer dots per module.
namespace orvane::render {

inline constexpr double MM_PER_INCH = 25.4;
inline constexpr double POINTS_PER_MM = 72.0 / MM_PER_INCH;
/// The nominal EAN/UPC module: 100 % magnification.
inline constexpr double EAN_UPC_NOMINAL_MM = 0.330;

/// What the user asks of a printed symbol. Unset sizes take the symbology's own: the module of its font
/// family at its default point size, and the bar height its standard or its font gives.
struct PrintOptions
{
    std::optional<double> xDimensionMm;
    std::optional<double> magnification; // percent of the nominal EAN/UPC module; EAN and UPC only
    std::optional<double> barHeightMm;
    std::optional<int> dpi;        // whole dots per module at this resolution (raster output)
    bool text = true;              // the human-readable text
    bool quietZones = true;        // at the standard's widths
    std::optional<double> bwrMm;   // bar-width reduction, in mm
    std::optional<double> bwrDots; //   or in dots at `dpi` (300 when unset)
    QColor foreground = Qt::black;
    QColor background = Qt::white;
    int rotation = 0; // 0, 90, 180 or 270 degrees clockwise
};

/// A laid-out symbol. Coordinates are in modules from the top left corner, y downwards.
struct Drawing
{
    double width = 0; // in modules
    double height = 0;
    double moduleMm = 0;    // the X-dimension drawn
    double requestedMm = 0; // the X-dimension asked for (differs when snapped to dots)
    int dpi = 0;            // when snapped: the resolution
    int dotsPerModule = 0;  //   and the whole dots of one module
    std::vector<QRectF> bars;
    QPainterPath text; // outlines of the human-readable text, filled with the winding rule
    QColor foreground = Qt::black;
    QColor background = Qt::white;

    double widthMm() const { return width * moduleMm; }
    double heightMm() const { return height * moduleMm; }
    /// The change from the asked X-dimension in percent (0 when not snapped).
    double deviationPercent() const { return requestedMm > 0 ? (moduleMm / requestedMm - 1) * 100 : 0; }
};

/// Encodes for print: with text on, a symbology with an extended UPC/EAN style is encoded in it, whose
/// glyphs place the human-readable digits; the bars are the same.
Result encodeForPrint(const Symbology& row, const std::u16string& data, const Options& asked, bool text);

/// Lays out an encoded symbol at the asked size. `snapToDots` puts every module on whole dots at the
/// options' dpi (300 when unset). With text, an attached add-on's digits stand above its bars, and the
/// result's isbnText (a book or serial number) stands above the main symbol in OCR-B. Returns none with
/// `error` set: a size out of range, a magnification for a symbology other than EAN/UPC, a reduction that
/// would remove the narrowest bar, a character with no pattern.
std::optional<Drawing> layOutSymbol(const Symbology& row, const Result& result, const PrintOptions& options,
                                    bool snapToDots, QString* error = nullptr);

/// The drawing turned clockwise by 0, 90, 180 or 270 degrees.
Drawing rotated(const Drawing& drawing, int degrees);

/// Parses a length such as "0.33mm", "13mil", "0.33" (mm) or "0.013in" into millimetres.
std::optional<double> parseLengthMm(std::string_view text);

/// One line about the size drawn: "X-dimension 0.339 mm (4 dots at 300 dpi, 0.330 mm asked: +2.6 %),
/// 38.31 x 26.33 mm".
QString sizeSummary(const Drawing& drawing);

} // namespace orvane::render
