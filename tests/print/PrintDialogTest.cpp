// The window's Export image and Print labels dialogs, offscreen: their choices reach the files.
#include "ExportDialog.h"
#include "LabelsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the export and labels dialogs through their own widgets and then judges what they saved,
// reading sizes from the PDF text or the loaded PNG. Each test sets the controls first and calls
// save afterwards, as the file is made from the state the controls have then. A file that cannot
// be opened reads as empty bytes, so a missing PDF fails the later search instead of passing
// unnoticed. The dialogs are widgets, so main builds a QApplication before any test runs.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PrintDialogTest, ExportAtFullMagnificationWritesTheNominalSize)
{
    QTemporaryDir dir;
    ExportDialog dialog(*orvane::findSymbology(u"EAN 13"), u"590123412345", {});
    ASSERT_TRUE(dialog.sizeModeBox()->isEnabled());
    dialog.sizeModeBox()->setCurrentIndex(1);
    dialog.magnificationBox()->setValue(100);
    dialog.formatBox()->setCurrentIndex(2); // PDF
    const QString pdf = dir.filePath(QStringLiteral("ean.pdf"));
    QString error;
    ASSERT_TRUE(dialog.save(pdf, &error)) << error.toStdString();
    // 113 modules of 0.33 mm make 37.29 mm, and 37.29 / 25.4 * 72 gives 105.7039 points; 25.93 mm
    // gives 73.5024 in the same way.
    EXPECT_TRUE(contents(pdf).contains("/MediaBox [0 0 105.7039 73.5024]")); // 37.29 x 25.93 mm

    dialog.formatBox()->setCurrentIndex(1); // PNG at 300 dpi: 4 dots a module, 2.6 % over
    const QString png = dir.filePath(QStringLiteral("ean.png"));
    ASSERT_TRUE(dialog.save(png, &error)) << error.toStdString();
    const QImage image(png);
    // At 300 dpi a 0.33 mm module is 3.9 dots, and whole dots make it 4, so the picture is 452
    // pixels wide.
    EXPECT_EQ(image.width(), 113 * 4);
    // 300 dots an inch is 300 / 0.0254 = 11811 dots a metre, the unit in which QImage keeps a
    // resolution.
    EXPECT_EQ(image.dotsPerMeterX(), 11811);
}

TEST(PrintDialogTest, ExportChoicesShowInTheSummary)
{
    ExportDialog ean(*orvane::findSymbology(u"EAN 13"), u"590123412345", {});
    ean.sizeModeBox()->setCurrentIndex(1);
    ean.sizeModeBox()->activated(1);
    EXPECT_NE(ean.summary()->text().indexOf(QStringLiteral("37.29 x 25.93 mm")), -1)
        << ean.summary()->text().toStdString();
    ean.formatBox()->setCurrentIndex(1);
    ean.formatBox()->activated(1);
    EXPECT_NE(ean.summary()->text().indexOf(QStringLiteral("4 dots at 300 dpi")), -1)
        << ean.summary()->text().toStdString();

    // Code 39 has no magnification; without text and quiet zones it is narrower and shorter.
    ExportDialog code39(*orvane::findSymbology(u"Code 39"), u"ABC", {});
    EXPECT_FALSE(code39.sizeModeBox()->isEnabled());
    const orvane::PrintOptions before = code39.printOptions();
    EXPECT_TRUE(before.xDimensionMm.has_value());
    EXPECT_NEAR(*before.xDimensionMm, 0.254, 1e-6);
    code39.textBox()->click();
    code39.quietZonesBox()->click();
    code39.bwrBox()->setValue(1);
    const orvane::PrintOptions after = code39.printOptions();
    EXPECT_FALSE(after.text);
    EXPECT_FALSE(after.quietZones);
    EXPECT_EQ(after.bwrDots, 1.0);
}

