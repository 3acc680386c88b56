// Drawings (Draw.cpp) as files at their exact size. The vector formats are a few lines of their own
// language each: bars as filled rectangles and the text as filled outlines, so no font is embedded and no
// reader substitutes one. SVG has its width and height in mm and its viewBox in modules; PDF and EPS are
// in points to four decimals, so a page is exactly the symbol's size. PNG has one pixel a dot, every bar
// edge on a pixel edge, the text smoothed, and the resolution in its pHYs chunk; zlib compresses it.
#include "DrawPieces.h"
#include "orvane/Draw.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace orvane {
namespace {

constexpr double MM_PER_INCH = 25.4;
constexpr double POINTS_PER_MM = 72.0 / MM_PER_INCH;
constexpr std::int64_t MAX_PIXELS = 100'000'000; // about a tenth of a gigabyte as 8-bit grey
constexpr int SUBSCANLINES = 5;                  // samples down each pixel row of the text
constexpr int CURVE_PIECES = 24;                 // line pieces per curve when the text is filled

/// A number as the vector formats write it: at most four decimals, no trailing zeros, no "-0". Never
/// the locale's decimal comma.
void appendNum(std::string& out, double value)
{
    const double scaled = std::round(value * 10000);
    if (!(std::abs(scaled) < 1e15)) {
        std::array<char, 64> text{};
        const auto result =
            std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 0);
        out.append(text.data(), result.ptr);
        return;
    }
    // The rounded value in whole ten-thousandths, written out by hand: the same digits as printing it with
    // four decimals, in a fraction of the time (a sheet of labels writes millions of numbers).
    const auto units = static_cast<long long>(scaled);
    if (units == 0) {
        out += '0';
        return;
    }
    const unsigned long long magnitude =
        units < 0 ? static_cast<unsigned long long>(-units) : static_cast<unsigned long long>(units);
    std::array<char, 32> text{};
    auto end = std::to_chars(text.data(), text.data() + text.size(), magnitude / 10000).ptr;
    unsigned long long fraction = magnitude % 10000;
    if (fraction != 0) {
        *end++ = '.';
        for (unsigned long long digit = 1000; fraction != 0; digit /= 10) {
            *end++ = static_cast<char>('0' + fraction / digit);
            fraction %= digit;
        }
    }
    if (units < 0) {
        out += '-';
    }
    out.append(text.data(), end);
}

std::string num(double value)
{
    std::string out;
    appendNum(out, value);
    return out;
}

std::string rgb(const Rgba& c)
{
    return num(c.r / 255.0) + ' ' + num(c.g / 255.0) + ' ' + num(c.b / 255.0);
}

std::string hex(const Rgba& c)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", c.r, c.g, c.b);
    return text.data();
}

/// The opacity attributes of a colour that is not opaque, for SVG.
std::string svgOpacity(const Rgba& c)
{
    return c.a == 255 ? std::string() : " fill-opacity=\"" + num(c.a / 255.0) + "\"";
}

std::string xmlEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters are not allowed in XML 1.0.
            out += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' ? ' ' : c;
        }
    }
    return out;
}

/// Printable ASCII for a PostScript comment: anything else becomes '?'.
std::string asciiText(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue; // the rest of a UTF-8 sequence, whose first byte is already a '?'
        }
        out += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return out;
}

/// The operators of an outline: `m`, `l`, `c` and `h` as PDF spells them, or PostScript's.
std::string pathOperators(const std::vector<PathElement>& path, bool postScript)
{
    std::string out;
    out.reserve(path.size() * 24);
    auto point = [&out](double x, double y) {
        appendNum(out, x);
        out += ' ';
        appendNum(out, y);
    };
    for (const PathElement& e : path) {
        switch (e.kind) {
        case PathElement::Move:
            point(e.x, e.y);
            out += postScript ? " moveto\n" : " m\n";
            break;
        case PathElement::Line:
            point(e.x, e.y);
            out += postScript ? " lineto\n" : " l\n";
            break;
        case PathElement::Cubic:
            point(e.x1, e.y1);
            out += ' ';
            point(e.x2, e.y2);
            out += ' ';
            point(e.x, e.y);
            out += postScript ? " curveto\n" : " c\n";
            break;
        case PathElement::Close:
            out += postScript ? "closepath\n" : "h\n";
            break;
        }
    }
    return out;
}

std::string svgPathData(const std::vector<PathElement>& path)
{
    std::string out;
    for (const PathElement& e : path) {
        switch (e.kind) {
        case PathElement::Move:
            out += 'M' + num(e.x) + ' ' + num(e.y);
            break;
        case PathElement::Line:
            out += 'L' + num(e.x) + ' ' + num(e.y);
            break;
        case PathElement::Cubic:
            out += 'C' + num(e.x1) + ' ' + num(e.y1) + ' ' + num(e.x2) + ' ' + num(e.y2) + ' ' + num(e.x) +
                   ' ' + num(e.y);
            break;
        case PathElement::Close:
            out += 'Z';
            break;
        }
    }
    return out;
}

