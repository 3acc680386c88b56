#include "Physical.h"

#include "Patterns.h"
#include "orvane/Draw.h"
#include "orvane/PrintSize.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace orvane::render {
namespace {

using patterns::Band;
using patterns::drawsBars;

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
constexpr double FONT_PIXELS = 100; // outlines are taken at this size and scaled: no hinting effects

QString fail(QString* error, const QString& message)
{
    if (error != nullptr) {
        *error = message;
    }
    return message;
}

/// OCR-B from fonts-ocr-b, added to Qt's fonts once; a monospaced face when it is missing.
QFont ocrbFont()
{
    static const QString family = [] {
        for (const char* path : {"/usr/share/fonts/opentype/ocr-b/OCRB.otf",
                                 "/usr/share/fonts/opentype/ocr-b/OCRB-Regular.otf"}) {
            if (QFile::exists(QString::fromLatin1(path))) {
                const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty()) {
                    return families.front();
                }
            }
        }
        return QStringLiteral("DejaVu Sans Mono");
    }();
    QFont font(family);
    font.setPixelSize(static_cast<int>(FONT_PIXELS));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QFont plainFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(FONT_PIXELS));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

/// The outline of `text` in `font`, its baseline at the origin, scaled by `scale`.
QPainterPath outline(const QFont& font, const QString& text, double scale)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return QTransform::fromScale(scale, scale).map(path);
}

/// Human-readable text as it is shown: control characters, which no font draws, become spaces.
QString printableText(std::u16string_view text)
{
    QString out;
    for (char16_t c : text) {
        out += c < 0x20 || c == 0x7F ? QChar(u' ') : QChar(c);
    }
    return out.trimmed();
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

} // namespace

Result encodeForPrint(const Symbology& row, const std::u16string& data, const Options& asked, bool text)
{
    Options options = asked;
    if (text && !row.extendedFontFamily.empty()) {
        options.extended = true;
    }
    return encode(row, data, options);
}

/// A 2D symbol, through the library's drawing: its modules come from the blocks of the encoded string.
std::optional<Drawing> layOutMatrix(const Result& result, const PrintOptions& options, bool snapToDots,
                                    QString* error)
{
    const auto rgba = [](const QColor& c) {
        return orvane::Rgba{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                            static_cast<std::uint8_t>(c.blue()), static_cast<std::uint8_t>(c.alpha())};
    };
    orvane::PrintOptions asked;
    asked.xDimensionMm = options.xDimensionMm;
    asked.magnification = options.magnification;
    asked.dpi = options.dpi;
    asked.quietZones = options.quietZones;
    asked.foreground = rgba(options.foreground);
    asked.background = rgba(options.background);
    asked.rotation = options.rotation;
    asked.snapToDots = snapToDots;
    std::string why;
    const std::optional<orvane::Drawing> drawn = orvane::draw(result, asked, &why);
    if (!drawn) {
        fail(error, QString::fromStdString(why));
        return std::nullopt;
    }
    Drawing d;
    d.width = drawn->width;
    d.height = drawn->height;
    d.moduleMm = drawn->moduleMm;
    d.requestedMm = drawn->requestedMm;
    d.dpi = snapToDots ? drawn->dpi : 0;
    d.dotsPerModule = drawn->dotsPerModule;
    for (const orvane::DrawnRect& r : drawn->bars) {
        d.bars.emplace_back(r.x, r.y, r.width, r.height);
    }
    d.foreground = options.foreground;
    d.background = options.background;
    return d;
}

