// Proof by independent decoders: every symbology is encoded, drawn as a PNG from the bar patterns, read
// back from the PNG file's bytes, and decoded by zxing-cpp; where zxing-cpp has no reader, the module
// pattern is compared with the one zint makes for the same data.
#define ZX_USE_UTF8 1

#include "DecoderCases.h"
#include "Encoders.h"
#include "FontPicture.h"
#include "Patterns.h"
#include "TestSupport.h"
#include "ZXingReading.h"
#include "orvane/Symbology.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <zint.h>

#include <QGuiApplication>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace orvane::test; // Show, DecoderCase and the expected texts

namespace {

using namespace std::string_view_literals;

constexpr int MODULE_PX = 3;

struct Drawn
{
    std::u16string encoded;
    std::u16string humanText;
    std::u16string family;
    QImage image; // 8-bit grey, as read back from the PNG file's bytes
    orvane::patterns::Layout layout;
};

/// Encodes through the symbology table and draws the result in the row's font family.
Drawn draw(std::u16string_view symbology, const std::u16string& data, const orvane::EncodeFlags& flags)
{
    const orvane::Symbology* row = orvane::findSymbology(symbology);
    EXPECT_NE(row, nullptr) << Show(symbology);
    Drawn d;
    if (row == nullptr) {
        return d;
    }
    const orvane::EncodeResult result = orvane::detail::encodeWith(row->id, data, flags);
    d.encoded = result.encoded;
    d.humanText = result.humanText;
    d.family = std::u16string(orvane::fontFamilyFor(*row, flags));
    std::string error;
    d.image = drawnAsFont(orvane::patterns::findFamily(d.family)->name, d.encoded, MODULE_PX, &error);
    EXPECT_FALSE(d.image.isNull()) << error;
    d.layout = *orvane::patterns::layOut(*orvane::patterns::findFamily(d.family), d.encoded);
    return d;
}

std::string utf8(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text)).toStdString();
}

/// The modules of a zint symbol's row, as '1' (bar) and '0' (space), or empty with `error` set.
std::string zintRow(int symbology, const std::string& data, int option2, int row, std::string& error)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->option_2 = option2;
    symbol->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) {
        error = symbol->errtxt;
        return {};
    }
    std::string modules;
    for (int x = 0; x < symbol->width; ++x) {
        modules += ((symbol->encoded_data[row][x >> 3] >> (x & 7)) & 1) != 0 ? '1' : '0';
    }
    return modules;
}

/// The modules of one pixel row of a drawing, sampled at each module's centre.
std::string imageRow(const QImage& image, int moduleY)
{
    std::string modules;
    const int y = moduleY * MODULE_PX + MODULE_PX / 2;
    for (int x = MODULE_PX / 2; x < image.width(); x += MODULE_PX) {
        modules += qGray(image.pixel(x, y)) < 128 ? '1' : '0';
    }
    return modules;
}

/// A module row from its first bar to its last.
std::string trimmed(const std::string& modules)
{
    const std::size_t first = modules.find('1');
    if (first == std::string::npos) {
        return {};
    }
    return modules.substr(first, modules.rfind('1') - first + 1);
}

/// The element widths of a module row as N (narrow) and W (wide), for symbologies whose wide elements
/// may be drawn at different ratios.
std::string narrowWide(const std::string& modules)
{
    const std::string bars = trimmed(modules);
    std::string out;
    std::size_t i = 0;
    while (i < bars.size()) {
        std::size_t j = i;
        while (j < bars.size() && bars[j] == bars[i]) {
            ++j;
        }
        out += j - i > 1 ? 'W' : 'N';
        i = j;
    }
    return out;
}

