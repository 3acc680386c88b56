// The window on a machine without the barcode fonts: the missing-font notice offers to install them,
// and one click puts them in the user's fonts and shows the barcode in its font. Runs offscreen in a
// throwaway home whose fonts are the only ones fontconfig sees.
#include "FontInstaller.h"
#include "MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(InstallButtonTest, TheNoticeInstallsTheFontsForTheUser)
{
    ASSERT_TRUE(orvane::fonts::familyStatus().front().file.empty()) << "the throwaway home has fonts";
    MainWindow window;
    window.start();
    window.show();

    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    EXPECT_FALSE(window.missingFontNotice()->isHidden());
    EXPECT_TRUE(window.missingFontNotice()->text().contains("Kvel39_S3"));
    ASSERT_FALSE(window.installFontsButton()->isHidden());

    QTest::mouseClick(window.installFontsButton(), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::is_regular_file(orvane::fonts::userFontDir() / "Kvel39_S3.ttf"));
    EXPECT_TRUE(window.missingFontNotice()->isHidden());
    EXPECT_TRUE(window.installFontsButton()->isHidden());
    EXPECT_EQ(QFontInfo(window.barcodeView()->font()).family(), "Kvel39_S3");
    for (const orvane::fonts::FamilyStatus& family : orvane::fonts::familyStatus()) {
        EXPECT_TRUE(!family.file.empty() && family.missing.empty())
            << QString::fromStdU16String(family.family).toStdString();
    }

    // A family that is not ours gets the notice but no button.
    window.fontBox()->lineEdit()->selectAll();
    QTest::keyClicks(window.fontBox()->lineEdit(), "No Such Barcode Font");
    QTest::keyClick(window.fontBox()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(window.missingFontNotice()->isHidden());
    EXPECT_TRUE(window.installFontsButton()->isHidden());
}

} // namespace

int main(int argc, char** argv)
{
    // A fresh home with no fonts, and a fontconfig setup that sees only that home's fonts.
    const QString home = QStringLiteral(ORVANE_TEST_HOME);
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("FONTCONFIG_FILE", ORVANE_TEST_FONTCONFIG);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
