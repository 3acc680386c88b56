#pragma once

#include "MainWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orvane::test {

/// The real window, started and shown (offscreen), and what a user does with it: each helper goes
/// through the signals that user input emits.
class WindowFixture : public ::testing::Test
{
protected:
    MainWindow window;

    WindowFixture()
    {
        window.start();
        window.show();
    }

    /// The user picks an entry from a combo box's list.
    static void pick(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    /// The user picks a symbology; its sample data follow.
    void pick(const QString& symbology) { pick(window.symbologyBox(), symbology); }

    /// The user clicks into an editable combo box's field, types and presses Enter: the field has focus,
    /// as it has when a user types (an auto-completer acts only then).
    static void typeAndEnter(QComboBox* box, const QString& text)
    {
        box->lineEdit()->setFocus(Qt::MouseFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    /// The user picks a symbology, types data over the data field and presses Enter, which presses Encode.
    void encode(const QString& symbology, const QString& data)
    {
        pick(symbology);
        window.dataEdit()->setFocus();
        window.dataEdit()->selectAll();
        QTest::keyClicks(window.dataEdit(), data);
        QTest::keyClick(window.dataEdit(), Qt::Key_Return);
    }

    /// The user picks a symbology and presses Encode on its sample data.
    void encodeSample(const QString& symbology)
    {
        pick(symbology);
        QTest::mouseClick(window.encodeButton(), Qt::LeftButton);
    }
};

} // namespace orvane::test
