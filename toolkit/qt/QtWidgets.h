#pragma once

#include "RichTextWriter.h"
#include "Widgets.h"

#include <QString>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The widget layer on Qt 6 Widgets. Each adapter wraps a widget the window owns. Setters block the
// widget's signals, so that a change made from code never reaches an action; the window connects the
// actions only to signals that user input emits.
namespace orvane::toolkit::qt {

inline QString toQString(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

inline std::u16string fromQString(const QString& text)
{
    return text.toStdU16String();
}

class QtComboBox : public ComboBox
{
public:
    explicit QtComboBox(QComboBox* box) : box_(box) {}

    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    void addItem(const std::u16string& text) override;
    void addItem(long long number) override;
    void selectItemAtIndex(int index) override;
    void selectItemWithValue(const std::u16string& value) override;
    int indexOfSelectedItem() const override;
    std::optional<std::u16string> selectedItemText() const override;
    std::u16string stringValue() const override;
    long long intValue() const override;

private:
    QComboBox* box_;
};

class QtTextField : public TextField
{
public:
    explicit QtTextField(QLineEdit* field) : field_(field) {}

    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    std::u16string stringValue() const override;
    void setStringValue(const std::u16string& text) override;

private:
    QLineEdit* field_;
};

class QtCheckBox : public CheckBox
{
public:
    explicit QtCheckBox(QCheckBox* box) : box_(box) {}

    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    bool isOn() const override;
    void setOn(bool on) override;

private:
    QCheckBox* box_;
};

/// The barcode view: a plain-text editor that never wraps or alters its text, and a notice label that
/// names a barcode font that is not installed. The notice may come with a button that installs the
/// missing family, shown when `installs` says it can.
class QtTextView : public TextView
{
public:
    QtTextView(QPlainTextEdit* view, QLabel* notice, QWidget* installButton = nullptr,
               std::function<bool(const std::u16string& family)> installs = {})
        : view_(view), notice_(notice), installButton_(installButton), installs_(std::move(installs))
    {}

    void setString(const std::u16string& text) override;
    std::u16string string() const override;
    void setFont(const Font& font) override;
    void setMissingFont(const Font& font) override;
    void setAutomaticSpellingCorrectionEnabled(bool enabled) override;
    void setContinuousSpellCheckingEnabled(bool enabled) override;
    void setSelectedRange(TextRange range) override;
    TextRange selectedRange() const override;
    std::optional<RichText> richTextFromRange(TextRange range) const override;

    /// The font the text is meant to be set in (the requested family, even when it is missing).
    const Font& requestedFont() const { return font_; }
    /// Called after each change of the text or the font, for a view that shows the same barcode drawn
    /// another way.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    /// A line shown above the barcode (a book's ISBN), copied with the whole barcode; empty text: none.
    void setCaption(const Caption& caption) { caption_ = caption; }
    const Caption& caption() const { return caption_; }

private:
    void showFont(const Font& font, bool missing);

    QPlainTextEdit* view_;
    QLabel* notice_;
    QWidget* installButton_;
    std::function<bool(const std::u16string& family)> installs_;
    Font font_;
    bool missing_ = false;
    std::function<void()> changed_;
    Caption caption_;
};

/// Installed families from QFontDatabase. A family counts as installed when the database lists it, or
/// when the system's font configuration substitutes a specific family for it (Arial as Liberation
/// Sans), rather than its general fallback.
class QtFontCatalogue : public FontCatalogue
{
public:
    std::vector<std::u16string> availableFontFamilies() const override;
    std::optional<Font> fontWithName(const std::u16string& family, double pointSize) const override;
};

/// The system clipboard: RTF (text/rtf and application/rtf), HTML and plain text in one go.
class QtClipboard : public Clipboard
{
public:
    void declareRichText() override;
    void setRichText(const RichText& text) override;
};

} // namespace orvane::toolkit::qt
