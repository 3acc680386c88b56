// 2D symbols as the library makes them: the encoded string's lines of blocks, the capacity limits on
// both sides, and the drawing in each format read back by zxing-cpp (and zbar for QR Code).
#define ZX_USE_UTF8 1

#include "MatrixBlocks.h"
#include "draw/MatrixCases.h"
#include "orvane/Draw.h"
#include "orvane/Verify.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef ORVANE_DRAW_TEST_SVG
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#endif

namespace {

using orvane::SymbologyId;
using orvane::test::MATRIX_CASES;
using orvane::test::MatrixCase;

// Labels a case for SCOPED_TRACE, so a failure inside a loop over MATRIX_CASES names the case it
// came from; the options stay in brackets to keep them apart from the data.
std::string describe(const MatrixCase& c)
{
    return orvane::toUtf8(orvane::symbology(c.id).name) + " " + orvane::toUtf8(c.data) + " [" +
           std::string(c.options) + "]";
}

/// The dark modules of an encoded string as rows of '1' and '0'.
std::vector<std::string> moduleRows(std::u16string_view encoded)
{
    // A string that cannot be laid out gives no rows at all, which callers must check before they
    // touch rows[0].
    const std::optional<orvane::patterns::Layout> layout = orvane::patterns::layOutMatrix(encoded);
    if (!layout) {
        return {};
    }
    // Every row starts fully light and equally long, so only dark modules need painting and
    // rows[0].size() is the width of all of them.
    std::vector<std::string> rows(static_cast<std::size_t>(layout->height),
                                  std::string(static_cast<std::size_t>(layout->width), '0'));
    for (const auto& r : layout->rects) {
        // Only row r.y is painted, so this relies on rectangles one module high. A rectangle with
        // x 3 and width 4 sets columns 3 to 6.
        for (int x = r.x; x < r.x + r.width; ++x) {
            rows[static_cast<std::size_t>(r.y)][static_cast<std::size_t>(x)] = '1';
        }
    }
    return rows;
}

TEST(MatrixTest, EachCaseReadsBackFromItsBlocks)
{
    for (const MatrixCase& c : MATRIX_CASES) {
        SCOPED_TRACE(describe(c));
        const orvane::Result result = orvane::test::encodeCase(c);
        const orvane::Verification v = orvane::verify(result);
        EXPECT_EQ(v.status, orvane::ScanStatus::Verified) << v.reason;
        // Either the expected reading or the plain data is accepted. The two comparisons are
        // joined into one bool, so the text that was read is streamed to show up in a failure.
        EXPECT_EQ(orvane::test::asReported(v.text) == orvane::test::expectedReading(c) ||
                      v.text == orvane::toUtf8(c.data),
                  true)
            << v.text;
        // Diagnostics below Error are allowed: a successful encode can still carry some, such as
        // the "size" entry that the capacity test looks for.
        for (const orvane::Diagnostic& d : result.diagnostics) {
            EXPECT_NE(d.severity, orvane::Severity::Error) << d.message;
        }
    }
}

TEST(MatrixTest, LinesOfBlocksWithTheQuietZoneAndTallPdf417Rows)
{
    for (const MatrixCase& c : MATRIX_CASES) {
        SCOPED_TRACE(describe(c));
        const orvane::Symbology& row = orvane::symbology(c.id);
        const orvane::Result result = orvane::test::encodeCase(c);
        ASSERT_TRUE(result.encoded.ends_with(orvane::patterns::MATRIX_LINE_BREAK));
        for (char16_t unit : result.encoded) {
            EXPECT_TRUE(unit == orvane::patterns::MATRIX_LINE_BREAK || orvane::patterns::blockBits(unit));
        }
        const std::vector<std::string> rows = moduleRows(result.encoded);
        ASSERT_FALSE(rows.empty()); // every line as long as the first
        const auto q = static_cast<std::size_t>(row.matrix.quietZone);
        // Bounding box of the dark modules, bottom and right exclusive. The minimums start at the
        // full size and the maximums at 0, so the first dark row replaces all four; dark rows 2 to
        // 11 give top 2 and bottom 12.
        std::size_t top = rows.size();
        std::size_t bottom = 0;
        std::size_t left = rows[0].size();
        std::size_t right = 0;
        for (std::size_t y = 0; y < rows.size(); ++y) {
            const std::size_t first = rows[y].find('1');
            if (first != std::string::npos) {
                top = std::min(top, y);
                bottom = y + 1;
                left = std::min(left, first);
                right = std::max(right, rows[y].rfind('1') + 1);
            }
        }
        // The symbol begins exactly after the quiet zone at the top and left. The other two sides
        // may be wider, because the drawing can only end on a whole block.
        EXPECT_EQ(top, q);
        EXPECT_EQ(left, q);
        EXPECT_GE(rows.size() - bottom, q);
        EXPECT_GE(rows[0].size() - right, q);
        // Less than a block of light modules fills up the last column and line.
        EXPECT_LT(rows.size() - bottom - q, static_cast<std::size_t>(orvane::patterns::BLOCK_HEIGHT));
        // These differences are unsigned: a margin narrower than q would wrap to a huge number and
        // fail here too, not pass as a small one.
        EXPECT_LT(rows[0].size() - right - q, static_cast<std::size_t>(orvane::patterns::BLOCK_WIDTH));
        if (c.id == SymbologyId::Pdf417) {
            ASSERT_EQ((bottom - top) % 4, 0u);
            // Each group of four module rows must repeat its first one. For y = top + 6, 6 / 4 * 4
            // is 4, so the row is compared with rows[top + 4]. The check above makes sure that the
            // last group is complete.
            for (std::size_t y = top; y < bottom; ++y) {
                EXPECT_EQ(rows[y], rows[top + (y - top) / 4 * 4]) << "module row " << y;
            }
        }
    }
}

TEST(MatrixTest, CapacityOnBothSidesOfTheLargestSymbol)
{
    // Version 40 at L holds 2953 bytes (lower case is byte mode). Data Matrix 144 x 144 has 1558 data
    // codewords, one for each ASCII character DEL, and 1556 bytes (its byte mode takes two for the length).
    struct Limit
    {
        SymbologyId id;
        std::string_view options;
        char fill;
        std::size_t most;
        std::string_view told; // the largest symbol's capacity, as the diagnostic gives it
    };
    // The fill decides which limit is reached. Capitals or digits would go into denser QR modes,
    // and Data Matrix packs digit pairs into one codeword, so neither would stop at these counts.
    // For Data Matrix the message names the byte capacity, 1556, although 1558 DEL characters fit.
    for (const Limit& limit : {Limit{SymbologyId::QrCode, "qr_ecc=L", 'a', 2953, "2953 bytes"},
                               Limit{SymbologyId::DataMatrix, "", '\x7F', 1558, "1556 bytes"}}) {
        orvane::Options options;
        orvane::parseOptions(limit.options, options);
        const orvane::Symbology& row = orvane::symbology(limit.id);
        const orvane::Result fits =
            orvane::encode(row, std::u16string(limit.most, char16_t(limit.fill)), options);
        EXPECT_FALSE(fits.encoded.empty());
        // Must stop the test when the list is empty, since back() on an empty vector is undefined.
        ASSERT_FALSE(fits.diagnostics.empty());
        EXPECT_EQ(fits.diagnostics.back().code, "size");
        const orvane::Result over =
            orvane::encode(row, std::u16string(limit.most + 1, char16_t(limit.fill)), options);
        EXPECT_TRUE(over.encoded.empty());
        // One character too many gives the capacity error alone, with no "size" entry beside it.
        ASSERT_EQ(over.diagnostics.size(), 1u);
        EXPECT_EQ(over.diagnostics[0].code, "capacity");
        EXPECT_EQ(over.diagnostics[0].severity, orvane::Severity::Error);
        EXPECT_NE(over.diagnostics[0].message.find(limit.told), std::string::npos)
            << over.diagnostics[0].message;
    }
}

#ifdef ORVANE_DRAW_TEST_SVG
/// What zxing-cpp reads from a picture, its GS1 separators taken out.
std::string zxingRead(const QImage& picture, SymbologyId id)
{
    // One byte per pixel, as ImageFormat::Lum expects. The view below only points into these
    // pixels, so grey has to stay alive until the read is done. Qt pads scan lines to four bytes,
    // which is why the stride is passed: a picture 30 pixels wide has 32 bytes per line.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(orvane::test::zxingFormat(id));
    hints.setTryHarder(true);
    const ZXing::Result read =
        ZXing::ReadBarcode(ZXing::ImageView(grey.constBits(), grey.width(), grey.height(),
                                            ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine())),
                           hints);
    // A visible marker instead of an empty string makes a failed read plain in the test output.
    return read.isValid() ? orvane::test::asReported(read.text()) : std::string("(nothing read)");
}

