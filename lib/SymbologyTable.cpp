#include "orvane/Symbology.h"

#include "orvane/TextCodec.h"

// Encoders of the Code 39 family.
#include "Code39.h"
#include "Code39ASCII.h"
// Encoders of the Code 128 family.
#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "UCCEAN.h"
// Encoders of the UPC/EAN family.
#include "EAN13.h"
#include "EAN8.h"
#include "EXT2.h"
#include "EXT5.h"
#include "UPCA.h"
#include "UPCE.h"
// Encoders of the other symbologies.
#include "Code93.h"
#include "CodeCodabar.h"
#include "GS1Databar14.h"
#include "I2of5.h"
#include "Industrial2of5.h"
#include "ModifiedPlessy.h"
#include "POSTNET.h"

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
    {.name = u"Code 128 Auto", .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags&) {
         return run<Code128Auto>([&](Code128Auto& e) { return e.encode(d); });
     }},
    {.name = u"Code 128 A", .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags&) {
         return run<Code128A>([&](Code128A& e) { return e.encode(d); });
     }},
    {.name = u"Code 128 B", .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags&) {
         return run<Code128B>([&](Code128B& e) { return e.encode(d); });
     }},
    {.name = u"Code 128 C", .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags&) {
         return run<Code128C>([&](Code128C& e) { return e.encode(d); });
     }},
    {.name = u"UCCEAN (GS1 128)", .fontFamily = u"Kvel128_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"(10)123456", .checkDigitOn = true, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags&) {
         return run<UCCEAN>([&](UCCEAN& e) {
             e.gs1Compliance = 1;
             return e.encode(d);
         });
     }},
    // ---- GS1 DataBar, Code 93, Codabar ----
    {.name = u"GS1 Databar 14", .fontFamily = u"KvelGS1D_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12401234567898", .checkDigitOn = true, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags&) {
         return run<GS1Databar14>([&](GS1Databar14& e) { return e.encode(d, 0); });
     }},
    {.name = u"Code 93", .fontFamily = u"Kvel93_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<Code93>([&](Code93& e) { return e.encode(d, f.checkDigit); });
     }},
    {.name = u"Codabar", .fontFamily = u"KvelCodabar_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"A123456A", .checkDigitOn = false, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags&) {
         return run<CodeCodabar>([&](CodeCodabar& e) { return e.encode(d); });
     }},
    // ---- UPC/EAN family ----
    {.name = u"EAN 13", .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRBS3",
     .fontSize = 24, .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = E, .isbnSelector = E, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<EAN13>([&](EAN13& e) { return e.encode(d, f.extended); });
     }},
    {.name = u"EAN 8", .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRBS3",
     .fontSize = 24, .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = E, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<EAN8>([&](EAN8& e) { return e.encode(d, f.extended); });
     }},
    {.name = u"UPC A", .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRBS3",
     .fontSize = 24, .sampleData = u"123456789", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = E, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<UPCA>([&](UPCA& e) { return e.encode(d, f.extended); });
     }},
    {.name = u"UPC E", .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRBS3",
     .fontSize = 24, .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = E, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<UPCE>([&](UPCE& e) { return e.encode(d, f.extended); });
     }},
    {.name = u"EXT 2", .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRTS3",
     .fontSize = 24, .sampleData = u"12", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<EXT2>([&](EXT2& e) { return e.encode(d, f.extended); });
     }},
    {.name = u"EXT 5", .fontFamily = u"KvelUPCEAN_S3", .extendedFontFamily = u"KvelUPCEAN_HRTS3",
     .fontSize = 24, .sampleData = u"12345", .checkDigitOn = true, .checkDigitBox = D,
     .extendedStyleBox = E, .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<EXT5>([&](EXT5& e) { return e.encode(d, f.extended); });
     }},
    // ---- Interleaved 2 of 5, ITF-14, Industrial 2 of 5, Modified Plessey, POSTNET ----
    {.name = u"I2of5", .fontFamily = u"KvelI2of5_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<I2of5>([&](I2of5& e) { return e.encode(d, f.checkDigit, 0); });
     }},
    {.name = u"ITF 14", .fontFamily = u"KvelITF_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = false, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = E,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<I2of5>([&](I2of5& e) { return e.encode(d, f.checkDigit, f.itfRectangle); });
     }},
    {.name = u"Industrial 2 of 5", .fontFamily = u"KvelIND2of5_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<Industrial2of5>([&](Industrial2of5& e) { return e.encode(d, f.checkDigit); });
     }},
    {.name = u"Modified Plessy", .fontFamily = u"KvelMSI_S3", .extendedFontFamily = u"", .fontSize = 24,
     .sampleData = u"12345678", .checkDigitOn = true, .checkDigitBox = E, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<ModifiedPlessy>([&](ModifiedPlessy& e) { return e.encode(d, f.checkDigit); });
     }},
    {.name = u"POSTNET", .fontFamily = u"KvelIPostnet", .extendedFontFamily = u"", .fontSize = 9,
     .sampleData = u"12345", .checkDigitOn = true, .checkDigitBox = D, .extendedStyleBox = D,
     .addOnField = D, .isbnSelector = D, .bearerSelector = D,
     .encode = [](const std::u16string& d, const EncodeFlags& f) {
         return run<POSTNET>([&](POSTNET& e) { return e.encode(d, f.checkDigit); });
     }},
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

const Symbology* findSymbology(std::string_view utf8Name)
{
    std::u16string name;
    return utf8ToUtf16(utf8Name, name) ? findSymbology(name) : nullptr;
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
