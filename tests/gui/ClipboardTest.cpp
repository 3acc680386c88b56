// Copy from the real window: the clipboard names the family Qt resolved, as other programs know it.
// (The test main() lives in MainWindowTest.cpp.)
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ClipboardTest : public orvane::test::WindowFixture
{
protected:
    /// The user types a family into the font box, presses Enter, then Copy.
    void copyIn(const QString& family)
    {
        typeAndEnter(window.fontBox(), family);
        QTest::mouseClick(window.copyButton(), Qt::LeftButton);
    }
};

TEST_F(ClipboardTest, CopyNamesTheResolvedFamilyNotTheTypedSyntax)
{
    // DejaVu Sans Mono comes with fonts-dejavu-core; Qt reads "Family [Foundry]" as the family.
    struct Row
    {
        const char* typed;
        const char* copied;
    };
    constexpr Row rows[] = {
        {"DejaVu Sans Mono [Foundry]", "DejaVu Sans Mono"},
        {"No Such Barcode Font [Foundry]", "No Such Barcode Font"}, // missing: the name without Qt's syntax
    };
    QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        copyIn(QString::fromUtf8(row.typed));
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        const QByteArray rtf = mime->data("text/rtf");
        EXPECT_TRUE(rtf.contains(QByteArray("\\fcharset0 ") + row.copied + ";}")) << rtf.toStdString();
        const QString html = mime->html();
        EXPECT_TRUE(html.contains(QStringLiteral("font-family:'%1';").arg(QString::fromUtf8(row.copied))))
            << html.toStdString();
        EXPECT_EQ(mime->text(), "*12345678*");
    }
}

} // namespace
