#pragma once

#include "Widgets.h"
#include "orvane/Encode.h"

#include <cstdint>
#include <functional>
#include <string>

/// The controller of the encoder window: encodes the data field with the chosen symbology, shows the
/// encoded string in the barcode view and the human-readable text in the output field, and handles
/// font, size, plain-text view and copy. It talks only to the toolkit layer's interfaces and owns none
/// of the controls; the window sets the control fields before calling awakeFromNib.
class BarcodeController
{
public:
    /// The control that sent an action. Actions ignore it.
    using Sender = const void*;

    orvane::toolkit::TextView* barcodeTextView = nullptr;
    orvane::toolkit::ComboBox* fontComboBox = nullptr;
    orvane::toolkit::ComboBox* barcodeComboBox = nullptr;
    orvane::toolkit::ComboBox* sizeComboBox = nullptr;
    orvane::toolkit::ComboBox* isbnComboBox = nullptr;
    orvane::toolkit::ComboBox* bearerComboBox = nullptr;
    orvane::toolkit::TextField* dataField = nullptr;
    orvane::toolkit::TextField* extDataField = nullptr;
    orvane::toolkit::TextField* outputData = nullptr;
    orvane::toolkit::CheckBox* checkDigit = nullptr;
    orvane::toolkit::CheckBox* extendedStyle = nullptr;
    orvane::toolkit::CheckBox* showAsText = nullptr;
    /// Optional, the Attach add-on box: while it is on and the add-on field is enabled, the field's
    /// digits follow the main symbol. Without it no add-on is attached.
    orvane::toolkit::CheckBox* attachAddOn = nullptr;
    std::int64_t displayText = 0; // kept for the window description; nothing reads it
    std::int64_t fontSize = 0;
    std::u16string fontName;

    // The toolkit's shared services.
    orvane::toolkit::FontCatalogue* fontCatalogue = nullptr;
    orvane::toolkit::Clipboard* clipboard = nullptr;

    /// Told at the end of every encode, after the controls are set: the symbology's row (nullptr when
    /// none is selected), the data as read from the data field, and the result. The window shows the
    /// advice and the print size from it. Optional.
    std::function<void(const orvane::Symbology* row, const std::u16string& data,
                       const orvane::Result& result)>
        encoded;
    /// Told at the end of changeBarcode, with the row picked (or nullptr). Optional.
    std::function<void(const orvane::Symbology* row)> barcodeChanged;
    /// Adds the options of controls the window has beyond these (the 2D symbologies') to what the boxes
    /// ask for. Optional.
    std::function<void(orvane::Options& options)> moreOptions;

    /// Fills the selectors and sets the start values; encodes nothing.
    void awakeFromNib();
    /// Fills the font family selector from the catalogue and selects the current family.
    void setupFont();

    // Actions sent by the controls.
    void encodeBarcode(Sender sender = nullptr);
    void showAsTextAction(Sender sender = nullptr);
    void changeFont(Sender sender = nullptr);
    void changeSize(Sender sender = nullptr);
    void changeBarcode(Sender sender = nullptr);
    void copyBarcode(Sender sender = nullptr);

    void encode();
    /// The options the controls ask for now: check digit, style, bearer, an attached add-on and the
    /// ISBN mode, as encode() uses them.
    orvane::Options currentOptions() const;
    void changeFontNameAndSize();
    void updateUIFontSize();

private:
    /// Sets the barcode view's font to fontName at fontSize, or marks it missing.
    void applyFont();
};
