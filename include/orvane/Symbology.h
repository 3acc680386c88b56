#pragma once

#include "orvane/Export.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

/// Every symbology, in the order of the window's selector. A per-symbology decision anywhere is a
/// `switch` over this enum or a field of its descriptor, never a comparison of display names.
enum class SymbologyId : unsigned char {
    Code39,
    Code39Ascii,
    Code128Auto,
    Code128A,
    Code128B,
    Code128C,
    Gs1128,
    Gs1DataBar14,
    Code93,
    Codabar,
    Ean13,
    Ean8,
    UpcA,
    UpcE,
    Ext2,
    Ext5,
    I2of5,
    Itf14,
    Industrial2of5,
    ModifiedPlessey,
    Postnet,
    // The 2D symbologies, encoded by libzint and set in the matrix font.
    QrCode,
    DataMatrix,
    Pdf417,
    Aztec,
};

/// Every symbology: the linear ones first, then the 2D ones.
inline constexpr std::size_t SYMBOLOGY_COUNT = 25;
/// The linear symbologies, which the encoders of encoders/ encode: the first of SymbologyId.
inline constexpr std::size_t LINEAR_SYMBOLOGY_COUNT = 21;

/// Whether a symbology's symbol is a row of bars set in one line, or a matrix of modules set in lines of
/// blocks (the matrix font).
enum class Dimension : unsigned char { Linear, Matrix };

/// Whether a symbology is of the UPC/EAN family (EAN 13, EAN 8, UPC A, UPC E and the EXT 2 and EXT 5
/// add-ons): sized by magnification, its digits drawn by the font, an add-on after the main symbol.
constexpr bool isUpcEan(SymbologyId id)
{
    switch (id) {
    case SymbologyId::Ean13:
    case SymbologyId::Ean8:
    case SymbologyId::UpcA:
    case SymbologyId::UpcE:
    case SymbologyId::Ext2:
    case SymbologyId::Ext5:
        return true;
    case SymbologyId::Code39:
    case SymbologyId::Code39Ascii:
    case SymbologyId::Code128Auto:
    case SymbologyId::Code128A:
    case SymbologyId::Code128B:
    case SymbologyId::Code128C:
    case SymbologyId::Gs1128:
    case SymbologyId::Gs1DataBar14:
    case SymbologyId::Code93:
    case SymbologyId::Codabar:
    case SymbologyId::I2of5:
    case SymbologyId::Itf14:
    case SymbologyId::Industrial2of5:
    case SymbologyId::ModifiedPlessey:
    case SymbologyId::Postnet:
    case SymbologyId::QrCode:
    case SymbologyId::DataMatrix:
    case SymbologyId::Pdf417:
    case SymbologyId::Aztec:
        return false;
    }
    return false;
}

/// What a symbology takes, in plain English (UTF-8), for help pages.
struct SymbologyHelp
{
    std::string_view characters;  // the characters it carries
    std::string_view lengths;     // how many, and what happens to more or fewer
    std::string_view checkDigits; // its check characters
    std::string_view typicalUse;
};

/// What the usual application of a symbology asks of its print size.
struct SizeRule
{
    std::string_view what; // who asks: "ITF-14 on logistics labels"
    double minXmm = 0;     // X-dimension range
    double maxXmm = 0;
    double minBarHeightMm = 0; // 0: no rule on the height
};

/// Print facts of a symbology that differ from its font family's.
struct PrintFacts
{
    int quietLeft = -1; // modules of quiet zone; -1: the font family's widest
    int quietRight = -1;
    double barHeightMm = 0;             // the bars' height at 100 % (EAN/UPC); 0: as the font draws them
    bool loneAddOn = false;             // an add-on symbol printed on its own: its start pattern begins it
    const SizeRule* sizeRule = nullptr; // nullptr: no application rule
};

/// The kind of reader a scanner reads a symbology with. liborvane-verify maps each to the reader of its
/// reading library, or to a drawing to compare with where that library has none.
enum class Reader : unsigned char {
    Code39,
    Code128,
    Code93,
    Codabar,
    UpcEan,
    UpcEanAddOn, // an EXT 2 or EXT 5 on its own: readers read one only after its main symbol
    DataBar,
    Interleaved2of5,
    Itf14, // Interleaved 2 of 5 in its bearer bars
    Industrial2of5,
    MsiPlessey,
    Postnet,
    QrCode,
    DataMatrix,
    Pdf417,
    Aztec,
};

