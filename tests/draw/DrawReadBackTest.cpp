// liborvane's own drawing (orvane::draw and its writers) read back: every symbology's PNG has its
// modules on whole pixels exactly as the bar patterns give them and its resolution in pHYs, and reads back
// with zxing-cpp as the symbol does (liborvane-verify's reading); the SVG rasterised by Qt's SVG renderer
// reads back the same; the PDF and EPS pages are the symbol's physical size.
#define ZX_USE_UTF8 1 // zxing-cpp gives its readings as UTF-8
#include "Patterns.h"
#include "orvane/Draw.h"
#include "orvane/Verify.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <zlib.h>

#ifdef ORVANE_DRAW_TEST_SVG
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using orvane::DrawFormat;
using orvane::Reader;

/// A grey PNG as liborvane writes it, its CRCs checked: pixels, size and the pHYs chunk.
struct Png
{
    int width = 0;
    int height = 0;
    std::uint32_t pixelsPerMetreX = 0;
    std::uint32_t pixelsPerMetreY = 0;
    int unit = -1;
    std::vector<std::uint8_t> grey;

    std::uint8_t at(int x, int y) const
    {
        return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
};

std::uint32_t bigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::optional<Png> readGreyPng(const std::string& bytes)
{
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0) {
        return std::nullopt;
    }
    Png png;
    std::string packed;
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        const std::string data = bytes.substr(at + 8, length);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), static_cast<uInt>(length + 4)));
        if (crc != bigEndian(bytes, at + 8 + length)) {
            return std::nullopt;
        }
        if (type == "IHDR") {
            png.width = static_cast<int>(bigEndian(data, 0));
            png.height = static_cast<int>(bigEndian(data, 4));
            if (data[8] != 8 || data[9] != 0) {
                return std::nullopt; // 8-bit grey only
            }
        } else if (type == "pHYs") {
            png.pixelsPerMetreX = bigEndian(data, 0);
            png.pixelsPerMetreY = bigEndian(data, 4);
            png.unit = data[8];
        } else if (type == "IDAT") {
            packed += data;
        }
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(png.width) + 1;
    std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(png.height));
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        size != raw.size()) {
        return std::nullopt;
    }
    for (int y = 0; y < png.height; ++y) {
        if (raw[static_cast<std::size_t>(y) * stride] != 0) {
            return std::nullopt; // the writer filters no row
        }
        png.grey.insert(png.grey.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * stride + 1),
                        raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    return png;
}

/// The runs of the row through the most bars that holds only pure black and white (no smoothed text),
/// as lengths in pixels.
std::vector<int> runsThroughTheBars(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    std::vector<int> best;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row =
            pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (std::any_of(row, row + width, [](std::uint8_t p) { return p != 0 && p != 255; })) {
            continue;
        }
        std::vector<int> runs;
        for (int x = 0; x < width;) {
            int end = x;
            while (end < width && row[end] == row[x]) {
                ++end;
            }
            runs.push_back(end - x);
            x = end;
        }
        if (runs.size() > best.size()) {
            best = runs;
        }
    }
    return best;
}

/// The symbol drawn straight from the bar patterns, one pixel a module, as liborvane-verify draws it.
struct PatternPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

PatternPicture patternPicture(const orvane::Result& result)
{
    const orvane::patterns::Family* family = orvane::patterns::findFamily(result.fontFamily);
    const std::optional<orvane::patterns::Layout> layout = orvane::patterns::layOut(*family, result.encoded);
    PatternPicture picture{
        layout->width, layout->height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(layout->width * layout->height), 255)};
    for (const orvane::patterns::PlacedRect& r : layout->rects) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            std::fill_n(picture.pixels.begin() + y * layout->width + r.x, r.width, std::uint8_t{0});
        }
    }
    return picture;
}

/// The bars and spaces of the row through the most bars, in modules, from the bar patterns.
std::vector<int> patternRuns(const orvane::Result& result)
{
    const PatternPicture picture = patternPicture(result);
    std::vector<int> runs = runsThroughTheBars(picture.pixels, picture.width, picture.height);
    // The bars only: the quiet zones differ (the layout keeps the font's margins).
    return std::vector<int>(runs.begin() + 1, runs.end() - 1);
}

/// zxing-cpp's reader of each kind of symbol; none where it has none (liborvane-verify compares those
/// with libzint's drawing instead).
std::optional<ZXing::BarcodeFormats> formatOf(Reader reader)
{
    using F = ZXing::BarcodeFormat;
    switch (reader) {
    case Reader::Code39:
        return F::Code39;
    case Reader::Code128:
        return F::Code128;
    case Reader::Code93:
        return F::Code93;
    case Reader::Codabar:
        return F::Codabar;
    case Reader::UpcEan:
        return F::EAN13 | F::EAN8 | F::UPCA | F::UPCE;
    case Reader::DataBar:
        return F::DataBar;
    case Reader::Interleaved2of5:
    case Reader::Itf14:
        return F::ITF;
    case Reader::QrCode:
        return F::QRCode;
    case Reader::DataMatrix:
        return F::DataMatrix;
    case Reader::Pdf417:
        return F::PDF417;
    case Reader::Aztec:
        return F::Aztec;
    case Reader::UpcEanAddOn:
    case Reader::Industrial2of5:
    case Reader::MsiPlessey:
    case Reader::Postnet:
        break;
    }
    return std::nullopt;
}

