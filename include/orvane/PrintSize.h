#pragma once

#include "orvane/Encode.h"

#include <array>
#include <optional>
#include <vector>

// Print-size advice: what a symbol measures when its encoded string is set at a point size, whether its
// modules land on whole printer dots, and whether the size meets what the symbology's usual application
// asks for. Pure arithmetic on the font family's module size and the symbol's layout.
//
//     orvane::PrintSize size = orvane::printSize(result, 24, 300);
//     // size.xMm == 0.254, size.dots[1].whole, size.diagnostics: `size` advice
namespace orvane {

/// How one module falls on a printer's dots.
struct DotFit
{
    int dpi = 0;
    double dotsPerModule = 0;
    bool whole = false;     // a whole number of dots (1 or more): every bar edge on a dot edge
    double pointsBelow = 0; // the nearest point sizes at or below and at or above the size asked
    double pointsAbove = 0; //   whose module is a whole number of dots (0: none at or below)
};

struct PrintSize
{
    double points = 0;
    double xMm = 0;      // the X-dimension: one module
    double xMil = 0;     // the same in thousandths of an inch
    double widthMm = 0;  // the whole symbol with its quiet zones
    double heightMm = 0; // bars and human-readable digits
    double barHeightMm = 0;
    std::optional<double> magnification; // EAN and UPC: percent of the 0.330 mm nominal module
    std::array<DotFit, 3> dots;          // at 203, 300 and 600 dpi
    DotFit atDpi;                        // at the dpi asked for
    std::vector<Diagnostic> diagnostics; // `size`: the sizes that meet the usual application's needs
};

/// The print size of an encode's symbol set in its font family at `points`, printed at `dpi`.
ORVANE_API PrintSize printSize(const Result& result, double points, int dpi);

/// The `size` advice for an encode's symbol drawn at an X-dimension of `xMm` with bars `barHeightMm`
/// tall (orvane::draw): what the usual application of its symbology asks for, when the symbol falls
/// short of it; nothing otherwise.
ORVANE_API std::vector<Diagnostic> drawnSizeAdvice(const Result& result, double xMm, double barHeightMm);

/// The smallest X-dimension a symbol of an encode's symbology may be shrunk to, printed at `dpi`: EAN and
/// UPC at 80 % magnification, others at 0.19 mm (7.5 mil, what general-purpose scanners read), and never
/// less than two printer dots (a module of one dot cannot keep its bars' widths in proportion).
ORVANE_API double smallestReadableXmm(const Result& result, int dpi);

} // namespace orvane
