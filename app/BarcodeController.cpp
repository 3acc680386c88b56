/*
 * Drives the encoder window: picking a symbology loads its sample data and switches the option
 * controls, and an encode turns the data field into a string set in a barcode font. The steps
 * share fontName and fontSize: encode(), the plain-text view and the font and size selectors write
 * them, then applyFont() carries them to the text view and updateUIFontSize() back to the
 * selectors. awakeFromNib() has to run first, since it fills the selectors the other methods read.
 * Selections travel as text, so the symbology is looked up by name each time.
 */
#include "BarcodeController.h"

#include "orvane/Encode.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using orvane::toolkit::Font;

// The entries double as keys: isbnModeOf() compares the selected text with them, so their order
// has to match its MODES.
constexpr std::array<std::u16string_view, 3> ISBN_MODES = {u"ISBN", u"ISBN 13", u"ISSN"};
constexpr std::array<std::u16string_view, 2> BEARERS = {u"Top/Bottom", u"Rectangle"};
constexpr std::u16string_view SAMPLE_DATA = u"12345678";
constexpr std::u16string_view START_FONT = u"Kvel39_S3";
constexpr std::int64_t START_SIZE = 24;
constexpr std::u16string_view PLAIN_FONT = u"Arial";
constexpr std::int64_t PLAIN_SIZE = 16;
constexpr std::int64_t TYPED_SIZE_FALLBACK = 12;
constexpr std::int64_t MAX_SIZE = 288;

/// The size selector's entries: 9 to 42, then the larger steps.
constexpr std::array<int, 40> SIZES = [] {
    std::array<int, 40> sizes{};
    std::size_t i = 0;
    // Gives 34 sizes, with size s at index s - 9; the six larger steps bring the count to 40.
    for (int size = 9; size <= 42; ++size) {
        sizes[i++] = size;
    }
    for (int size : {48, 64, 72, 96, 144, 288}) {
        sizes[i++] = size;
    }
    return sizes;
}();
// awakeFromNib() selects index 15 for the start size (9 + 15 = 24), so a change to the list that
// moves it stops the build here.
static_assert(SIZES[15] == 24 && SIZES.back() == 288);

/// The book number text the ISBN mode selector asks for.
orvane::IsbnMode isbnModeOf(const std::optional<std::u16string>& entry)
{
    if (!entry) {
        return orvane::IsbnMode::None;
    }
    constexpr std::array<orvane::IsbnMode, 3> MODES = {orvane::IsbnMode::Isbn10, orvane::IsbnMode::Isbn13,
                                                       orvane::IsbnMode::Issn};
    static_assert(MODES.size() == ISBN_MODES.size());
    for (std::size_t i = 0; i < ISBN_MODES.size(); ++i) {
        if (*entry == ISBN_MODES[i]) {
            return MODES[i];
        }
    }
    return orvane::IsbnMode::None;
}

std::u16string decimal(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

/// The number an entry of the size list stands for (its decimal digits).
std::int64_t entryNumber(const std::u16string& text)
{
    std::int64_t value = 0;
    for (char16_t c : text) {
        // Reading stops at the first character that is not a digit: "24 pt" gives 24, and an empty
        // text gives 0.
        if (c < u'0' || c > u'9') {
            break;
        }
        // Held at 2880 after each digit, so a long run of digits cannot overflow.
        value = std::min<std::int64_t>(value * 10 + (c - u'0'), MAX_SIZE * 10);
    }
    return value;
}

} // namespace

void BarcodeController::awakeFromNib()
{
    // Set before setupFont(), which looks fontName up to choose the family to select.
    fontSize = START_SIZE;
    fontName = START_FONT;
    for (const orvane::Symbology& row : orvane::symbologies()) {
        barcodeComboBox->addItem(std::u16string(row.name));
    }
    for (std::u16string_view mode : ISBN_MODES) {
        isbnComboBox->addItem(std::u16string(mode));
    }
    isbnComboBox->selectItemAtIndex(0);
    isbnComboBox->setEnabled(false);
    for (std::u16string_view bearer : BEARERS) {
        bearerComboBox->addItem(std::u16string(bearer));
    }
    bearerComboBox->selectItemAtIndex(0);
    bearerComboBox->setEnabled(false);
    extDataField->setStringValue(u"00");
    extDataField->setEnabled(false);
    dataField->setStringValue(std::u16string(SAMPLE_DATA));
    extendedStyle->setOn(false);
    extendedStyle->setEnabled(false);
    checkDigit->setOn(false);
    showAsText->setOn(false);
    setupFont();
    for (int size : SIZES) {
        sizeComboBox->addItem(static_cast<long long>(size));
    }
    sizeComboBox->selectItemAtIndex(15);
    barcodeComboBox->selectItemAtIndex(0);
}

void BarcodeController::setupFont()
{
    const std::vector<std::u16string> families = fontCatalogue->availableFontFamilies();
    std::optional<int> current;
    std::optional<int> arial;
    for (std::size_t i = 0; i < families.size(); ++i) {
        fontComboBox->addItem(families[i]);
        if (!current && families[i] == fontName) {
            current = static_cast<int>(i);
        }
        if (!arial && families[i] == PLAIN_FONT) {
            arial = static_cast<int>(i);
        }
    }
    if (families.empty()) {
        return;
    }
    // The first match for fontName wins, then the plain font, then the first family. Only the
    // selector moves: fontName keeps the wanted name even when another family is selected.
    fontComboBox->selectItemAtIndex(current.value_or(arial.value_or(0)));
}

void BarcodeController::encodeBarcode(Sender)
{
    encode();
    // encode() has just put the barcode font back, so the box must not go on claiming plain text.
    showAsText->setOn(false);
}

