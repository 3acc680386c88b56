#pragma once

// An encoded string drawn by the library as its font family sets it, as a picture to read back.
#include "orvane/Draw.h"

#include <QByteArray>
#include <QImage>

#include <optional>
#include <string>
#include <string_view>

namespace orvane::test {

/// `encoded` drawn in `family` (a pattern family's name, static storage) by orvane::drawAsFont at
/// `modulePx` pixels a module, written as the library's PNG and read back as a grayscale image; a null
/// image with `error` set when it cannot be drawn.
inline QImage drawnAsFont(std::u16string_view family, std::u16string_view encoded, int modulePx,
                          std::string* error)
{
    orvane::Result shown;
    shown.encoded = encoded;
    shown.fontFamily = family;
    const std::optional<orvane::Drawing> drawing = orvane::drawAsFont(shown, modulePx, error);
    const std::optional<std::string> png =
        drawing ? orvane::writeDrawing(*drawing, orvane::DrawFormat::Png, error) : std::nullopt;
    if (!png) {
        return {};
    }
    return QImage::fromData(QByteArray(png->data(), static_cast<qsizetype>(png->size())), "PNG")
        .convertToFormat(QImage::Format_Grayscale8);
}

} // namespace orvane::test
