// Pasting a very large text into the data field and encoding it keeps the window responsive, and the
// barcode is the symbology's cut result. (The test main() lives in MainWindowTest.cpp.)
#include "MainWindow.h"
#include "SymbologyTable.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr qsizetype PASTE_SIZE = 10 * 1024 * 1024;
// Under AddressSanitizer every allocation of the 10 MB clipboard text is poisoned and checked, which
// alone takes over a second; the one-second bound is held by the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 RESPONSIVE_MS = 5000;
#else
constexpr qint64 RESPONSIVE_MS = 1000;
#endif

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

class LargePasteTest : public ::testing::Test
{
protected:
    MainWindow window;

    LargePasteTest()
    {
        window.controller().awakeFromNib();
        window.show();
    }

    void pick(const QString& symbology)
    {
        const int index = window.symbologyBox()->findText(symbology);
        ASSERT_GE(index, 0);
        window.symbologyBox()->setCurrentIndex(index);
        emit window.symbologyBox()->activated(index);
    }
};

TEST_F(LargePasteTest, TenMegabytesPasteAndEncodeWithinASecond)
{
    const QString text = largeText();
    QApplication::clipboard()->setText(text);

    struct Case
    {
        const char16_t* symbology;
        std::u16string expected; // the cut result, worked out from the repeated row
    };
    // Code 39 keeps capitals, digits, space and -.$/+% (255 at most); Code 128 Auto keeps ASCII
    // (254 at most).
    const std::u16string kept39 = u"ORDER-0042 L  1234567890 /+% ";
    std::u16string cut39;
    while (cut39.size() < 255) {
        cut39 += kept39;
    }
    cut39.resize(255);

    for (const char16_t* symbology : {u"Code 39", u"Code 128 Auto"}) {
        SCOPED_TRACE(QString::fromUtf16(symbology).toStdString());
        pick(QString::fromUtf16(symbology));
        const orvane::Symbology* row = orvane::findSymbology(symbology);
        ASSERT_NE(row, nullptr);

        QElapsedTimer timer;
        timer.start();
        window.dataEdit()->selectAll();
        window.dataEdit()->setFocus();
        QTest::keySequence(window.dataEdit(), QKeySequence::Paste);
        QTest::keyClick(window.dataEdit(), Qt::Key_Return); // Enter in the data field presses Encode
        QApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        EXPECT_LT(elapsed, RESPONSIVE_MS) << "paste and encode took " << elapsed << " ms";

        // The field holds a prefix of the paste, long enough for the symbology's cut, and the barcode
        // is the cut result of the whole paste.
        const QString field = window.dataEdit()->text();
        ASSERT_GT(field.size(), 255);
        EXPECT_TRUE(text.startsWith(field));
        const std::u16string full = text.toStdU16String();
        const orvane::EncodeResult expected = row->encode(full, orvane::flagsFor(*row, false, false, false));
        EXPECT_EQ(window.barcodeView()->toPlainText().toStdU16String(), expected.encoded);
        EXPECT_EQ(window.humanReadableEdit()->text().toStdU16String(), expected.humanText);
        if (row->name == u"Code 39") {
            EXPECT_EQ(expected.encoded, u"*" + cut39 + u"*");
        } else {
            EXPECT_EQ(expected.humanText, full.substr(0, 254));
        }
    }
}

} // namespace
