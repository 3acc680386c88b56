/*
 * Turns a laid-out Drawing into the bytes of an SVG, EPS, PDF or PNG file, and can also set
 * several placed drawings on the pages of one PDF. A caller can get the format from a path's
 * suffix and pass it to printBytes, which hands the drawing to the matching writer. The vector
 * writers leave all coordinates in modules and put the physical size into one scale, a viewBox or
 * a matrix, while the raster writer needs a drawing snapped to whole dots. Text is written or
 * painted as filled outlines, so no output depends on an installed font. No state is kept between
 * calls.
 */
#include "PrintOutput.h"

#include "Render.h"

#include <QBuffer>
#include <QPainter>

#include <cmath>

namespace orvane::render {
namespace {

/// A number as the vector formats write it: at most four decimals, no trailing zeros, no "-0".
QByteArray num(double value)
{
    // Rounding comes before the zero test: -0.00001 rounds to -0.0, which equals 0 and is replaced
    // by a plain 0.0. Fixed notation matters too, since PDF numbers cannot have an exponent.
    const double rounded = std::round(value * 10000) / 10000;
    QByteArray text = QByteArray::number(rounded == 0 ? 0.0 : rounded, 'f', 4);
    while (text.endsWith('0')) {
        text.chop(1);
    }
    // The point stops the loop above, so 10 goes from "10.0000" to "10." and then "10", never to
    // "1"; 0.33 ends as "0.33".
    if (text.endsWith('.')) {
        text.chop(1);
    }
    return text;
}

QByteArray rgb(const QColor& colour)
{
    // Components run from 0 to 1, as both PDF's rg and PostScript's setrgbcolor take them. Alpha
    // is not carried, so the callers test for a fully transparent background themselves.
    return num(colour.redF()) + ' ' + num(colour.greenF()) + ' ' + num(colour.blueF());
}

QByteArray hex(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toLatin1();
}

QByteArray xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

/// Printable ASCII for a PostScript comment or a PDF string: anything else becomes '?', and the
/// characters that would end or escape the string are left out.
QByteArray asciiText(const QString& text)
{
    // A line break in a title also becomes '?', which keeps the title inside its one-line comment.
    // The loop goes by UTF-16 unit, so a character outside the basic plane gives two '?'.
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'(' || u == u')' || u == u'\\') {
            continue;
        }
        out += u >= 0x20 && u < 0x7F ? static_cast<char>(u) : '?';
    }
    return out;
}

/// The operators of a path, in the coordinates it has: `m`, `l` and `c` as PDF spells them, or
/// moveto, lineto and curveto for PostScript.
QByteArray pathOperators(const QPainterPath& path, bool postScript)
{
    const char* move = postScript ? " moveto\n" : " m\n";
    const char* line = postScript ? " lineto\n" : " l\n";
    const char* curve = postScript ? " curveto\n" : " c\n";
    QByteArray out;
    // No operator closes a subpath, because filling closes open ones implicitly. The result is
    // therefore meant for filling, not for stroking.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            out += num(e.x) + ' ' + num(e.y) + move;
        } else if (e.type == QPainterPath::LineToElement) {
            // Qt stores a cubic curve as three elements: the first control point, typed as a
            // curve, then the second control point and the end point as data. All three are read
            // here and the index skips the two data elements; the bounds test keeps the look-ahead
            // inside the path.
            out += num(e.x) + ' ' + num(e.y) + line;
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            out += num(e.x) + ' ' + num(e.y) + ' ' + num(c2.x) + ' ' + num(c2.y) + ' ' + num(end.x) + ' ' +
                   num(end.y) + curve;
            i += 2;
        }
    }
    return out;
}

