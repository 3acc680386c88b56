#pragma once

// 2D symbols at a few sizes and options, UTF-8 text and GS1 data among them, for the tests that read them
// back from the library's drawing and from the matrix font set by Qt.
#include "orvane/Encode.h"

#include <ZXing/BarcodeFormat.h>

#include <string>
#include <string_view>

namespace orvane::test {

struct MatrixCase
{
    SymbologyId id;
    std::u16string_view data;
    std::string_view options; // as parseOptions reads them
};

// clang-format off
inline constexpr MatrixCase MATRIX_CASES[] = {
    {SymbologyId::QrCode,     u"https://example.com/p/0001",                 ""},
    {SymbologyId::QrCode,     u"Gr\u00FC\u00DFe, \u6771\u4EAC \u2713",      "qr_ecc=H"},
    {SymbologyId::QrCode,     u"(01)09501101530003(17)251231(10)AB12",       "gs1"},
    {SymbologyId::QrCode,     u"12345678901234567890",                       "qr_version=5,qr_ecc=L"}, // 4
    {SymbologyId::DataMatrix, u"ABC123",                                     ""},
    {SymbologyId::DataMatrix, u"Gr\u00FC\u00DFe",                            "dm_shape=rectangular"},
    {SymbologyId::DataMatrix, u"(01)09501101530003(17)251231",               "gs1"},
    {SymbologyId::DataMatrix, u"ABC",                                        "dm_size=16x48"}, // 8
    {SymbologyId::Pdf417,     u"PDF417 sample",                              ""},
    {SymbologyId::Pdf417,     u"Gr\u00FC\u00DFe, \u6771\u4EAC",              "pdf417_columns=3,pdf417_security=4"},
    {SymbologyId::Aztec,      u"Aztec 123",                                  "aztec_ecc=50"},
    {SymbologyId::Aztec,      u"(01)09501101530003(10)AB",                   "gs1"},
    {SymbologyId::Aztec,      u"Gr\u00FC\u00DFe",                            ""}, // 13
};
// clang-format on

inline Result encodeCase(const MatrixCase& c)
{
    Options options;
    parseOptions(c.options, options);
    return encode(symbology(c.id), std::u16string(c.data), options);
}

inline bool isGs1(const MatrixCase& c)
{
    return c.options.find("gs1") != std::string_view::npos;
}

/// What a reader reports for the case: the data, or for GS1 data its element strings without the
/// parentheses (the reader's FNC1 separators taken out by asReported).
inline std::string expectedReading(const MatrixCase& c)
{
    std::string out = toUtf8(c.data);
    if (isGs1(c)) {
        std::erase(out, '(');
        std::erase(out, ')');
    }
    return out;
}

/// A reader's text without the GS that separates GS1 element strings.
inline std::string asReported(std::string read)
{
    std::erase(read, '\x1D');
    return read;
}

inline ZXing::BarcodeFormat zxingFormat(SymbologyId id)
{
    switch (id) {
    case SymbologyId::QrCode:
        return ZXing::BarcodeFormat::QRCode;
    case SymbologyId::DataMatrix:
        return ZXing::BarcodeFormat::DataMatrix;
    case SymbologyId::Pdf417:
        return ZXing::BarcodeFormat::PDF417;
    default:
        return ZXing::BarcodeFormat::Aztec;
    }
}

} // namespace orvane::test
