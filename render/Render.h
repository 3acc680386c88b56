#pragma once

#include "Patterns.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <string_view>

// Draws an encoded string as its barcode font family would: bars on whole module edges, quiet zones,
// and the human-readable digits of the extended-style families. Needs a QGuiApplication for the text.
namespace orvane::render {

enum class Format { Svg, Png };

/// The format a file name asks for by its suffix (".svg" or ".png", any case), or none.
std::optional<Format> formatForPath(const QString& path);

/// A picture of a layout, `modulePx` pixels per module, black on white, bar edges not smoothed.
QImage toImage(const patterns::Layout& layout, int modulePx);

/// The SVG document of a layout: `modulePx` pixels per module, every bar edge on a whole pixel.
QByteArray toSvg(const patterns::Layout& layout, int modulePx, const QString& title = {});

/// The file contents of an encoded string drawn in a family, or none with `error` set: an unknown
/// family, a character the family has no pattern for, or a module size outside 1 to 100 pixels.
std::optional<QByteArray> render(std::u16string_view family, std::u16string_view encoded, Format format,
                                 int modulePx, QString* error = nullptr);

/// Renders and writes a file; the format comes from the suffix. Returns false with `error` set.
bool saveImage(std::u16string_view family, std::u16string_view encoded, const QString& path, int modulePx,
               QString* error = nullptr);

} // namespace orvane::render