std::optional<Drawing> layOutSymbol(const Symbology& row, const Result& result, const PrintOptions& options,
                                    bool snapToDots, QString* error)
{
    if (row.dimension == Dimension::Matrix) {
        return layOutMatrix(result, options, snapToDots, error);
    }
    const patterns::Family* family = patterns::findFamily(result.fontFamily);
    if (family == nullptr) {
        fail(error, QStringLiteral("\"%1\" is not a barcode font family with bar patterns")
                        .arg(QString::fromStdU16String(std::u16string(result.fontFamily))));
        return std::nullopt;
    }
    const patterns::Metrics& m = family->metrics;
    const bool upcEan = isUpcEan(row.id);

    // The module asked for.
    double xMm = 0;
    if (options.magnification) {
        if (!upcEan) {
            fail(error, QStringLiteral("a magnification applies to EAN and UPC only; give an X-dimension"));
            return std::nullopt;
        }
        xMm = EAN_UPC_NOMINAL_MM * *options.magnification / 100;
    } else if (options.xDimensionMm) {
        xMm = *options.xDimensionMm;
    } else {
        xMm = printSize(result, result.fontSize, 300).xMm;
    }
    if (!(xMm >= MIN_X_MM && xMm <= MAX_X_MM)) {
        fail(error, QStringLiteral("the X-dimension must be %1 to %2 mm, not %3 mm")
                        .arg(MIN_X_MM)
                        .arg(MAX_X_MM)
                        .arg(xMm, 0, 'f', 3));
        return std::nullopt;
    }
    const int dpi = options.dpi.value_or(300);
    if (dpi < 50 || dpi > 4800) {
        fail(error, QStringLiteral("the resolution must be 50 to 4800 dpi, not %1").arg(dpi));
        return std::nullopt;
    }
    Drawing d;
    d.requestedMm = xMm;
    d.moduleMm = xMm;
    int dots = 0;
    if (snapToDots) {
        dots = std::max(1, static_cast<int>(std::lround(xMm * dpi / MM_PER_INCH)));
        d.dpi = dpi;
        d.dotsPerModule = dots;
        d.moduleMm = dots * MM_PER_INCH / dpi;
    }
    d.foreground = options.foreground;
    d.background = options.background;

    // Bar-width reduction in modules; on dots when snapped, so that every edge stays on one.
    double bwr = 0;
    if (options.bwrDots) {
        bwr = snapToDots ? std::round(*options.bwrDots) / dots
                         : *options.bwrDots * MM_PER_INCH / dpi / d.moduleMm;
    } else if (options.bwrMm) {
        bwr =
            snapToDots ? std::round(*options.bwrMm / d.moduleMm * dots) / dots : *options.bwrMm / d.moduleMm;
    }
    if (bwr < 0 || bwr >= 1 - 1e-9) {
        fail(error, QStringLiteral("the bar-width reduction must be at least 0 and less than one module "
                                   "(%1 mm)")
                        .arg(d.moduleMm, 0, 'f', 3));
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
            fail(error, QStringLiteral("the font family %1 has no pattern for U+%2")
                            .arg(QString::fromStdU16String(std::u16string(family->name)))
                            .arg(static_cast<unsigned>(c), 4, 16, QLatin1Char('0')));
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
        fail(error, QStringLiteral("there is nothing to draw: the symbol has no bars"));
        return std::nullopt;
    }
    left = std::min(left, firstBar);
    right = std::max(right, lastBarEnd);
    if (options.quietZones) {
        int quietLeft = row.print.quietLeft >= 0 ? row.print.quietLeft : m.quietLeft;
        int quietRight = row.print.quietRight >= 0 ? row.print.quietRight : m.quietRight;
        if (inAddOn) {
            quietRight = ADD_ON_QUIET_RIGHT;
        }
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

    // The book or serial number above everything, in OCR-B as tall as a digit below the bars, made
    // smaller where it would be wider than the main symbol: books print it over the bars.
    QPainterPath caption;
    double captionBand = 0;
    const QString captionText = options.text ? printableText(result.isbnText) : QString();
    if (!captionText.isEmpty()) {
        const QFont font = ocrbFont();
        const QRectF zero = outline(font, QStringLiteral("0"), 1).boundingRect();
        const QRectF whole = outline(font, captionText, 1).boundingRect();
        const double scale =
            std::min(CAPTION_HEIGHT / zero.height(), (mainEnd - firstBar) / std::max(whole.width(), 1.0));
        caption = outline(font, captionText, scale);
        const QRectF box = caption.boundingRect();
        caption.translate((firstBar + mainEnd - box.width()) / 2 - box.left() - left, -box.top());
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
            fail(error, QStringLiteral("the bar height must be more than 0 and at most %1 mm")
                            .arg(MAX_BAR_HEIGHT_MM));
            return std::nullopt;
        }
        barModules = *options.barHeightMm / d.moduleMm;
    }
    const double bearer = m.bearerTop.bottom - m.bearerTop.top;
    const QString plain = options.text && !upcEan ? printableText(result.humanText) : QString();
    double textBand = 0;
    if (!digits.empty()) {
        textBand = EAN_UPC_TEXT_BAND_MM / EAN_UPC_NOMINAL_MM;
    }
    const double barsTop = snap(captionBand + (digitsAbove ? textBand : 0), dots) + bearer;
    const double barsBottom = snap(barsTop + barModules, dots);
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
            const double before = snapToDots ? std::floor(bwr * dots / 2) / dots : bwr / 2;
            bx += before;
            bw -= bwr;
        }
        d.bars.push_back(QRectF(bx, top, bw, bottom - top));
    }

    if (!digits.empty()) {
        // OCR-B digits centred in their boxes, standing on the bottom of the band (or under the bars'
        // top for digits above them).
        const QFont font = ocrbFont();
        const QRectF zero = outline(font, QStringLiteral("0"), 1).boundingRect();
        const double scale = std::min(OCRB_DIGIT_HEIGHT / zero.height(), OCRB_DIGIT_WIDTH / zero.width());
        const double baseline = digitsAbove ? captionBand + textBand - 1 : bearersBottom + textBand;
        for (const PlacedDigit& digit : digits) {
            const QPainterPath glyph = outline(font, QString(QChar(digit.digit)), scale);
            const QRectF box = glyph.boundingRect();
            const double bottom = digit.addOn && addOnDigits ? barsTop + OCRB_DIGIT_HEIGHT : baseline;
            d.text.addPath(glyph.translated(digit.x - left + (digit.width - box.width()) / 2 - box.left(),
                                            bottom - box.bottom()));
        }
        height =
            digitsAbove ? std::max(height, guardBottom) : std::max(guardBottom, bearersBottom + textBand);
    } else if (!plain.isEmpty()) {
        // A plain font under the bars, centred, made smaller when it is wider than the symbol.
        const QFont font = plainFont();
        const QFontMetricsF metrics(font);
        double scale = PLAIN_TEXT_EM / FONT_PIXELS;
        const double textWidth = metrics.horizontalAdvance(plain);
        if (textWidth * scale > right - left) {
            scale = (right - left) / textWidth;
        }
        const double top = height + PLAIN_TEXT_GAP;
        const QPainterPath text = outline(font, plain, scale);
        const double ascent = metrics.ascent() * scale;
        d.text.addPath(text.translated((right - left - textWidth * scale) / 2, top + ascent));
        height = top + (metrics.ascent() + metrics.descent()) * scale;
    }
    d.text.addPath(caption);
    d.text.setFillRule(Qt::WindingFill);
    d.width = right - left;
    d.height = snap(height, dots);
    if (snapToDots && d.height * dots < 1) {
        d.height = 1.0 / dots;
    }
    return d;
}

