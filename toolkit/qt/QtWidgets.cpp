#include "QtWidgets.h"

#include "RichTextWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace orvane::toolkit::qt {
namespace {

/// A family name without the foundry that Qt lets a name carry in brackets ("Family [Foundry]").
std::u16string withoutFoundry(const std::u16string& family)
{
    const std::size_t open = family.rfind(u'[');
    if (open == std::u16string::npos || family.back() != u']') {
        return family;
    }
    std::size_t end = open;
    while (end > 0 && family[end - 1] == u' ') {
        --end;
    }
    return end == 0 ? family : family.substr(0, end);
}

} // namespace

// ---- QtComboBox ----

void QtComboBox::setEnabled(bool enabled)
{
    box_->setEnabled(enabled);
}

bool QtComboBox::isEnabled() const
{
    return box_->isEnabled();
}

void QtComboBox::addItem(const std::u16string& text)
{
    const QSignalBlocker blocker(box_);
    const QString edit = box_->currentText();
    box_->addItem(toQString(text));
    if (box_->count() == 1) {
        // Qt selects the first entry of an empty list; adding an entry selects nothing here.
        box_->setCurrentIndex(-1);
        if (box_->isEditable()) {
            box_->setEditText(edit);
        }
    }
}

void QtComboBox::addItem(long long number)
{
    addItem(fromQString(QString::number(number)));
}

void QtComboBox::selectItemAtIndex(int index)
{
    const QSignalBlocker blocker(box_);
    box_->setCurrentIndex(index >= 0 && index < box_->count() ? index : -1);
}

void QtComboBox::selectItemWithValue(const std::u16string& value)
{
    const QSignalBlocker blocker(box_);
    const QString text = toQString(value);
    const int index = box_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box_->setCurrentIndex(index);
    if (index < 0 && box_->isEditable()) {
        box_->setEditText(text); // no entry matches: the edit field still shows the value
    }
}

int QtComboBox::indexOfSelectedItem() const
{
    const int index = box_->currentIndex();
    if (index < 0) {
        return -1;
    }
    // Text typed over the selected entry means no entry is selected any more.
    if (box_->isEditable() && box_->currentText() != box_->itemText(index)) {
        return -1;
    }
    return index;
}

std::optional<std::u16string> QtComboBox::selectedItemText() const
{
    const int index = indexOfSelectedItem();
    if (index < 0) {
        return std::nullopt;
    }
    return fromQString(box_->itemText(index));
}

std::u16string QtComboBox::stringValue() const
{
    return fromQString(box_->currentText());
}

long long QtComboBox::intValue() const
{
    const QString text = box_->currentText().trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Saturate: a hundred typed digits are still just "very large".
        value = std::min(value * 10 + (text[i].unicode() - u'0'), 1000000000LL);
    }
    return negative ? -value : value;
}

// ---- QtTextField ----

void QtTextField::setEnabled(bool enabled)
{
    field_->setEnabled(enabled);
}

bool QtTextField::isEnabled() const
{
    return field_->isEnabled();
}

std::u16string QtTextField::stringValue() const
{
    return fromQString(field_->text());
}

void QtTextField::setStringValue(const std::u16string& text)
{
    const QSignalBlocker blocker(field_);
    field_->setText(toQString(text));
    field_->setCursorPosition(0);
}

// ---- QtCheckBox ----

void QtCheckBox::setEnabled(bool enabled)
{
    box_->setEnabled(enabled);
}

bool QtCheckBox::isEnabled() const
{
    return box_->isEnabled();
}

bool QtCheckBox::isOn() const
{
    return box_->isChecked();
}

void QtCheckBox::setOn(bool on)
{
    const QSignalBlocker blocker(box_);
    box_->setChecked(on);
}

// ---- QtTextView ----

void QtTextView::setString(const std::u16string& text)
{
    {
        const QSignalBlocker blocker(view_);
        view_->setPlainText(toQString(text));
    }
    if (changed_) {
        changed_();
    }
}

std::u16string QtTextView::string() const
{
    return fromQString(view_->toPlainText());
}

void QtTextView::setFont(const Font& font)
{
    showFont(font, false);
}

void QtTextView::setMissingFont(const Font& font)
{
    showFont(font, true);
}

