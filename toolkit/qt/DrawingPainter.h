#pragma once

#include "orvane/Draw.h"

#include <QImage>

class QPainter;

// The library's drawings (orvane/Draw.h) on screen: its rectangles and text outlines painted with Qt, so
// that the window shows what the files hold without writing and decoding one.
namespace orvane::toolkit::qt {

/// Paints `drawing` from the painter's origin at `pxPerModule` pixels a module: its background, the bars
/// unsmoothed (whole modules land on whole pixels) and the text outlines smoothed, both in its
/// foreground.
void paintDrawing(QPainter& painter, const Drawing& drawing, int pxPerModule);

/// The drawing as a picture at `pxPerModule` pixels a module: grey scale when its colours are grey and
/// opaque. A null picture past the library's bound on a picture (100 million pixels).
QImage drawingImage(const Drawing& drawing, int pxPerModule);

} // namespace orvane::toolkit::qt