/// The first symbol zbarimg reads from a file, without its type prefix.
std::string zbarRead(const std::filesystem::path& file)
{
    const std::string command = "zbarimg --quiet --raw '" + file.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // The buffer is not null-terminated, so exactly the n bytes read are appended; fread
        // returns 0 at the end of the output.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
    }
    // zbarimg ends its output with a line break that is not part of the data. Line breaks at the
    // end of the data itself would be lost as well.
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

TEST(MatrixTest, PngSvgAndPdfDrawingsReadBack)
{
    // The process id keeps test processes that run at the same time out of each other's files.
    // Within one run, each case overwrites the files of the one before.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orvane-matrix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const MatrixCase& c : MATRIX_CASES) {
        SCOPED_TRACE(describe(c));
        const orvane::Result result = orvane::test::encodeCase(c);
        const std::string expected = orvane::test::expectedReading(c);

        // PNG at 300 dpi: every module on whole dots.
        const std::optional<std::string> png =
            orvane::drawBytes(result, {.dpi = 300}, orvane::DrawFormat::Png);
        ASSERT_TRUE(png);
        QImage image;
        ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(*png), "PNG"));
        EXPECT_EQ(zxingRead(image, c.id), expected) << "PNG";
        // zbarRead leaves GS1 separators in place, unlike zxingRead, so GS1 cases are left out and
        // the result is compared with the plain data.
        if (c.id == SymbologyId::QrCode && !orvane::test::isGs1(c)) {
            const std::filesystem::path file = dir / "symbol.png";
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before zbarimg opens it.
            std::ofstream(file, std::ios::binary) << *png;
            EXPECT_EQ(zbarRead(file), orvane::toUtf8(c.data)) << "zbarimg";
        }

        // SVG rasterised by Qt at three pixels a module (its viewBox is in modules).
        const std::optional<orvane::Drawing> drawing = orvane::draw(result, {});
        ASSERT_TRUE(drawing);
        QSvgRenderer renderer(
            QByteArray::fromStdString(*orvane::writeDrawing(*drawing, orvane::DrawFormat::Svg)));
        ASSERT_TRUE(renderer.isValid());
        QImage svg(static_cast<int>(drawing->width * 3), static_cast<int>(drawing->height * 3),
                   QImage::Format_Grayscale8);
        // A new QImage has uninitialised pixels, so the background must be painted before the
        // symbol is rendered onto it.
        svg.fill(Qt::white);
        QPainter painter(&svg);
        renderer.render(&painter, QRectF(0, 0, drawing->width * 3, drawing->height * 3));
        painter.end();
        EXPECT_EQ(zxingRead(svg, c.id), expected) << "SVG";

        // PDF through poppler's pdftoppm at 300 dpi.
        const std::filesystem::path pdf = dir / "symbol.pdf";
        std::ofstream(pdf, std::ios::binary) << *orvane::drawBytes(result, {}, orvane::DrawFormat::Pdf);
        const std::string rendered = (dir / "page").string();
        // With -singlefile, pdftoppm adds no page number to the name, so the picture is exactly
        // "page.png". An exit status other than 0 stops the test before an earlier case's picture
        // could be read.
        ASSERT_EQ(std::system(("pdftoppm -r 300 -gray -singlefile -png '" + pdf.string() + "' '" + rendered +
                               "' 2>/dev/null")
                                  .c_str()),
                  0);
        QImage page(QString::fromStdString(rendered + ".png"));
        ASSERT_FALSE(page.isNull());
        // pdftoppm leaves no margin: a white border gives the reader its quiet zone on every side.
        QImage framed(page.width() + 40, page.height() + 40, QImage::Format_Grayscale8);
        framed.fill(Qt::white);
        QPainter frame(&framed);
        // Half of the 40 extra pixels goes on each side: the page starts at 20, 20 and leaves 20
        // white pixels at the right and bottom.
        frame.drawImage(20, 20, page);
        frame.end();
        EXPECT_EQ(zxingRead(framed, c.id), expected) << "PDF";
    }
    std::filesystem::remove_all(dir);
}
#endif

} // namespace