std::string toSvg(const Drawing& d)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      num(d.widthMm()) + "mm\" height=\"" + num(d.heightMm()) + "mm\" viewBox=\"0 0 " +
                      num(d.width) + ' ' + num(d.height) + "\">\n";
    if (!d.title.empty()) {
        out += "<title>" + xmlEscaped(d.title) + "</title>\n";
    }
    if (d.background.a > 0) {
        out += "<rect width=\"" + num(d.width) + "\" height=\"" + num(d.height) + "\" fill=\"" +
               hex(d.background) + "\"" + svgOpacity(d.background) + "/>\n";
    }
    std::string bars;
    for (const DrawnRect& r : d.bars) {
        bars += 'M' + num(r.x) + ' ' + num(r.y) + 'h' + num(r.width) + 'v' + num(r.height) + 'h' +
                num(-r.width) + 'z';
    }
    out += "<path fill=\"" + hex(d.foreground) + "\"" + svgOpacity(d.foreground) +
           " shape-rendering=\"crispEdges\" d=\"" + bars + "\"/>\n";
    if (!d.text.empty()) {
        out += "<path fill=\"" + hex(d.foreground) + "\"" + svgOpacity(d.foreground) + " d=\"" +
               svgPathData(d.text) + "\"/>\n";
    }
    return out + "</svg>\n";
}

std::string toEps(const Drawing& d)
{
    const double w = d.widthMm() * POINTS_PER_MM;
    const double h = d.heightMm() * POINTS_PER_MM;
    const double k = d.moduleMm * POINTS_PER_MM;
    std::string out = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " +
                      std::to_string(static_cast<long>(std::ceil(w - 1e-6))) + ' ' +
                      std::to_string(static_cast<long>(std::ceil(h - 1e-6))) + "\n%%HiResBoundingBox: 0 0 " +
                      num(w) + ' ' + num(h) + "\n%%Creator: Orvane Barcode Encoder\n";
    if (!d.title.empty()) {
        out += "%%Title: " + asciiText(d.title) + '\n';
    }
    out += "%%Pages: 1\n%%EndComments\ngsave\n[" + num(k) + " 0 0 " + num(-k) + " 0 " + num(h) + "] concat\n";
    // PostScript has no transparency: a background that is not opaque is left out, a foreground drawn
    // opaque.
    if (d.background.a == 255) {
        out += rgb(d.background) + " setrgbcolor\n0 0 " + num(d.width) + ' ' + num(d.height) + " rectfill\n";
    }
    out += rgb(d.foreground) + " setrgbcolor\n";
    for (const DrawnRect& r : d.bars) {
        out += num(r.x) + ' ' + num(r.y) + ' ' + num(r.width) + ' ' + num(r.height) + " rectfill\n";
    }
    if (!d.text.empty()) {
        out += "newpath\n" + pathOperators(d.text, true) + "fill\n";
    }
    return out + "grestore\nshowpage\n%%EOF\n";
}

std::string toPdf(const Drawing& d)
{
    const double w = d.widthMm() * POINTS_PER_MM;
    const double h = d.heightMm() * POINTS_PER_MM;
    const double k = d.moduleMm * POINTS_PER_MM;
    // The drawing's own coordinate system in modules, y downwards.
    std::string content = "q\n" + num(k) + " 0 0 " + num(-k) + " 0 " + num(h) + " cm\n";
    if (d.background.a > 0) {
        content += (d.background.a < 255 ? "/Back gs\n" : "") + rgb(d.background) + " rg\n0 0 " +
                   num(d.width) + ' ' + num(d.height) + " re\nf\n";
    }
    content += (d.foreground.a < 255 ? "/Fore gs\n" : "") + rgb(d.foreground) + " rg\n";
    for (const DrawnRect& r : d.bars) {
        content += num(r.x) + ' ' + num(r.y) + ' ' + num(r.width) + ' ' + num(r.height) + " re\n";
    }
    content += "f\n";
    if (!d.text.empty()) {
        content += pathOperators(d.text, false) + "f\n";
    }
    content += "Q\n";
    std::string resources = "<< >>";
    if (d.background.a < 255 || d.foreground.a < 255) {
        resources = "<< /ExtGState << /Back << /ca " + num(d.background.a / 255.0) + " >> /Fore << /ca " +
                    num(d.foreground.a / 255.0) + " >> >> >>";
    }

    // Objects: 1 the catalogue, 2 the page tree, 3 the document information, 4 the page, 5 its content.
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(out.size());
        out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
    object("<< /Producer (Orvane Barcode Encoder) >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(w) + ' ' + num(h) +
           "] /Contents 5 0 R /Resources " + resources + " >>");
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::array<char, 32> line{};
        std::snprintf(line.data(), line.size(), "%010zu 00000 n \n", offset);
        out += line.data();
    }
    out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

