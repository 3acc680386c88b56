// The real window on Qt widgets, driven offscreen through the signals user input emits.
#include "AdvisorPanel.h"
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

// Drives the real window through the main path a user takes: picking a symbology, entering data,
// encoding, copying, and changing font and size. Input goes through the fixture's helpers and
// simulated clicks and keys, and results are read back from the widgets, the clipboard and the
// controller, so a mismatch between what is shown and what is stored fails a test. The fixture
// holds the window as a member, so each test begins with a newly started one, while the clipboard
// belongs to the application. The main function at the end sets up the application that those
// windows need.
class MainWindowTest : public orvane::test::WindowFixture
{};

TEST_F(MainWindowTest, StartsReadyToEncodeCode39)
{
    EXPECT_EQ(window.symbologyBox()->currentText(), "Code 39");
    EXPECT_EQ(window.dataEdit()->text(), "12345678");
    EXPECT_EQ(window.sizeBox()->currentText(), "24");
    EXPECT_EQ(window.sizeBox()->count(), 40);
    // The data field is already filled at start, but nothing is drawn until Encode is pressed.
    EXPECT_TRUE(window.barcodeView()->toPlainText().isEmpty());
    EXPECT_FALSE(window.isbnBox()->isEnabled());
    // Focus may be nowhere at all if the window has not been activated; what must not happen is
    // another widget holding it.
    EXPECT_EQ(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == window.dataEdit(),
              true);
}

TEST_F(MainWindowTest, PickingEan13EnablesItsOptionsAndEncodes)
{
    // This overload also emits activated, which setCurrentIndex alone does not do.
    pick(window.symbologyBox(), "EAN 13");
    EXPECT_TRUE(window.extendedStyleBox()->isEnabled());
    EXPECT_TRUE(window.addOnEdit()->isEnabled());
    EXPECT_TRUE(window.isbnBox()->isEnabled());
    EXPECT_FALSE(window.bearerBox()->isEnabled());
    EXPECT_TRUE(window.checkDigitBox()->isChecked());
    // Checked yet disabled: the user cannot turn the check digit off for EAN 13.
    EXPECT_FALSE(window.checkDigitBox()->isEnabled());

    window.dataEdit()->setText("400638133393");
    QTest::mouseClick(window.extendedStyleBox(), Qt::LeftButton);
    QTest::keyClick(window.dataEdit(), Qt::Key_Return); // Enter in the data field presses Encode
    EXPECT_EQ(window.barcodeView()->toPlainText(), "%[0o63wp-dddjdb]");
    // Twelve digits go in and the check digit is added: with weights 1 and 3 from the left they
    // sum to 89, so 1 brings it to 90.
    EXPECT_EQ(window.humanReadableEdit()->text(), "4006381333931");
    EXPECT_EQ(window.barcodeTextView().requestedFont().family, u"KvelUPCEAN_HRBS3");
    EXPECT_EQ(window.fontBox()->currentText(), "KvelUPCEAN_HRBS3");

    QTest::mouseClick(window.copyButton(), Qt::LeftButton);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(mime, nullptr);
    const QByteArray rtf = mime->data("text/rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("KvelUPCEAN_HRBS3;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("%[0o63wp-dddjdb]")) << rtf.toStdString();
    EXPECT_EQ(mime->data("application/rtf"), rtf);
    EXPECT_EQ(mime->text(), "%[0o63wp-dddjdb]");
    // Copy also leaves the whole barcode selected in the text view.
    EXPECT_EQ(window.barcodeView()->textCursor().selectedText(), "%[0o63wp-dddjdb]");
}

