#include "SymbologyTable.h"

// Encoders of the Code 39 family.
#include "Code39.h"
#include "Code39ASCII.h"
// Encoders of the Code 128 family.
// Encoders of the UPC/EAN family.
// Encoders of the other symbologies.

#include <array>

namespace orvane {
namespace {

/// A fresh encoder for one call: make the call, keep the encoded string and humanText.
template <typename Encoder, typename Call> EncodeResult run(Call call)
{
    Encoder encoder;
    std::u16string encoded = call(encoder);
    return {std::move(encoded), std::move(encoder.humanText)};
}

constexpr auto D = Option::Disabled;
constexpr auto E = Option::Enabled;

// clang-format off
constexpr Symbology ROWS[] = {
    // ---- Code 39 family ----
    {.name = u"Code 39", .fontFamily = u"Kvel39_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<Code39>([&](Code39& e) { return e.encode(d, f.checkDigit); });
     }},
    {.name = u"Code 39 ASCII", .fontFamily = u"Kvel39_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<Code39ASCII>([&](Code39ASCII& e) { return e.encode(d, f.checkDigit); });
     }},
    // ---- Code 128 family ----
    // ---- GS1 DataBar, Code 93, Codabar ----
    // ---- UPC/EAN family ----
    // ---- Interleaved 2 of 5, ITF-14, Industrial 2 of 5, Modified Plessey, POSTNET ----
};
// clang-format on

} // namespace

std::span<const Symbology> symbologies()
{
    return ROWS;
}

const Symbology* findSymbology(std::u16string_view name)
{
    for (const Symbology& row : ROWS) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

EncodeFlags flagsFor(const Symbology& row, bool checkDigit, bool extended, bool rectangle)
{
    EncodeFlags flags;
    const bool checkOn = row.checkDigitBox == Option::Enabled ? checkDigit : row.checkDigitOn;
    flags.checkDigit = checkOn ? 1 : 0;
    flags.extended = row.extendedStyleBox == Option::Enabled && extended ? 1 : 0;
    flags.itfRectangle = rectangle ? 1 : 0;
    return flags;
}

std::u16string_view fontFamilyFor(const Symbology& row, const EncodeFlags& flags)
{
    if (flags.extended == 1 && !row.extendedFontFamily.empty()) {
        return row.extendedFontFamily;
    }
    return row.fontFamily;
}

} // namespace orvane
