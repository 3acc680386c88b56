#pragma once

#include "orvane/Export.h"
#include "orvane/Symbology.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The library's entry point: one encode of one datum in one symbology, with what the encode did to the
// data explained as diagnostics.
//
//     const orvane::Symbology* ean13 = orvane::findSymbology("EAN 13");
//     orvane::Result result = orvane::encode(*ean13, "590123412345", {});
//     // result.encoded, set in result.fontFamily at result.fontSize, draws the barcode.
namespace orvane {

enum class Bearer { TopBottom, Rectangle };

/// The text a book or a serial carries above its EAN 13 barcode.
enum class IsbnMode {
    None,
    Isbn10, // "ISBN 0-201-37962-7"
    Isbn13, // "ISBN 978-0-201-37962-4"
    Issn,   // "ISSN 0317-8471"
};

/// QR Code's error-correction level: about 7, 15, 25 or 30 % of the symbol may be lost.
enum class QrEcc { L, M, Q, H };

/// Which Data Matrix sizes an automatic size may pick.
enum class MatrixShape { Square, Rectangular };

/// What the user asks for. A symbology that fixes an option (POSTNET always has its check digit,
/// Code 128 takes none) keeps its fixed state whatever is asked; `flagsFor` decides.
struct Options
{
    bool checkDigit = false;
    bool extended = false; // the extended UPC/EAN style: human-readable digits in the font
    Bearer bearer = Bearer::TopBottom;
    /// EAN 13, UPC A, UPC E and EAN 8: the digits of an add-on symbol drawn after the main symbol, two
    /// for an EXT 2 add-on, five for an EXT 5. Empty: none. Other lengths are padded or cut (see
    /// `diagnostics`); other symbologies take no add-on.
    std::u16string addOn{};
    /// EAN 13: also give the book or serial number text in Result::isbnText, for numbers that carry one:
    /// books (978, or 979 for ISBN-13) and serials (977).
    IsbnMode isbn = IsbnMode::None;

    // The 2D symbologies; each is ignored by the others.
    QrEcc qrEcc = QrEcc::M;
    int qrVersion = 0; // 1 to 40; 0: the smallest that holds the data
    /// Data Matrix: a fixed size as rows and columns (10 x 10 to 144 x 144, or a rectangular 8 x 18 to
    /// 16 x 48); 0 x 0: the smallest of `dmShape` that holds the data.
    int dmRows = 0;
    int dmColumns = 0;
    MatrixShape dmShape = MatrixShape::Square; // Rectangular: rectangles too, whichever is smaller
    int pdf417Columns = 0;                     // 1 to 30 data columns; 0: chosen by libzint
    int pdf417Security = -1;                   // error-correction level 0 to 8; -1: by the data's length
    int aztecEcc = 23;                         // percent of error correction: 10, 23, 36 or 50
    /// QR Code, Data Matrix and Aztec: the data is GS1 element strings, "(01)09501101530003(17)251231",
    /// checked by the GS1 rules and carried with FNC1 (GS1 QR Code, GS1 DataMatrix).
    bool gs1 = false;
};

/// Sets one option by the name every front end uses:
///   check_digit, extended   a flag: "1"/"0", "true"/"false", "yes"/"no", "on"/"off"; empty is on
///   bearer                  "top-bottom" or "rectangle"
///   addon                   the digits of an EXT 2 or EXT 5 add-on
///   isbn                    "none", "isbn" (ISBN-10), "isbn13" or "issn"
///   qr_ecc                  "L", "M", "Q" or "H"
///   qr_version              "auto" or 1 to 40
///   dm_size                 "auto" or ROWSxCOLUMNS of a Data Matrix size ("16x16", "12x36")
///   dm_shape                "square" or "rectangular"
///   pdf417_columns          "auto" or 1 to 30
///   pdf417_security         "auto" or 0 to 8
///   aztec_ecc               10, 23, 36 or 50 (percent)
///   gs1                     a flag: the data is GS1 element strings
/// Names and flag values are compared without case, and "-" counts as "_"; the other values are taken
/// as written here. The command line, Python, Calc and the C interface all pass their options through
/// this, so each accepts the same values with the same defaults. Returns the empty text when the option
/// is set, or a sentence saying what is wrong, which every front end shows as it is; `options` is then
/// unchanged.
ORVANE_API std::string setOption(Options& options, std::string_view name, std::string_view value);

/// Options from a list such as "check_digit,bearer=rectangle,addon=51995": each item as setOption,
/// "name" alone for "name=", spaces around names and values left out. Returns the first error, or the
/// empty text.
ORVANE_API std::string parseOptions(std::string_view text, Options& options);

/// The values of an option that takes one of a short list, as setOption reads them, for a front end that
/// offers them in a menu: "L", "M", "Q", "H" for qr_ecc; "auto", "1" ... "40" for qr_version. Empty for
/// an option that takes a flag, digits or a size.
ORVANE_API std::vector<std::string> optionChoices(std::string_view name);

/// The value of such an option in `options`, as optionChoices lists it ("M" for the default qr_ecc);
/// empty for any other option.
ORVANE_API std::string optionText(const Options& options, std::string_view name);

/// The encoder flags for these options: the one place that decides which options a symbology takes.
ORVANE_API EncodeFlags flagsFor(const Symbology& row, const Options& options);

enum class Severity { Info, Warning, Error };

/// "info", "warning" or "error".
ORVANE_API std::string_view severityName(Severity severity);

/// A half-open range of the input, in UTF-16 units.
struct Range
{
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const Range&, const Range&) = default;
};

