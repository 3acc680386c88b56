// The window's preview as a user sees it: a screenshot of the whole window at its default size, after
// picking each symbology and pressing Encode on its sample data, is read by zxing-cpp. Also the zoom:
// whole pixels per module, and the point size that Copy uses left alone.
// (The test main() lives in MainWindowTest.cpp.)
#define ZX_USE_UTF8 1
#include "BarcodePreview.h"
#include "ExportDialog.h"
#include "HelpPages.h"
#include "WindowFixture.h"
#include "render/ZXingReading.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

using orvane::test::decode;
using orvane::test::hintsFor;

class WindowScreenshotTest : public orvane::test::WindowFixture
{
protected:
    WindowScreenshotTest() { EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)); }
};

// What a reader finds in each sample datum's symbol, worked out from the data: the digit-only
// symbologies are zero-filled in front to their length, then get their check digit (weights 3 and 1
// from the right). An EAN 13 starting with 0 is a UPC-A, but the reader asked for EAN 13 gives all 13
// digits. Industrial 2 of 5, Modified Plessy, POSTNET and the lone add-ons have no zxing-cpp reader.
struct ScreenshotRow
{
    const char* symbology;
    ZXing::BarcodeFormat format;
    const char* read;
};

// clang-format off
constexpr ScreenshotRow SCREENSHOT_ROWS[] = {
    {"Code 39",          ZXing::BarcodeFormat::Code39,   "12345678"},
    {"Code 39 ASCII",    ZXing::BarcodeFormat::Code39,   "12345678"},
    {"Code 128 Auto",    ZXing::BarcodeFormat::Code128,  "12345678"},
    {"Code 128 A",       ZXing::BarcodeFormat::Code128,  "12345678"},
    {"Code 128 B",       ZXing::BarcodeFormat::Code128,  "12345678"},   // 5
    {"Code 128 C",       ZXing::BarcodeFormat::Code128,  "12345678"},
    {"UCCEAN (GS1 128)", ZXing::BarcodeFormat::Code128,  "10123456"},   // AI 10, its field
    {"GS1 Databar 14",   ZXing::BarcodeFormat::DataBar,  "12401234567898"}, // the GTIN, check 8
    {"Code 93",          ZXing::BarcodeFormat::Code93,   "12345678"},   // check characters not returned
    {"Codabar",          ZXing::BarcodeFormat::Codabar,  "123456"},     // 10: start and stop not returned
    {"EAN 13",           ZXing::BarcodeFormat::EAN13,    "0000123456784"},
    {"EAN 8",            ZXing::BarcodeFormat::EAN8,     "12345670"},   // 7 digits, then their check 0
    {"UPC A",            ZXing::BarcodeFormat::UPCA,     "001234567895"},
    {"UPC E",            ZXing::BarcodeFormat::UPCE,     "01234565"},   // first six digits; 0 12345 00006 5
    {"I2of5",            ZXing::BarcodeFormat::ITF,      "0123456784"}, // 15: check 4, then a zero in front
    {"ITF 14",           ZXing::BarcodeFormat::ITF,      "12345678"},   // check box off: the digits as typed
};
// clang-format on

TEST_F(WindowScreenshotTest, EverySampleDatumReadsBackFromTheWindow)
{
    for (const ScreenshotRow& row : SCREENSHOT_ROWS) {
        SCOPED_TRACE(row.symbology);
        encodeSample(QString::fromLatin1(row.symbology));
        ASSERT_TRUE(window.previewShown());
        EXPECT_GE(window.preview()->modulePx(), 2) << "large enough to read on screen";
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        const orvane::test::Reading reading = decode(shot, hintsFor(row.format));
        EXPECT_TRUE(reading.found);
        EXPECT_EQ(reading.text, row.read);
    }
}