void expectDecodes(std::u16string_view symbology, const std::vector<DecoderCase>& cases,
                   const ZXing::DecodeHints& hints)
{
    for (const DecoderCase& c : cases) {
        const Drawn d = draw(symbology, c.data, c.flags);
        const Reading reading = decode(d.image, hints);
        EXPECT_TRUE(reading.found && reading.text == c.expected)
            << utf8(symbology) << " data \"" << Show(c.data) << "\" (check " << c.flags.checkDigit
            << ", extended " << c.flags.extended << ", rectangle " << c.flags.itfRectangle << ")\n  encoded "
            << Show(d.encoded) << " in " << utf8(d.family) << "\n  expected \"" << visible(c.expected)
            << "\"\n  zxing-cpp "
            << (reading.found ? "read \"" + visible(reading.text) + "\"" : "found nothing");
    }
}

/// Compares the drawn symbol's middle row of modules with zint's first row for `zintData`: exactly, or
/// as narrow and wide elements where `narrowWideOnly` (zint draws some wide elements at 2:1).
void expectMatchesZint(std::u16string_view symbology, const std::u16string& data,
                       const orvane::EncodeFlags& encodeFlags, int zintSymbology, const std::string& zintData,
                       int option2, bool narrowWideOnly)
{
    const Drawn d = draw(symbology, data, encodeFlags);
    std::string error;
    const std::string theirs = trimmed(zintRow(zintSymbology, zintData, option2, 0, error));
    const std::string ours = trimmed(imageRow(d.image, d.image.height() / MODULE_PX / 2));
    const bool same = narrowWideOnly ? narrowWide(ours) == narrowWide(theirs) : ours == theirs;
    EXPECT_TRUE(error.empty() && !ours.empty() && same)
        << utf8(symbology) << " data \"" << Show(data) << "\" (check " << encodeFlags.checkDigit
        << ")\n  encoded " << Show(d.encoded) << " in " << utf8(d.family) << "\n  drawn " << ours
        << (narrowWideOnly ? " = " + narrowWide(ours) : "") << "\n  zint  " << theirs
        << (narrowWideOnly ? " = " + narrowWide(theirs) : "") << " for \"" << visible(zintData) << "\" "
        << error;
}

// ---- Code 39 ----

