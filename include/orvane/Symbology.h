#pragma once

#include "orvane/Export.h"

#include <span>
#include <string>
#include <string_view>

// The symbology table: the one place that binds each symbology name to its encoder call, its font
// families, its size, its sample data and the options it takes. Every front end reads it.
namespace orvane {

/// The flags of one encode, as the window's controls give them (each 0 or 1).
struct EncodeFlags
{
    int checkDigit = 0;   // the check-digit box
    int extended = 0;     // the extended-style box
    int itfRectangle = 0; // the bearer selector: 1 unless "Top/Bottom" is selected
};

struct EncodeResult
{
    std::u16string encoded;
    std::u16string humanText;
};

/// Enabled state of an option control after the symbology is picked.
enum class Option { Disabled, Enabled };

struct Symbology
{
    std::u16string_view name;
    std::u16string_view fontFamily;
    std::u16string_view extendedFontFamily; // empty: the extended style keeps fontFamily
    int fontSize;
    std::u16string_view sampleData;
    bool checkDigitOn;    // state of the check-digit box when the symbology is picked
    Option checkDigitBox; // whether the user may change it
    Option extendedStyleBox;
    Option addOnField;
    Option isbnSelector;
    Option bearerSelector;
    /// Creates the encoder, makes the row's call and returns its result.
    EncodeResult (*encode)(const std::u16string& data, const EncodeFlags& flags);
};

/// Every symbology, in the order of the window's selector.
ORVANE_API std::span<const Symbology> symbologies();

/// The row of a symbology name (compared exactly), or nullptr.
ORVANE_API const Symbology* findSymbology(std::u16string_view name);
/// The same for a name in UTF-8.
ORVANE_API const Symbology* findSymbology(std::string_view utf8Name);

/// The flags the window passes when the user asks for these options. A box the symbology disables keeps
/// the state that picking the symbology gives it (POSTNET's check digit is always on, Code 128 has none).
ORVANE_API EncodeFlags flagsFor(const Symbology& row, bool checkDigit, bool extended, bool rectangle);

/// The font family an encode with these flags is shown in.
ORVANE_API std::u16string_view fontFamilyFor(const Symbology& row, const EncodeFlags& flags);

} // namespace orvane