/// The SVG path data of a path, in the coordinates it has.
QByteArray svgPathData(const QPainterPath& path)
{
    QByteArray out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            out += 'M' + num(e.x) + ' ' + num(e.y);
        } else if (e.type == QPainterPath::LineToElement) {
            out += 'L' + num(e.x) + ' ' + num(e.y);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            out += 'C' + num(e.x) + ' ' + num(e.y) + ' ' + num(c2.x) + ' ' + num(c2.y) + ' ' + num(end.x) +
                   ' ' + num(end.y);
            i += 2;
        }
    }
    return out;
}

/// One placed drawing as PDF content: its own coordinate system in modules, y downwards.
QByteArray pdfContent(const PlacedDrawing& placed, double pageHeightPt)
{
    const Drawing& d = placed.drawing;
    // Points per module. A module of 0.33 mm at scale 1 gives 0.33 * 72 / 25.4, written as 0.9354.
    const double k = d.moduleMm * placed.scale * POINTS_PER_MM;
    // PDF's y axis points up, so the matrix negates y and measures the origin down from the top of
    // the page. With k = 0.9354 and the origin at the top of a page 100 pt high, a point 10
    // modules down lands at 100 - 9.354 = 90.646 pt. The enclosing q and Q keep this matrix and
    // the colours from reaching the next drawing on the page.
    QByteArray out = "q\n" + num(k) + " 0 0 " + num(-k) + ' ' + num(placed.originMm.x() * POINTS_PER_MM) +
                     ' ' + num(pageHeightPt - placed.originMm.y() * POINTS_PER_MM) + " cm\n";
    if (d.background.alpha() > 0) {
        out += rgb(d.background) + " rg\n0 0 " + num(d.width) + ' ' + num(d.height) + " re\nf\n";
    }
    out += rgb(d.foreground) + " rg\n";
    // The rectangles collect in one path that a single f fills by the nonzero rule. They all run
    // in the same direction, so bars that overlap stay solid.
    for (const QRectF& r : d.bars) {
        out += num(r.x()) + ' ' + num(r.y()) + ' ' + num(r.width()) + ' ' + num(r.height()) + " re\n";
    }
    out += "f\n";
    if (!d.text.isEmpty()) {
        out += pathOperators(d.text, false) + "f\n";
    }
    return out + "Q\n";
}

} // namespace

std::optional<PrintFormat> printFormatForPath(const QString& path)
{
    struct Suffix
    {
        const char* suffix;
        PrintFormat format;
    };
    static constexpr Suffix SUFFIXES[] = {{".svg", PrintFormat::Svg},
                                          {".png", PrintFormat::Png},
                                          {".pdf", PrintFormat::Pdf},
                                          {".eps", PrintFormat::Eps}};
    // Only the end of the path counts, in either case: "a.PNG" is PNG, while "a.svg.txt" has no
    // format.
    for (const Suffix& s : SUFFIXES) {
        if (path.endsWith(QLatin1String(s.suffix), Qt::CaseInsensitive)) {
            return s.format;
        }
    }
    return std::nullopt;
}

QByteArray toPrintSvg(const Drawing& d, const QString& title)
{
    // The size is in mm but the viewBox is in modules, and their ratio is the scale: 100 modules
    // of 0.33 mm give width 33mm over a viewBox 100 wide. Both axes share the ratio, so nothing is
    // stretched.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                     num(d.widthMm()) + "mm\" height=\"" + num(d.heightMm()) + "mm\" viewBox=\"0 0 " +
                     num(d.width) + ' ' + num(d.height) + "\">\n";
    if (!title.isEmpty()) {
        out += "<title>" + xmlEscaped(title) + "</title>\n";
    }
    if (d.background.alpha() > 0) {
        out += "<rect width=\"" + num(d.width) + "\" height=\"" + num(d.height) + "\" fill=\"" +
               hex(d.background) + "\"/>\n";
    }
    QByteArray bars;
    for (const QRectF& r : d.bars) {
        // Right, down, back left, then z closes the left side; a bar one module wide and 50 high
        // at the origin is M0 0h1v50h-1z.
        bars += 'M' + num(r.x()) + ' ' + num(r.y()) + 'h' + num(r.width()) + 'v' + num(r.height()) + 'h' +
                num(-r.width()) + 'z';
    }
    // Bars ask for crisp edges so that a viewer does not blur them; the text path below leaves
    // this out, which lets its curves be smoothed.
    out += "<path fill=\"" + hex(d.foreground) + "\" shape-rendering=\"crispEdges\" d=\"" + bars + "\"/>\n";
    if (!d.text.isEmpty()) {
        out += "<path fill=\"" + hex(d.foreground) + "\" d=\"" + svgPathData(d.text) + "\"/>\n";
    }
    return out + "</svg>\n";
}