/// The text's outline flattened to edges in pixels, filled one pixel row at a time with the non-zero
/// rule: each row is sampled along SUBSCANLINES lines, and each line's spans are added with their exact
/// horizontal extent, so the edges are smoothed.
class TextRaster
{
public:
    TextRaster(const std::vector<PathElement>& path, int dots)
    {
        double startX = 0, startY = 0;
        for (const PathElement& e : path) {
            const double x = e.x * dots;
            const double y = e.y * dots;
            switch (e.kind) {
            case PathElement::Move:
                lineTo(startX, startY);
                startX = lastX_ = x;
                startY = lastY_ = y;
                break;
            case PathElement::Line:
                lineTo(x, y);
                break;
            case PathElement::Cubic: {
                const double x0 = lastX_, y0 = lastY_;
                const double x1 = e.x1 * dots, y1 = e.y1 * dots, x2 = e.x2 * dots, y2 = e.y2 * dots;
                for (int i = 1; i <= CURVE_PIECES; ++i) {
                    const double t = static_cast<double>(i) / CURVE_PIECES;
                    const double u = 1 - t;
                    lineTo(u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x,
                           u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y);
                }
                break;
            }
            case PathElement::Close:
                lineTo(startX, startY);
                break;
            }
        }
        lineTo(startX, startY);
        for (const Edge& edge : edges_) {
            top_ = std::min(top_, edge.top);
            bottom_ = std::max(bottom_, edge.bottom);
        }
    }

    /// Adds the share of each pixel of row `y` that the text covers, 0 to 1, to `line`.
    void addRow(int y, std::vector<float>& line)
    {
        if (y + 1 <= top_ || y >= bottom_) {
            return;
        }
        const auto width = static_cast<double>(line.size());
        for (int s = 0; s < SUBSCANLINES; ++s) {
            const double sampleY = y + (s + 0.5) / SUBSCANLINES;
            crossings_.clear();
            for (const Edge& e : edges_) {
                if (sampleY >= e.top && sampleY < e.bottom) {
                    crossings_.emplace_back(e.x0 + (sampleY - e.y0) * e.slope, e.winding);
                }
            }
            std::sort(crossings_.begin(), crossings_.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings_.size(); ++i) {
                winding += crossings_[i].second;
                if (winding == 0) {
                    continue;
                }
                const double a = std::clamp(crossings_[i].first, 0.0, width);
                const double b = std::clamp(crossings_[i + 1].first, 0.0, width);
                for (auto px = static_cast<std::size_t>(a); px < line.size() && static_cast<double>(px) < b;
                     ++px) {
                    const double covered =
                        std::min(b, static_cast<double>(px) + 1) - std::max(a, static_cast<double>(px));
                    line[px] += static_cast<float>(covered / SUBSCANLINES);
                }
            }
        }
    }

private:
    struct Edge
    {
        double x0, y0;      // where it starts
        double slope;       // dx/dy
        double top, bottom; // the rows it spans
        int winding;        // +1 downwards, -1 upwards
    };

    void lineTo(double x, double y)
    {
        if (y != lastY_) {
            edges_.push_back({lastX_, lastY_, (x - lastX_) / (y - lastY_), std::min(y, lastY_),
                              std::max(y, lastY_), y > lastY_ ? 1 : -1});
        }
        lastX_ = x;
        lastY_ = y;
    }

    std::vector<Edge> edges_;
    std::vector<std::pair<double, int>> crossings_;
    double lastX_ = 0;
    double lastY_ = 0;
    double top_ = std::numeric_limits<double>::infinity();
    double bottom_ = -std::numeric_limits<double>::infinity();
};

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                          static_cast<uInt>(body.size()))));
}

