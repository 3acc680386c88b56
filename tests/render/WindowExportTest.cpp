// The window's Export button, and a save that fails: the old file stays and the message says why.
#include "ExportDialog.h"
#include "MainWindow.h"
#include "SmallTmpfs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class WindowExportTest : public ::testing::Test
{
protected:
    MainWindow window;
    QTemporaryDir dir;

    WindowExportTest() { window.start(); }
};

TEST_F(WindowExportTest, ExportButtonStandsBesideCopy)
{
    ASSERT_NE(window.exportButton(), nullptr);
    EXPECT_EQ(window.exportButton()->parentWidget(), window.copyButton()->parentWidget());
    // Enabled even before anything is encoded; exportImage() then reports the reason through its
    // error string.
    EXPECT_TRUE(window.exportButton()->isEnabled());
}

TEST_F(WindowExportTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    ExportDialog dialog(*orvane::findSymbology(u"Code 128 Auto"), u"Hello 123", {}, &window);
    QString error;
    // A name linked to a device that takes no byte: the failure is reported, and the device stays.
    const QString full = dir.filePath("full.png");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    EXPECT_FALSE(dialog.save(full, &error));
    EXPECT_TRUE(error.contains("No space left on device")) << error.toStdString();
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());

    const orvane::test::SmallTmpfs disk(dir.filePath("disk").toStdString());
    if (!disk.mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const QDir diskDir(QString::fromStdString(disk.dir().string()));
    QFile old(diskDir.filePath("old.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old picture");
    old.close();
    QFile filler(diskDir.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(64 * 1024, 'x')); // fills the disk: written until it is full
    filler.close();
    for (const int format : {1, 0}) { // PNG over the old file, then a new SVG
        const char* name = format == 1 ? "old.png" : "new.svg";
        SCOPED_TRACE(name);
        dialog.formatBox()->setCurrentIndex(format);
        EXPECT_FALSE(dialog.save(diskDir.filePath(QString::fromLatin1(name)), &error));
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