QByteArray toEps(const Drawing& d, const QString& title)
{
    const double w = d.widthMm() * POINTS_PER_MM;
    const double h = d.heightMm() * POINTS_PER_MM;
    const double k = d.moduleMm * POINTS_PER_MM;
    // BoundingBox takes whole points, so the size is rounded up to enclose the drawing: 108.6
    // becomes 109. The small subtraction keeps floating-point noise just above a whole number from
    // adding a point. The exact size goes into HiResBoundingBox.
    QByteArray out = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " +
                     QByteArray::number(std::ceil(w - 1e-6)) + ' ' + QByteArray::number(std::ceil(h - 1e-6)) +
                     "\n%%HiResBoundingBox: 0 0 " + num(w) + ' ' + num(h) +
                     "\n%%Creator: Orvane Barcode Encoder\n";
    if (!title.isEmpty()) {
        out += "%%Title: " + asciiText(title) + '\n';
    }
    // Same flip as in the PDF: y is negated and shifted by the full height, which puts module row
    // 0 at the top.
    out += "%%Pages: 1\n%%EndComments\ngsave\n[" + num(k) + " 0 0 " + num(-k) + " 0 " + num(h) + "] concat\n";
    if (d.background.alpha() > 0) {
        out += rgb(d.background) + " setrgbcolor\n0 0 " + num(d.width) + ' ' + num(d.height) + " rectfill\n";
    }
    out += rgb(d.foreground) + " setrgbcolor\n";
    for (const QRectF& r : d.bars) {
        out += num(r.x()) + ' ' + num(r.y()) + ' ' + num(r.width()) + ' ' + num(r.height()) + " rectfill\n";
    }
    if (!d.text.isEmpty()) {
        out += "newpath\n" + pathOperators(d.text, true) + "fill\n";
    }
    return out + "grestore\nshowpage\n%%EOF\n";
}

QByteArray toPdf(const Drawing& drawing)
{
    // One page exactly as large as the drawing, at scale 1, so a background covers the whole page.
    return toPdf({PdfPage{QSizeF(drawing.widthMm(), drawing.heightMm()), {PlacedDrawing{drawing, {}, 1}}}});
}

