// The window as a workbench, driven offscreen as a user drives it: the stale-barcode notice, the advice
// under the barcode (notices, Use, scan badge, print size and the whole-dot marks), the menus and help,
// the keyboard, and typed sizes and families taken as typed. (The test main() lives in MainWindowTest.cpp.)
#include "AdvisorPanel.h"
#include "BarcodePreview.h"
#include "ExportDialog.h"
#include "HelpPages.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

class WorkbenchTest : public orvane::test::WindowFixture
{
protected:
    WorkbenchTest()
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QString copied() const
    {
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        return mime != nullptr ? mime->text() : QString();
    }
};

TEST_F(WorkbenchTest, APickedSymbologySaysTheViewStillShowsThePreviousOne)
{
    pick("EAN 13");
    EXPECT_TRUE(window.staleNotice()->isHidden()) << "nothing encoded yet: nothing stale";
    encode("Code 39", "12345678");
    EXPECT_TRUE(window.staleNotice()->isHidden());

    pick("EAN 13");
    EXPECT_FALSE(window.staleNotice()->isHidden());
    EXPECT_TRUE(window.staleNotice()->text().contains("Still showing Code 39"));
    EXPECT_TRUE(window.staleNotice()->text().contains("EAN 13"));
    // The view keeps the Code 39 barcode, and Copy copies it, until Encode.
    EXPECT_EQ(window.barcodeView()->toPlainText(), "*12345678*");
    QTest::mouseClick(window.copyButton(), Qt::LeftButton);
    EXPECT_EQ(copied(), "*12345678*");

    pick("Code 39"); // back to what is shown
    EXPECT_TRUE(window.staleNotice()->isHidden());
    pick("EAN 8");
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    EXPECT_TRUE(window.staleNotice()->isHidden());
}

TEST_F(WorkbenchTest, TheAdvisorListsTheEncodesDiagnosticsWithBadge)
{
    struct Row
    {
        const char* symbology;
        const char* data;
        int notices;
        const char* badge; // the badge's start
    };
    // clang-format off
    const Row rows[] = {
        {"EAN 13",        "5901234123457", 0, "Scans as 5901234123457"},  // valid and complete
        {"EAN 13",        "12345678",      1, "Scans as 000123456784"},   // padded: info; a leading 0 reads as UPC-A
        {"Code 128 Auto", "Orvane 2024",   0, "Scans as Orvane 2024"},
        {"Codabar",       "123456",        1, "Will not scan: "},         // no start and stop
        {"POSTNET",       "12345",         0, "Matches zint's symbol for 12345"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.symbology) + " " + row.data);
        encode(row.symbology, row.data);
        EXPECT_EQ(window.advisor()->notices().size(), row.notices)
            << window.advisor()->notices().join("\n").toStdString();
        EXPECT_FALSE(window.advisor()->badge()->isHidden());
        EXPECT_TRUE(window.advisor()->badge()->text().startsWith(row.badge))
            << window.advisor()->badge()->text().toStdString();
    }
}

TEST_F(WorkbenchTest, TheBadgeSaysWhetherTheSymbolCarriesWhatWasTyped)
{
    using Scan = AdvisorPanel::ScanBadge;
    struct Row
    {
        const char* symbology;
        const char* data;
        Scan scan;
        const char* badge;
    };
    // clang-format off
    const Row rows[] = {
        {"Code 39",       "HELLO WORLD",   Scan::AsTyped,    "Scans as HELLO WORLD"},
        {"EAN 13",        "5901234123457", Scan::AsTyped,    "Scans as 5901234123457"}, // its own check digit
        {"Code 39",       "Hello World!",  Scan::OtherData,  "Scans as H W"},           // lower case and ! left out
        {"EAN 13",        "5901234123450", Scan::OtherData,  "Scans as 5901234123457"}, // a wrong check digit replaced
        {"EAN 13",        "12345678",      Scan::OtherData,  "Scans as 000123456784"},  // zeros put in front
        {"Codabar",       "123456",        Scan::Unreadable, "Will not scan: "},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.symbology) + " " + row.data);
        encode(row.symbology, row.data);
        EXPECT_FALSE(window.advisor()->badge()->isHidden());
        EXPECT_EQ(window.advisor()->scanBadge(), row.scan);
        EXPECT_TRUE(window.advisor()->badge()->text().startsWith(row.badge))
            << window.advisor()->badge()->text().toStdString();
    }
    encode("Code 39", "Hello World!");
    EXPECT_EQ(window.advisor()->badge()->text(), "Scans as H W");
}

