#define ZX_USE_UTF8 1

#include "orvane/Verify.h"
#include "MatrixBlocks.h"
#include "Patterns.h"
#include "Substitute.h"
#include "TextCodec.h"

#include <ZXing/ReadBarcode.h>
#include <zint.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A symbol is drawn from the bar patterns of its font family, one pixel per module, into a grayscale
// buffer, and read with zxing-cpp as a scanner would read it. POSTNET, Modified Plessey, Industrial 2 of
// 5 and the add-ons have no zxing-cpp reader: their modules are compared with those libzint draws for the
// same data, as are short Codabar and Interleaved 2 of 5 symbols, which zxing-cpp leaves unread. Which
// reader and which comparison come from the symbology's descriptor (Symbology::readBack), in the
// library's own terms; checkOf maps them to zxing-cpp and libzint.
namespace orvane {
namespace {

using Format = ZXing::BarcodeFormat;
constexpr ZXing::BarcodeFormats UPC_EAN = Format::EAN13 | Format::EAN8 | Format::UPCA | Format::UPCE;
using patterns::Family;
using patterns::Layout;

/// How the symbols of one symbology are checked.
struct Check
{
    ZXing::BarcodeFormats format; // Format::None: libzint only
    int zint;                     // libzint's symbology for the comparison, or 0
    bool narrowWide; // compare narrow and wide elements only (libzint draws wide elements at 2:1)
};

/// The zxing-cpp reader of each kind of reader, and libzint's drawing where zxing-cpp has no reader or
/// leaves short symbols unread.
constexpr Check checkOf(Reader reader)
{
    switch (reader) {
    case Reader::Code39:
        return {Format::Code39, 0, false};
    case Reader::Code128:
        return {Format::Code128, 0, false};
    case Reader::Code93:
        return {Format::Code93, 0, false};
    case Reader::Codabar:
        return {Format::Codabar, BARCODE_CODABAR, true};
    case Reader::UpcEan:
        return {UPC_EAN, BARCODE_EANX, false};
    case Reader::UpcEanAddOn: // zxing-cpp reads an add-on only after its main symbol
        return {Format::None, BARCODE_EANX, false};
    case Reader::DataBar:
        return {Format::DataBar, 0, false};
    case Reader::Interleaved2of5:
        return {Format::ITF, BARCODE_C25INTER, false};
    case Reader::Itf14: // libzint draws no bearer bars in BARCODE_C25INTER
        return {Format::ITF, 0, false};
    case Reader::Industrial2of5:
        return {Format::None, BARCODE_C25IND, false};
    case Reader::MsiPlessey:
        return {Format::None, BARCODE_MSI_PLESSEY, false};
    case Reader::Postnet:
        return {Format::None, BARCODE_POSTNET, false};
    case Reader::QrCode:
        return {Format::QRCode, 0, false};
    case Reader::DataMatrix:
        return {Format::DataMatrix, 0, false};
    case Reader::Pdf417:
        return {Format::PDF417, 0, false};
    case Reader::Aztec:
        return {Format::Aztec, 0, false};
    }
    return {Format::None, 0, false};
}

Verification notScannable(std::string reason)
{
    return {ScanStatus::NotScannable, {}, std::move(reason)};
}

/// The layout as a grayscale picture, one pixel per module: 0 for bars, 255 for spaces.
std::vector<std::uint8_t> draw(const Layout& layout)
{
    const auto width = static_cast<std::size_t>(layout.width);
    std::vector<std::uint8_t> pixels(width * static_cast<std::size_t>(layout.height), 255);
    for (const patterns::PlacedRect& r : layout.rects) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = 0;
            }
        }
    }
    return pixels;
}

std::string utf8Name(const Family& family)
{
    std::string name;
    appendUtf8(name, family.name);
    return name;
}

/// A module row from its first bar to its last.
std::string trimmed(const std::string& modules)
{
    const std::size_t first = modules.find('1');
    return first == std::string::npos ? std::string() : modules.substr(first, modules.rfind('1') - first + 1);
}

/// One row of the picture as '1' (bar) and '0' (space).
std::string row(const std::vector<std::uint8_t>& pixels, const Layout& layout, int y)
{
    std::string modules;
    if (y < 0 || y >= layout.height) {
        return modules;
    }
    for (int x = 0; x < layout.width; ++x) {
        modules += pixels[static_cast<std::size_t>(y * layout.width + x)] == 0 ? '1' : '0';
    }
    return modules;
}

/// The element widths of a module row as N (one module) and W (wider).
std::string narrowWide(const std::string& modules)
{
    std::string out;
    for (std::size_t i = 0; i < modules.size();) {
        std::size_t j = i;
        while (j < modules.size() && modules[j] == modules[i]) {
            ++j;
        }
        out += j - i > 1 ? 'W' : 'N';
        i = j;
    }
    return out;
}