std::optional<std::string> toPng(const Drawing& d, std::string* error)
{
    const int dots = d.dotsPerModule;
    const auto edge = [dots](double modules) {
        return static_cast<std::int64_t>(std::lround(modules * dots));
    };
    const std::int64_t width = edge(d.width);
    const std::int64_t height = edge(d.height);
    if (dots < 1 || width < 1 || height < 1 || width * height > MAX_PIXELS) {
        if (error != nullptr) {
            *error = dots < 1
                         ? "the drawing is not on whole dots"
                         : "the image would be " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels, more than the 100 million allowed; use a smaller size or resolution";
        }
        return std::nullopt;
    }
    const auto w = static_cast<std::size_t>(width);
    const int h = static_cast<int>(height);
    // The bars on whole pixels, as spans of rows and columns.
    struct Span
    {
        std::int64_t x0, x1, y0, y1;
    };
    std::vector<Span> bars;
    for (const DrawnRect& r : d.bars) {
        bars.push_back({std::clamp<std::int64_t>(edge(r.x), 0, width),
                        std::clamp<std::int64_t>(edge(r.x + r.width), 0, width),
                        std::clamp<std::int64_t>(edge(r.y), 0, height),
                        std::clamp<std::int64_t>(edge(r.y + r.height), 0, height)});
    }
    TextRaster text(d.text, dots);

    // Grey when both colours are opaque greys, else RGBA.
    const auto isGrey = [](const Rgba& c) { return c.a == 255 && c.r == c.g && c.g == c.b; };
    const bool grey = isGrey(d.foreground) && isGrey(d.background);
    const std::size_t channels = grey ? 1 : 4;
    const std::array<std::uint8_t, 4> fore = {d.foreground.r, d.foreground.g, d.foreground.b, d.foreground.a};
    const std::array<std::uint8_t, 4> back = {d.background.r, d.background.g, d.background.b, d.background.a};

    // Row by row into the compressor: no more than one row of pixels is held uncompressed.
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) {
        if (error != nullptr) {
            *error = "the PNG image could not be compressed";
        }
        return std::nullopt;
    }
    std::string packed;
    std::array<unsigned char, 65536> chunk{};
    auto feed = [&](std::string& bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
        stream.avail_in = static_cast<uInt>(bytes.size());
        int status = Z_OK;
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            status = deflate(&stream, flush);
            packed.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    };
    std::vector<float> coverage(w);
    std::string raw;
    raw.reserve(1 + w * channels);
    for (int y = 0; y < h; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        text.addRow(y, coverage);
        for (const Span& bar : bars) {
            if (y >= bar.y0 && y < bar.y1) {
                std::fill(coverage.begin() + static_cast<std::ptrdiff_t>(bar.x0),
                          coverage.begin() + static_cast<std::ptrdiff_t>(bar.x1), 1.0f);
            }
        }
        raw.assign(1, '\0'); // no filter
        for (std::size_t x = 0; x < w; ++x) {
            const float c = std::min(1.0f, coverage[x]);
            if (channels == 4) {
                // Premultiplied mixing, so that a transparent background takes no colour into the edges.
                const double alpha = fore[3] * c + back[3] * (1 - c);
                for (std::size_t k = 0; k < 3; ++k) {
                    const double mixed =
                        alpha > 0 ? (fore[k] * fore[3] * c + back[k] * back[3] * (1 - c)) / alpha : 0;
                    raw += static_cast<char>(std::lround(mixed));
                }
                raw += static_cast<char>(std::lround(alpha));
            } else {
                raw += static_cast<char>(std::lround(fore[0] * c + back[0] * (1 - c)));
            }
        }
        feed(raw, Z_NO_FLUSH);
    }
    raw.clear();
    feed(raw, Z_FINISH);
    deflateEnd(&stream);

    std::string out = "\x89PNG\r\n\x1A\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += '\x08';                 // 8 bits a sample
    header += grey ? '\x00' : '\x06'; // grey, or RGB with alpha
    header += std::string(3, '\0');   // deflate, adaptive filters, no interlace
    appendChunk(out, "IHDR", header);
    std::string physical;
    const auto dotsPerMetre = static_cast<std::uint32_t>(std::lround(d.dpi / MM_PER_INCH * 1000));
    appendBigEndian(physical, dotsPerMetre);
    appendBigEndian(physical, dotsPerMetre);
    physical += '\x01'; // the unit is the metre
    appendChunk(out, "pHYs", physical);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace

namespace detail {

std::string pdfNumber(double value)
{
    return num(value);
}

void appendPdfNumber(std::string& out, double value)
{
    appendNum(out, value);
}

std::string pdfRgb(const Rgba& colour)
{
    return rgb(colour);
}

std::string pdfPath(const std::vector<PathElement>& path)
{
    return pathOperators(path, false);
}

} // namespace detail

std::optional<std::string> writeDrawing(const Drawing& drawing, DrawFormat format, std::string* error)
{
    switch (format) {
    case DrawFormat::Svg:
        return toSvg(drawing);
    case DrawFormat::Eps:
        return toEps(drawing);
    case DrawFormat::Pdf:
        return toPdf(drawing);
    case DrawFormat::Png:
        break;
    }
    return toPng(drawing, error);
}

} // namespace orvane
