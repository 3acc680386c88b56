// The window's Export button: the barcode in view saved as SVG or PNG, driven offscreen.
#define ZX_USE_UTF8 1

#include "MainWindow.h"
#include "SmallTmpfs.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// GoogleTest builds a new fixture for each test, so no test inherits a barcode, a ticked box or a
// saved file from another.
class WindowExportTest : public ::testing::Test
{
protected:
    MainWindow window;
    QTemporaryDir dir;

    WindowExportTest() { window.controller().awakeFromNib(); }

    // Goes through the same widgets a user would. The ASSERT leaves only this helper, so the
    // calling test carries on after an unknown symbology name.
    void encode(const QString& symbology, const QString& data)
    {
        const int index = window.symbologyBox()->findText(symbology);
        ASSERT_GE(index, 0);
        window.symbologyBox()->setCurrentIndex(index);
        // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so it is
        // emitted by hand.
        emit window.symbologyBox()->activated(index);
        window.dataEdit()->setText(data);
        window.encodeButton()->click();
    }
};

std::string decodePng(const QString& path)
{
    // Lum means one byte per pixel, hence Grayscale8. The view borrows these pixels, so the image
    // must outlive the read.
    const QImage image = QImage(path).convertToFormat(QImage::Format_Grayscale8);
    // QImage pads rows to four bytes: a 101-pixel row takes 104, and without the stride each row
    // would be read shifted.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view);
    return result.isValid() ? result.text() : "(nothing read)";
}

TEST_F(WindowExportTest, ExportButtonStandsBesideCopy)
{
    ASSERT_NE(window.exportButton(), nullptr);
    EXPECT_EQ(window.exportButton()->parentWidget(), window.copyButton()->parentWidget());
    // Enabled even before anything is encoded; exportImage() then reports the reason through its
    // error string.
    EXPECT_TRUE(window.exportButton()->isEnabled());
}

TEST_F(WindowExportTest, SavesTheBarcodeInViewAsPngAndSvg)
{
    encode("Code 128 Auto", "Hello 123");
    QString error;
    const QString png = dir.filePath("code128.png");
    ASSERT_TRUE(window.exportImage(png, &error)) << error.toStdString();
    EXPECT_EQ(decodePng(png), "Hello 123");

    encode("EAN 13", "400638133393");
    window.extendedStyleBox()->click(); // the extended style re-encodes only on Encode
    window.encodeButton()->click();
    const QString svg = dir.filePath("ean13.svg");
    ASSERT_TRUE(window.exportImage(svg, &error)) << error.toStdString();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    EXPECT_TRUE(contents.contains("<svg"));
    EXPECT_TRUE(contents.contains("KvelUPCEAN_HRBS3")); // drawn in the extended-style family
}

TEST_F(WindowExportTest, ExplainsWhatItCannotExport)
{
    QString error;
    EXPECT_FALSE(window.exportImage(dir.filePath("none.png"), &error)); // nothing encoded yet
    EXPECT_TRUE(error.contains("Encode")) << error.toStdString();

    encode("Code 39", "12345678");
    window.showAsTextBox()->click(); // the view now shows the string in Arial
    EXPECT_FALSE(window.exportImage(dir.filePath("text.png"), &error));
    EXPECT_TRUE(error.contains("Show as text")) << error.toStdString();

    // A second click unticks the box, leaving the .gif suffix as the reason to refuse.
    window.showAsTextBox()->click();
    EXPECT_FALSE(window.exportImage(dir.filePath("x.gif"), &error));
    EXPECT_TRUE(error.contains(".svg or .png")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("x.gif")));
}

TEST_F(WindowExportTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    encode("Code 128 Auto", "Hello 123");
    QString error;
    // A name linked to a device that takes no byte: the failure is reported, and the device stays.
    const QString full = dir.filePath("full.png");
    // The link's name ends in .png, so the suffix is accepted and the failure comes from writing.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    EXPECT_FALSE(window.exportImage(full, &error));
    EXPECT_TRUE(error.contains("No space left on device")) << error.toStdString();
    // A save that put a new file in place of the link's target would have left a regular file
    // here.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());

    // Locals are destroyed in reverse order: the files declared below close first, then this
    // unmounts, and the fixture's directory is removed last.
    const orvane::test::SmallTmpfs disk(dir.filePath("disk").toStdString());
    if (!disk.mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const QDir diskDir(QString::fromStdString(disk.dir().string()));
    QFile old(diskDir.filePath("old.png"));
    // Written before the filler, while there is still room; it also ensures that the filler's full
    // 64 kB cannot fit.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old picture");
    old.close();
    QFile filler(diskDir.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(64 * 1024, 'x')); // fills the disk: written until it is full
    filler.close();
    // One name replaces an existing file, the other would create one.
    for (const char* name : {"old.png", "new.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window.exportImage(diskDir.filePath(QString::fromLatin1(name)), &error));
        EXPECT_TRUE(error.contains("No space left on device")) << error.toStdString();
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old picture"));
    EXPECT_EQ(diskDir.entryList(QDir::Files), (QStringList{"filler", "old.png"})); // nothing half-written
}

} // namespace

// Widgets need a living QApplication, so it is built before any fixture creates a MainWindow.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Qt picks its platform plugin while constructing QApplication, so setting this later
        // would have no effect.
        qputenv("QT_QPA_PLATFORM", "offscreen"); // also when the tests are listed at build time
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
