// The real window on Qt widgets, driven offscreen through the signals user input emits.
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a real window through clicks, key presses and emitted signals, then checks what the
// widgets show against what the controller holds. Each test gets a new window from the fixture,
// already started and shown, so no state passes between tests except the application-wide
// clipboard. Within a test the steps build on each other: a symbology is picked first, Encode
// fills the barcode view, and Copy comes last.
class MainWindowTest : public orvane::test::WindowFixture
{};

TEST_F(MainWindowTest, StartsReadyToEncodeCode39)
{
    EXPECT_EQ(window.symbologyBox()->currentText(), "Code 39");
    EXPECT_EQ(window.dataEdit()->text(), "12345678");
    EXPECT_EQ(window.sizeBox()->currentText(), "24");
    EXPECT_EQ(window.sizeBox()->count(), 40);
    // Starting up fills in the sample data but encodes nothing; the view stays empty until Encode
    // is pressed.
    EXPECT_TRUE(window.barcodeView()->toPlainText().isEmpty());
    EXPECT_FALSE(window.isbnBox()->isEnabled());
    // An offscreen window may never become active, and then Qt reports no focus widget; if there
    // is one, it must be the data field.
    EXPECT_EQ(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == window.dataEdit(),
              true);
}

TEST_F(MainWindowTest, PickingEan13EnablesItsOptionsAndEncodes)
{
    pick(window.symbologyBox(), "EAN 13");
    EXPECT_TRUE(window.extendedStyleBox()->isEnabled());
    EXPECT_TRUE(window.addOnEdit()->isEnabled());
    EXPECT_TRUE(window.isbnBox()->isEnabled());
    EXPECT_FALSE(window.bearerBox()->isEnabled());
    EXPECT_TRUE(window.checkDigitBox()->isChecked());
    // Checked yet disabled: the check digit is part of an EAN 13, so the user cannot turn it off.
    EXPECT_FALSE(window.checkDigitBox()->isEnabled());

    // Twelve digits without the check digit. Weights 1 and 3 from the left sum to 89, so the
    // encoder appends 1 to reach 90, giving 4006381333931 below.
    window.dataEdit()->setText("400638133393");
    QTest::mouseClick(window.extendedStyleBox(), Qt::LeftButton);
    QTest::keyClick(window.dataEdit(), Qt::Key_Return); // Enter in the data field presses Encode
    EXPECT_EQ(window.barcodeView()->toPlainText(), "%[0o63wp-dddjdb]");
    EXPECT_EQ(window.humanReadableEdit()->text(), "4006381333931");
    EXPECT_EQ(window.barcodeTextView().requestedFont().family, u"KvelUPCEAN_HRBS3");
    EXPECT_EQ(window.fontBox()->currentText(), "KvelUPCEAN_HRBS3");

    QTest::mouseClick(window.copyButton(), Qt::LeftButton);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    const QByteArray rtf = mime->data("text/rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("KvelUPCEAN_HRBS3;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("%[0o63wp-dddjdb]")) << rtf.toStdString();
    // The same bytes are offered under both MIME types, since programs differ in which one they
    // ask for.
    EXPECT_EQ(mime->data("application/rtf"), rtf);
    EXPECT_EQ(mime->text(), "%[0o63wp-dddjdb]");
    EXPECT_EQ(window.barcodeView()->textCursor().selectedText(), "%[0o63wp-dddjdb]");
}

// Qt emits a combo box's activated signal only for a user's choice, so the fixture's pick() emits
// it by hand; the calls here must not set off the controller's actions.
TEST_F(MainWindowTest, SettingControlsFromCodeSendsNoAction)
{
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    // A size typed but not entered must not be taken up by a font change made from code.
    window.sizeBox()->lineEdit()->setText("50");
    window.controller().updateUIFontSize();
    window.controller().fontComboBox->selectItemAtIndex(0);
    window.controller().checkDigit->setOn(true);
    window.controller().barcodeComboBox->selectItemAtIndex(5);
    EXPECT_EQ(window.controller().fontSize, 24);
    EXPECT_EQ(window.dataEdit()->text(), "12345678"); // changeBarcode did not run
}

TEST_F(MainWindowTest, TypedSizesAndFamiliesTakeEffectOnEnter)
{
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    typeAndEnter(window.sizeBox(), "50");
    EXPECT_EQ(window.controller().fontSize, 50);
    // 50 is not in the size list, so no row is selected and the size lives only in the edit field;
    // 30 below is listed and selects its row.
    EXPECT_EQ(window.controller().sizeComboBox->indexOfSelectedItem(), -1);
    EXPECT_EQ(window.sizeBox()->currentText(), "50");

    typeAndEnter(window.sizeBox(), "30");
    EXPECT_EQ(window.controller().fontSize, 30);
    EXPECT_EQ(window.controller().sizeComboBox->selectedItemText(), u"30");

    typeAndEnter(window.fontBox(), "No Such Barcode Font");
    EXPECT_EQ(window.controller().fontName, u"No Such Barcode Font");
    EXPECT_FALSE(window.missingFontNotice()->isHidden());
    EXPECT_TRUE(window.missingFontNotice()->text().contains("No Such Barcode Font"));

    // The missing family is still set here, so the last check shows that the change to Arial
    // clears its notice.
    QTest::mouseClick(window.showAsTextBox(), Qt::LeftButton);
    EXPECT_EQ(window.controller().fontName, u"Arial");
    EXPECT_EQ(window.sizeBox()->currentText(), "16");
    EXPECT_TRUE(window.missingFontNotice()->isHidden()) << "Arial resolves through font substitution";
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when QApplication is constructed, so this must come first; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Must exist before any test builds its window, and outlive them all.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
