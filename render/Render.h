#pragma once

#include "Patterns.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// Draws an encoded string as its barcode font family would: bars on whole module edges, quiet zones,
// and the human-readable digits of the extended-style families. Needs a QGuiApplication for the text.
namespace orvane::render {

enum class Format { Svg, Png };

/// The largest picture drawn, in pixels: about a tenth of a gigabyte as 8-bit grey.
inline constexpr std::int64_t MAX_PIXELS = 100'000'000;

/// The Qt application the digits are drawn with, on the offscreen platform whatever DISPLAY,
/// WAYLAND_DISPLAY or QT_QPA_PLATFORM say: drawing needs Qt's fonts, never a display, and a display
/// that cannot be reached would abort the program.
class OffscreenApplication
{
public:
    explicit OffscreenApplication(const char* program);

private:
    int argc_ = 1;
    std::array<char*, 2> argv_{};
    std::unique_ptr<QGuiApplication> application_;
};

/// The format a file name asks for by its suffix (".svg" or ".png", any case), or none.
std::optional<Format> formatForPath(const QString& path);

/// A picture of a layout, `modulePx` pixels per module, black on white, bar edges not smoothed.
QImage toImage(const patterns::Layout& layout, int modulePx);

/// The SVG document of a layout: `modulePx` pixels per module, every bar edge on a whole pixel.
QByteArray toSvg(const patterns::Layout& layout, int modulePx, const QString& title = {});

/// The file contents of an encoded string drawn in a family, or none with `error` set: an unknown
/// family, a character the family has no pattern for, a module size outside 1 to 100 pixels, or a
/// picture of more than MAX_PIXELS pixels (refused before anything is drawn).
std::optional<QByteArray> render(std::u16string_view family, std::u16string_view encoded, Format format,
                                 int modulePx, QString* error = nullptr);

/// Renders and writes a file whole or not at all (writeFileAtomically); the format comes from the
/// suffix. Returns false with `error` set; a failure leaves any old file as it was.
bool saveImage(std::u16string_view family, std::u16string_view encoded, const QString& path, int modulePx,
               QString* error = nullptr);

} // namespace orvane::render