/// The bars of POSTNET from a row through the full bars only and a row through every bar: F and h.
std::string fullAndHalf(const std::string& tall, const std::string& all)
{
    std::string out;
    for (std::size_t x = 0; x < all.size(); ++x) {
        if (all[x] == '1' && (x == 0 || all[x - 1] == '0')) {
            out += x < tall.size() && tall[x] == '1' ? 'F' : 'h';
        }
    }
    return out;
}

/// A reading against the data the result says its symbol carries, both as `shown`: it verifies only if
/// they are the same.
Verification compareText(const std::string& read, const std::string& shownRead, const std::string& carried)
{
    if (shownRead != carried) {
        return notScannable("The bars read as " + read + ", not " + carried + ".");
    }
    return {ScanStatus::Verified, read, {}};
}

/// Code 128 as read, its control characters named as the humanText names them ("[HT]").
Verification compareNamedControls(const std::string& read, const std::string& humanText)
{
    std::u16string units;
    if (!utf8ToUtf16(read, units)) {
        return notScannable("The bars read as text that is not UTF-8.");
    }
    std::string named;
    appendUtf8(named, Substitute().Substitue(units));
    return compareText(read, named, humanText);
}

/// GS1-128 as read ("10AB<GS>21XY"): its element strings without the GS that ends a variable-length
/// one, against the humanText without its parentheses ("(10)AB(21)XY").
Verification compareElementStrings(const std::string& read, const std::string& humanText)
{
    std::string elements;
    for (const char c : read) {
        if (c != '\x1D') {
            elements += c;
        }
    }
    std::string carried;
    for (const char c : humanText) {
        if (c != '(' && c != ')') {
            carried += c;
        }
    }
    return compareText(read, elements, carried);
}

/// GS1 DataBar as read: the 14 digits of its GTIN, which the humanText prints after "(01)".
Verification compareGtin(const std::string& read, const std::string& humanText)
{
    constexpr std::string_view AI = "(01)";
    const std::string carried = humanText.starts_with(AI) ? humanText.substr(AI.size()) : humanText;
    return compareText(read, read, carried);
}

/// A UPC/EAN symbol as read, its add-on included ("5901234123457 52495"), against the digits the result
/// prints: it verifies only if both carry the same data. zxing-cpp reads an EAN-13 that starts with 0 as
/// the UPC-A it also is, without that 0, as many scanners report it: the same data, kept as read.
Verification compareUpcEan(const ZXing::Result& read, const std::string& humanText)
{
    const std::string text = read.text();
    const bool upcOfLeadingZero = read.format() == Format::UPCA && humanText.size() == text.size() + 1 &&
                                  humanText.front() == '0' &&
                                  humanText.compare(1, std::string::npos, text) == 0;
    return compareText(text, upcOfLeadingZero ? humanText : text, humanText);
}

/// A text between its start and stop characters ("*CODE 39*"), or the text itself.
std::u16string_view insideStars(std::u16string_view text)
{
    if (text.size() >= 2 && text.front() == u'*' && text.back() == u'*') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

/// The ASCII character of a Code 39 full-ASCII pair, a shift ($ % / +) and a letter, as the standard
/// table gives it; -1 if the two make no pair.
int fullAsciiPair(char shift, char c)
{
    if (c < 'A' || c > 'Z') {
        return -1;
    }
    const int k = c - 'A';
    switch (shift) {
    case '$':
        return 1 + k; // SOH .. SUB
    case '+':
        return 'a' + k;
    case '/':
        return k < 15 ? '!' + k : c == 'Z' ? ':' : -1; // ! .. / and :
    case '%':
        if (k < 5) {
            return 0x1B + k; // ESC .. US
        }
        if (k < 20) {
            constexpr std::string_view PUNCTUATION = ";<=>?[\\]^_{|}~\x7F";
            return static_cast<unsigned char>(PUNCTUATION[static_cast<std::size_t>(k - 5)]);
        }
        return c == 'U' ? 0 : c == 'V' ? '@' : c == 'W' ? '`' : 0x7F; // %X %Y %Z: DEL
    default:
        return -1;
    }
}

/// Code 39 characters with their full-ASCII pairs decoded. A shift with no letter after it stays as it
/// is: a check character, which follows the pairs, may be one.
std::u16string decodeFullAscii(std::string_view read)
{
    std::u16string text;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int pair = i + 1 < read.size() ? fullAsciiPair(read[i], read[i + 1]) : -1;
        if (pair >= 0) {
            text += static_cast<char16_t>(pair);
            ++i;
        } else {
            text += static_cast<char16_t>(static_cast<unsigned char>(read[i]));
        }
    }
    return text;
}