TEST(PrintDialogTest, ExportWritesTheAddOnAndTheCaptionThePreviewShows)
{
    // At 100 % an EAN 13 with an EXT 5 is 167 modules (55.11 mm) across; the window's caption above the
    // bars makes it taller, and no caption (as for a number that is no book's) leaves the height as it is.
    QTemporaryDir dir;
    ExportDialog dialog(*orvane::findSymbology(u"EAN 13"), u"978020137962",
                        {.addOn = u"51995", .isbn = orvane::IsbnMode::Isbn13});
    dialog.sizeModeBox()->setCurrentIndex(1);
    dialog.magnificationBox()->setValue(100);
    dialog.formatBox()->setCurrentIndex(2); // PDF
    struct Case
    {
        std::optional<std::u16string> caption;
        bool taller;
    };
    // The case without a caption has to come first: one dialog serves all the cases, and a caption
    // set in one round stays for the next.
    const std::vector<Case> cases = {
        {std::nullopt, true},              // the options' ISBN text
        {u"ISBN 978-0-201-37962-4", true}, // what the window shows
        {u"", false},                      // the window shows none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption ? QString::fromStdU16String(*c.caption).toStdString() : "no caption set");
        if (c.caption) {
            dialog.setCaption(*c.caption);
        }
        const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
        QString error;
        ASSERT_TRUE(dialog.save(pdf, &error)) << error.toStdString();
        const QByteArray bytes = contents(pdf);
        const qsizetype at = bytes.indexOf("/MediaBox [0 0 ");
        ASSERT_NE(at, -1);
        // The searched text is 15 characters long, so the slice starts at the width; the height
        // follows the space and still carries the closing bracket, which the second split removes.
        const QList<QByteArray> box = bytes.mid(at + 15, 40).split(' ');
        // Points become millimetres through 25.4 / 72: a width of 156.217 points is 55.11 mm.
        EXPECT_NEAR(box[0].toDouble() * 25.4 / 72, 55.11, 0.001);
        const double heightMm = box[1].split(']')[0].toDouble() * 25.4 / 72;
        if (c.taller) {
            EXPECT_GT(heightMm, 25.93 + 2);
        } else {
            EXPECT_NEAR(heightMm, 25.93, 0.001);
        }
    }
}

TEST(PrintDialogTest, ExportWritesTheLibrarysBytesForTheSameChoices)
{
    // The dialog's fields set as a user sets them, against the same choices given by name to the library,
    // as orvane-cli render, C and Python take them: every format, with a size, a bar height, a resolution
    // and a bar-width reduction, for a symbol with plain text and one with OCR-B digits.
    struct Row
    {
        const char16_t* symbology;
        const char16_t* data;
        bool magnification; // EAN/UPC sized by magnification, others by X-dimension
        const char* size;   // setPrintOption's value for the same size
    };
    const Row rows[] = {
        {u"Code 128 Auto", u"Orvane 2024", false, "0.4mm"},
        {u"EAN 13", u"590123412345", true, "80"},
    };
    constexpr std::array<orvane::DrawFormat, 4> FORMATS = {orvane::DrawFormat::Svg, orvane::DrawFormat::Png,
                                                           orvane::DrawFormat::Pdf, orvane::DrawFormat::Eps};
    QTemporaryDir dir;
    for (const Row& row : rows) {
        const orvane::Symbology& symbology = *orvane::findSymbology(row.symbology);
        orvane::PrintOptions asked;
        for (const auto& [name, value] :
             {std::pair{"height", "20"}, std::pair{"dpi", "600"}, std::pair{"bwr", "2"},
              std::pair{"quiet_zones", "off"},
              std::pair{row.magnification ? "magnification" : "x_dimension", row.size}}) {
            ASSERT_EQ(orvane::setPrintOption(asked, name, value), "") << name;
        }
        for (std::size_t format = 0; format < FORMATS.size(); ++format) {
            SCOPED_TRACE(QString::fromStdU16String(row.symbology).toStdString() + " format " +
                         std::to_string(format));
            ExportDialog dialog(symbology, row.data, {});
            dialog.formatBox()->setCurrentIndex(static_cast<int>(format));
            if (row.magnification) {
                dialog.sizeModeBox()->setCurrentIndex(1);
                emit dialog.sizeModeBox()->activated(1);
                dialog.magnificationBox()->setValue(80);
            } else {
                dialog.xDimensionBox()->setValue(0.4);
            }
            dialog.barHeightBox()->setValue(20);
            dialog.dpiBox()->setValue(600);
            dialog.bwrBox()->setValue(2);
            dialog.quietZonesBox()->click();
            const QString path = dir.filePath(QStringLiteral("symbol"));
            QString error;
            ASSERT_TRUE(dialog.save(path, &error)) << error.toStdString();

            std::string reason;
            const std::optional<std::string> expected = orvane::drawBytes(
                orvane::encodeForPrint(symbology, row.data, {}, asked), asked, FORMATS[format], &reason);
            ASSERT_TRUE(expected.has_value()) << reason;
            const QByteArray written = contents(path);
            EXPECT_TRUE(written == QByteArray(expected->data(), static_cast<qsizetype>(expected->size())))
                << written.size() << " bytes written, " << expected->size() << " from the library";
        }
    }
}

