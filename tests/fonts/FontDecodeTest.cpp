// The generated barcode fonts as a user meets them: the encoded string is set by Qt in the symbology's
// font family, found through fontconfig, at the table's default size, drawn at 300 dpi, and read back by
// zxing-cpp. The font files themselves are checked against the bar patterns: the same characters, and
// every bar on whole module edges.
#define ZX_USE_UTF8 1

#include "DecoderCases.h"
#include "EmittedCharacters.h"
#include "Encoders.h"
#include "MacRoman.h"
#include "Patterns.h"
#include "TestSupport.h"
#include "WalkingData.h"
#include "ZXingReading.h"
#include "orvane/Symbology.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace orvane::test; // Show, DecoderCase and the expected texts

namespace {

constexpr int DPI = 300;
constexpr int MARGIN_PX = 60; // white around the text: the quiet zones the fonts leave to the page

QString fontPath(std::u16string_view family)
{
    return QStringLiteral(ORVANE_FONT_DIR "/") + QString::fromStdU16String(std::u16string(family)) +
           QStringLiteral(".ttf");
}

std::string utf8(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text)).toStdString();
}

/// The family as the window asks for it (by name, default hinting, no kerning), with no fallback to
/// another font for a character it lacks.
QFont barcodeFont(std::u16string_view family, int pointSize)
{
    QFont font(QString::fromStdU16String(std::u16string(family)));
    font.setPointSize(pointSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setKerning(false);
    return font;
}

/// An encoded string set in a family at a point size, drawn black on white at 300 dpi.
QImage setInFont(std::u16string_view family, int pointSize, std::u16string_view encoded)
{
    QImage image(1, 1, QImage::Format_Grayscale8);
    const int dotsPerMeter = static_cast<int>(std::lround(DPI / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    const QFont font = barcodeFont(family, pointSize);
    const QString text = QString::fromStdU16String(std::u16string(encoded));
    const QFontMetricsF metrics(font, &image);
    const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * MARGIN_PX;
    const int height = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent())) + 2 * MARGIN_PX;
    QImage drawn(width, height, QImage::Format_Grayscale8);
    drawn.setDotsPerMeterX(dotsPerMeter);
    drawn.setDotsPerMeterY(dotsPerMeter);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(MARGIN_PX, MARGIN_PX + metrics.ascent()), text);
    painter.end();
    return drawn;
}

/// One symbology's cases and how zxing-cpp is asked to read them.
struct SymbologyCases
{
    std::u16string_view symbology;
    ZXing::DecodeHints hints;
    std::vector<DecoderCase> cases;
};

