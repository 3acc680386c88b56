/*
 * These in-memory widgets implement the toolkit interfaces with public fields: setters write them,
 * getters mostly hand them back, so a test can seed input and inspect results directly. No setter
 * notifies anyone, which keeps the rule that changes from code send no action. The combo box holds
 * its selection and edit text separately, because typed text need not match an entry. The text
 * view needs a font before it can produce rich text, which the clipboard can then hold.
 */
#pragma once

#include "RichTextWriter.h"
#include "Widgets.h"

#include <algorithm>
#include <string>
#include <vector>

// Recording widgets for controller tests: they keep the state the controller sets and let a test act
// as the user would (pick an entry, type into an edit field), without any toolkit underneath.
namespace orvane::toolkit::fakes {

class FakeComboBox : public ComboBox
{
public:
    std::vector<std::u16string> items;
    // Either -1 or a valid position in items. selectedItemText checks only for negative values, so
    // a test that shortens items directly must also adjust this.
    int selected = -1;
    std::u16string editText;
    bool enabled = true;

    void setEnabled(bool on) override { enabled = on; }
    bool isEnabled() const override { return enabled; }
    void addItem(const std::u16string& text) override { items.push_back(text); }
    void addItem(long long number) override
    {
        // The digits are plain ASCII, so widening them one by one gives valid UTF-16: 12 is stored
        // as u"12", and selecting by that text finds it.
        const std::string digits = std::to_string(number);
        items.emplace_back(digits.begin(), digits.end());
    }
    void selectItemAtIndex(int index) override
    {
        if (index >= 0 && index < static_cast<int>(items.size())) {
            selected = index;
            editText = items[static_cast<std::size_t>(index)];
        } else {
            // An index outside the list, such as 3 with three entries, drops the selection but
            // leaves the edit text as it was.
            selected = -1;
        }
    }
    void selectItemWithValue(const std::u16string& value) override
    {
        // Among duplicate entries the first is selected.
        auto found = std::find(items.begin(), items.end(), value);
        selected = found == items.end() ? -1 : static_cast<int>(found - items.begin());
        // The edit text takes the value even without a match, so stringValue can return text while
        // selectedItemText returns none.
        editText = value;
    }
    int indexOfSelectedItem() const override { return selected; }
    std::optional<std::u16string> selectedItemText() const override
    {
        if (selected < 0) {
            return std::nullopt;
        }
        return items[static_cast<std::size_t>(selected)];
    }
    std::u16string stringValue() const override { return editText; }
    long long intValue() const override
    {
        // Reads leading blanks, one optional sign, then digits up to the first other character: "
        // -12pt" gives -12 and "abc" gives 0.
        std::size_t i = 0;
        while (i < editText.size() && (editText[i] == u' ' || editText[i] == u'\t')) {
            ++i;
        }
        bool negative = false;
        if (i < editText.size() && (editText[i] == u'-' || editText[i] == u'+')) {
            negative = editText[i] == u'-';
            ++i;
        }
        long long value = 0;
        for (; i < editText.size() && editText[i] >= u'0' && editText[i] <= u'9'; ++i) {
            // Capping at every step keeps the next multiplication far within long long, however
            // many digits are typed: 99999999999 ends as 1000000000.
            value = std::min(value * 10 + (editText[i] - u'0'), 1000000000LL);
        }
        return negative ? -value : value;
    }

    /// The user picks an entry from the list.
    void pick(const std::u16string& text) { selectItemWithValue(text); }
    /// The user types into the edit field: no entry is selected any more.
    void type(const std::u16string& text)
    {
        selected = -1;
        editText = text;
    }
};

class FakeTextField : public TextField
{
public:
    std::u16string text;
    bool enabled = true;

    void setEnabled(bool on) override { enabled = on; }
    bool isEnabled() const override { return enabled; }
    std::u16string stringValue() const override { return text; }
    void setStringValue(const std::u16string& value) override { text = value; }
};

class FakeCheckBox : public CheckBox
{
public:
    bool on = false;
    bool enabled = true;

    void setEnabled(bool value) override { enabled = value; }
    bool isEnabled() const override { return enabled; }
    bool isOn() const override { return on; }
    void setOn(bool value) override { on = value; }
};

class FakeTextView : public TextView
{
public:
    std::u16string text;
    std::optional<Font> font; // the last font set, none before the first
    bool fontMissing = false; // the last font set was not installed
    // Both spelling switches start on, so false shows that the setter was called with false.
    bool spellingCorrection = true;
    bool spellChecking = true;
    TextRange selection;

    void setString(const std::u16string& value) override { text = value; }
    std::u16string string() const override { return text; }
    void setFont(const Font& value) override
    {
        font = value;
        fontMissing = false;
    }
    void setMissingFont(const Font& value) override
    {
        font = value;
        fontMissing = true;
    }
    void setAutomaticSpellingCorrectionEnabled(bool enabled) override { spellingCorrection = enabled; }
    void setContinuousSpellCheckingEnabled(bool enabled) override { spellChecking = enabled; }
    // Stored as given, without clamping to the text length.
    void setSelectedRange(TextRange range) override { selection = range; }
    TextRange selectedRange() const override { return selection; }
    std::optional<RichText> richTextFromRange(TextRange range) const override
    {
        if (!font) {
            return std::nullopt;
        }
        // The qualifier is needed: inside the class, the member of the same name hides the free
        // function that takes three arguments.
        return toolkit::richTextFromRange(text, range, *font);
    }
};

class FakeFontCatalogue : public FontCatalogue
{
public:
    std::vector<std::u16string> families;

    std::vector<std::u16string> availableFontFamilies() const override { return families; }
    std::optional<Font> fontWithName(const std::u16string& family, double pointSize) const override
    {
        // The match is exact, including letter case.
        if (std::find(families.begin(), families.end(), family) == families.end()) {
            return std::nullopt;
        }
        return Font{family, pointSize};
    }
};

class FakeClipboard : public Clipboard
{
public:
    int declarations = 0;
    std::optional<RichText> contents;

    void declareRichText() override
    {
        ++declarations;
        // Emptying the contents here lets a test tell a declaration alone from one followed by
        // setRichText.
        contents.reset();
    }
    void setRichText(const RichText& text) override { contents = text; }
};

} // namespace orvane::toolkit::fakes