TEST(PrintDialogTest, BarHeightChangesTheDrawingAndTheAdvice)
{
    // ITF 14 on a logistics label asks for bars of at least 32 mm. At its font's 0.508 mm module the
    // standard height falls short, and the summary says so; 32 mm meets it. A PDF page is the symbol's
    // size, so 8 mm more bar is 8 mm more page (22.6772 pt).
    QTemporaryDir dir;
    ExportDialog dialog(*orvane::findSymbology(u"ITF 14"), u"1540014128876", {.checkDigit = true});
    dialog.formatBox()->setCurrentIndex(2); // PDF
    EXPECT_NE(dialog.summary()->text().indexOf(QStringLiteral("bars at least 32 mm tall")), -1)
        << dialog.summary()->text().toStdString();

    auto pageHeight = [&dialog, &dir](double barHeightMm) {
        dialog.barHeightBox()->setValue(barHeightMm); // the summary follows the field as it changes
        const QString pdf = dir.filePath(QStringLiteral("itf.pdf"));
        QString error;
        EXPECT_TRUE(dialog.save(pdf, &error)) << error.toStdString();
        const QByteArray bytes = contents(pdf);
        const qsizetype at = bytes.indexOf("/MediaBox [0 0 ");
        return at < 0 ? 0.0 : bytes.mid(at + 15, 40).split(' ')[1].split(']')[0].toDouble();
    };
    const double at32 = pageHeight(32);
    EXPECT_NE(dialog.summary()->text().indexOf(QStringLiteral("bars 32.00 mm")), -1)
        << dialog.summary()->text().toStdString();
    EXPECT_EQ(dialog.summary()->text().indexOf(QStringLiteral("asks for")), -1)
        << dialog.summary()->text().toStdString();
    const double at40 = pageHeight(40);
    EXPECT_NEAR(at40 - at32, 8 * 72 / 25.4, 0.001);

    pageHeight(20);
    EXPECT_NE(dialog.summary()->text().indexOf(QStringLiteral("the bars 20 mm")), -1)
        << dialog.summary()->text().toStdString();
}

TEST(PrintDialogTest, LabelsPreviewAndSheet)
{
    QTemporaryDir dir;
    LabelsDialog dialog(*orvane::findSymbology(u"Code 128 Auto"), QStringLiteral("A-1\nA-2\n\nA-3"), {});
    EXPECT_EQ(dialog.summary()->text(), QStringLiteral("3 label(s) on 1 page(s)"));
    const QImage preview = dialog.preview()->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8);
    int ink = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            ink += preview.constScanLine(y)[x] < 64 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 200) << "the preview shows no bars";

    QString lines;
    for (int i = 0; i < 30; ++i) {
        lines += QStringLiteral("L-%1\n").arg(i);
    }
    dialog.dataEdit()->setPlainText(lines); // 30 labels: 24 on page 1 of a 3 x 8 sheet
    EXPECT_EQ(dialog.summary()->text(), QStringLiteral("30 label(s) on 2 page(s)"));
    dialog.pageBox()->setCurrentIndex(1);
    dialog.startBox()->setValue(3);
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    QString error;
    ASSERT_TRUE(dialog.save(pdf, &error)) << error.toStdString();
    const QByteArray bytes = contents(pdf);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612 792]"));
    EXPECT_TRUE(bytes.contains("/Count 2"));

    dialog.marginBox()->setValue(50);
    dialog.rowsBox()->setValue(50);
    EXPECT_FALSE(dialog.save(pdf, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("no room")), -1) << error.toStdString();

    // A preset sheet, and text on each label from its line: 21 labels a page, the text's characters in the
    // page's resources; text too long for its label even at the smallest size is refused, with its label.
    dialog.layoutBox()->setCurrentIndex(1); // a4-3x7
    dialog.startBox()->setValue(1);
    dialog.labelTextEdit()->setText(QStringLiteral("Item {1}"));
    dialog.updatePreview();
    EXPECT_FALSE(dialog.pageBox()->isEnabled());
    EXPECT_EQ(dialog.summary()->text(), QStringLiteral("30 label(s) on 2 page(s)"));
    // The preview is page 1, full down to its last row (page 2 has 9 labels, in its top rows only).
    const QImage full = dialog.preview()->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8);
    int bottomInk = 0;
    for (int y = full.height() * 3 / 4; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            bottomInk += full.constScanLine(y)[x] < 64 ? 1 : 0;
        }
    }
    EXPECT_GT(bottomInk, 200) << "the preview's last rows are empty";
    ASSERT_TRUE(dialog.save(pdf, &error)) << error.toStdString();
    const QByteArray sheet = contents(pdf);
    EXPECT_TRUE(sheet.contains("/MediaBox [0 0 595.2756 841.8898]"));
    EXPECT_TRUE(sheet.contains("/G0049 ")) << "the form of the I of Item";
    dialog.labelTextEdit()->setText(QStringLiteral("{1} ").repeated(200));
    EXPECT_FALSE(dialog.save(pdf, &error));
    EXPECT_NE(error.indexOf(QStringLiteral("label 1: its text does not fit")), -1) << error.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // This has to precede QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen"); // listing the tests too runs without a display
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