/// Code 39 as a reader reads it character by character (no full-ASCII decoding, no check character
/// taken off): it must be the symbol's characters between its start and stop. The text is then the data
/// the humanText prints: the characters themselves for Code 39, their pairs decoded for Code 39 ASCII
/// (whose humanText names the control characters that the text holds). A reader that decoded full ASCII
/// on its own would turn Code 39's "A$B" into "A", STX, and give up on "$045".
Verification compareCode39(const std::string& read, const Result& result)
{
    std::string carried;
    appendUtf8(carried, insideStars(result.encoded));
    if (read != carried) {
        return notScannable("The bars read as " + read + ", not " + carried + ".");
    }
    if (insideStars(result.humanText) == std::u16string(read.begin(), read.end())) {
        return {ScanStatus::Verified, read, {}};
    }
    const std::u16string decoded = decodeFullAscii(read);
    if (Substitute().Substitue(u"*" + decoded + u"*") != result.humanText) {
        std::string printed;
        appendUtf8(printed, result.humanText);
        return notScannable("The bars read as " + read + ", which is not " + printed + " as printed.");
    }
    std::string text;
    appendUtf8(text, decoded);
    return {ScanStatus::Verified, text, {}};
}

/// The data of a Code 93 humanText: without its stars and its check characters C and K, each one
/// character or a shift shown as "($)", "(%)", "(/)" or "(+)".
std::u16string_view code93Data(std::u16string_view humanText)
{
    std::u16string_view text = insideStars(humanText);
    for (int i = 0; i < 2 && !text.empty(); ++i) {
        const std::size_t n = text.size();
        const bool shift = n >= 3 && text[n - 1] == u')' && text[n - 3] == u'(' &&
                           std::u16string_view(u"$%/+").find(text[n - 2]) != std::u16string_view::npos;
        text.remove_suffix(shift ? 3 : 1);
    }
    return text;
}

/// Code 93 as read, its check characters checked and taken off by the reader, against the humanText's
/// data. Without check characters (the encode reports such a symbol as not scannable), a reader that
/// reads it at all takes the last two data characters for them: less than the symbol carries.
Verification compareCode93(const std::string& read, const Result& result)
{
    bool withCheck = true;
    for (const Diagnostic& d : result.diagnostics) {
        withCheck = withCheck && d.code != "not-scannable";
    }
    std::string data;
    appendUtf8(data, withCheck ? code93Data(result.humanText) : insideStars(result.humanText));
    if (read != data) {
        return notScannable("The bars read as " + read + ", not " + data +
                            (withCheck ? "."
                                       : ": without check characters, a reader takes the last two "
                                         "characters for them."));
    }
    return {ScanStatus::Verified, read, {}};
}

using ZintSymbol = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;

/// libzint's symbol for the data, or nothing with `error` set.
ZintSymbol zintSymbol(int symbology, const std::string& data, std::string& error)
{
    ZintSymbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = symbology;
    symbol->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) {
        error = symbol->errtxt;
        return {nullptr, ZBarcode_Delete};
    }
    return symbol;
}

std::string zintRow(const zint_symbol& symbol, int r)
{
    std::string modules;
    for (int x = 0; x < symbol.width; ++x) {
        modules += ((symbol.encoded_data[r][x >> 3] >> (x & 7)) & 1) != 0 ? '1' : '0';
    }
    return modules;
}

/// Compares the drawn modules with libzint's symbol for `data`.
Verification compareWithZint(const Check& check, const Family& family, const Layout& layout,
                             const std::vector<std::uint8_t>& pixels, const std::string& data)
{
    std::string error;
    const ZintSymbol symbol = zintSymbol(check.zint, data, error);
    if (!symbol) {
        return notScannable("libzint does not draw this data as " + utf8Name(family) + " draws it: " + error +
                            ".");
    }
    const patterns::Metrics& m = family.metrics;
    bool same = false;
    if (check.zint == BARCODE_POSTNET) {
        // libzint's first row holds the upper part of the full bars, its second every bar.
        const std::string ours = fullAndHalf(row(pixels, layout, m.margin + m.bar.top + 1),
                                             row(pixels, layout, m.margin + m.half.top + 1));
        same = !ours.empty() && ours == fullAndHalf(zintRow(*symbol, 0), zintRow(*symbol, 1));
    } else {
        const std::string ours = trimmed(row(pixels, layout, m.margin + m.bar.top + 1));
        const std::string theirs = trimmed(zintRow(*symbol, 0));
        same = !ours.empty() && (check.narrowWide ? narrowWide(ours) == narrowWide(theirs) : ours == theirs);
    }
    if (!same) {
        return notScannable("The bars differ from those libzint draws for " + data + ".");
    }
    return {ScanStatus::MatchesZint, data, {}};
}