TEST_F(WorkbenchTest, TheSizeLineGivesTheLibrarysSizeAdvice)
{
    // ITF 14 on logistics labels: a 0.495 to 1.016 mm module and bars of at least 32 mm, which its font's
    // 25-module bars reach at 48 points or more; Code 128 asks nothing of its size.
    encode("ITF 14", "15400141288763");
    const QString itf = window.advisor()->sizeLine()->text();
    EXPECT_TRUE(itf.contains("bars at least 32 mm tall")) << itf.toStdString();
    EXPECT_TRUE(itf.contains("48 points meets it")) << itf.toStdString();
    typeAndEnter(window.sizeBox(), "48");
    EXPECT_FALSE(window.advisor()->sizeLine()->text().contains("asks for"))
        << window.advisor()->sizeLine()->text().toStdString();

    encode("Code 128 Auto", "12345678");
    EXPECT_FALSE(window.advisor()->sizeLine()->text().contains('\n'))
        << window.advisor()->sizeLine()->text().toStdString();
}

TEST_F(WorkbenchTest, UsePutsTheSuggestionInAndEncodes)
{
    struct Row
    {
        const char* symbology;
        const char* data;
        const char* usedSymbology;
        const char* usedData;
    };
    const Row rows[] = {
        {"UPC E", "01234565", "UPC E", "123456"},                     // the printed UPC-E
        {"Code 39", "Hello World!", "Code 39 ASCII", "Hello World!"}, // lower case: another symbology
        {"Codabar", "123456", "Codabar", "A123456B"},                 // start and stop added
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        encode(row.symbology, row.data);
        ASSERT_FALSE(window.advisor()->useButtons().empty());
        QTest::mouseClick(window.advisor()->useButtons().front(), Qt::LeftButton);
        EXPECT_EQ(window.symbologyBox()->currentText(), row.usedSymbology);
        EXPECT_EQ(window.dataEdit()->text(), row.usedData);
        EXPECT_TRUE(window.staleNotice()->isHidden()) << "Use encodes";
        EXPECT_TRUE(window.advisor()->badge()->text().startsWith("Scans as"))
            << window.advisor()->badge()->text().toStdString();
    }
}

TEST_F(WorkbenchTest, SizeLineAndWholeDotMarksFollowSizeAndPrinter)
{
    // Kvel128_S3 has a 30-unit module on a 1000-unit em: at P points a module is P * 30 / 72000 inch,
    // so P / 8 dots at 300 dpi, P / 4 at 600 dpi, and P * 203 / 2400 at 203 dpi (never whole in the list).
    struct Row
    {
        int dpiIndex;
        std::vector<int> marked;
    };
    const Row rows[] = {
        {0, {}},
        {1, {16, 24, 32, 40, 48, 64, 72, 96, 144, 288}},
        {2, {12, 16, 20, 24, 28, 32, 36, 40, 48, 64, 72, 96, 144, 288}},
    };
    encode("Code 128 Auto", "12345678");
    EXPECT_TRUE(window.advisor()->sizeLine()->text().contains("At 24 pt"))
        << window.advisor()->sizeLine()->text().toStdString();
    EXPECT_TRUE(window.advisor()->sizeLine()->text().contains("0.254 mm"));
    EXPECT_TRUE(window.advisor()->sizeLine()->text().contains("3 whole dots per module at 300 dpi"));
    QComboBox* dpi = window.advisor()->dpiBox();
    for (const Row& row : rows) {
        SCOPED_TRACE(dpi->itemText(row.dpiIndex).toStdString());
        dpi->setCurrentIndex(row.dpiIndex);
        emit dpi->activated(row.dpiIndex);
        std::vector<int> marked;
        for (int i = 0; i < window.sizeBox()->count(); ++i) {
            if (!window.sizeBox()->itemIcon(i).isNull()) {
                marked.push_back(window.sizeBox()->itemText(i).toInt());
            }
        }
        EXPECT_EQ(marked, row.marked);
    }
    typeAndEnter(window.sizeBox(), "10");
    EXPECT_TRUE(window.advisor()->sizeLine()->text().contains("At 10 pt"));
    EXPECT_TRUE(window.advisor()->sizeLine()->text().contains("2.50 dots per module at 600 dpi"))
        << window.advisor()->sizeLine()->text().toStdString();
}