/// What zxing-cpp reads from a grey picture, as liborvane-verify asks it; empty when it reads nothing.
std::string zxingReads(const std::uint8_t* pixels, int width, int height, int stride,
                       ZXing::BarcodeFormats format)
{
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    hints.setTryCode39ExtendedMode(false);
    hints.setReturnCodabarStartEnd(true);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    const ZXing::Result read =
        ZXing::ReadBarcode(ZXing::ImageView(pixels, width, height, ZXing::ImageFormat::Lum, stride), hints);
    return read.isValid() ? read.text() : std::string();
}

/// What zxing-cpp reads from the symbol drawn straight from its bar patterns, once liborvane-verify has
/// found that reading to be the data the symbol carries; none for a symbol zxing-cpp has no reader for,
/// or leaves unread at one pixel a module (verify then compares it with libzint's drawing).
std::optional<std::string> referenceReading(const orvane::Result& result)
{
    const std::optional<ZXing::BarcodeFormats> format = formatOf(result.symbology->readBack.reader);
    const orvane::Verification verified = orvane::verify(result);
    EXPECT_NE(verified.status, orvane::ScanStatus::NotScannable) << verified.reason;
    if (!format || verified.status != orvane::ScanStatus::Verified) {
        return std::nullopt;
    }
    const PatternPicture picture = patternPicture(result);
    std::string read =
        zxingReads(picture.pixels.data(), picture.width, picture.height, picture.width, *format);
    EXPECT_FALSE(read.empty());
    return read;
}

/// The two numbers after `key`, such as "/MediaBox [0 0".
std::pair<double, double> twoNumbersAfter(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    if (at == std::string::npos) {
        return {-1, -1};
    }
    double a = -1;
    double b = -1;
    std::sscanf(text.c_str() + at + key.size(), "%lf %lf", &a, &b);
    return {a, b};
}

struct Sample
{
    orvane::SymbologyId id;
    const char16_t* data; // nullptr: the symbology's sample data
    orvane::Options options;
};

/// Every symbology's sample with its check digit (a reader wants Code 93's), and the symbols with more to
/// draw: attached add-ons, a book number.
std::vector<Sample> samples()
{
    std::vector<Sample> out;
    for (const orvane::Symbology& row : orvane::symbologies()) {
        out.push_back({row.id, nullptr, {.checkDigit = true}});
    }
    out.push_back(
        {orvane::SymbologyId::Ean13, u"978020137962", {.addOn = u"51995", .isbn = orvane::IsbnMode::Isbn13}});
    out.push_back({orvane::SymbologyId::UpcA, u"01234567890", {.addOn = u"12"}});
    out.push_back({orvane::SymbologyId::Ean8, u"9638507", {.addOn = u"12345"}});
    return out;
}

orvane::Result encoded(const Sample& sample, const orvane::PrintOptions& print = {})
{
    const orvane::Symbology& row = orvane::symbology(sample.id);
    return orvane::encodeForPrint(row, sample.data != nullptr ? sample.data : std::u16string(row.sampleData),
                                  sample.options, print);
}

TEST(DrawReadBackTest, EverySymbologysPngHasWholePixelModulesAndReadsBack)
{
    for (int dpi : {300, 600}) {
        for (const Sample& sample : samples()) {
            const orvane::Result result = encoded(sample);
            SCOPED_TRACE(orvane::toUtf8(result.symbology->name) + " " + orvane::toUtf8(result.humanText) +
                         " at " + std::to_string(dpi) + " dpi");
            std::string error;
            const std::optional<std::string> bytes =
                orvane::drawBytes(result, {.dpi = dpi}, DrawFormat::Png, &error);
            ASSERT_TRUE(bytes) << error;
            const std::optional<Png> png = readGreyPng(*bytes);
            ASSERT_TRUE(png);
            EXPECT_EQ(png->pixelsPerMetreX, std::lround(dpi / 0.0254));
            EXPECT_EQ(png->pixelsPerMetreY, png->pixelsPerMetreX);
            EXPECT_EQ(png->unit, 1); // the metre

            // Every bar and space is a whole number of dots per module, as the patterns give them.
            const int dots =
                std::max(1, static_cast<int>(std::lround(orvane::draw(result, {})->moduleMm * dpi / 25.4)));
            std::vector<int> runs = runsThroughTheBars(png->grey, png->width, png->height);
            ASSERT_GE(runs.size(), 3u);
            runs = std::vector<int>(runs.begin() + 1, runs.end() - 1);
            std::vector<int> modules;
            for (int run : runs) {
                EXPECT_EQ(run % dots, 0) << "a run of " << run << " pixels at " << dots << " per module";
                modules.push_back(run / dots);
            }
            EXPECT_EQ(modules, patternRuns(result));

            if (const std::optional<std::string> reference = referenceReading(result)) {
                EXPECT_EQ(zxingReads(png->grey.data(), png->width, png->height, png->width,
                                     *formatOf(result.symbology->readBack.reader)),
                          *reference);
            }
        }
    }
}