void QtTextView::showFont(const Font& font, bool missing)
{
    font_ = font;
    missing_ = missing;
    QFont shown = missing ? QApplication::font() : QFont(toQString(font.family));
    shown.setPointSizeF(std::max(font.pointSize, 1.0));
    // Barcode fonts need every glyph exactly as drawn: no kerning, ligatures or synthetic spacing.
    shown.setKerning(false);
    shown.setStyleStrategy(QFont::PreferMatch);
    view_->setFont(shown);
    if (notice_ != nullptr) {
        notice_->setText(
            missing ? QStringLiteral("The font \u201C%1\u201D is not installed: the barcode shows as "
                                     "plain letters and will not scan.")
                          .arg(toQString(font.family))
                    : QString());
        notice_->setVisible(missing);
    }
    if (installButton_ != nullptr) {
        installButton_->setVisible(missing && installs_ && installs_(font.family));
    }
    if (changed_) {
        changed_();
    }
}

void QtTextView::setAutomaticSpellingCorrectionEnabled(bool)
{
    // A plain-text view never corrects spelling; nothing to switch off.
}

void QtTextView::setContinuousSpellCheckingEnabled(bool)
{
    // Nor does it check spelling as the user types.
}

void QtTextView::setSelectedRange(TextRange range)
{
    QTextCursor cursor = view_->textCursor();
    const int size = static_cast<int>(view_->toPlainText().size());
    const int start = std::min(static_cast<int>(range.location), size);
    const int end = std::min(static_cast<int>(range.location + range.length), size);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    view_->setTextCursor(cursor);
}

TextRange QtTextView::selectedRange() const
{
    const QTextCursor cursor = view_->textCursor();
    return {static_cast<std::size_t>(cursor.selectionStart()),
            static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart())};
}

std::optional<RichText> QtTextView::richTextFromRange(TextRange range) const
{
    if (font_.family.empty()) {
        return std::nullopt;
    }
    // The family the view's font resolved to, as other programs know it: not the name as typed, which
    // may carry Qt's own foundry syntax ("Kvel128_S3 [Foundry]") or another letter case. A missing
    // family resolved to a substitute; its requested name, without the foundry, is the one the
    // receiving program may have.
    Font copied = font_;
    if (missing_) {
        copied.family = withoutFoundry(font_.family);
    } else {
        copied.family = fromQString(QFontInfo(view_->font()).family());
    }
    const std::u16string text = string();
    if (!caption_.text.empty() && range.location == 0 && range.length == text.size() && !text.empty()) {
        return withCaption(text, copied, caption_);
    }
    return toolkit::richTextFromRange(text, range, copied);
}

// ---- QtFontCatalogue ----

std::vector<std::u16string> QtFontCatalogue::availableFontFamilies() const
{
    std::vector<std::u16string> families;
    for (const QString& family : QFontDatabase::families()) {
        families.push_back(fromQString(family));
    }
    return families;
}

std::optional<Font> QtFontCatalogue::fontWithName(const std::u16string& family, double pointSize) const
{
    const QString name = toQString(family);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    bool installed = QFontDatabase::families().contains(name, Qt::CaseInsensitive);
    if (!installed) {
        // What the system shows for a family it has never heard of, against what it shows for this one.
        static const QString fallback = QFontInfo(QFont(QStringLiteral("Orvane No Such Family"))).family();
        installed = QFontInfo(QFont(name)).family() != fallback;
    }
    if (!installed) {
        return std::nullopt;
    }
    return Font{family, pointSize};
}

// ---- QtClipboard ----

void QtClipboard::declareRichText()
{
    QApplication::clipboard()->clear();
}

void QtClipboard::setRichText(const RichText& text)
{
    auto* mime = new QMimeData;
    const QByteArray rtf = QByteArray::fromStdString(text.rtf);
    mime->setData(QStringLiteral("text/rtf"), rtf);
    mime->setData(QStringLiteral("application/rtf"), rtf);
    mime->setHtml(QString::fromStdString(text.html));
    mime->setText(toQString(text.plain));
    QApplication::clipboard()->setMimeData(mime); // the clipboard takes ownership
}

} // namespace orvane::toolkit::qt