TEST_F(WorkbenchTest, MenusHelpAndEncodeAsYouType)
{
    QStringList menus;
    for (QAction* action : window.menuBar()->actions()) {
        menus << action->text().remove('&');
    }
    EXPECT_EQ(menus, QStringList({"File", "Edit", "View", "Help"}));

    for (const orvane::Symbology& row : orvane::symbologies()) {
        SCOPED_TRACE(std::string(row.name.begin(), row.name.end()));
        const QString page = symbologyHelpHtml(row.name);
        EXPECT_TRUE(page.contains(QString::fromStdU16String(std::u16string(row.name)).toHtmlEscaped()));
        for (const char* heading : {"Valid characters", "Lengths", "Check digits", "Typical use"}) {
            EXPECT_TRUE(page.contains(heading)) << heading;
        }
    }
    pick("ITF 14");
    window.helpAction()->trigger(); // F1: opens at the symbology picked
    ASSERT_NE(window.helpDialog(), nullptr);
    EXPECT_TRUE(window.helpDialog()->isVisible());
    EXPECT_EQ(window.helpDialog()->list()->currentItem()->text(), "ITF 14");
    EXPECT_TRUE(window.helpDialog()->page()->toPlainText().contains("GTIN-14"));
    window.helpDialog()->close();

    EXPECT_FALSE(window.encodeAsYouTypeAction()->isChecked());
    pick("Code 128 Auto");
    QTest::keyClicks(window.dataEdit(), "9"); // the cursor stands before the sample data
    EXPECT_TRUE(window.barcodeView()->toPlainText().isEmpty()) << "off: typing does not encode";
    window.encodeAsYouTypeAction()->trigger();
    QTest::keyClick(window.dataEdit(), Qt::Key_End);
    QTest::keyClicks(window.dataEdit(), "X");
    EXPECT_EQ(window.humanReadableEdit()->text(), "912345678X");
}

TEST_F(WorkbenchTest, TabReachesEveryControlAndCtrlCCopiesFromTheView)
{
    encode("UPC E", "01234565"); // a notice with a Use button
    QSet<QWidget*> reached;
    window.symbologyBox()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 80; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || (widget->focusPolicy() & Qt::TabFocus) == 0 ||
            qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr) {
            continue; // an editable combo box's field has focus through its box
        }
        EXPECT_TRUE(reached.contains(widget))
            << widget->metaObject()->className() << " " << widget->toolTip().left(60).toStdString();
    }

    QApplication::clipboard()->clear();
    window.preview()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.preview(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copied(), window.barcodeView()->toPlainText());
    ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));

    // In the data field Ctrl+C is the field's own copy of the selected text.
    window.dataEdit()->setFocus();
    window.dataEdit()->selectAll();
    QTest::keyClick(window.dataEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copied(), "01234565");
}

TEST_F(WorkbenchTest, TypedSizesAndFamiliesAreTakenAsTyped)
{
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    // Each of these is the start of a longer entry; an auto-completer would have taken that entry.
    for (const char* size : {"1", "2", "3", "4", "6", "7"}) {
        SCOPED_TRACE(size);
        typeAndEnter(window.sizeBox(), size);
        EXPECT_EQ(window.controller().fontSize, QByteArray(size).toInt());
        EXPECT_EQ(window.sizeBox()->currentText(), size);
    }
    typeAndEnter(window.fontBox(), "Kvel");
    EXPECT_EQ(window.controller().fontName, u"Kvel");
    EXPECT_EQ(window.fontBox()->currentText(), "Kvel");
}

TEST_F(WorkbenchTest, ExportWritesTheAddOnAndTheBookNumberThePreviewShows)
{
    // A book with its price add-on: the Export button's file holds the add-on (167 modules, 55.11 mm at
    // 100 %) and the ISBN line above the bars (taller than the 25.93 mm of the symbol alone).
    pick(QStringLiteral("EAN 13"));
    window.isbnBox()->setCurrentIndex(window.isbnBox()->findText(QStringLiteral("ISBN 13")));
    window.addOnEdit()->setText(QStringLiteral("51995"));
    window.attachAddOnBox()->setChecked(true);
    encode(QStringLiteral("EAN 13"), QStringLiteral("978020137962"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
    bool saved = false;
    QString error;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            dialog->sizeModeBox()->setCurrentIndex(1);
            dialog->magnificationBox()->setValue(100);
            dialog->formatBox()->setCurrentIndex(2); // PDF
            saved = dialog->save(pdf, &error);
            dialog->reject();
        }
    });
    window.exportButton()->click();
    ASSERT_TRUE(saved) << error.toStdString();

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("/MediaBox [0 0 ");
    ASSERT_NE(at, -1);
    const QList<QByteArray> box = bytes.mid(at + 15, 40).split(' ');
    EXPECT_NEAR(box[0].toDouble() * 25.4 / 72, 55.11, 0.001);
    EXPECT_GT(box[1].split(']')[0].toDouble() * 25.4 / 72, 25.93 + 2);
}

} // namespace