TEST(DecoderTest, Code39ReadsBackWithItsCheckCharacter)
{
    // Plain Code 39 is read as its raw characters; with the check box on, zxing-cpp verifies the
    // modulo-43 character and removes it.
    std::vector<DecoderCase> plain;
    std::vector<DecoderCase> checked;
    std::vector<std::u16string> data = {
        u"12345678", u"CODE 39", u"$/+%-. ", u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", u"A", u"Z9"};
    for (const std::u16string& text : randomTexts(39, 20, u' ', u'Z', 16)) {
        data.push_back(text);
    }
    for (const std::u16string& text : data) {
        const std::string kept = code39Kept(text);
        if (!kept.empty()) {
            plain.push_back({text, flags(0), kept});
        }
        checked.push_back({text, flags(1), kept});
    }
    ZXing::DecodeHints hints = hintsFor(ZXing::BarcodeFormat::Code39);
    expectDecodes(u"Code 39", plain, hints);
    hints.setValidateCode39CheckSum(true);
    expectDecodes(u"Code 39", checked, hints); // the empty text gives "*0*": check character alone
}

TEST(DecoderTest, Code39FullAsciiReadsBackEveryAsciiCharacter)
{
    std::vector<std::u16string> data = {
        u"12345678", u"Code 39", u"Hello, World!", u"a\tb", std::u16string(1, u'\0'), range(0, 0x7F)};
    for (const std::u16string& text : randomTexts(393, 20, 0, 0x7F, 12)) {
        data.push_back(text);
    }
    std::vector<DecoderCase> cases;
    for (const std::u16string& text : data) {
        cases.push_back({text, flags(1), ascii(text)});
        cases.push_back({text, flags(0), ascii(text)});
    }
    ZXing::DecodeHints hints = hintsFor(ZXing::BarcodeFormat::Code39);
    hints.setTryCode39ExtendedMode(true);
    std::vector<DecoderCase> checked;
    std::vector<DecoderCase> plain;
    for (const DecoderCase& c : cases) {
        (c.flags.checkDigit == 1 ? checked : plain).push_back(c);
    }
    expectDecodes(u"Code 39 ASCII", plain, hints);
    hints.setValidateCode39CheckSum(true);
    expectDecodes(u"Code 39 ASCII", checked, hints);
}

// ---- Code 93 ----

TEST(DecoderTest, Code93ReadsBackEveryAsciiCharacter)
{
    // zxing-cpp verifies both check characters, C and K, and reads the full-ASCII pairs. Code 93 without
    // its check characters is no valid symbol, so only the check-box-on form is read here. Neither
    // zxing-cpp nor zint takes a symbol without data characters, so empty data is not read back.
    std::vector<std::u16string> data = {u"12345678", u"TEST93", u"Code 93", u"a", u"A\u00E9", range(0, 0x7F)};
    for (const std::u16string& text : randomTexts(93, 30, 0, 0x7F, 14)) {
        data.push_back(text);
    }
    std::vector<DecoderCase> cases;
    for (const std::u16string& text : data) {
        cases.push_back({text, flags(1), kept(text, 0, 0x7F)});
    }
    expectDecodes(u"Code 93", cases, hintsFor(ZXing::BarcodeFormat::Code93));
}

// ---- Code 128 ----

TEST(DecoderTest, Code128SetsReadBackTheirData)
{
    const ZXing::DecodeHints hints = hintsFor(ZXing::BarcodeFormat::Code128);
    // Neither zxing-cpp nor zint takes a symbol without data characters: data must leave some.
    std::vector<std::u16string> data = {
        u"12345678", u"ABC", u"A\tB",        u"Ab1",     u"\u001F\u007F",
        u"12345",    u"1",   range(0, 0x7F), allPairs(), u"A\u00C9\u0663\uFF10B7"};
    for (const std::u16string& text : randomTexts(128, 30, 0, 0x7F, 20)) {
        data.push_back(text);
    }
    std::vector<DecoderCase> a;
    std::vector<DecoderCase> b;
    std::vector<DecoderCase> c;
    std::vector<DecoderCase> autoSet;
    auto add = [](std::vector<DecoderCase>& cases, const std::u16string& text, std::string expected) {
        if (!expected.empty()) {
            cases.push_back({text, flags(0), std::move(expected)});
        }
    };
    for (const std::u16string& text : data) {
        add(a, text, kept(text, 0, 0x5F));
        add(b, text, kept(text, 0x20, 0x7F));
        std::string digits = kept(text, u'0', u'9');
        if (digits.size() % 2 == 1) {
            digits.insert(0, 1, '0');
        }
        add(c, text, digits);
        add(autoSet, text, kept(text, 0, 0x7F));
    }
    for (const std::u16string& text : randomTexts(1280, 20, u'0', u'9', 30)) { // set C runs inside set B
        autoSet.push_back({u"x" + text + u"y", flags(0), "x" + ascii(text) + "y"});
    }
    expectDecodes(u"Code 128 A", a, hints);
    expectDecodes(u"Code 128 B", b, hints);
    expectDecodes(u"Code 128 C", c, hints);
    expectDecodes(u"Code 128 Auto", autoSet, hints);
}

TEST(DecoderTest, Gs1128ReadsBackTheElementStrings)
{
    // zxing-cpp gives a GS1 symbol's element strings with FNC1 as the group separator U+001D.
    struct Gs1Case
    {
        std::u16string_view data;
        std::string_view expected;
    };
    static constexpr Gs1Case CASES[] = {
        {u"(10)123456", "10123456"},
        {u"(01)1234567890123(10)ABC", "011234567890123110ABC"}, // GTIN check digit 1 added
        {u"(10)12345(21)67", "1012345\x1D"
                             "2167"},                                 // FNC1 after a variable field
        {u"(00)1", "00000000000000000017"},                           // SSCC padded, check 7
        {u"(01)123(17)201231(10)AB", "01000000000012361720123110AB"}, // fixed fields need no FNC1
        {u"x(10) 12-34 (21)ab", "101234\x1D"
                                "21ab"},
        {u"(01)9501234567890(3103)000189(21)ABC123", "0195012345678903310300018921ABC123"},
    };
    std::vector<DecoderCase> cases;
    for (const Gs1Case& c : CASES) {
        cases.push_back({std::u16string(c.data), flags(1), std::string(c.expected)});
    }
    expectDecodes(u"UCCEAN (GS1 128)", cases, hintsFor(ZXing::BarcodeFormat::Code128));
}

// ---- GS1 DataBar ----

TEST(DecoderTest, Gs1DataBarReadsBackTheGtin)
{
    std::vector<std::u16string> data = {
        u"12401234567898", u"", u"2001234567890", u"5", u"(01)2001234567890", u"9999999999999",
        u"20012345678901"};
    for (const std::u16string& text : randomTexts(14, 30, u'0', u'9', 13)) {
        data.push_back(text);
    }
    // zxing-cpp gives the 14 digits of the GTIN; the AI (01) is implied. The bars carry 13 digits and
    // the reader computes the check digit, so a typed 14th digit never reaches it.
    std::vector<DecoderCase> cases;
    for (const std::u16string& text : data) {
        const std::string gtin = padded(text, 13);
        cases.push_back({text, flags(1), gtin + gs1Check(gtin)});
    }
    expectDecodes(u"GS1 Databar 14", cases, hintsFor(ZXing::BarcodeFormat::DataBar));
}

// ---- Codabar ----

TEST(DecoderTest, CodabarReadsBackWithStartAndStop)
{
    // zxing-cpp reads Codabar from five characters on (start and stop included); shorter symbols are
    // compared with zint's, element by element (zint draws wide elements at another ratio).
    ZXing::DecodeHints hints = hintsFor(ZXing::BarcodeFormat::Codabar);
    hints.setReturnCodabarStartEnd(true);
    std::vector<std::u16string> data = {
        u"A123456A", u"A40156B", u"A1-2.3$4/5+6:7D", u"B-$:/.+D", u"c(A9-1D)", u"C0D", u"A12B", u"D$$A"};
    std::mt19937 rng(20);
    for (const std::u16string& body : randomTexts(21, 20, u'$', u':', 12)) {
        const auto start = static_cast<char16_t>(u'A' + rng() % 4);
        const auto stop = static_cast<char16_t>(u'A' + rng() % 4);
        data.push_back(start + body + stop);
    }
    std::vector<DecoderCase> cases;
    for (const std::u16string& text : data) {
        const std::string expected = codabarKept(text);
        if (expected.size() >= 5) {
            cases.push_back({text, flags(0), expected});
        } else {
            expectMatchesZint(u"Codabar", text, flags(0), BARCODE_CODABAR, expected, 0, true);
        }
    }
    expectDecodes(u"Codabar", cases, hints);

    // Empty data gives an empty encoded string: nothing is drawn.
    EXPECT_TRUE(draw(u"Codabar", u"", flags(0)).layout.rects.empty());
}

// ---- UPC/EAN ----

TEST(DecoderTest, UpcEanReadBackWithTheirCheckDigits)
{
    std::vector<std::u16string> data = {u"12345678",     u"123456789",     u"",
                                        u"400638133393", u"5901234123450", u"978-0-306-40615-7",
                                        u"03600029145",  u"0 36000-29145", u"abc"};
    for (const std::u16string& text : randomTexts(13, 20, u'0', u'9', 13)) {
        data.push_back(text);
    }
    struct Kind
    {
        std::u16string_view symbology;
        ZXing::BarcodeFormat format;
        std::size_t digits; // data digits before the check digit
    };
    static constexpr Kind KINDS[] = {
        {u"EAN 13", ZXing::BarcodeFormat::EAN13, 12},
        {u"EAN 8", ZXing::BarcodeFormat::EAN8, 7},
        {u"UPC A", ZXing::BarcodeFormat::UPCA, 11},
    };
    for (const Kind& kind : KINDS) {
        std::vector<DecoderCase> cases;
        for (const std::u16string& text : data) {
            const std::string digits = padded(text, kind.digits);
            for (int extended : {0, 1}) {
                cases.push_back({text, flags(1, extended), digits + gs1Check(digits)});
            }
        }
        expectDecodes(kind.symbology, cases, hintsFor(kind.format));
    }
}

TEST(DecoderTest, UpcEReadsBackItsCanonicalNumber)
{
    // The UPC-E number read back is number system 0, the six digits in canonical zero-suppressed form
    // and the check digit of the expanded UPC-A number (worked out by hand).
    struct UpcECase
    {
        std::u16string_view data;
        std::string_view expected;
    };
    static constexpr UpcECase CASES[] = {
        {u"123456", "01234565"}, {u"12345678", "01234565"}, {u"654321", "06543217"},
        {u"425261", "04252614"}, {u"120453", "01204504"},   {u"123405", "01234543"},
        {u"100000", "01000009"}, {u"", "00000000"},         {u"01234565", "00123457"},
    };
    std::vector<DecoderCase> cases;
    for (const UpcECase& c : CASES) {
        for (int extended : {0, 1}) {
            cases.push_back({std::u16string(c.data), flags(1, extended), std::string(c.expected)});
        }
    }
    expectDecodes(u"UPC E", cases, hintsFor(ZXing::BarcodeFormat::UPCE));
}

// ---- Interleaved 2 of 5 and ITF-14 ----

TEST(DecoderTest, InterleavedTwoOfFiveReadsBackItsDigits)
{
    // zxing-cpp reads Interleaved 2 of 5 from six digits on; shorter symbols are compared with zint's.
    // zint takes no symbol without digits, so "{}" (no data, no check digit) is left out.
    std::vector<std::u16string> data = {u"12345678", u"12345", u"1234",   u"1234567890123",
                                        u"99",       u"",      allPairs()};
    for (const std::u16string& text : randomTexts(25, 20, u'0', u'9', 20)) {
        data.push_back(text);
    }
    for (int checkDigit : {0, 1}) {
        ZXing::DecodeHints hints = hintsFor(ZXing::BarcodeFormat::ITF);
        hints.setValidateITFCheckSum(checkDigit == 1);
        std::vector<DecoderCase> plain;
        std::vector<DecoderCase> itf;
        for (const std::u16string& text : data) {
            const std::string digits = interleavedDigits(text, checkDigit);
            if (digits.size() >= 6) {
                plain.push_back({text, flags(checkDigit), digits});
                for (int rectangle : {0, 1}) {
                    itf.push_back({text, flags(checkDigit, 0, rectangle), digits});
                }
            } else if (!digits.empty()) {
                expectMatchesZint(u"I2of5", text, flags(checkDigit), BARCODE_C25INTER, digits, 0, false);
            }
        }
        expectDecodes(u"I2of5", plain, hints);
        expectDecodes(u"ITF 14", itf, hints);
    }
}

// ---- Symbologies zxing-cpp does not read: compared with zint's modules ----

TEST(DecoderTest, ModifiedPlesseyMatchesZint)
{
    // zint's option 1 adds the MSI modulo-10 check digit: our check digit must be the same.
    std::vector<std::u16string> data = {u"12345678", u"1234567", u"80523",
                                        u"0",        u"9",       u"12345678901234567890"};
    for (const std::u16string& text : randomTexts(47, 20, u'0', u'9', 15)) {
        data.push_back(text);
    }
    for (const std::u16string& text : data) {
        const std::string digits = kept(text, u'0', u'9');
        expectMatchesZint(u"Modified Plessy", text, flags(1), BARCODE_MSI_PLESSEY, digits.substr(0, 15), 1,
                          false);
        expectMatchesZint(u"Modified Plessy", text, flags(0), BARCODE_MSI_PLESSEY, digits.substr(0, 16), 0,
                          false);
    }
}

TEST(DecoderTest, IndustrialTwoOfFiveMatchesZint)
{
    // zint's option 1 adds the modulo-10 check digit (weights 3, 1 from the right).
    std::vector<std::u16string> data = {u"12345678", u"12345", u"0", u"9876543210"};
    for (const std::u16string& text : randomTexts(7, 20, u'0', u'9', 20)) {
        data.push_back(text);
    }
    for (const std::u16string& text : data) {
        const std::string digits = kept(text, u'0', u'9');
        expectMatchesZint(u"Industrial 2 of 5", text, flags(1), BARCODE_C25IND, digits, 1, false);
        expectMatchesZint(u"Industrial 2 of 5", text, flags(0), BARCODE_C25IND, digits, 0, false);
    }
}

TEST(DecoderTest, AddOnsMatchZint)
{
    // zint draws two digits as the two-digit add-on and five as the five-digit add-on.
    std::vector<std::u16string> data = {u"12",    u"13",    u"5", u"99",    u"",      u"12345",
                                        u"52495", u"86104", u"1", u"00000", u"123456"};
    for (const std::u16string& text : randomTexts(5, 20, u'0', u'9', 5)) {
        data.push_back(text);
    }
    for (const std::u16string& text : data) {
        for (int extended : {0, 1}) {
            expectMatchesZint(u"EXT 2", text, flags(1, extended), BARCODE_EANX, padded(text, 2), 0, false);
            expectMatchesZint(u"EXT 5", text, flags(1, extended), BARCODE_EANX, padded(text, 5), 0, false);
        }
    }
}

TEST(DecoderTest, PostnetMatchesZint)
{
    // zint always adds the check digit and takes 5, 9 or 11 digits. Its first row holds the upper half
    // of the full bars, its second row every bar; compare the sequence of full (F) and half (h) bars.
    const orvane::patterns::Metrics& m = orvane::patterns::findFamily(u"KvelIPostnet")->metrics;
    std::vector<std::u16string> data = {u"12345", u"12345-6789", u"123456789012345", u"00000",
                                        u"99999999999"};
    std::mt19937 rng(40);
    for (int length : {5, 9, 11}) {
        for (int i = 0; i < 6; ++i) {
            std::u16string text;
            for (int n = 0; n < length; ++n) {
                text += static_cast<char16_t>(u'0' + rng() % 10);
            }
            data.push_back(text);
        }
    }
    auto fullAndHalf = [](const std::string& tall, const std::string& all) {
        std::string out;
        for (std::size_t x = 0; x < all.size(); ++x) {
            if (all[x] == '1' && (x == 0 || all[x - 1] == '0')) {
                out += x < tall.size() && tall[x] == '1' ? 'F' : 'h';
            }
        }
        return out;
    };
    for (const std::u16string& text : data) {
        const Drawn d = draw(u"POSTNET", text, flags(1));
        const std::string ours = fullAndHalf(imageRow(d.image, m.margin + m.bar.top + 1),
                                             imageRow(d.image, m.margin + m.half.top + 1));
        const std::string digits = kept(text, u'0', u'9').substr(0, 11);
        std::string error;
        const std::string theirs = fullAndHalf(zintRow(BARCODE_POSTNET, digits, 0, 0, error),
                                               zintRow(BARCODE_POSTNET, digits, 0, 1, error));
        EXPECT_TRUE(error.empty() && ours == theirs)
            << "POSTNET data \"" << Show(text) << "\"\n  encoded " << Show(d.encoded) << "\n  drawn " << ours
            << "\n  zint  " << theirs << " " << error;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