/// A 2D symbol drawn from its blocks at a few pixels per module, read by zxing-cpp: it verifies when the
/// reading is the data, or, in GS1 mode, its element strings without parentheses (FNC1 read as GS).
Verification verifyMatrix(const Result& result, const Check& check)
{
    constexpr int PIXELS_PER_MODULE = 4;
    const std::optional<Layout> layout = patterns::layOutMatrix(result.encoded);
    if (!layout || layout->rects.empty()) {
        return notScannable("The encoded string draws no modules.");
    }
    const int width = layout->width * PIXELS_PER_MODULE;
    const int height = layout->height * PIXELS_PER_MODULE;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    for (const patterns::PlacedRect& r : layout->rects) {
        for (int y = r.y * PIXELS_PER_MODULE; y < (r.y + r.height) * PIXELS_PER_MODULE; ++y) {
            std::fill_n(pixels.begin() + y * width + r.x * PIXELS_PER_MODULE, r.width * PIXELS_PER_MODULE, 0);
        }
    }
    ZXing::DecodeHints hints;
    hints.setFormats(check.format);
    hints.setTryHarder(true);
    const ZXing::Result read =
        ZXing::ReadBarcode(ZXing::ImageView(pixels.data(), width, height, ZXing::ImageFormat::Lum), hints);
    if (!read.isValid()) {
        return notScannable("No reader decodes the drawn symbol.");
    }
    std::string data;
    appendUtf8(data, result.humanText);
    if (read.text() == data) {
        return {ScanStatus::Verified, read.text(), {}};
    }
    return compareElementStrings(read.text(), data);
}

} // namespace

Verification verify(const Result& result)
{
    if (result.symbology == nullptr) {
        return notScannable("The result names no symbology to read it as.");
    }
    if (result.symbology->dimension == Dimension::Matrix) {
        return verifyMatrix(result, checkOf(result.symbology->readBack.reader));
    }
    const ReadBack readBack = result.symbology->readBack;
    const Check check = checkOf(readBack.reader);
    const Family* family = patterns::findFamily(result.fontFamily);
    if (family == nullptr) {
        return notScannable("The font family has no bar patterns to draw the symbol from.");
    }
    const std::optional<Layout> layout = patterns::layOut(*family, result.encoded);
    if (!layout || layout->rects.empty()) {
        return notScannable("The encoded string draws no bars.");
    }
    const std::vector<std::uint8_t> pixels = draw(*layout);

    std::string humanText;
    appendUtf8(humanText, result.humanText);
    if (check.format != ZXing::BarcodeFormats(Format::None)) {
        ZXing::DecodeHints hints;
        hints.setFormats(check.format);
        hints.setTryHarder(true);
        hints.setTryRotate(false);
        hints.setTryCode39ExtendedMode(false); // compareCode39 decodes the pairs
        hints.setReturnCodabarStartEnd(true);
        // An attached EXT 2 or EXT 5 is part of what a UPC/EAN symbol carries: read it too, and let the
        // comparison with the printed digits catch one that is missing or says otherwise.
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
        const ZXing::ImageView image(pixels.data(), layout->width, layout->height, ZXing::ImageFormat::Lum);
        const ZXing::Result read = ZXing::ReadBarcode(image, hints);
        if (read.isValid()) {
            switch (readBack.text) {
            case ReportedText::HumanText:
                return compareUpcEan(read, humanText);
            case ReportedText::NamedControls:
                return compareNamedControls(read.text(), humanText);
            case ReportedText::ElementStrings:
                return compareElementStrings(read.text(), humanText);
            case ReportedText::Gtin:
                return compareGtin(read.text(), humanText);
            case ReportedText::SymbolCharacters:
                return compareCode39(read.text(), result);
            case ReportedText::DataWithoutChecks:
                return compareCode93(read.text(), result);
            case ReportedText::Data:
                break; // verifyMatrix's
            }
            return notScannable("The reading has no comparison with the data.");
        }
        if (check.zint == 0) {
            return notScannable("No reader decodes the drawn symbol.");
        }
        // Short Codabar and Interleaved 2 of 5 symbols: zxing-cpp wants more characters than a reader
        // needs, so libzint's drawing is the reference.
        Verification compared = compareWithZint(check, *family, *layout, pixels, humanText);
        if (compared.status == ScanStatus::NotScannable) {
            compared.reason = "No reader decodes the drawn symbol.";
        }
        return compared;
    }
    std::string data = humanText;
    if (check.zint == BARCODE_POSTNET && !data.empty()) {
        data.pop_back(); // libzint adds the check digit itself
    }
    return compareWithZint(check, *family, *layout, pixels, data);
}

} // namespace orvane
