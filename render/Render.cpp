/*
 * Turns an encoded barcode string into SVG or PNG bytes and, on request, into a file. The string
 * is laid out in modules first, and both formats then share one painting routine that multiplies
 * module coordinates by the pixels per module, so they show the same bars. The checks on family,
 * characters and size sit in render, ahead of any painting; the drawing functions beneath it take
 * their arguments as given. Digits need a live Qt application, so an OffscreenApplication must
 * exist before a layout with text is drawn.
 */
#include "Render.h"

#include "FileOutput.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QSvgGenerator>

namespace orvane::render {
namespace {

constexpr int MAX_MODULE_PX = 100;

/// Paints a layout in pixels: white ground, black rectangles on whole pixels, digits centred in their
/// boxes. Only the digits are smoothed.
void paint(QPainter& painter, const patterns::Layout& layout, int px)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(0, 0, layout.width * px, layout.height * px), Qt::white);
    for (const patterns::PlacedRect& r : layout.rects) {
        painter.fillRect(QRect(r.x * px, r.y * px, r.width * px, r.height * px), Qt::black);
    }
    // Layouts of bars alone stop here, which also keeps texts.front() below from reading an empty
    // vector. The font size comes from the first text only, so it suits the others as long as they
    // share its height.
    if (layout.texts.empty()) {
        return;
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    // An em as tall as the text band: the digits fill about three quarters of it, and a monospaced
    // digit (0.6 em) stays clear of the bars beside its seven-module box.
    font.setPixelSize(std::max(1, layout.texts.front().height * px));
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const patterns::PlacedText& t : layout.texts) {
        painter.drawText(QRect(t.x * px, t.y * px, t.width * px, t.height * px), Qt::AlignCenter,
                         QString(QChar(t.digit)));
    }
}

} // namespace

// Qt picks its platform plugin while the QGuiApplication is constructed, so both variables have to
// be set before that.
OffscreenApplication::OffscreenApplication(const char* program)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // With DISPLAY set, the offscreen platform would also open that X server, for OpenGL that drawing
    // never uses.
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    // Qt refers to argc and argv for the application's whole life. Both are therefore members
    // declared before application_, so they are destroyed after it, and the program string must
    // live as long. The second element stays null to end the list.
    argv_[0] = const_cast<char*>(program);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_.data());
}

std::optional<Format> formatForPath(const QString& path)
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        return Format::Svg;
    }
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        return Format::Png;
    }
    return std::nullopt;
}

QImage toImage(const patterns::Layout& layout, int modulePx)
{
    QImage image(layout.width * modulePx, layout.height * modulePx, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, layout, modulePx);
    painter.end();
    return image;
}

QByteArray toSvg(const patterns::Layout& layout, int modulePx, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize size(layout.width * modulePx, layout.height * modulePx);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    generator.setResolution(96); // CSS pixels: the SVG's size in millimetres matches its pixel size
    QPainter painter(&generator);
    paint(painter, layout, modulePx);
    // QSvgGenerator finishes its document when painting ends, so bytes is complete only after this
    // call.
    painter.end();
    return bytes;
}

std::optional<QByteArray> render(std::u16string_view family, std::u16string_view encoded, Format format,
                                 int modulePx, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    };
    const QString familyName = QString::fromStdU16String(std::u16string(family));
    if (modulePx < 1 || modulePx > MAX_MODULE_PX) {
        return fail(QStringLiteral("the module size must be 1 to %1 pixels, not %2")
                        .arg(MAX_MODULE_PX)
                        .arg(modulePx));
    }
    const patterns::Family* found = patterns::findFamily(family);
    if (found == nullptr) {
        return fail(QStringLiteral("\"%1\" is not a barcode font family with bar patterns").arg(familyName));
    }
    char16_t missing = 0;
    const std::optional<patterns::Layout> layout = patterns::layOut(*found, encoded, &missing);
    if (!layout) {
        return fail(QStringLiteral("the font family %1 has no pattern for U+%2")
                        .arg(familyName)
                        .arg(static_cast<unsigned>(missing), 4, 16, QLatin1Char('0')));
    }
    // Checked before drawing: a long symbol at a large module size would take gigabytes and minutes.
    const std::int64_t width = std::int64_t{layout->width} * modulePx;
    const std::int64_t height = std::int64_t{layout->height} * modulePx;
    // The product is taken in 64 bits because it can pass the 32-bit range: 100000 x 50000 pixels
    // is 5000000000. At 100 pixels a module, 2000 x 600 modules give 120 million pixels and are
    // refused. SVG is held to the same limit, since the format is looked at only afterwards.
    if (width * height > MAX_PIXELS) {
        return fail(QStringLiteral("the image would be %1 x %2 pixels, more than the %3 million allowed; "
                                   "use fewer pixels per module")
                        .arg(width)
                        .arg(height)
                        .arg(MAX_PIXELS / 1'000'000));
    }
    if (format == Format::Svg) {
        return toSvg(*layout, modulePx, familyName);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!toImage(*layout, modulePx).save(&buffer, "PNG")) {
        return fail(QStringLiteral("the PNG image could not be made"));
    }
    return bytes;
}

bool saveImage(std::u16string_view family, std::u16string_view encoded, const QString& path, int modulePx,
               QString* error)
{
    // Settled first, so a wrong suffix costs no rendering.
    const std::optional<Format> format = formatForPath(path);
    if (!format) {
        if (error != nullptr) {
            *error = QStringLiteral("%1: the file name must end in .svg or .png").arg(path);
        }
        return false;
    }
    const std::optional<QByteArray> bytes = render(family, encoded, *format, modulePx, error);
    if (!bytes) {
        return false;
    }
    // The whole picture is in memory by now, so a failed render never touches the path.
    return writeFileAtomically(path, *bytes, error);
}

} // namespace orvane::render
