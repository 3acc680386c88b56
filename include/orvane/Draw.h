#pragma once

#include "orvane/Encode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Drawing a symbol at a physical size, with no toolkit: filled rectangles on whole modules from the bar
// patterns of the symbol's font family, quiet zones at the symbology's standard widths, the bar height its
// standard or its font gives, and the human-readable text as filled outlines (OCR-B for the UPC/EAN
// digits and the book number above them, DejaVu Sans for other text), baked into the library. Writers
// turn a drawing into SVG, PDF, EPS or PNG bytes.
//
//     orvane::Result r = orvane::encodeForPrint(*orvane::findSymbology("EAN 13"), u"590123412345", {}, {});
//     std::optional<orvane::Drawing> d = orvane::draw(r, {});
//     std::string svg = orvane::writeDrawing(*d, orvane::DrawFormat::Svg).value();
namespace orvane {

enum class DrawFormat { Svg, Png, Pdf, Eps };

/// A colour with its opacity; alpha 0 is no colour at all (a transparent background).
struct Rgba
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// What the user asks of a printed symbol. Unset sizes take the symbology's own: the module of its font
/// family at its default point size, and the bar height its standard or its font gives.
struct PrintOptions
{
    std::optional<double> xDimensionMm{};
    std::optional<double> magnification{}; // percent of the 0.330 mm nominal module; EAN and UPC only
    std::optional<double> barHeightMm{};
    std::optional<int> dpi{};        // the printer's resolution: 300 when unset
    bool text = true;                // the human-readable text
    bool quietZones = true;          // at the standard's widths
    std::optional<double> bwrMm{};   // bar-width reduction, in mm
    std::optional<double> bwrDots{}; //   or in dots at `dpi`
    Rgba foreground{0, 0, 0, 255};
    Rgba background{255, 255, 255, 255};
    int rotation = 0;        // 0, 90, 180 or 270 degrees clockwise
    bool snapToDots = false; // every module on whole dots at `dpi` (what a PNG needs, and draws)
};

/// Sets one print option by name, as every front end names it:
///   x_dimension    a length: "0.33mm", "13mil", "0.013in", "1pt" or "0.33" (mm)
///   magnification  EAN and UPC: percent of the nominal module, "100" or "100%"
///   height         the bar height, a length as x_dimension
///   dpi            50 to 4800
///   text, quiet_zones   a flag as setOption's ("1"/"0", "on"/"off", ...)
///   bwr            bar-width reduction: dots at the dpi ("2") or a length ("0.02mm")
///   foreground, background   "#rrggbb", "#rrggbbaa", "#rgb", a basic CSS colour name ("black", "navy",
///                  "red", ...) or (background) "none"
///   rotate         0, 90, 180 or 270
/// Returns the empty text, or a sentence saying what is wrong (`options` unchanged). An unknown name is
/// refused too, so that a front end can offer setOption's names and these together (isPrintOption).
ORVANE_API std::string setPrintOption(PrintOptions& options, std::string_view name, std::string_view value);

/// Whether a name is one of setPrintOption's (compared as setOption compares names).
ORVANE_API bool isPrintOption(std::string_view name);

/// An encode option (setOption) or a print option (setPrintOption) by name, as the front ends that
/// take both in one list pass them (the C interface, Python's render). An unknown name is refused with
/// both lists.
ORVANE_API std::string setEncodeOrPrintOption(Options& options, PrintOptions& print, std::string_view name,
                                              std::string_view value);

/// Encodes for print: with text on, a symbology with an extended UPC/EAN style is encoded in it, whose
/// glyphs place the human-readable digits; the bars are the same.
ORVANE_API Result encodeForPrint(const Symbology& symbology, const std::u16string& data,
                                 const Options& options, const PrintOptions& print);

/// One element of an outline, in modules from the drawing's top left corner, y downwards.
struct PathElement
{
    enum Kind : std::uint8_t { Move, Line, Cubic, Close };
    Kind kind = Move;
    double x = 0, y = 0;   // the end point (Move, Line, Cubic)
    double x1 = 0, y1 = 0; // the control points (Cubic)
    double x2 = 0, y2 = 0;
};

/// A filled rectangle, in modules from the drawing's top left corner, y downwards.
struct DrawnRect
{
    double x = 0, y = 0, width = 0, height = 0;
};

/// A laid-out symbol.
struct Drawing
{
    double width = 0; // in modules
    double height = 0;
    double moduleMm = 0;    // the X-dimension drawn
    double requestedMm = 0; // the X-dimension asked for (differs when snapped to dots)
    double barHeightMm = 0; // the height of the bars, the main symbol's guard bars left out
    int dpi = 0;            // the resolution
    int dotsPerModule = 0;  //   and, when snapped, the whole dots of one module
    std::vector<DrawnRect> bars;
    std::vector<PathElement> text; // outlines of the human-readable text, filled with the non-zero rule
    Rgba foreground{0, 0, 0, 255};
    Rgba background{255, 255, 255, 255};
    std::string title; // UTF-8: "EAN 13: 5901234123457"

    double widthMm() const { return width * moduleMm; }
    double heightMm() const { return height * moduleMm; }
};

/// Lays out an encoded symbol (its Result::symbology) at the asked size, turned by the asked rotation.
/// With text, UPC/EAN digits stand under the bars when the result is in the extended style
/// (encodeForPrint), an attached add-on's digits above its bars, the result's isbnText above the main
/// symbol, and other symbologies' humanText under the bars. Returns none with `error` set: a size out of
/// range, a magnification for a symbology other than EAN/UPC, a reduction that would remove the
/// narrowest bar, a character with no pattern.
ORVANE_API std::optional<Drawing> draw(const Result& result, const PrintOptions& options,
                                       std::string* error = nullptr);

/// The symbol as its font family sets it, at `modulePx` pixels a module (1 to 100) on a 96 dpi screen:
/// the family's own layout (its margins and digit boxes, not the standard's quiet zones), black on white,
/// the extended style's digits in OCR-B, and the result's isbnText (a book or serial number) in OCR-B
/// above the bars, as the window's preview shows it. Returns none with `error` set: a module size out of
/// range, a character with no pattern, or a picture of more than 100 million pixels (refused before it is
/// drawn).
ORVANE_API std::optional<Drawing> drawAsFont(const Result& result, int modulePx,
                                             std::string* error = nullptr);

/// The file contents of a drawing. PNG needs a drawing snapped to dots: one pixel a dot, every module on
/// whole pixels, the resolution in its pHYs chunk, the text smoothed. Returns none with `error` set: a
/// PNG of a drawing not snapped, or one of more than 100 million pixels.
ORVANE_API std::optional<std::string> writeDrawing(const Drawing& drawing, DrawFormat format,
                                                   std::string* error = nullptr);

/// draw and writeDrawing in one, snapped to dots for PNG.
ORVANE_API std::optional<std::string> drawBytes(const Result& result, PrintOptions options, DrawFormat format,
                                                std::string* error = nullptr);

/// "svg", "png", "pdf" or "eps" (any case), or none.
ORVANE_API std::optional<DrawFormat> drawFormatNamed(std::string_view name);

} // namespace orvane