TEST_F(MainWindowTest, TwoDOptionsShowForTheirSymbologyAndChangeTheSymbol)
{
    // Linear symbologies have no 2D row; QR Code offers error correction and version, at their defaults.
    EXPECT_TRUE(window.matrixOptionsRow()->isHidden());
    encodeSample("QR Code");
    ASSERT_FALSE(window.matrixOptionsRow()->isHidden());
    QComboBox* ecc = window.matrixOptionBox(0);
    EXPECT_EQ(ecc->count(), 4);
    EXPECT_EQ(ecc->currentText(), "M");
    EXPECT_EQ(window.matrixOptionBox(1)->currentText(), "auto");
    // The entry "auto" plus QR Code's versions 1 to 40.
    EXPECT_EQ(window.matrixOptionBox(1)->count(), 41);
    const QString atM = window.barcodeView()->toPlainText();
    pick(ecc, "H"); // the symbol in view follows
    EXPECT_NE(window.barcodeView()->toPlainText(), atM);
    EXPECT_TRUE(window.advisor()->notices().join('\n').contains("at error correction H"))
        << window.advisor()->notices().join('\n').toStdString();
    EXPECT_EQ(window.controller().currentOptions().qrEcc, orvane::QrEcc::H); // Export and Print labels too

    // Data Matrix: one menu (its shape) and GS1 data, which the GS1 rules check.
    encode("Data Matrix", "(01)09501101530003(17)251231");
    // The option boxes are shared between symbologies: box 0 held QR Code's error correction and
    // now holds the shape, and box 1 has nothing to offer here.
    EXPECT_TRUE(window.matrixOptionBox(1)->isHidden());
    EXPECT_EQ(window.matrixOptionBox(0)->currentText(), "square");
    ASSERT_TRUE(window.gs1Box()->isEnabled());
    QTest::mouseClick(window.gs1Box(), Qt::LeftButton);
    EXPECT_TRUE(window.controller().currentOptions().gs1);
    EXPECT_FALSE(window.advisor()->notices().join('\n').contains("GS1"))
        << window.advisor()->notices().join('\n').toStdString();
    // The digits 0950110153000, weighted 3 and 1 from the left, sum to 47, so the valid check
    // digit is 3 and the 4 typed here must be reported.
    window.dataEdit()->setText("(01)09501101530004");
    window.encodeButton()->click();
    EXPECT_TRUE(window.advisor()->notices().join('\n').contains("Bad checksum"))
        << window.advisor()->notices().join('\n').toStdString();

    // PDF417 has no GS1 mode; a linear pick hides the row and asks for no 2D option.
    pick("PDF417");
    EXPECT_FALSE(window.gs1Box()->isEnabled());
    // The box was ticked for Data Matrix above, so disabling it is not enough: the tick has to go
    // as well.
    EXPECT_FALSE(window.gs1Box()->isChecked());
    pick("Code 128 Auto");
    EXPECT_TRUE(window.matrixOptionsRow()->isHidden());
    EXPECT_FALSE(window.controller().currentOptions().gs1);
}

TEST_F(MainWindowTest, SettingControlsFromCodeSendsNoAction)
{
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    // A size typed but not entered must not be taken up by a font change made from code.
    window.sizeBox()->lineEdit()->setText("50");
    window.controller().updateUIFontSize();
    window.controller().fontComboBox->selectItemAtIndex(0);
    window.controller().checkDigit->setOn(true);
    window.controller().barcodeComboBox->selectItemAtIndex(5);
    // Still the starting size: the 50 left in the edit field was never entered.
    EXPECT_EQ(window.controller().fontSize, 24);
    EXPECT_EQ(window.dataEdit()->text(), "12345678"); // changeBarcode did not run
}

TEST_F(MainWindowTest, TypedSizesAndFamiliesTakeEffectOnEnter)
{
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    typeAndEnter(window.sizeBox(), "50");
    EXPECT_EQ(window.controller().fontSize, 50);
    // 50 is accepted although the list has no such entry, so no item is selected; 30 below is in
    // the list and gets selected.
    EXPECT_EQ(window.controller().sizeComboBox->indexOfSelectedItem(), -1);
    EXPECT_EQ(window.sizeBox()->currentText(), "50");

    typeAndEnter(window.sizeBox(), "30");
    EXPECT_EQ(window.controller().fontSize, 30);
    EXPECT_EQ(window.controller().sizeComboBox->selectedItemText(), u"30");

    typeAndEnter(window.fontBox(), "No Such Barcode Font");
    EXPECT_EQ(window.controller().fontName, u"No Such Barcode Font");
    EXPECT_FALSE(window.missingFontNotice()->isHidden());
    EXPECT_TRUE(window.missingFontNotice()->text().contains("No Such Barcode Font"));

    // Replaces both the missing family and the size of 30 entered above.
    QTest::mouseClick(window.showAsTextBox(), Qt::LeftButton);
    EXPECT_EQ(window.controller().fontName, u"Arial");
    EXPECT_EQ(window.sizeBox()->currentText(), "16");
    EXPECT_TRUE(window.missingFontNotice()->isHidden()) << "Arial resolves through font substitution";
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable when the application object is constructed, so it has to be set
    // before that. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Widgets cannot be created without an application object, and each fixture builds a window,
    // so this must exist before the tests run and outlive them.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
