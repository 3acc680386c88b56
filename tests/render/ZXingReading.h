#pragma once

// Reading a drawn symbol back with zxing-cpp, shared by the tests that draw from the bar patterns and
// the tests that set the encoded strings in the generated fonts.
#include <ZXing/ReadBarcode.h>

#include <QImage>

#include <string>

namespace orvane::test {

struct Reading
{
    bool found = false;
    std::string text;
};

/// What zxing-cpp reads from a grayscale image, or found == false.
inline Reading decode(const QImage& image, const ZXing::DecodeHints& hints)
{
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return {};
    }
    return {true, result.text()};
}

/// Hints that look for one format only, trying hard but not rotating.
inline ZXing::DecodeHints hintsFor(ZXing::BarcodeFormat format)
{
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    return hints;
}

} // namespace orvane::test