TEST(DrawReadBackTest, PdfAndEpsPagesAreTheSymbolsPhysicalSize)
{
    // Worked out by hand: EAN-13 at 100 % is 113 modules of 0.330 mm (37.29 mm) by 22.85 mm of bars and
    // 3.08 mm of digits (25.93 mm); Code 128 "Hello 123" is 134 modules and two quiet zones of 10.
    struct Size
    {
        orvane::SymbologyId id;
        const char16_t* data;
        orvane::PrintOptions print;
        double widthMm;
        double heightMm; // 0: not worked out here
    };
    const Size sizes[] = {
        {orvane::SymbologyId::Ean13, u"590123412345", {.magnification = 100}, 37.29, 25.93},
        {orvane::SymbologyId::Ean13, u"590123412345", {.magnification = 200}, 74.58, 51.86},
        {orvane::SymbologyId::Code128Auto, u"Hello 123", {.xDimensionMm = 0.254}, 154 * 0.254, 0},
        {orvane::SymbologyId::Code128Auto, u"Hello 123", {.xDimensionMm = 0.5, .rotation = 90}, 0, 154 * 0.5},
    };
    constexpr double POINTS_PER_MM = 72 / 25.4;
    for (const Size& size : sizes) {
        const orvane::Result result = encoded({size.id, size.data, {}}, size.print);
        SCOPED_TRACE(orvane::toUtf8(result.humanText));
        const auto [w, h] =
            twoNumbersAfter(*orvane::drawBytes(result, size.print, DrawFormat::Pdf), "/MediaBox [0 0");
        if (size.widthMm > 0) {
            EXPECT_NEAR(w, size.widthMm * POINTS_PER_MM, 1e-4);
        }
        if (size.heightMm > 0) {
            EXPECT_NEAR(h, size.heightMm * POINTS_PER_MM, 1e-4);
        }
    }
    // Every symbology: the PDF page, the EPS bounding box and the SVG's size in mm agree.
    for (const Sample& sample : samples()) {
        const orvane::Result result = encoded(sample);
        SCOPED_TRACE(orvane::toUtf8(result.symbology->name));
        const std::string svg = *orvane::drawBytes(result, {}, DrawFormat::Svg);
        double svgW = 0;
        double svgH = 0;
        ASSERT_EQ(std::sscanf(svg.c_str() + svg.find("width=\"", svg.find("<svg")),
                              "width=\"%lfmm\" height=\"%lfmm\"", &svgW, &svgH),
                  2);
        const auto pdf = twoNumbersAfter(*orvane::drawBytes(result, {}, DrawFormat::Pdf), "/MediaBox [0 0");
        const auto eps =
            twoNumbersAfter(*orvane::drawBytes(result, {}, DrawFormat::Eps), "%%HiResBoundingBox: 0 0");
        EXPECT_NEAR(pdf.first, svgW * POINTS_PER_MM, 1e-3);
        EXPECT_NEAR(pdf.second, svgH * POINTS_PER_MM, 1e-3);
        EXPECT_EQ(eps, pdf);
    }
}

#ifdef ORVANE_DRAW_TEST_SVG
TEST(DrawReadBackTest, EverySymbologysSvgRasterisedReadsBack)
{
    for (const Sample& sample : samples()) {
        const orvane::Result result = encoded(sample);
        const std::optional<ZXing::BarcodeFormats> format = formatOf(result.symbology->readBack.reader);
        if (!format) {
            continue;
        }
        SCOPED_TRACE(orvane::toUtf8(result.symbology->name) + " " + orvane::toUtf8(result.humanText));
        const std::optional<orvane::Drawing> drawing = orvane::draw(result, {});
        const std::string svg = *orvane::writeDrawing(*drawing, DrawFormat::Svg);
        QSvgRenderer renderer(QByteArray::fromStdString(svg));
        ASSERT_TRUE(renderer.isValid());
        // Three pixels a module: the viewBox is in modules.
        QImage image(static_cast<int>(std::ceil(drawing->width * 3)),
                     static_cast<int>(std::ceil(drawing->height * 3)), QImage::Format_Grayscale8);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, drawing->width * 3, drawing->height * 3));
        painter.end();
        if (const std::optional<std::string> reference = referenceReading(result)) {
            EXPECT_EQ(zxingReads(image.constBits(), image.width(), image.height(),
                                 static_cast<int>(image.bytesPerLine()), *format),
                      *reference);
        }
    }
}
#endif

} // namespace

int main(int argc, char** argv)
{
#ifdef ORVANE_DRAW_TEST_SVG
    // Qt's SVG renderer needs a QGuiApplication, on the offscreen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