Drawing rotated(const Drawing& drawing, int degrees)
{
    const int turns = ((degrees / 90) % 4 + 4) % 4;
    if (turns == 0) {
        return drawing;
    }
    QTransform t;
    const double w = drawing.width;
    const double h = drawing.height;
    // Clockwise on screen (y downwards): a point (x, y) goes to (h - y, x) for a quarter turn.
    switch (turns) {
    case 1:
        t = QTransform(0, 1, -1, 0, h, 0);
        break;
    case 2:
        t = QTransform(-1, 0, 0, -1, w, h);
        break;
    default:
        t = QTransform(0, -1, 1, 0, 0, w);
        break;
    }
    Drawing out = drawing;
    if (turns % 2 == 1) {
        std::swap(out.width, out.height);
    }
    for (QRectF& r : out.bars) {
        r = t.mapRect(r);
    }
    out.text = t.map(drawing.text);
    out.text.setFillRule(Qt::WindingFill);
    return out;
}

std::optional<double> parseLengthMm(std::string_view text)
{
    struct Unit
    {
        std::string_view suffix;
        double mm;
    };
    static constexpr std::array<Unit, 5> UNITS = {{
        {"mm", 1.0},
        {"mil", MM_PER_INCH / 1000},
        {"in", MM_PER_INCH},
        {"pt", MM_PER_INCH / 72},
        {"", 1.0},
    }};
    for (const Unit& unit : UNITS) {
        if (!text.ends_with(unit.suffix)) {
            continue;
        }
        const std::string_view number = text.substr(0, text.size() - unit.suffix.size());
        double value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc() || end != number.data() + number.size() || number.empty() ||
            !std::isfinite(value)) {
            return std::nullopt;
        }
        return value * unit.mm;
    }
    return std::nullopt;
}

QString sizeSummary(const Drawing& drawing)
{
    QString text = QStringLiteral("X-dimension %1 mm").arg(drawing.moduleMm, 0, 'f', 3);
    if (drawing.dotsPerModule > 0) {
        text += QStringLiteral(" (%1 dots at %2 dpi; %3 mm asked, deviation %4%5 %)")
                    .arg(drawing.dotsPerModule)
                    .arg(drawing.dpi)
                    .arg(drawing.requestedMm, 0, 'f', 3)
                    .arg(drawing.deviationPercent() >= 0 ? QStringLiteral("+") : QString())
                    .arg(drawing.deviationPercent(), 0, 'f', 1);
    }
    text +=
        QStringLiteral(", %1 x %2 mm").arg(drawing.widthMm(), 0, 'f', 2).arg(drawing.heightMm(), 0, 'f', 2);
    return text;
}

} // namespace orvane::render
