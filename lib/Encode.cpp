#include "orvane/Encode.h"
#include "Encoders.h"

#include "AddOn.h"
#include "Advisor.h"
#include "EncodeFacts.h"
#include "Gs1Rules.h"
#include "Matrix.h"
#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvane {

EncodeFlags flagsFor(const Symbology& row, const Options& options)
{
    return flagsFor(row, options.checkDigit, options.extended, options.bearer == Bearer::Rectangle);
}

std::string_view severityName(Severity severity)
{
    switch (severity) {
    case Severity::Info:
        return "info";
    case Severity::Warning:
        return "warning";
    case Severity::Error:
        return "error";
    }
    return "error";
}

bool changesData(const Diagnostic& diagnostic)
{
    // What the advisor reports of the data itself; the others (a rule broken, the symbol unreadable, a
    // size) leave the data as typed.
    static constexpr std::array<std::string_view, 5> CHANGES = {"dropped", "cut", "padded", "check-replaced",
                                                                "reinterpreted"};
    return std::find(CHANGES.begin(), CHANGES.end(), diagnostic.code) != CHANGES.end();
}

namespace {

/// Whether an EAN 13 number is one that carries an ISBN or ISSN text above its bars: books start with
/// 978, or 979 for an ISBN-13 (979 numbers have no ISBN-10); serials with 977. Other numbers have none,
/// and the window's ISBN mode, always set for EAN 13, must not give them one.
bool carriesIsbnText(std::u16string_view number, IsbnMode mode)
{
    switch (mode) {
    case IsbnMode::Isbn13:
        return number.starts_with(u"978") || number.starts_with(u"979");
    case IsbnMode::Isbn10:
        return number.starts_with(u"978");
    case IsbnMode::Issn:
        return number.starts_with(u"977");
    case IsbnMode::None:
        break;
    }
    return false;
}

/// The units of UTF-8 text (two for a character beyond U+FFFF, one for each byte that starts no
/// character), counted without decoding it into memory.
std::size_t utf16Units(std::string_view utf8)
{
    std::size_t units = 0;
    int following = 0; // continuation bytes the last lead byte announced
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80 && following > 0) {
            --following;
            continue;
        }
        following = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

/// The `cut` diagnostic of a datum longer than the symbology's input limit: units from `limit` on were
/// not read.
void reportUnread(const Symbology& symbology, std::size_t limit, std::size_t units, Result& result)
{
    std::string message = "The data has " + std::to_string(units) + " characters, far more than ";
    appendUtf8(message, symbology.name);
    message += " holds: only the first " + std::to_string(limit) + " were read.";
    result.diagnostics.insert(result.diagnostics.begin(), Diagnostic{.code = "cut",
                                                                     .severity = Severity::Warning,
                                                                     .message = std::move(message),
                                                                     .where = Range{limit, units},
                                                                     .suggestion = {}});
}

Result encodeRead(const Symbology& symbology, const std::u16string& data, const Options& options)
{
    if (symbology.dimension == Dimension::Matrix) {
        return detail::encodeMatrix(symbology, data, options);
    }
    const EncodeFlags flags = flagsFor(symbology, options);
    EncodeFacts facts;
    EncodeResult encoded = detail::encodeWith(symbology.id, data, flags, facts);
    Result result{.encoded = std::move(encoded.encoded),
                  .humanText = std::move(encoded.humanText),
                  .fontFamily = fontFamilyFor(symbology, flags),
                  .fontSize = symbology.fontSize,
                  .diagnostics = {},
                  .isbnText = {},
                  .symbology = &symbology};
    detail::advise(symbology, data, flags, facts, result);
    detail::checkGs1(symbology, data, result);
    detail::attachAddOn(symbology, options, flags, result);
    if (symbology.isbnSelector == Option::Enabled && carriesIsbnText(result.humanText, options.isbn)) {
        result.isbnText = isbnText(data, options.isbn);
    }
    return result;
}

} // namespace

std::size_t inputLimit(const Symbology& symbology)
{
    // 256 units typed for each character kept, for the symbology that keeps the most (255): far more
    // than any real datum holds, and at most 128 KiB of text. Below that, every symbology reads a
    // datum alike, so that the same data pasted anywhere gives the same diagnostics.
    constexpr std::size_t PER_CHARACTER_KEPT = 256;
    constexpr std::size_t FLOOR = 65536;
    return std::max(symbology.maxKept * PER_CHARACTER_KEPT, FLOOR);
}

Result encode(const Symbology& symbology, const std::u16string& data, const Options& options)
{
    const std::size_t limit = inputLimit(symbology);
    if (data.size() <= limit) {
        return encodeRead(symbology, data, options);
    }
    Result result = encodeRead(symbology, data.substr(0, limit), options);
    reportUnread(symbology, limit, data.size(), result);
    return result;
}

Result encode(const Symbology& symbology, std::string_view utf8Data, const Options& options)
{
    // A character takes at most four bytes, so `limit` units lie in the first 4 * limit bytes; only
    // those are decoded, and what lies beyond is only counted.
    const std::size_t limit = inputLimit(symbology);
    const std::string_view read = utf8Data.substr(0, 4 * limit);
    std::u16string data;
    utf8ToUtf16Lossy(read, data);
    if (data.size() <= limit && read.size() == utf8Data.size()) {
        return encodeRead(symbology, data, options);
    }
    const std::size_t units = data.size() + utf16Units(utf8Data.substr(read.size()));
    if (units <= limit) { // a character cut in two where the reading stopped
        utf8ToUtf16Lossy(utf8Data, data);
        return encodeRead(symbology, data, options);
    }
    data.resize(std::min(data.size(), limit));
    Result result = encodeRead(symbology, data, options);
    reportUnread(symbology, limit, units, result);
    return result;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

std::string_view version()
{
    return ORVANE_VERSION;
}

} // namespace orvane