TEST_F(WindowScreenshotTest, TwoDSymbolsReadBackFromThePreviewCopyAndExport)
{
    // The 2D symbologies follow the linear ones in the list; each typed datum reads back from the
    // window, Copy gives its rows single spaced (RTF paragraphs exactly one size apart, HTML line breaks
    // in one paragraph with no margins), and Export image's PNG reads back too.
    // Each typed datum is what its reader reads.
    constexpr ScreenshotRow rows[] = {
        {"QR Code", ZXing::BarcodeFormat::QRCode, "https://example.com/p/0001"},
        {"Data Matrix", ZXing::BarcodeFormat::DataMatrix, "Gr\u00FC\u00DFe 123"},
        {"PDF417", ZXing::BarcodeFormat::PDF417, "PDF417 in the window"},
        {"Aztec Code", ZXing::BarcodeFormat::Aztec, "Aztec 2024"},
    };
    const int linear = static_cast<int>(orvane::LINEAR_SYMBOLOGY_COUNT);
    ASSERT_EQ(window.symbologyBox()->count(), linear + 4);
    EXPECT_EQ(window.symbologyBox()->itemText(linear), "QR Code");
    QTemporaryDir dir;
    for (const ScreenshotRow& row : rows) {
        SCOPED_TRACE(row.symbology);
        pick(QString::fromLatin1(row.symbology));
        window.dataEdit()->setText(QString::fromUtf8(row.read)); // pasted: QTest types ASCII only
        QTest::keyClick(window.dataEdit(), Qt::Key_Return);
        ASSERT_TRUE(window.previewShown());
        EXPECT_EQ(window.fontBox()->currentText(), "KvelMatrix_S3");
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        const orvane::test::Reading reading = decode(shot, hintsFor(row.format));
        EXPECT_TRUE(reading.found);
        EXPECT_EQ(reading.text, row.read);

        QTest::mouseClick(window.copyButton(), Qt::LeftButton);
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        const QByteArray rtf = mime->data("text/rtf");
        EXPECT_TRUE(rtf.contains("\\sl-160\\slmult0\\sb0\\sa0")) << rtf.toStdString();
        EXPECT_TRUE(rtf.contains("\\par ")) << rtf.toStdString();
        EXPECT_TRUE(mime->html().contains("margin-top:0;margin-bottom:0;line-height:100%"))
            << mime->html().toStdString();
        EXPECT_TRUE(mime->html().contains("<br>")) << mime->html().toStdString();

        window.helpAction()->trigger(); // F1: its help page
        ASSERT_NE(window.helpDialog(), nullptr);
        EXPECT_EQ(window.helpDialog()->list()->currentItem()->text(), row.symbology);
        EXPECT_TRUE(window.helpDialog()->page()->toPlainText().contains("ECI 26"));
        window.helpDialog()->close();

        const std::unique_ptr<ExportDialog> dialog = window.exportDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->formatBox()->setCurrentIndex(1); // PNG
        const QString png = dir.filePath("symbol.png");
        QString error;
        ASSERT_TRUE(dialog->save(png, &error)) << error.toStdString();
        const QImage exported = QImage(png).convertToFormat(QImage::Format_Grayscale8);
        EXPECT_EQ(decode(exported, hintsFor(row.format)).text, row.read);
    }
}

TEST_F(WindowScreenshotTest, ZoomMovesByWholePixelsPerModuleAndLeavesThePointSize)
{
    encodeSample("Code 128 Auto");
    BarcodePreview* preview = window.preview();
    ASSERT_TRUE(preview->fitsView());
    const int fitted = preview->modulePx();

    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_FALSE(preview->fitsView());
    EXPECT_EQ(preview->modulePx(), fitted + 1);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(preview->modulePx(), std::max(fitted - 1, 1));
    for (int i = 0; i < 40; ++i) {
        window.zoomOutAction()->trigger();
    }
    EXPECT_EQ(preview->modulePx(), 1) << "never below one pixel per module";

    window.actualSizeAction()->trigger();
    EXPECT_EQ(preview->modulePx(), preview->actualSizeModulePx());
    window.zoomToFitAction()->trigger();
    EXPECT_TRUE(preview->fitsView());
    EXPECT_EQ(preview->modulePx(), fitted);

    // The picture is black and white only: every bar edge on a whole pixel.
    const QImage& image = preview->image();
    for (int y = 0; y < image.height(); y += 7) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_TRUE(line[x] == 0 || line[x] == 255) << x << "," << y;
        }
    }
    // Bar widths in pixels are multiples of the module size.
    const uchar* middle = image.constScanLine(image.height() / 2);
    int run = 1;
    for (int x = 1; x <= image.width(); ++x) {
        if (x < image.width() && middle[x] == middle[x - 1]) {
            ++run;
            continue;
        }
        EXPECT_EQ(run % preview->modulePx(), 0) << "run ending at " << x;
        run = 1;
    }

    // Zooming is the view's business: Copy still sets the barcode at the chosen 24 points.
    window.zoomInAction()->trigger();
    EXPECT_EQ(window.controller().fontSize, 24);
    EXPECT_EQ(window.sizeBox()->currentText(), "24");
    QTest::mouseClick(window.copyButton(), Qt::LeftButton);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data("text/rtf").contains("\\fs48")) << mime->data("text/rtf").toStdString();
}