/// Data (and, where better, another symbology) that encodes what the user evidently meant.
struct Suggestion
{
    std::u16string data;
    std::u16string_view symbology; // empty: the same symbology
};

/// One thing the encode did to the data, or a reason the symbol may not serve.
struct Diagnostic
{
    std::string_view code; // a stable name: "dropped", "cut", "padded", "check-replaced", ...
    Severity severity = Severity::Info;
    std::string message; // one plain English sentence, UTF-8
    std::optional<Range> where;
    std::optional<Suggestion> suggestion;
};

/// Whether a diagnostic says the symbol carries other data than the data typed: characters left out
/// (`dropped`) or past the limit (`cut`), zeros put in front (`padded`), a check digit replaced
/// (`check-replaced`) or digits taken otherwise than typed (`reinterpreted`). A symbol whose encode has
/// none of these reads back as what was typed, its check characters aside.
ORVANE_API bool changesData(const Diagnostic& diagnostic);

struct Result
{
    std::u16string encoded;         // set in fontFamily, draws the whole barcode
    std::u16string humanText;       // the text printed under or beside the bars
    std::u16string_view fontFamily; // static storage: valid for the life of the program
    int fontSize = 0;               // points
    std::vector<Diagnostic> diagnostics;
    std::u16string isbnText{}; // Options::isbn's text, hyphenated ("ISBN 978-0-201-37962-4"), or empty
                               // when the number is no book or serial
    const Symbology* symbology = nullptr; // the descriptor it was encoded in (static storage)
};

/// The most UTF-16 units of one datum that encode reads: a bound far above what the symbology keeps
/// (Symbology::maxKept), so that no real datum reaches it and a huge one costs no more memory than that.
/// The rest is left unread, with a `cut` diagnostic.
ORVANE_API std::size_t inputLimit(const Symbology& symbology);

/// Encodes one datum. Never fails: characters the symbology cannot carry are dropped, and so on, and
/// each such change is reported in `diagnostics`.
ORVANE_API Result encode(const Symbology& symbology, const std::u16string& data, const Options& options = {});

/// The same for data in UTF-8. A byte sequence that is not UTF-8 reads as U+FFFD, which no symbology
/// carries. Only the first inputLimit(symbology) units are decoded.
ORVANE_API Result encode(const Symbology& symbology, std::string_view utf8Data, const Options& options = {});

/// The ISBN-10, ISBN-13 or ISSN text of EAN 13 data (its first twelve digits, as EAN 13 encodes them),
/// hyphenated as publishers print it: the ISBN's group and publisher come from the ISBN agency's range
/// table. The empty text for IsbnMode::None.
ORVANE_API std::u16string isbnText(const std::u16string& data, IsbnMode mode);

/// A text of a Result (encoded, humanText, ...) in UTF-8; a lone surrogate becomes U+FFFD.
ORVANE_API std::string toUtf8(std::u16string_view text);

/// The library's version, "MAJOR.MINOR.PATCH".
ORVANE_API std::string_view version();

} // namespace orvane