void BarcodeController::showAsTextAction(Sender)
{
    if (showAsText->isOn()) {
        // The encoded string stays and only its font changes, so the view shows the characters
        // behind the bars. Unchecking goes through encode(), which takes font and size from a new
        // result.
        fontSize = PLAIN_SIZE;
        fontName = PLAIN_FONT;
        applyFont();
        updateUIFontSize();
    } else {
        encode();
    }
}

void BarcodeController::changeFont(Sender)
{
    changeFontNameAndSize();
}

void BarcodeController::changeSize(Sender)
{
    changeFontNameAndSize();
}

void BarcodeController::changeBarcode(Sender)
{
    const std::optional<std::u16string> name = barcodeComboBox->selectedItemText();

    // Switched off before the lookup, so a missing or unknown name leaves none of the previous
    // symbology's options enabled.
    isbnComboBox->setEnabled(false);
    bearerComboBox->setEnabled(false);
    extDataField->setEnabled(false);
    extendedStyle->setOn(false);
    extendedStyle->setEnabled(false);
    checkDigit->setOn(false);
    checkDigit->setEnabled(false);

    const orvane::Symbology* row = name ? orvane::findSymbology(*name) : nullptr;
    if (row == nullptr) {
        if (barcodeChanged) {
            barcodeChanged(nullptr);
        }
        return;
    }
    using orvane::Option;
    // Overwrites whatever was typed. This method does not encode, so the barcode view keeps its
    // old string until the next encode().
    dataField->setStringValue(std::u16string(row->sampleData));
    checkDigit->setOn(row->checkDigitOn);
    checkDigit->setEnabled(row->checkDigitBox == Option::Enabled);
    extendedStyle->setEnabled(row->extendedStyleBox == Option::Enabled);
    extDataField->setEnabled(row->addOnField == Option::Enabled);
    isbnComboBox->setEnabled(row->isbnSelector == Option::Enabled);
    bearerComboBox->setEnabled(row->bearerSelector == Option::Enabled);
    if (barcodeChanged) {
        barcodeChanged(row);
    }
}

void BarcodeController::copyBarcode(Sender)
{
    const orvane::toolkit::TextRange whole{0, barcodeTextView->string().size()};
    barcodeTextView->setSelectedRange(whole);
    const std::optional<orvane::toolkit::RichText> rich =
        barcodeTextView->richTextFromRange(barcodeTextView->selectedRange());
    // Without rich text the clipboard is left as it was, because it is declared only after this
    // test.
    if (!rich) {
        return;
    }
    clipboard->declareRichText();
    clipboard->setRichText(*rich);
}

orvane::Options BarcodeController::currentOptions() const
{
    const std::optional<std::u16string> bearer = bearerComboBox->selectedItemText();
    // No selection gives Rectangle too. The bearer is passed on even while its selector is
    // disabled, unlike the add-on and the ISBN mode, which count only when their controls are
    // enabled.
    orvane::Options options{.checkDigit = checkDigit->isOn(),
                            .extended = extendedStyle->isOn(),
                            .bearer = bearer && *bearer == BEARERS[0] ? orvane::Bearer::TopBottom
                                                                      : orvane::Bearer::Rectangle};
    if (attachAddOn != nullptr && attachAddOn->isOn() && extDataField->isEnabled()) {
        options.addOn = extDataField->stringValue();
    }
    if (isbnComboBox->isEnabled()) {
        options.isbn = isbnModeOf(isbnComboBox->selectedItemText());
    }
    // Runs last, so it can override what the boxes set.
    if (moreOptions) {
        moreOptions(options);
    }
    return options;
}

void BarcodeController::encode()
{
    const std::u16string data = dataField->stringValue();
    const std::optional<std::u16string> name = barcodeComboBox->selectedItemText();

    orvane::Result result;
    const orvane::Symbology* row = name ? orvane::findSymbology(*name) : nullptr;
    // Without a row the result stays as constructed, font and size keep their values, and the
    // callback still fires with nullptr.
    if (row != nullptr) {
        result = orvane::encode(*row, data, currentOptions());
        fontName = result.fontFamily;
        fontSize = result.fontSize;
    }
    updateUIFontSize();
    // The encoded string is not prose: a corrected character would change the symbol. Both are
    // turned off before the string goes in.
    barcodeTextView->setAutomaticSpellingCorrectionEnabled(false);
    barcodeTextView->setContinuousSpellCheckingEnabled(false);
    barcodeTextView->setString(result.encoded);
    applyFont();
    outputData->setStringValue(result.humanText);
    if (encoded) {
        encoded(row, data, result);
    }
}

void BarcodeController::changeFontNameAndSize()
{
    if (const std::optional<std::u16string> entry = sizeComboBox->selectedItemText()) {
        fontSize = entryNumber(*entry);
    } else {
        const long long typed = sizeComboBox->intValue();
        // Typed sizes need not be in the list: 500 becomes 288, 0 or -3 becomes 12, and 5 stays 5.
        fontSize = std::min<std::int64_t>(typed > 0 ? typed : TYPED_SIZE_FALLBACK, MAX_SIZE);
    }
    fontName = fontComboBox->selectedItemText().value_or(fontComboBox->stringValue());
    applyFont();
    updateUIFontSize();
}

void BarcodeController::updateUIFontSize()
{
    fontComboBox->selectItemWithValue(fontName);
    sizeComboBox->selectItemWithValue(decimal(fontSize));
}

void BarcodeController::applyFont()
{
    const double points = static_cast<double>(fontSize);
    if (const std::optional<orvane::toolkit::Font> font = fontCatalogue->fontWithName(fontName, points)) {
        barcodeTextView->setFont(*font);
    } else {
        // The wanted name and size still reach the view, marked as a missing font.
        barcodeTextView->setMissingFont(Font{fontName, points});
    }
}