TEST_F(WindowScreenshotTest, ShowAsTextAndUndrawableFamiliesShowTheTextView)
{
    encodeSample("Code 39");
    EXPECT_TRUE(window.previewShown());
    QTest::mouseClick(window.showAsTextBox(), Qt::LeftButton);
    EXPECT_FALSE(window.previewShown());
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton); // Encode turns Show as text off
    EXPECT_TRUE(window.previewShown());

    window.fontBox()->lineEdit()->setFocus();
    window.fontBox()->lineEdit()->selectAll();
    QTest::keyClicks(window.fontBox()->lineEdit(), "DejaVu Sans");
    QTest::keyClick(window.fontBox()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(window.previewShown()) << "a family without bar patterns is shown as the text it sets";
}

TEST_F(WindowScreenshotTest, AttachedAddOnAndIsbnShowInThePreviewAndInCopy)
{
    EXPECT_FALSE(window.attachAddOnBox()->isChecked()) << "off at start";
    EXPECT_FALSE(window.attachAddOnBox()->isEnabled()) << "Code 39 takes no add-on";
    encodeSample("EAN 13");
    EXPECT_TRUE(window.attachAddOnBox()->isEnabled());
    EXPECT_EQ(window.humanReadableEdit()->text(), "0000123456784") << "the add-on field's 00 stays unread";

    // ISBN 13 of the book 0-201-37962-7 (check digit 4 on 978020137962, weights 1 and 3), with a price.
    struct Row
    {
        const char* mode;
        const char* caption;
    };
    constexpr Row rows[] = {
        {"ISBN 13", "ISBN 978-0-201-37962-4"},
        {"ISBN", "ISBN 0-201-37962-7"}, // ISBN-10 check: weights 10 to 2 give 136, 11 - 136 mod 11 = 7
    };
    QTest::mouseClick(window.attachAddOnBox(), Qt::LeftButton);
    window.addOnEdit()->setText("51995");
    window.dataEdit()->setText("978020137962");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        const int mode = window.isbnBox()->findText(row.mode);
        window.isbnBox()->setCurrentIndex(mode);
        emit window.isbnBox()->activated(mode);
        QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
        EXPECT_TRUE(window.humanReadableEdit()->text().contains("9780201379624"));
        EXPECT_TRUE(window.humanReadableEdit()->text().contains("51995"));

        ZXing::DecodeHints hints = hintsFor(ZXing::BarcodeFormat::EAN13);
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        const orvane::test::Reading reading = decode(shot, hints);
        EXPECT_TRUE(reading.found);
        EXPECT_EQ(reading.text, "9780201379624 51995");

        QTest::mouseClick(window.copyButton(), Qt::LeftButton);
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        const QByteArray rtf = mime->data("text/rtf");
        EXPECT_TRUE(rtf.contains(QByteArray("{ }") + (row.caption + 5) + "\\par")) << rtf.toStdString();
        EXPECT_TRUE(rtf.contains("OCR B;")) << rtf.toStdString();
        EXPECT_TRUE(mime->text().startsWith(QString::fromLatin1(row.caption) + "\n"))
            << mime->text().toStdString();
        EXPECT_TRUE(mime->html().contains(QString::fromLatin1(row.caption + 5)))
            << mime->html().toStdString();
    }

    // A number that is not a book's has nothing above its bars.
    window.dataEdit()->setText("400638133393");
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    QTest::mouseClick(window.copyButton(), Qt::LeftButton);
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->data("text/rtf").contains("OCR B"));
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->text().contains("ISBN"));
}

} // namespace
