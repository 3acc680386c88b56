// A symbol laid out at a physical size from its font family's bar patterns, with the human-readable text
// as outlines from the fonts baked into TextOutlines.h. Coordinates are in modules, y downwards, so the
// writers (DrawWriters.cpp) emit exact numbers.
#include "orvane/Draw.h"

#include "DrawPieces.h"
#include "MatrixBlocks.h"
#include "Patterns.h"
#include "TextCodec.h"
#include "TextOutlines.h"
#include "orvane/PrintSize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

namespace orvane {
namespace {

using patterns::Band;
using patterns::drawsBars;

constexpr double MM_PER_INCH = 25.4;
constexpr double EAN_UPC_NOMINAL_MM = 0.330; // 100 % magnification
// Sizes of EAN/UPC symbols at 100 %: the band of the digits below the bars, in mm.
constexpr double EAN_UPC_TEXT_BAND_MM = 3.08;
constexpr double EAN_UPC_GUARD_EXTENSION = 5; // modules the guard bars reach below the others
constexpr double OCRB_DIGIT_HEIGHT = 7.5;     // modules: fits the band with a gap under the bars
constexpr double OCRB_DIGIT_WIDTH = 6.2;      //   and leaves a gap between seven-module boxes
constexpr double PLAIN_TEXT_EM = 10;          // modules: the em of the text under other symbologies
constexpr double PLAIN_TEXT_GAP = 2;          // modules between the bars and the text
constexpr double ADD_ON_TEXT_GAP = 1.5;       // modules between an attached add-on's digits and its bars
constexpr int ADD_ON_QUIET_RIGHT = 5;         // the clear space after an attached add-on
constexpr double CAPTION_HEIGHT = OCRB_DIGIT_HEIGHT; // modules: the book number above, as tall as a digit
constexpr double CAPTION_GAP = 2.5;                  //   and its distance from what stands below it
constexpr double MIN_X_MM = 0.05;
constexpr double MAX_X_MM = 10.0;
constexpr double MAX_BAR_HEIGHT_MM = 1000.0;
constexpr int CURVE_STEPS = 16; // line pieces per curve when a bounding box is measured

bool fail(std::string* error, std::string message)
{
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

std::string formatted(const char* format, double value)
{
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

struct Box
{
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    bool empty() const { return left > right; }
    double width() const { return empty() ? 0 : right - left; }
    double height() const { return empty() ? 0 : bottom - top; }
    void add(double x, double y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

/// An outline: its elements, with its bounding box (of the curves, not their control points).
struct Path
{
    std::vector<PathElement> elements;

    Box bounds() const
    {
        Box box;
        double x = 0;
        double y = 0;
        for (const PathElement& e : elements) {
            if (e.kind == PathElement::Cubic) {
                for (int i = 1; i < CURVE_STEPS; ++i) {
                    const double t = static_cast<double>(i) / CURVE_STEPS;
                    const double u = 1 - t;
                    box.add(u * u * u * x + 3 * u * u * t * e.x1 + 3 * u * t * t * e.x2 + t * t * t * e.x,
                            u * u * u * y + 3 * u * u * t * e.y1 + 3 * u * t * t * e.y2 + t * t * t * e.y);
                }
            }
            if (e.kind != PathElement::Close) {
                box.add(e.x, e.y);
                x = e.x;
                y = e.y;
            }
        }
        return box;
    }

    /// The path scaled by `scale` about the origin, then moved by (dx, dy).
    void transform(double scale, double dx, double dy)
    {
        for (PathElement& e : elements) {
            e.x = e.x * scale + dx;
            e.y = e.y * scale + dy;
            e.x1 = e.x1 * scale + dx;
            e.y1 = e.y1 * scale + dy;
            e.x2 = e.x2 * scale + dx;
            e.y2 = e.y2 * scale + dy;
        }
    }

    void append(const Path& other)
    {
        elements.insert(elements.end(), other.elements.begin(), other.elements.end());
    }
};

const outlines::OutlineGlyph* findGlyph(const outlines::OutlineFont& font, char16_t c)
{
    const auto it =
        std::lower_bound(font.glyphs.begin(), font.glyphs.end(), c,
                         [](const outlines::OutlineGlyph& g, char16_t code) { return g.code < code; });
    return it != font.glyphs.end() && it->code == c ? &*it : nullptr;
}

/// The glyph of a character, or the question mark's for one the font does not have.
const outlines::OutlineGlyph& glyphOrSubstitute(const outlines::OutlineFont& font, char16_t c)
{
    const outlines::OutlineGlyph* glyph = findGlyph(font, c);
    return glyph != nullptr ? *glyph : *findGlyph(font, u'?');
}

/// The advance of a text in ems.
double advanceEm(const outlines::OutlineFont& font, std::u16string_view text)
{
    long units = 0;
    for (char16_t c : text) {
        units += glyphOrSubstitute(font, c).advance;
    }
    return static_cast<double>(units) / font.unitsPerEm;
}

/// The outline of `text` set in `font` one em tall, its baseline at the origin, y downwards; no kerning.
Path outline(const outlines::OutlineFont& font, std::u16string_view text)
{
    Path path;
    const double unit = 0.5 / font.unitsPerEm; // the table is in half font units
    double penX = 0;
    for (char16_t c : text) {
        const outlines::OutlineGlyph& glyph = glyphOrSubstitute(font, c);
        const auto data = font.data.subspan(glyph.start, glyph.length);
        double lastX = 0;
        double lastY = 0;
        auto point = [&](std::size_t i) { return std::pair{penX + data[i] * unit, -data[i + 1] * unit}; };
        for (std::size_t i = 0; i < data.size();) {
            PathElement e;
            switch (data[i]) {
            case outlines::MOVE:
            case outlines::LINE:
                e.kind = data[i] == outlines::MOVE ? PathElement::Move : PathElement::Line;
                std::tie(e.x, e.y) = point(i + 1);
                i += 3;
                break;
            case outlines::QUAD: {
                // A quadratic curve as the cubic that draws it exactly.
                const auto [qx, qy] = point(i + 1);
                e.kind = PathElement::Cubic;
                std::tie(e.x, e.y) = point(i + 3);
                e.x1 = lastX + 2.0 / 3 * (qx - lastX);
                e.y1 = lastY + 2.0 / 3 * (qy - lastY);
                e.x2 = e.x + 2.0 / 3 * (qx - e.x);
                e.y2 = e.y + 2.0 / 3 * (qy - e.y);
                i += 5;
                break;
            }
            case outlines::CUBIC:
                e.kind = PathElement::Cubic;
                std::tie(e.x1, e.y1) = point(i + 1);
                std::tie(e.x2, e.y2) = point(i + 3);
                std::tie(e.x, e.y) = point(i + 5);
                i += 7;
                break;
            default:
                e.kind = PathElement::Close;
                i += 1;
                break;
            }
            if (e.kind != PathElement::Close) {
                lastX = e.x;
                lastY = e.y;
            }
            path.elements.push_back(e);
        }
        penX += static_cast<double>(glyph.advance) / font.unitsPerEm;
    }
    return path;
}

/// Human-readable text as it is shown: control characters, which no font draws, become spaces, and the
/// spaces around it are left out.
std::u16string printableText(std::u16string_view text)
{
    std::u16string out;
    for (char16_t c : text) {
        out += c < 0x20 || c == 0x7F ? u' ' : c;
    }
    const std::size_t first = out.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return {};
    }
    return out.substr(first, out.find_last_not_of(u' ') - first + 1);
}

double snap(double modules, int dotsPerModule)
{
    return dotsPerModule > 0 ? std::round(modules * dotsPerModule) / dotsPerModule : modules;
}

struct PlacedBar
{
    double x;
    double width;
    Band band;
    bool addOn; // a bar of an add-on attached to the main symbol
};
struct PlacedDigit
{
    char16_t digit;
    double x;
    double width;
    bool addOn; // stands above the add-on's bars, as an attached add-on's digits do
};

/// The drawing turned clockwise by 0, 90, 180 or 270 degrees.
void rotate(Drawing& d, int degrees)
{
    const int turns = ((degrees / 90) % 4 + 4) % 4;
    if (turns == 0) {
        return;
    }
    const double w = d.width;
    const double h = d.height;
    // Clockwise on screen (y downwards): a point (x, y) goes to (h - y, x) for a quarter turn.
    auto map = [turns, w, h](double& x, double& y) {
        const double x0 = x;
        const double y0 = y;
        switch (turns) {
        case 1:
            x = h - y0;
            y = x0;
            break;
        case 2:
            x = w - x0;
            y = h - y0;
            break;
        default:
            x = y0;
            y = w - x0;
            break;
        }
    };
    for (DrawnRect& r : d.bars) {
        double x1 = r.x;
        double y1 = r.y;
        double x2 = r.x + r.width;
        double y2 = r.y + r.height;
        map(x1, y1);
        map(x2, y2);
        r = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    }
    for (PathElement& e : d.text) {
        map(e.x, e.y);
        map(e.x1, e.y1);
        map(e.x2, e.y2);
    }
    if (turns % 2 == 1) {
        std::swap(d.width, d.height);
    }
}

/// A drawing at the X-dimension asked for, its modules on whole dots when snapped, in the colours asked
/// for; none, with `error` saying why, for an X-dimension or a resolution out of range.
std::optional<Drawing> sizedDrawing(double xMm, const PrintOptions& options, std::string* error)
{
    if (!(xMm >= MIN_X_MM && xMm <= MAX_X_MM)) {
        fail(error, "the X-dimension must be 0.05 to 10 mm, not " + formatted("%.3f", xMm) + " mm");
        return std::nullopt;
    }
    const int dpi = options.dpi.value_or(300);
    if (dpi < 50 || dpi > 4800) {
        fail(error, "the resolution must be 50 to 4800 dpi, not " + std::to_string(dpi));
        return std::nullopt;
    }
    Drawing d;
    d.requestedMm = xMm;
    d.moduleMm = xMm;
    d.dpi = dpi;
    if (options.snapToDots) {
        d.dotsPerModule = std::max(1, static_cast<int>(std::lround(xMm * dpi / MM_PER_INCH)));
        d.moduleMm = d.dotsPerModule * MM_PER_INCH / dpi;
    }
    d.foreground = options.foreground;
    d.background = options.background;
    return d;
}

/// A 2D symbol: its dark modules from the blocks of its encoded string, as the matrix font draws them.
/// The symbol has no human-readable text; without quiet zones the drawing is cut to its modules.
std::optional<Drawing> drawMatrix(const Result& result, const PrintOptions& options, std::string* error)
{
    const Symbology& row = *result.symbology;
    if (options.magnification) {
        fail(error, "a magnification applies to EAN and UPC only; give an X-dimension");
        return std::nullopt;
    }
    std::optional<patterns::Layout> layout = patterns::layOutMatrix(result.encoded);
    if (!layout) {
        fail(error, "the encoded string is no lines of " + toUtf8(row.name) + " blocks");
        return std::nullopt;
    }
    if (layout->rects.empty()) {
        // No symbol was made (the encode's diagnostics say why): as a linear symbol that carries nothing,
        // the drawing is its clear space alone.
        layout->width = layout->height = std::max(2, 2 * row.matrix.quietZone);
    }
    std::optional<Drawing> sized = sizedDrawing(
        options.xDimensionMm ? *options.xDimensionMm : printSize(result, result.fontSize, 300).xMm, options,
        error);
    if (!sized) {
        return std::nullopt;
    }
    Drawing& d = *sized;
    d.title = toUtf8(row.name) + ": " + toUtf8(result.humanText);
    int left = 0;
    int top = 0;
    int right = layout->width;
    int bottom = layout->height;
    if (!options.quietZones && !layout->rects.empty()) {
        left = top = std::numeric_limits<int>::max();
        right = bottom = 0;
        for (const patterns::PlacedRect& r : layout->rects) {
            left = std::min(left, r.x);
            top = std::min(top, r.y);
            right = std::max(right, r.x + r.width);
            bottom = std::max(bottom, r.y + r.height);
        }
    }
    for (const patterns::PlacedRect& r : layout->rects) {
        d.bars.push_back({static_cast<double>(r.x - left), static_cast<double>(r.y - top),
                          static_cast<double>(r.width), static_cast<double>(r.height)});
    }
    d.width = right - left;
    d.height = bottom - top;
    d.barHeightMm = d.height * d.moduleMm;
    rotate(d, options.rotation);
    return sized;
}

} // namespace

namespace detail {

std::vector<PathElement> plainTextOutline(std::u16string_view text)
{
    std::u16string shown(text);
    for (char16_t& c : shown) {
        c = c < 0x20 || c == 0x7F ? u' ' : c;
    }
    return outline(outlines::DEJAVU_SANS, shown).elements;
}

double plainTextAdvance(std::u16string_view text)
{
    return advanceEm(outlines::DEJAVU_SANS, text);
}

double plainTextAscent()
{
    return static_cast<double>(outlines::DEJAVU_SANS.ascent) / outlines::DEJAVU_SANS.unitsPerEm;
}

double plainTextDescent()
{
    return static_cast<double>(outlines::DEJAVU_SANS.descent) / outlines::DEJAVU_SANS.unitsPerEm;
}

bool isMatrix(const Result& result)
{
    return result.symbology != nullptr ? result.symbology->dimension == Dimension::Matrix
                                       : result.fontFamily == patterns::MATRIX_FAMILY;
}

} // namespace detail

Result encodeForPrint(const Symbology& symbology, const std::u16string& data, const Options& options,
                      const PrintOptions& print)
{
    Options asked = options;
    if (print.text && !symbology.extendedFontFamily.empty()) {
        asked.extended = true;
    }
    return encode(symbology, data, asked);
}

std::optional<Drawing> draw(const Result& result, const PrintOptions& options, std::string* error)
{
    if (result.symbology == nullptr) {
        fail(error, "the result names no symbology: draw a result that encode made");
        return std::nullopt;
    }
    const Symbology& row = *result.symbology;
    // Bars with no colour, or in the colour of the background they stand on, leave nothing to read.
    const Rgba& fore = options.foreground;
    const Rgba& back = options.background;
    if (fore.a == 0 || (back.a == 255 && fore.r == back.r && fore.g == back.g && fore.b == back.b)) {
        fail(error, "the bars would not show: give them a colour other than the background's");
        return std::nullopt;
    }
    if (row.dimension == Dimension::Matrix) {
        return drawMatrix(result, options, error);
    }
    const patterns::Family* family = patterns::findFamily(result.fontFamily);
    if (family == nullptr) {
        fail(error, "\"" + toUtf8(result.fontFamily) + "\" is not a barcode font family with bar patterns");
        return std::nullopt;
    }
    const patterns::Metrics& m = family->metrics;
    const bool upcEan = isUpcEan(row.id);

    // The module asked for.
    double xMm = 0;
    if (options.magnification) {
        if (!upcEan) {
            fail(error, "a magnification applies to EAN and UPC only; give an X-dimension");
            return std::nullopt;
        }
        xMm = EAN_UPC_NOMINAL_MM * *options.magnification / 100;
    } else if (options.xDimensionMm) {
        xMm = *options.xDimensionMm;
    } else {
        xMm = printSize(result, result.fontSize, 300).xMm;
    }
    std::optional<Drawing> sized = sizedDrawing(xMm, options, error);
    if (!sized) {
        return std::nullopt;
    }
    Drawing& d = *sized;
    const int dots = d.dotsPerModule; // 0 unless snapped
    d.title = toUtf8(row.name) + ": " + toUtf8(result.humanText);

    // Bar-width reduction in modules; on dots when snapped, so that every edge stays on one.
    double bwr = 0;
    if (options.bwrDots) {
        bwr = options.snapToDots ? std::round(*options.bwrDots) / dots
                                 : *options.bwrDots * MM_PER_INCH / d.dpi / d.moduleMm;
    } else if (options.bwrMm) {
        bwr = options.snapToDots ? std::round(*options.bwrMm / d.moduleMm * dots) / dots
                                 : *options.bwrMm / d.moduleMm;
    }
    if (bwr < 0 || bwr >= 1 - 1e-9) {
        fail(error, "the bar-width reduction must be at least 0 and less than one module (" +
                        formatted("%.3f", d.moduleMm) + " mm)");
        return std::nullopt;
    }

    // Across: the glyphs one after another, as the font sets them.
    std::vector<PlacedBar> bars;
    std::vector<PlacedDigit> digits;
    double x = 0;
    double firstBar = -1;
    double lastBarEnd = 0;
    double mainEnd = -1; // the end of the main symbol's last bar, when an add-on is attached
    double left = 0;
    double right = 0;
    // An add-on attached to a main EAN/UPC symbol starts with its start pattern '<'; a lone EXT 2 or
    // EXT 5 is its own main symbol.
    const bool loneAddOn = row.print.loneAddOn;
    bool inAddOn = false;
    for (char16_t c : result.encoded) {
        const patterns::Glyph* glyph = patterns::glyphFor(*family, c);
        if (glyph == nullptr) {
            std::array<char, 8> code{};
            std::snprintf(code.data(), code.size(), "%04X", static_cast<unsigned>(c));
            fail(error, "the font family " + toUtf8(family->name) + " has no pattern for U+" + code.data());
            return std::nullopt;
        }
        if (upcEan && !loneAddOn && !inAddOn && c == u'<') {
            inAddOn = true;
            mainEnd = lastBarEnd;
        }
        for (const patterns::Rect& r : glyph->bars()) {
            bars.push_back({x + r.x, static_cast<double>(r.width), r.band, inAddOn});
            left = std::min(left, x + r.x);
            right = std::max(right, x + r.x + r.width);
            if (drawsBars(r.band)) {
                firstBar = firstBar < 0 ? x + r.x : firstBar;
                lastBarEnd = std::max(lastBarEnd, x + r.x + r.width);
            }
        }
        if (glyph->text != 0 && options.text) {
            digits.push_back(
                {glyph->text, x + glyph->textLeft, static_cast<double>(glyph->textWidth), inAddOn});
        }
        x += glyph->advance;
    }
    if (bars.empty()) {
        fail(error, "there is nothing to draw: the symbol has no bars");
        return std::nullopt;
    }
    left = std::min(left, firstBar);
    right = std::max(right, lastBarEnd);
    if (options.quietZones) {
        const int quietLeft = row.print.quietLeft >= 0 ? row.print.quietLeft : m.quietLeft;
        const int quietRight =
            inAddOn ? ADD_ON_QUIET_RIGHT : (row.print.quietRight >= 0 ? row.print.quietRight : m.quietRight);
        left = std::min(left, firstBar - quietLeft);
        right = std::max(right, lastBarEnd + quietRight);
    }
    for (const PlacedDigit& digit : digits) {
        left = std::min(left, digit.x);
        right = std::max(right, digit.x + digit.width);
    }
    if (mainEnd < 0) {
        mainEnd = lastBarEnd;
    }

    const outlines::OutlineFont& ocrb = outlines::OCRB;
    const Box zero = outline(ocrb, u"0").bounds();

    // The book or serial number above everything, in OCR-B as tall as a digit below the bars, made
    // smaller where it would be wider than the main symbol: books print it over the bars.
    Path caption;
    double captionBand = 0;
    const std::u16string captionText = options.text ? printableText(result.isbnText) : std::u16string();
    if (!captionText.empty()) {
        caption = outline(ocrb, captionText);
        const Box whole = caption.bounds();
        const double scale = std::min(CAPTION_HEIGHT / zero.height(),
                                      (mainEnd - firstBar) / std::max(whole.width(), 1.0 / 100));
        caption.transform(scale, 0, 0);
        const Box box = caption.bounds();
        caption.transform(1, (firstBar + mainEnd - box.width()) / 2 - box.left - left, -box.top);
        captionBand = box.height() + CAPTION_GAP;
    }

    // Down: bearers, bars and the text band.
    // The add-ons' extended style draws the digits above the bars.
    const bool digitsAbove = upcEan && m.text.bottom > m.text.top && m.text.bottom <= m.bar.top;
    double barModules = m.bar.bottom - m.bar.top;
    if (upcEan && row.print.barHeightMm > 0) {
        barModules = row.print.barHeightMm / EAN_UPC_NOMINAL_MM;
    }
    if (options.barHeightMm) {
        if (!(*options.barHeightMm > 0 && *options.barHeightMm <= MAX_BAR_HEIGHT_MM)) {
            fail(error, "the bar height must be more than 0 and at most 1000 mm");
            return std::nullopt;
        }
        barModules = *options.barHeightMm / d.moduleMm;
    }
    const double bearer = m.bearerTop.bottom - m.bearerTop.top;
    const std::u16string plain = options.text && !upcEan ? printableText(result.humanText) : std::u16string();
    const double textBand = digits.empty() ? 0 : EAN_UPC_TEXT_BAND_MM / EAN_UPC_NOMINAL_MM;
    const double barsTop = snap(captionBand + (digitsAbove ? textBand : 0), dots) + bearer;
    const double barsBottom = snap(barsTop + barModules, dots);
    d.barHeightMm = (barsBottom - barsTop) * d.moduleMm;
    const double guardBottom =
        !digits.empty() && !digitsAbove ? snap(barsBottom + EAN_UPC_GUARD_EXTENSION, dots) : barsBottom;
    // An attached add-on's digits stand above its bars, level with the top of the main bars; its bars
    // reach down as far as the guard bars.
    const bool addOnDigits =
        std::any_of(digits.begin(), digits.end(), [](const PlacedDigit& digit) { return digit.addOn; }) &&
        !digitsAbove;
    const double addOnTop = addOnDigits ? snap(barsTop + OCRB_DIGIT_HEIGHT + ADD_ON_TEXT_GAP, dots) : barsTop;
    const double halfTop = snap(
        barsBottom - barModules * (m.half.bottom - m.half.top) / std::max(1, m.bar.bottom - m.bar.top), dots);
    const double bearersBottom = barsBottom + bearer;
    double height = bearersBottom;

    for (const PlacedBar& bar : bars) {
        double top = barsTop;
        double bottom = barsBottom;
        switch (bar.band) {
        case Band::Bar:
            break;
        case Band::Guard:
            bottom = guardBottom;
            break;
        case Band::Half:
            top = halfTop;
            break;
        case Band::BearerTop:
            top = barsTop - bearer;
            bottom = barsTop;
            break;
        case Band::BearerBottom:
            top = barsBottom;
            bottom = bearersBottom;
            break;
        case Band::BearerSide:
            top = barsTop - bearer;
            bottom = bearersBottom;
            break;
        }
        if (bar.addOn && addOnDigits) {
            top = addOnTop;
            bottom = guardBottom;
        }
        double bx = bar.x - left;
        double bw = bar.width;
        if (drawsBars(bar.band) && bwr > 0) {
            bx += options.snapToDots ? std::floor(bwr * dots / 2) / dots : bwr / 2;
            bw -= bwr;
        }
        d.bars.push_back({bx, top, bw, bottom - top});
    }

    Path text;
    if (!digits.empty()) {
        // OCR-B digits centred in their boxes, standing on the bottom of the band (or under the bars'
        // top for digits above them).
        const double scale = std::min(OCRB_DIGIT_HEIGHT / zero.height(), OCRB_DIGIT_WIDTH / zero.width());
        const double baseline = digitsAbove ? captionBand + textBand - 1 : bearersBottom + textBand;
        for (const PlacedDigit& digit : digits) {
            Path glyph = outline(ocrb, std::u16string(1, digit.digit));
            glyph.transform(scale, 0, 0);
            const Box box = glyph.bounds();
            const double bottom = digit.addOn && addOnDigits ? barsTop + OCRB_DIGIT_HEIGHT : baseline;
            glyph.transform(1, digit.x - left + (digit.width - box.width()) / 2 - box.left,
                            bottom - box.bottom);
            text.append(glyph);
        }
        height =
            digitsAbove ? std::max(height, guardBottom) : std::max(guardBottom, bearersBottom + textBand);
    } else if (!plain.empty()) {
        // A plain font under the bars, centred, made smaller when it is wider than the symbol.
        const outlines::OutlineFont& font = outlines::DEJAVU_SANS;
        const double advance = advanceEm(font, plain);
        double em = PLAIN_TEXT_EM;
        if (advance * em > right - left) {
            em = (right - left) / advance;
        }
        const double top = height + PLAIN_TEXT_GAP;
        const double ascent = static_cast<double>(font.ascent) / font.unitsPerEm * em;
        Path line = outline(font, plain);
        line.transform(em, (right - left - advance * em) / 2, top + ascent);
        text.append(line);
        height = top + static_cast<double>(font.ascent + font.descent) / font.unitsPerEm * em;
    }
    text.append(caption);
    d.text = std::move(text.elements);
    d.width = right - left;
    d.height = snap(height, dots);
    if (options.snapToDots && d.height * dots < 1) {
        d.height = 1.0 / dots;
    }
    rotate(d, options.rotation);
    return sized;
}

std::optional<Drawing> drawAsFont(const Result& result, int modulePx, std::string* error)
{
    constexpr int MAX_MODULE_PX = 100;
    constexpr double SCREEN_DPI = 96;          // CSS pixels: the SVG's size in millimetres is its pixel size
    constexpr double DIGIT_HEIGHT_SHARE = 0.7; // of the font's text band
    if (modulePx < 1 || modulePx > MAX_MODULE_PX) {
        fail(error, "the module size must be 1 to 100 pixels, not " + std::to_string(modulePx));
        return std::nullopt;
    }
    // A 2D symbol's blocks, or a linear symbol's glyphs, as its font draws them.
    const bool matrix = detail::isMatrix(result);
    const patterns::Family* family = matrix ? nullptr : patterns::findFamily(result.fontFamily);
    if (family == nullptr && !matrix) {
        fail(error, "\"" + toUtf8(result.fontFamily) + "\" is not a barcode font family with bar patterns");
        return std::nullopt;
    }
    char16_t missing = 0;
    std::optional<patterns::Layout> layout = matrix ? patterns::layOutMatrix(result.encoded, &missing)
                                                    : patterns::layOut(*family, result.encoded, &missing);
    if (!layout) {
        std::array<char, 8> code{};
        std::snprintf(code.data(), code.size(), "%04X", static_cast<unsigned>(missing));
        fail(error, "the font family " + toUtf8(result.fontFamily) + " has no pattern for U+" + code.data());
        return std::nullopt;
    }
    if (matrix && layout->rects.empty()) { // no symbol made: its clear space alone, as drawMatrix draws it
        const int quietZone = result.symbology != nullptr ? result.symbology->matrix.quietZone : 0;
        layout->width = layout->height = std::max(2, 2 * quietZone);
    }
    // Checked before drawing: a long symbol at a large module size would take gigabytes and minutes.
    const long long width = static_cast<long long>(layout->width) * modulePx;
    const long long height = static_cast<long long>(layout->height) * modulePx;
    if (width * height > 100'000'000) {
        fail(error, "the image would be " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels, more than the 100 million allowed; use fewer pixels per module");
        return std::nullopt;
    }
    // The book or serial number above the bars, in OCR-B as tall as a digit, made smaller where it would be
    // wider than the bars; its band is whole modules, so that the bars below stay on whole pixels.
    const Box zero = outline(outlines::OCRB, u"0").bounds();
    Path caption;
    double band = 0;
    if (const std::u16string captionText = printableText(result.isbnText); !captionText.empty()) {
        double barsLeft = layout->width;
        double barsRight = 0;
        for (const patterns::PlacedRect& r : layout->rects) {
            barsLeft = std::min(barsLeft, static_cast<double>(r.x));
            barsRight = std::max(barsRight, static_cast<double>(r.x + r.width));
        }
        caption = outline(outlines::OCRB, captionText);
        const Box whole = caption.bounds();
        caption.transform(std::min(CAPTION_HEIGHT / zero.height(),
                                   (barsRight - barsLeft) / std::max(whole.width(), 1.0 / 100)),
                          0, 0);
        const Box box = caption.bounds();
        caption.transform(1, (barsLeft + barsRight - box.width()) / 2 - box.left, CAPTION_GAP - box.top);
        band = std::ceil(box.height() + 2 * CAPTION_GAP);
    }
    Drawing d;
    d.width = layout->width;
    d.height = layout->height + band;
    d.dpi = static_cast<int>(SCREEN_DPI);
    d.dotsPerModule = modulePx;
    d.moduleMm = modulePx * MM_PER_INCH / SCREEN_DPI;
    d.requestedMm = d.moduleMm;
    d.title = toUtf8(result.fontFamily);
    for (const patterns::PlacedRect& r : layout->rects) {
        d.bars.push_back({static_cast<double>(r.x), r.y + band, static_cast<double>(r.width),
                          static_cast<double>(r.height)});
    }
    for (const patterns::PlacedText& t : layout->texts) {
        // OCR-B digits centred in their boxes, as tall as most of the box and clear of the bars beside it.
        const double scale = std::min(t.height * DIGIT_HEIGHT_SHARE / zero.height(),
                                      t.width * OCRB_DIGIT_WIDTH / 7 / zero.width());
        Path glyph = outline(outlines::OCRB, std::u16string(1, t.digit));
        glyph.transform(scale, 0, 0);
        const Box box = glyph.bounds();
        glyph.transform(1, t.x + (t.width - box.width()) / 2 - box.left,
                        band + t.y + (t.height - box.height()) / 2 - box.top);
        d.text.insert(d.text.end(), glyph.elements.begin(), glyph.elements.end());
    }
    d.text.insert(d.text.end(), caption.elements.begin(), caption.elements.end());
    return d;
}

std::optional<std::string> drawBytes(const Result& result, PrintOptions options, DrawFormat format,
                                     std::string* error)
{
    options.snapToDots = options.snapToDots || format == DrawFormat::Png;
    const std::optional<Drawing> drawing = draw(result, options, error);
    if (!drawing) {
        return std::nullopt;
    }
    return writeDrawing(*drawing, format, error);
}

std::optional<DrawFormat> drawFormatNamed(std::string_view name)
{
    struct Named
    {
        std::string_view name;
        DrawFormat format;
    };
    static constexpr std::array<Named, 4> FORMATS = {{
        {"svg", DrawFormat::Svg},
        {"png", DrawFormat::Png},
        {"pdf", DrawFormat::Pdf},
        {"eps", DrawFormat::Eps},
    }};
    for (const Named& f : FORMATS) {
        if (name.size() == f.name.size() &&
            std::equal(name.begin(), name.end(), f.name.begin(),
                       [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; })) {
            return f.format;
        }
    }
    return std::nullopt;
}

} // namespace orvane