/// The sample data with the check box on, then varied data: each symbology's whole character set,
/// units to drop, and seeded random texts.
std::deque<SymbologyCases> readableCases()
{
    std::deque<SymbologyCases> all; // keeps the references `add` hands out
    auto add = [&all](std::u16string_view symbology, ZXing::DecodeHints hints) -> std::vector<DecoderCase>& {
        all.push_back({symbology, hints, {}});
        return all.back().cases;
    };

    ZXing::DecodeHints code39 = hintsFor(ZXing::BarcodeFormat::Code39);
    auto& c39 = add(u"Code 39", code39);
    for (const std::u16string& text : {std::u16string(u"12345678"), std::u16string(u"CODE 39-$/+%."),
                                       std::u16string(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"),
                                       std::u16string(u"a\u00C9Z\u06639")}) {
        c39.push_back({text, flags(0), code39Kept(text)});
    }
    code39.setValidateCode39CheckSum(true);
    auto& c39check = add(u"Code 39", code39);
    for (const std::u16string& text : randomTexts(3939, 8, u' ', u'Z', 14)) {
        c39check.push_back({text, flags(1), code39Kept(text)});
    }
    c39check.push_back({u"12345678", flags(1), "12345678"});

    ZXing::DecodeHints fullAscii = hintsFor(ZXing::BarcodeFormat::Code39);
    fullAscii.setTryCode39ExtendedMode(true);
    auto& c39ascii = add(u"Code 39 ASCII", fullAscii);
    for (const std::u16string& text :
         {std::u16string(u"12345678"), std::u16string(u"Code 39"), range(0, 0x3F), range(0x40, 0x7F)}) {
        c39ascii.push_back({text, flags(0), ascii(text)});
    }

    auto& c93 = add(u"Code 93", hintsFor(ZXing::BarcodeFormat::Code93));
    std::vector<std::u16string> data93 = {u"12345678", u"Code 93", range(0, 0x7F)};
    for (const std::u16string& text : randomTexts(9393, 6, 0, 0x7F, 12)) {
        data93.push_back(text);
    }
    for (const std::u16string& text : data93) {
        c93.push_back({text, flags(1), kept(text, 0, 0x7F)});
    }

    // Code 128: every ASCII unit, every digit pair of set C, and the braces and backslash that rich text
    // must escape, in each set that carries them.
    const std::vector<std::u16string> data128 = {u"12345678", range(0, 0x5F), range(0x20, 0x7F),
                                                 allPairs(),  u"a{b}c\\d  e", u"x0123456789y\u00E9"};
    const ZXing::DecodeHints code128 = hintsFor(ZXing::BarcodeFormat::Code128);
    auto& a = add(u"Code 128 A", code128);
    auto& b = add(u"Code 128 B", code128);
    auto& c = add(u"Code 128 C", code128);
    auto& autoSet = add(u"Code 128 Auto", code128);
    for (const std::u16string& text : data128) {
        if (const std::string kA = kept(text, 0, 0x5F); !kA.empty()) {
            a.push_back({text, flags(0), kA});
        }
        b.push_back({text, flags(0), kept(text, 0x20, 0x7F)});
        std::string digits = kept(text, u'0', u'9');
        if (digits.size() % 2 == 1) {
            digits.insert(0, 1, '0');
        }
        if (!digits.empty()) {
            c.push_back({text, flags(0), digits});
        }
        autoSet.push_back({text, flags(0), kept(text, 0, 0x7F)});
    }
    for (const std::u16string& text : randomTexts(12812, 6, 0, 0x7F, 20)) {
        autoSet.push_back({text, flags(0), kept(text, 0, 0x7F)});
    }

    auto& gs1 = add(u"UCCEAN (GS1 128)", code128);
    gs1.push_back({u"(10)123456", flags(1), "10123456"});
    gs1.push_back({u"(01)1234567890123(10)ABC", flags(1), "011234567890123110ABC"});
    gs1.push_back({u"(10)12345(21)67", flags(1),
                   "1012345\x1D"
                   "2167"});

    auto& databar = add(u"GS1 Databar 14", hintsFor(ZXing::BarcodeFormat::DataBar));
    for (const std::u16string& text :
         {std::u16string(u"12401234567898"), std::u16string(u"2001234567890"), std::u16string(u"5"),
          std::u16string(u"9999999999999"), std::u16string(u"0000000000000")}) {
        const std::string gtin = padded(text, 13);
        databar.push_back({text, flags(1), gtin + gs1Check(gtin)});
    }

    ZXing::DecodeHints codabarHints = hintsFor(ZXing::BarcodeFormat::Codabar);
    codabarHints.setReturnCodabarStartEnd(true);
    auto& codabar = add(u"Codabar", codabarHints);
    for (const std::u16string& text : {std::u16string(u"A123456A"), std::u16string(u"B0123456789D"),
                                       std::u16string(u"C-$:/.+C"), std::u16string(u"D9-1.2A")}) {
        codabar.push_back({text, flags(0), codabarKept(text)});
    }

    struct UpcEan
    {
        std::u16string_view symbology;
        ZXing::BarcodeFormat format;
        std::size_t digits; // data digits before the check digit
    };
    static constexpr UpcEan UPC_EAN[] = {
        {u"EAN 13", ZXing::BarcodeFormat::EAN13, 12},
        {u"EAN 8", ZXing::BarcodeFormat::EAN8, 7},
        {u"UPC A", ZXing::BarcodeFormat::UPCA, 11},
    };
    std::vector<std::u16string> upcData = {u"12345678", u"123456789", u"5901234123450", u"036000291452",
                                           u"9780306406157"};
    for (const std::u16string& text : randomTexts(1313, 5, u'0', u'9', 13)) {
        upcData.push_back(text);
    }
    for (const UpcEan& kind : UPC_EAN) {
        auto& cases = add(kind.symbology, hintsFor(kind.format));
        for (const std::u16string& text : upcData) {
            const std::string digits = padded(text, kind.digits);
            for (int extended : {0, 1}) {
                cases.push_back({text, flags(1, extended), digits + gs1Check(digits)});
            }
        }
    }
    auto& upcE = add(u"UPC E", hintsFor(ZXing::BarcodeFormat::UPCE));
    for (int extended : {0, 1}) { // canonical numbers worked out by hand
        upcE.push_back({u"12345678", flags(1, extended), "01234565"});
        upcE.push_back({u"654321", flags(1, extended), "06543217"});
        upcE.push_back({u"120453", flags(1, extended), "01204504"});
        upcE.push_back({u"100000", flags(1, extended), "01000009"});
    }

    for (int checkDigit : {0, 1}) {
        ZXing::DecodeHints itfHints = hintsFor(ZXing::BarcodeFormat::ITF);
        itfHints.setValidateITFCheckSum(checkDigit == 1);
        auto& i2of5 = add(u"I2of5", itfHints);
        auto& itf14 = add(u"ITF 14", itfHints);
        std::vector<std::u16string> data = {u"12345678", allPairs().substr(0, 60), u"1234567890123"};
        for (const std::u16string& text : randomTexts(2525, 4, u'0', u'9', 20)) {
            data.push_back(text);
        }
        for (const std::u16string& text : data) {
            const std::string digits = interleavedDigits(text, checkDigit);
            if (digits.size() >= 6) {
                i2of5.push_back({text, flags(checkDigit), digits});
                for (int rectangle : {0, 1}) {
                    itf14.push_back({text, flags(checkDigit, 0, rectangle), digits});
                }
            }
        }
    }
    return all;
}

TEST(FontDecodeTest, EveryFamilyIsFoundThroughFontconfig)
{
    // The fonts come from the build folder through FONTCONFIG_FILE, never from a user's own install.
    ASSERT_EQ(qEnvironmentVariable("FONTCONFIG_FILE"), QStringLiteral(ORVANE_TEST_FONTCONFIG));
    const QStringList families = QFontDatabase::families();
    for (const orvane::patterns::Family& family : orvane::patterns::families()) {
        const QString name = QString::fromStdU16String(std::u16string(family.name));
        EXPECT_TRUE(families.contains(name)) << name.toStdString();
        EXPECT_EQ(QFontInfo(barcodeFont(family.name, 24)).family(), name);
    }
}

TEST(FontDecodeTest, SymbolsSetInTheFontsDecodeAtTheDefaultSize)
{
    for (const SymbologyCases& symbology : readableCases()) {
        const orvane::Symbology* row = orvane::findSymbology(symbology.symbology);
        ASSERT_NE(row, nullptr) << Show(symbology.symbology);
        for (const DecoderCase& c : symbology.cases) {
            const orvane::EncodeResult result = orvane::detail::encodeWith(row->id, c.data, c.flags);
            const std::u16string_view family = orvane::fontFamilyFor(*row, c.flags);
            const QImage image = setInFont(family, row->fontSize, result.encoded);
            const Reading reading = decode(image, symbology.hints);
            EXPECT_TRUE(reading.found && reading.text == c.expected)
                << utf8(symbology.symbology) << " data \"" << Show(c.data) << "\" (check "
                << c.flags.checkDigit << ", extended " << c.flags.extended << ", rectangle "
                << c.flags.itfRectangle << ")\n  encoded " << Show(result.encoded) << " in " << utf8(family)
                << " at " << row->fontSize << " pt\n  expected \"" << visible(c.expected)
                << "\"\n  zxing-cpp "
                << (reading.found ? "read \"" + visible(reading.text) + "\"" : "found nothing");
        }
    }
}

TEST(FontDecodeTest, EachFontCoversExactlyWhatTheEncodersEmit)
{
    // Every character the encoders and the add-ons emit for a family is in its font, and the font has no
    // other.
    orvane::fonts::Emitted emitted = orvane::fonts::emittedCharacters(orvane::test::walkingData(8, 1));
    for (const orvane::patterns::Family& family : orvane::patterns::families()) {
        const QRawFont font(fontPath(family.name), 100);
        ASSERT_TRUE(font.isValid()) << fontPath(family.name).toStdString();
        std::u16string inFont;
        for (char32_t c = 1; c <= 0xFFFF; ++c) {
            // Qt answers for the tab and the no-break space with the font's space.
            const bool spaceAlias = c == U'\u0009' || c == U'\u00A0';
            if (!spaceAlias && font.supportsCharacter(c)) {
                inFont += static_cast<char16_t>(c);
            }
        }
        const std::set<char16_t>& chars = emitted[family.name];
        EXPECT_EQ(Show(inFont), Show(std::u16string(chars.begin(), chars.end()))) << utf8(family.name);
    }
}

TEST(FontDecodeTest, GlyphsAdvanceByWholeModulesAndBarsMeetTheirEdges)
{
    // Each glyph's advance is its modules times the family's module in font units, and its ink starts
    // where the pattern's first bar starts, so that glyphs set one after another meet on module edges.
    for (const orvane::patterns::Family& family : orvane::patterns::families()) {
        // At one pixel per font unit every coordinate is exact.
        const int unitsPerEm = static_cast<int>(QRawFont(fontPath(family.name), 100).unitsPerEm());
        const QRawFont font(fontPath(family.name), unitsPerEm, QFont::PreferNoHinting);
        ASSERT_TRUE(font.isValid());
        double module = 0; // font units per module, the same for every glyph of the family
        for (int code = 0; code < 256; ++code) {
            const orvane::patterns::Glyph& glyph = (*family.glyphs)[static_cast<std::size_t>(code)];
            if (glyph.advance == 0) {
                continue;
            }
            const char16_t c = orvane::fromMacRoman(static_cast<std::uint8_t>(code));
            if (!font.supportsCharacter(c)) {
                continue; // a pattern no encoder reaches in this family: the coverage test's concern
            }
            const QList<quint32> indexes = font.glyphIndexesForString(QString(QChar(c)));
            ASSERT_EQ(indexes.size(), 1);
            const double advance = font.advancesForGlyphIndexes(indexes).first().x();
            if (module == 0) {
                module = advance / glyph.advance;
            }
            EXPECT_DOUBLE_EQ(advance, module * glyph.advance) << utf8(family.name) << " " << Show({&c, 1});
            if (glyph.rectCount > 0 && glyph.text == 0) { // a digit's ink may start left of its bars
                const QRectF ink = font.pathForGlyph(indexes.first()).boundingRect();
                int firstX = glyph.rects[0].x;
                for (const orvane::patterns::Rect& r : glyph.bars()) {
                    firstX = std::min<int>(firstX, r.x);
                }
                EXPECT_DOUBLE_EQ(ink.left(), module * firstX) << utf8(family.name) << " " << Show({&c, 1});
            }
        }
        EXPECT_GT(module, 0) << utf8(family.name);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Fontconfig sees the fonts of this build folder only (set before Qt reads its font database).
    qputenv("FONTCONFIG_FILE", ORVANE_TEST_FONTCONFIG);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
