#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The small widget layer the window controller is written against. Only the operations the controller
// needs are here. Setting a control's text, state or selection through these operations never sends the
// control's action; only the user's own input does.
namespace orvane::toolkit {

struct Font
{
    std::u16string family;
    double pointSize = 0;
};

struct TextRange
{
    std::size_t location = 0;
    std::size_t length = 0;

    friend bool operator==(const TextRange&, const TextRange&) = default;
};

/// The rich forms of a piece of text, for the clipboard: RTF, and HTML and plain text beside it.
struct RichText
{
    std::string rtf;
    std::string html;
    std::u16string plain;
};

class Control
{
public:
    virtual ~Control() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
};

/// A list of entries with an optional edit field.
class ComboBox : public Control
{
public:
    /// Adds an entry at the end of the list.
    virtual void addItem(const std::u16string& text) = 0;
    /// Adds a whole number as an entry (the size selector's entries).
    virtual void addItem(long long number) = 0;
    /// Selects the entry at a position (the first is 0).
    virtual void selectItemAtIndex(int index) = 0;
    /// Selects the entry equal to `value`; when none is equal, no entry is selected afterwards.
    virtual void selectItemWithValue(const std::u16string& value) = 0;
    /// The position of the selected entry, or -1.
    virtual int indexOfSelectedItem() const = 0;
    /// The text of the selected entry, or none.
    virtual std::optional<std::u16string> selectedItemText() const = 0;
    /// The text in the edit field.
    virtual std::u16string stringValue() const = 0;
    /// The edit field read as a whole number: its leading sign and digits, 0 when it has none.
    virtual long long intValue() const = 0;
};

class TextField : public Control
{
public:
    virtual std::u16string stringValue() const = 0;
    virtual void setStringValue(const std::u16string& text) = 0;
};

class CheckBox : public Control
{
public:
    virtual bool isOn() const = 0;
    virtual void setOn(bool on) = 0;
};

/// A multi-line view showing text in a named font.
class TextView
{
public:
    virtual ~TextView() = default;
    virtual void setString(const std::u16string& text) = 0;
    virtual std::u16string string() const = 0;
    virtual void setFont(const Font& font) = 0;
    /// No installed family has this name: the view shows its text in a substitute and says so.
    virtual void setMissingFont(const Font& font) = 0;
    virtual void setAutomaticSpellingCorrectionEnabled(bool enabled) = 0;
    virtual void setContinuousSpellCheckingEnabled(bool enabled) = 0;
    virtual void setSelectedRange(TextRange range) = 0;
    virtual TextRange selectedRange() const = 0;
    /// The rich text of a range of the contents in the view's font, or none.
    virtual std::optional<RichText> richTextFromRange(TextRange range) const = 0;
};

class FontCatalogue
{
public:
    virtual ~FontCatalogue() = default;
    /// The installed family names, in the catalogue's order.
    virtual std::vector<std::u16string> availableFontFamilies() const = 0;
    /// The font of a family at a point size, or none when no such family is installed.
    virtual std::optional<Font> fontWithName(const std::u16string& family, double pointSize) const = 0;
};

class Clipboard
{
public:
    virtual ~Clipboard() = default;
    /// Declares that the clipboard now holds rich text only; its earlier contents go.
    virtual void declareRichText() = 0;
    /// Puts the rich text on the clipboard.
    virtual void setRichText(const RichText& text) = 0;
};

} // namespace orvane::toolkit