/// How the text a reader reports compares with the encode's result.
enum class ReportedText : unsigned char {
    HumanText,         // the humanText, the add-on included (an EAN-13 with a leading 0 may read as UPC-A)
    NamedControls,     // the humanText once its control characters are named ("[HT]") as humanText names them
    ElementStrings,    // GS1-128: the humanText without its parentheses, each variable-length element
                       // string ended by a GS (U+001D) as the reader reports FNC1
    Gtin,              // GS1 DataBar: the 14 digits after the humanText's "(01)"
    SymbolCharacters,  // the symbol's characters, read without full-ASCII decoding (Code 39)
    DataWithoutChecks, // the humanText without the check characters, which the reader takes off (Code 93)
    Data,              // 2D: the data as typed; in GS1 mode the element strings as ElementStrings says
};

/// How a scanner reports a symbol of the symbology.
struct ReadBack
{
    Reader reader;
    ReportedText text;
};

/// Facts of a 2D symbology's symbol in the matrix font.
struct MatrixFacts
{
    int quietZone = 0; // modules of clear space on every side (the least its readers need)
    int rowHeight = 1; // modules down one row of the symbol (PDF417's rows are taller than a module)
    /// What the largest symbol holds at its least error correction, for the capacity diagnostic.
    std::string_view largest{};
    /// The options (setOption's names) the symbology takes.
    std::span<const std::string_view> options{};
};

/// The descriptor of one symbology: every fact about it that the front ends need.
struct Symbology
{
    SymbologyId id;
    std::u16string_view name; // the display name, as every front end shows it
    /// Other names people type for it ("EAN-13", "GS1-128", "ITF-14"); findSymbology accepts them.
    std::span<const std::u16string_view> aliases;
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
    /// The most characters the encoder keeps of one datum (data and check characters), as the
    /// encoder class states it.
    std::size_t maxKept;
    PrintFacts print;
    ReadBack readBack;
    SymbologyHelp help;
    Dimension dimension = Dimension::Linear;
    MatrixFacts matrix{}; // 2D symbologies only
};

/// The linear symbologies, in the order of the window's selector (the order of SymbologyId).
ORVANE_API std::span<const Symbology> symbologies();

/// Every symbology, the 2D ones after the linear ones (the order of SymbologyId).
ORVANE_API std::span<const Symbology> allSymbologies();

/// The descriptor of a symbology.
ORVANE_API const Symbology& symbology(SymbologyId id);

/// The descriptor a name people type stands for, or nullptr. Case, spaces, hyphens and other
/// punctuation are ignored ("ean-13", "EAN13" and "ean 13" are "EAN 13"), and common names are
/// accepted ("GS1-128", "ITF-14", "Modified Plessey", "Code 3 of 9", ...).
ORVANE_API const Symbology* findSymbology(std::u16string_view name);
/// The same for a name in UTF-8.
ORVANE_API const Symbology* findSymbology(std::string_view utf8Name);

/// The display names closest to an unknown name, best first (at most `count`, maybe none): for
/// "did you mean ...".
ORVANE_API std::vector<std::u16string_view> closestSymbologies(std::string_view utf8Name,
                                                               std::size_t count = 3);

/// "did you mean "EAN 13" or "EAN 8"?" for an unknown name, or the empty text when no name is close.
ORVANE_API std::string didYouMean(std::string_view utf8Name);

/// What follows "unknown symbology NAME" in the bindings' errors: "; did you mean "EAN 13"? The
/// symbologies are: Code 39, ..." (or "; the symbologies are: ..." when no name is close), every name.
ORVANE_API std::string symbologyChoices(std::string_view utf8Name);

/// The flags the window passes when the user asks for these options. A box the symbology disables keeps
/// the state that picking the symbology gives it (POSTNET's check digit is always on, Code 128 has none).
ORVANE_API EncodeFlags flagsFor(const Symbology& row, bool checkDigit, bool extended, bool rectangle);

/// The font family an encode with these flags is shown in.
ORVANE_API std::u16string_view fontFamilyFor(const Symbology& row, const EncodeFlags& flags);

} // namespace orvane
