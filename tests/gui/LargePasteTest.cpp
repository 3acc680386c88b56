// Data longer than the window's data field holds: a paste or --data is cut to the field's limit, and the
// window says so under the field; the barcode is the one of the text the field shows. (The test main()
// lives in MainWindowTest.cpp.)
#include "WindowFixture.h"
#include "orvane/Encode.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr qsizetype PASTE_SIZE = 10 * 1024 * 1024;

/// About 10 MB of spreadsheet-like text: order numbers, names, lower-case words and digits.
QString largeText()
{
    const QString row = QStringLiteral("ORDER-0042 Lisbon shipment 1234567890 /+% ");
    QString text;
    text.reserve(PASTE_SIZE + row.size());
    while (text.size() < PASTE_SIZE) {
        text += row;
    }
    return text;
}

class LargePasteTest : public orvane::test::WindowFixture
{
protected:
    /// The user puts `text` on the clipboard, pastes it over the data field and presses Enter.
    void pasteAndEnter(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        window.dataEdit()->selectAll();
        window.dataEdit()->setFocus();
        QTest::keySequence(window.dataEdit(), QKeySequence::Paste);
        QTest::keyClick(window.dataEdit(), Qt::Key_Return); // Enter in the data field presses Encode
        QApplication::processEvents();
    }

    /// What the library makes of `data` with the symbology's starting options.
    static orvane::Result expected(const char* symbology, const QString& data)
    {
        const orvane::Symbology* row = orvane::findSymbology(std::string_view(symbology));
        EXPECT_NE(row, nullptr);
        return orvane::encode(*row, data.toStdU16String(), {.checkDigit = row->checkDigitOn});
    }

    bool noticeShown() const { return window.dataLengthNotice()->isVisibleTo(&window); }
};

TEST_F(LargePasteTest, TenMegabytesPasteIsCutToTheFieldAndEncodes)
{
    const QString text = largeText();
    // Code 39 keeps capitals, digits, space and -.$/+% (255 at most); Code 128 Auto keeps ASCII
    // (254 at most). Both cuts fall well inside the field's limit.
    const std::u16string kept39 = u"ORDER-0042 L  1234567890 /+% ";
    std::u16string cut39;
    while (cut39.size() < 255) {
        cut39 += kept39;
    }
    cut39.resize(255);

    for (const char* symbology : {"Code 39", "Code 128 Auto"}) {
        SCOPED_TRACE(symbology);
        pick(QString::fromUtf8(symbology));
        pasteAndEnter(text);

        // The field took in no more than its limit, a prefix of the paste, and says it cut.
        const QString field = window.dataEdit()->text();
        EXPECT_EQ(field.size(), MainWindow::dataFieldLimit());
        EXPECT_TRUE(text.startsWith(field));
        EXPECT_TRUE(noticeShown());
        // The barcode is the symbology's cut of the whole paste.
        const orvane::Result whole = expected(symbology, text);
        EXPECT_EQ(window.barcodeView()->toPlainText().toStdU16String(), whole.encoded);
        EXPECT_EQ(window.humanReadableEdit()->text().toStdU16String(), whole.humanText);
        if (std::string_view(symbology) == "Code 39") {
            EXPECT_EQ(whole.encoded, u"*" + cut39 + u"*");
        } else {
            EXPECT_EQ(whole.humanText, text.toStdU16String().substr(0, 254));
        }
    }
}

TEST_F(LargePasteTest, DataLongerThanTheFieldIsNeverCutSilently)
{
    // 40,000 characters whose EAN 13 digits come after the field's limit: the window cannot show the
    // barcode the command line makes of them, so it must say that it cut.
    const QString digits = QStringLiteral("590123412345");
    const QString data = QString(40000 - digits.size(), QLatin1Char('x')) + digits;
    const QString notice = window.dataLengthNotice()->text();
    EXPECT_TRUE(notice.contains(QLocale().toString(MainWindow::dataFieldLimit()))) << notice.toStdString();

    pick(QStringLiteral("EAN 13"));
    pasteAndEnter(data);
    EXPECT_TRUE(noticeShown()) << "a 40,000-character paste was cut without a word";
    EXPECT_EQ(window.dataEdit()->text(), data.left(MainWindow::dataFieldLimit()));
    EXPECT_EQ(window.barcodeView()->toPlainText().toStdU16String(),
              expected("EAN 13", window.dataEdit()->text()).encoded);
    EXPECT_NE(window.barcodeView()->toPlainText().toStdU16String(), expected("EAN 13", data).encoded);

    // Data that fits clears the notice; so does picking a symbology, which writes its sample data.
    pasteAndEnter(digits);
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(window.humanReadableEdit()->text(), "5901234123457");
    pasteAndEnter(data);
    EXPECT_TRUE(noticeShown());
    pick(QStringLiteral("Code 39"));
    EXPECT_FALSE(noticeShown());

    // --data sets the field's text from the command line: the same cut, the same notice. Data of
    // exactly the limit is not cut.
    window.dataEdit()->setText(data);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(window.dataEdit()->text().size(), MainWindow::dataFieldLimit());
    window.dataEdit()->setText(data.right(MainWindow::dataFieldLimit()));
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(window.dataEdit()->text(), data.right(MainWindow::dataFieldLimit()));
}

} // namespace
