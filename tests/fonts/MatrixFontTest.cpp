// The matrix font as a user meets it: a 2D symbol's encoded string set by Qt in KvelMatrix_S3, found
// through fontconfig, at the symbology's default size, drawn at 300 dpi and read back by zxing-cpp; and
// the metrics that make its lines meet.
#define ZX_USE_UTF8 1

#include "MatrixBlocks.h"
#include "draw/MatrixCases.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr int DPI = 300;
constexpr int MARGIN_PX = 40;

QImage withDpi(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    const int dotsPerMeter = static_cast<int>(std::lround(DPI / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

QFont matrixFont(int points)
{
    QFont font(QString::fromStdU16String(std::u16string(orvane::patterns::MATRIX_FAMILY)));
    font.setPointSize(points);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setKerning(false);
    return font;
}

TEST(MatrixFontTest, LinesMeetWithNoGapAndNoOverlap)
{
    const int points = orvane::symbology(orvane::SymbologyId::QrCode).fontSize;
    const QImage image = withDpi(1, 1);
    const QFont font = matrixFont(points);
    ASSERT_EQ(QFontInfo(font).family(), font.family()); // found, not a fallback
    const QFontMetricsF metrics(font, &image);
    const double block = points * DPI / 72.0; // one em
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), block, 0.5);
    EXPECT_NEAR(metrics.lineSpacing(), block, 0.5);
    EXPECT_EQ(metrics.leading(), 0);
    // A block is two modules of the four down a line: half an em across (Qt rounds it to whole pixels).
    for (unsigned bits : {0U, 1U, 0x81U, 0xFFU}) {
        const QChar c(orvane::patterns::blockCharacter(static_cast<std::uint8_t>(bits)));
        EXPECT_NEAR(metrics.horizontalAdvance(c), block / 2, 0.5) << bits;
    }
}

TEST(MatrixFontTest, SymbolsSetByQtReadBackAtTheDefaultSize)
{
    for (const orvane::test::MatrixCase& c : orvane::test::MATRIX_CASES) {
        const orvane::Result result = orvane::test::encodeCase(c);
        SCOPED_TRACE(orvane::toUtf8(result.symbology->name) + " " + orvane::toUtf8(c.data));
        const QFont font = matrixFont(result.fontSize);
        const QString text = QString::fromStdU16String(result.encoded);
        QImage measure = withDpi(1, 1);
        const QFontMetricsF metrics(font, &measure);
        const QRectF box = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text);
        QImage image = withDpi(static_cast<int>(std::ceil(box.width())) + 2 * MARGIN_PX,
                               static_cast<int>(std::ceil(box.height())) + 2 * MARGIN_PX);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(MARGIN_PX, MARGIN_PX, box.width(), box.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
        painter.end();
        ZXing::DecodeHints hints;
        hints.setFormats(orvane::test::zxingFormat(c.id));
        hints.setTryHarder(true);
        const ZXing::Result read = ZXing::ReadBarcode(
            ZXing::ImageView(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                             static_cast<int>(image.bytesPerLine())),
            hints);
        ASSERT_TRUE(read.isValid());
        EXPECT_EQ(orvane::test::asReported(read.text()), orvane::test::expectedReading(c));
    }
}

} // namespace
