/*
 * Turns a drawing measured in modules into pixels, either on a caller's painter or in a new image.
 * The image route checks the size, picks a pixel format, then runs the same painting routine.
 * Background and bars are filled at computed pixel edges; text goes last, under a scaled painter.
 */
#include "DrawingPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>

namespace orvane::toolkit::qt {
namespace {

constexpr std::int64_t MAX_PIXELS = 100'000'000;

QColor colourOf(const Rgba& c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

bool isOpaqueGrey(const Rgba& c)
{
    return c.a == 255 && c.r == c.g && c.g == c.b;
}

QPainterPath pathOf(const std::vector<PathElement>& elements)
{
    QPainterPath path;
    // Winding fill keeps overlapping outlines of the same direction solid, where Qt's default
    // odd-even rule would leave holes.
    path.setFillRule(Qt::WindingFill);
    for (const PathElement& e : elements) {
        switch (e.kind) {
        case PathElement::Move:
            path.moveTo(e.x, e.y);
            break;
        case PathElement::Line:
            path.lineTo(e.x, e.y);
            break;
        case PathElement::Cubic:
            path.cubicTo(e.x1, e.y1, e.x2, e.y2, e.x, e.y);
            break;
        case PathElement::Close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

} // namespace

void paintDrawing(QPainter& painter, const Drawing& drawing, int pxPerModule)
{
    const auto edge = [pxPerModule](double modules) {
        return static_cast<int>(std::lround(modules * pxPerModule));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(0, 0, edge(drawing.width), edge(drawing.height)), colourOf(drawing.background));
    const QColor ink = colourOf(drawing.foreground);
    for (const DrawnRect& r : drawing.bars) {
        const int left = edge(r.x);
        const int top = edge(r.y);
        // The size is the difference of two rounded edges, so touching bars share an edge. At 3
        // pixels a module, x 0.5 and width 1.5 give edges 2 and 6; rounding the width alone would
        // give 5 pixels, not 4.
        painter.fillRect(QRect(left, top, edge(r.x + r.width) - left, edge(r.y + r.height) - top), ink);
    }
    if (!drawing.text.empty()) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Scaling waits until the bars are done, as their coordinates are already pixels.
        painter.scale(pxPerModule, pxPerModule);
        painter.fillPath(pathOf(drawing.text), ink);
    }
    painter.restore();
}

QImage drawingImage(const Drawing& drawing, int pxPerModule)
{
    const std::int64_t width = std::llround(drawing.width * pxPerModule);
    const std::int64_t height = std::llround(drawing.height * pxPerModule);
    // Also null for a scale or rounded side below 1; exactly 10,000 by 10,000 still passes.
    if (pxPerModule < 1 || width < 1 || height < 1 || width * height > MAX_PIXELS) {
        return {};
    }
    const bool grey = isOpaqueGrey(drawing.foreground) && isOpaqueGrey(drawing.background);
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 grey ? QImage::Format_Grayscale8 : QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and a translucent background blends with what lies
    // beneath.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintDrawing(painter, drawing, pxPerModule);
    painter.end();
    return image;
}

} // namespace orvane::toolkit::qt