QByteArray toPdf(const std::vector<PdfPage>& pages)
{
    // Objects: 1 the catalogue, 2 the page tree, 3 the document information, then for each page its
    // page object and its content stream.
    QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets;
    // An object's number is its position in the call order, and its offset is noted before its
    // first byte is written. The references below are computed in advance from that order, so
    // adding or moving a call means renumbering them.
    auto object = [&](const QByteArray& body) {
        offsets.push_back(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    QByteArray kids;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Page i is object 4 + 2i and its content 5 + 2i: the first page takes 4 and 5, the second
        // 6 and 7.
        kids += (i == 0 ? "" : " ") + QByteArray::number(4 + 2 * i) + " 0 R";
    }
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>");
    object("<< /Producer (Orvane Barcode Encoder) >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const double w = pages[i].sizeMm.width() * POINTS_PER_MM;
        const double h = pages[i].sizeMm.height() * POINTS_PER_MM;
        // Resources stay empty because the content uses only paths and plain RGB colours, no fonts
        // or images.
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(w) + ' ' + num(h) + "] /Contents " +
               QByteArray::number(5 + 2 * i) + " 0 R /Resources << >> >>");
        QByteArray content;
        for (const PlacedDrawing& placed : pages[i].drawings) {
            content += pdfContent(placed, h);
        }
        // Length counts the content's bytes alone, without the stream keywords.
        object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    const qsizetype xref = out.size();
    // The count is one more than the objects written, because entry 0 heads the list of free
    // objects.
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) {
        // Cross-reference entries must be exactly 20 bytes: ten digits of offset, five of
        // generation, the letter, the separators and a two-byte line end. The space before the
        // newline is part of that.
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

std::optional<QImage> toPrintImage(const Drawing& d, QString* error)
{
    const int dots = d.dotsPerModule;
    // Modules to the nearest pixel. Bars are converted by their edges, not their widths, so two
    // bars that share an edge in modules share it in pixels too.
    const auto edge = [dots](double modules) { return static_cast<int>(std::lround(modules * dots)); };
    // Held in 64 bits so that the product in the limit check cannot overflow an int.
    const std::int64_t width = edge(d.width);
    const std::int64_t height = edge(d.height);
    if (dots < 1 || width < 1 || height < 1 || width * height > MAX_PIXELS) {
        if (error != nullptr) {
            *error = dots < 1 ? QStringLiteral("the drawing is not on whole dots")
                              : QStringLiteral("the image would be %1 x %2 pixels, more than the %3 million "
                                               "allowed; use a smaller size or resolution")
                                    .arg(width)
                                    .arg(height)
                                    .arg(MAX_PIXELS / 1'000'000);
        }
        return std::nullopt;
    }
    // Eight-bit grey is used only when both colours are opaque and have equal red, green and blue.
    // Anything else, a transparent background included, needs ARGB.
    const bool grey = d.foreground.alpha() == 255 && d.background.alpha() == 255 &&
                      d.foreground == QColor(qGray(d.foreground.rgb()), qGray(d.foreground.rgb()),
                                             qGray(d.foreground.rgb())) &&
                      d.background == QColor(qGray(d.background.rgb()), qGray(d.background.rgb()),
                                             qGray(d.background.rgb()));
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 grey ? QImage::Format_Grayscale8 : QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so this is needed even for a transparent background.
    image.fill(d.background);
    // The resolution stored in the image gives it its physical size in print: 300 dpi becomes
    // 11811 dots per metre.
    const int dotsPerMeter = static_cast<int>(std::lround(d.dpi / MM_PER_INCH * 1000));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& r : d.bars) {
        const int left = edge(r.left());
        const int top = edge(r.top());
        painter.fillRect(QRect(left, top, edge(r.right()) - left, edge(r.bottom()) - top), d.foreground);
    }
    if (!d.text.isEmpty()) {
        // Smoothing is turned on only after the bars are painted, so they keep hard edges on whole
        // dots. The outlines are still in modules, hence the scale.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(dots, dots);
        painter.fillPath(d.text, d.foreground);
    }
    painter.end();
    return image;
}

std::optional<QByteArray> printBytes(const Drawing& drawing, PrintFormat format, const QString& title,
                                     QString* error)
{
    // Only the PNG branch can fail and set the error. The title reaches SVG and EPS; PDF and PNG
    // are written without it.
    switch (format) {
    case PrintFormat::Svg:
        return toPrintSvg(drawing, title);
    case PrintFormat::Eps:
        return toEps(drawing, title);
    case PrintFormat::Pdf:
        return toPdf(drawing);
    case PrintFormat::Png:
        break;
    }
    const std::optional<QImage> image = toPrintImage(drawing, error);
    if (!image) {
        return std::nullopt;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix from which Qt could choose one.
    if (!image->save(&buffer, "PNG")) {
        if (error != nullptr) {
            *error = QStringLiteral("the PNG image could not be made");
        }
        return std::nullopt;
    }
    return bytes;
}

} // namespace orvane::render
