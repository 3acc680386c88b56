// Print-size advice: the physical size of a symbol set in its font at a point size, whether its modules
// land on whole printer dots, and what the usual applications of the symbology ask for.
#include "orvane/PrintSize.h"

#include "DrawPieces.h"
#include "MatrixBlocks.h"
#include "Patterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {
namespace {

constexpr double MM_PER_INCH = 25.4;
constexpr double POINTS_PER_INCH = 72.0;
// The X-dimension that counts as 100% magnification, so 0.264 mm is reported as 80%.
constexpr double EAN_UPC_NOMINAL_MM = 0.330;
// printSize fills one entry of size.dots for each of these, in this order.
constexpr std::array<int, 3> PRINTER_DPI = {203, 300, 600};
constexpr double TOLERANCE = 1e-9;
// The narrowest module general-purpose scanners are made to read (7.5 mil).
constexpr double MIN_READABLE_X_MM = 0.19;

// Zeros are stripped only after a decimal point, so with no decimals "10" stays "10" and does not
// become "1".
std::string number(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (out.find('.') != std::string::npos) { // 9.60 -> 9.6, 48.0 -> 48
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    return out;
}

// Relates a point size to printer dots. For a module of 100 units in an em of 1000 at 600 dpi, one
// dot takes 72 * 1000 / (100 * 600) = 1.2 points. So 12 points make 10 dots, which is whole, while
// 13 points make 10.83, between the fitting sizes 12 and 13.2.
DotFit fit(double points, const patterns::FontScale& module, int dpi)
{
    DotFit f;
    f.dpi = dpi;
    if (dpi <= 0) {
        return f;
    }
    const double pointsPerDot =
        POINTS_PER_INCH * module.unitsPerEm / (module.unit * static_cast<double>(dpi));
    f.dotsPerModule = points / pointsPerDot;
    const double nearest = std::round(f.dotsPerModule);
    // The margin absorbs floating-point error. A module that rounds to 0 dots is never whole;
    // below one dot pointsBelow becomes 0, which printSize uses to choose its wording.
    f.whole = nearest >= 1 && std::abs(f.dotsPerModule - nearest) < 1e-6;
    if (f.whole) {
        f.pointsBelow = f.pointsAbove = points;
    } else {
        f.pointsBelow = std::floor(f.dotsPerModule) * pointsPerDot;
        f.pointsAbove = std::ceil(f.dotsPerModule) * pointsPerDot;
    }
    return f;
}

/// Whether a symbol of this X-dimension and bar height meets the rule.
bool meets(const SizeRule& rule, double xMm, double barHeightMm)
{
    // The tolerance keeps a size that lies exactly on a limit from failing by a rounding error. A
    // minimum bar height of 0 or less means that the rule sets none.
    return xMm >= rule.minXmm - TOLERANCE && xMm <= rule.maxXmm + TOLERANCE &&
           (rule.minBarHeightMm <= 0 || barHeightMm >= rule.minBarHeightMm - TOLERANCE);
}

/// "ITF-14 on logistics labels asks for an X-dimension of 0.495 to 1.016 mm and bars at least 32.0 mm
/// tall": what the rule asks for.
std::string asksFor(const SizeRule& rule)
{
    std::string message = std::string(rule.what) + " asks for an X-dimension of " + number(rule.minXmm, 3) +
                          " to " + number(rule.maxXmm, 3) + " mm";
    if (rule.minBarHeightMm > 0) {
        message += " and bars at least " + number(rule.minBarHeightMm, 1) + " mm tall";
    }
    return message;
}

// Modules and bars grow together with the point size, so the lowest size that fits is the larger
// of two demands, while only the X-dimension sets an upper limit.
void adviseRule(PrintSize& size, const SizeRule& rule, double mmPerPoint, int barModules)
{
    const double barHeightPerPoint = mmPerPoint * barModules;
    double low = rule.minXmm / mmPerPoint;
    if (rule.minBarHeightMm > 0) {
        low = std::max(low, rule.minBarHeightMm / barHeightPerPoint);
    }
    const double high = rule.maxXmm / mmPerPoint;
    if (meets(rule, size.xMm, size.barHeightMm)) {
        return;
    }
    // Whole point sizes are preferred: limits of 11.4 and 14.8 give 12 to 14. Limits of 11.2 and
    // 11.8 hold no whole size, so the message shows them with decimals. The 1e-6 keeps 12.0000001
    // from being rounded up to 13.
    const double from = std::ceil(low - 1e-6);
    const double to = std::floor(high + 1e-6);
    std::string message = asksFor(rule);
    message +=
        ", but at " + number(size.points, 2) + " points the X-dimension is " + number(size.xMm, 3) + " mm";
    if (rule.minBarHeightMm > 0) {
        message += " and the bars " + number(size.barHeightMm, 1) + " mm";
    }
    if (from <= to) {
        message += from == to ? "; " + number(from, 0) + " points meets it."
                              : "; " + number(from, 0) + " to " + number(to, 0) + " points meet it.";
    } else {
        message += "; " + number(low, 2) + " to " + number(high, 2) + " points meet it.";
    }
    size.diagnostics.push_back({.code = "size",
                                .severity = Severity::Warning,
                                .message = std::move(message),
                                .where = std::nullopt,
                                .suggestion = std::nullopt});
}

} // namespace

// Takes a size already in millimetres, so unlike adviseRule it suggests no point sizes. The list
// is empty when the symbology has no rule or the rule is met.
std::vector<Diagnostic> drawnSizeAdvice(const Result& result, double xMm, double barHeightMm)
{
    const SizeRule* rule = result.symbology != nullptr ? result.symbology->print.sizeRule : nullptr;
    if (rule == nullptr || meets(*rule, xMm, barHeightMm)) {
        return {};
    }
    std::string message = asksFor(*rule) + ", but the X-dimension is " + number(xMm, 3) + " mm";
    if (rule->minBarHeightMm > 0) {
        message += " and the bars " + number(barHeightMm, 1) + " mm";
    }
    message += ".";
    std::vector<Diagnostic> advice;
    advice.push_back({.code = "size",
                      .severity = Severity::Warning,
                      .message = std::move(message),
                      .where = std::nullopt,
                      .suggestion = std::nullopt});
    return advice;
}

double smallestReadableXmm(const Result& result, int dpi)
{
    // Two dots are 0.250 mm at 203 dpi, which outweighs MIN_READABLE_X_MM; at 300 dpi they are
    // 0.169 mm, and the 0.19 mm decides. A dpi below 1 counts as 1, which avoids a division by
    // zero.
    const double twoDots = 2 * MM_PER_INCH / std::max(dpi, 1);
    const Symbology* row = result.symbology;
    // EAN and UPC: the smallest magnification their standard allows. The other rules are what an
    // application asks for (logistics labels), not what a reader needs.
    if (row != nullptr && isUpcEan(row->id) && row->print.sizeRule != nullptr) {
        return std::max(row->print.sizeRule->minXmm, twoDots);
    }
    return std::max(MIN_READABLE_X_MM, twoDots);
}

PrintSize printSize(const Result& result, double points, int dpi)
{
    PrintSize size;
    size.points = points;
    const bool matrix = detail::isMatrix(result);
    const patterns::Family* family = matrix ? nullptr : patterns::findFamily(result.fontFamily);
    // Past this point family is null only for a matrix symbol, which the lines below rely on. The
    // negated comparison turns away NaN as well; the result then has only its points filled in.
    if ((family == nullptr && !matrix) || !(points > 0)) {
        return size;
    }
    const patterns::FontScale& module = matrix ? patterns::MATRIX_SCALE : family->scale;
    // Evaluated from left to right, so the doubles come first and no integer division can lose the
    // fraction. With 100 units of 1000, 12 points give an X-dimension of 0.423 mm.
    const double mmPerPoint = MM_PER_INCH / POINTS_PER_INCH * module.unit / module.unitsPerEm;
    size.xMm = points * mmPerPoint;
    size.xMil = size.xMm / MM_PER_INCH * 1000;
    int barModules = 0;
    if (matrix) {
        // A 2D symbol's lines of blocks, quiet zone included; its "bars" are the whole symbol's height.
        if (const std::optional<patterns::Layout> layout = patterns::layOutMatrix(result.encoded)) {
            size.widthMm = layout->width * size.xMm;
            size.heightMm = layout->height * size.xMm;
            barModules = layout->height;
        }
    } else {
        const patterns::Metrics& metrics = family->metrics;
        barModules = metrics.bar.bottom - metrics.bar.top;
        if (const std::optional<patterns::Layout> layout = patterns::layOut(*family, result.encoded)) {
            size.widthMm = layout->width * size.xMm;
            // The layout's height counts a margin above and one below, and both are taken off
            // here.
            size.heightMm = (layout->height - 2 * metrics.margin) * size.xMm;
        }
    }
    size.barHeightMm = barModules * size.xMm;
    if (result.symbology != nullptr && isUpcEan(result.symbology->id)) {
        size.magnification = size.xMm / EAN_UPC_NOMINAL_MM * 100;
    }
    for (std::size_t i = 0; i < PRINTER_DPI.size(); ++i) {
        size.dots[i] = fit(points, module, PRINTER_DPI[i]);
    }
    size.atDpi = fit(points, module, dpi);

    if (dpi > 0 && !size.atDpi.whole) {
        const DotFit& f = size.atDpi;
        std::string message = "At " + number(points, 2) + " points a module is " +
                              number(f.dotsPerModule, 2) + " dots at " + std::to_string(dpi) +
                              " dpi, so bar edges fall between dots";
        message += f.pointsBelow > 0
                       ? "; " + number(f.pointsBelow, 2) + " or " + number(f.pointsAbove, 2) +
                             " points put every module on whole dots."
                       : "; " + number(f.pointsAbove, 2) + " points put every module on one dot.";
        // A module narrower than one dot cannot be printed at its size, hence an error and not a
        // warning.
        size.diagnostics.push_back({.code = "size",
                                    .severity = f.dotsPerModule < 1 ? Severity::Error : Severity::Warning,
                                    .message = std::move(message),
                                    .where = std::nullopt,
                                    .suggestion = std::nullopt});
    }
    // Comes last because adviseRule reads the points, xMm and barHeightMm set above.
    if (const SizeRule* rule = result.symbology != nullptr ? result.symbology->print.sizeRule : nullptr) {
        adviseRule(size, *rule, mmPerPoint, barModules);
    }
    return size;
}

} // namespace orvane
