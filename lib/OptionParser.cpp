// The one parser of encode options by name, shared by the command line, the C interface, Python and
// Calc, so that "bearer=rectangle" means the same everywhere.
#include "orvane/Draw.h"
#include "orvane/Encode.h"

#include "DrawPieces.h"
#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {
namespace {

// Changes ASCII letters only and ignores the locale, so the bytes of UTF-8 text pass through as
// they are and a name folds the same everywhere.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// A text without the spaces around it.
std::string_view trimmed(std::string_view text)
{
    // Only the space character is dropped; a tab or line break stays. The result is a view into
    // the caller's text and must not outlive it.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

/// A name or flag value as it is compared: ASCII letters in lower case, "-" as "_", spaces around it gone.
std::string folded(std::string_view text)
{
    text = trimmed(text);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c == '-' ? '_' : lower(c);
    }
    return out;
}

/// A text in quotes for a message: control characters and bytes that are not printable ASCII as \xHH,
/// so that a message never carries what it quotes to a terminal.
std::string quoted(std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out = "\"";
    // At most 64 bytes are quoted, so a huge value cannot swell the message. A cut through a
    // multi-byte character does no harm, because each of its bytes is written as its own escape.
    for (char c : text.substr(0, 64)) {
        const auto byte = static_cast<unsigned char>(c);
        // The quote and the backslash are escaped too, so a real \x in the text cannot be mistaken
        // for an escape. A line break, byte 10, splits into 0 and 10 and appears as \x0A. The cast
        // above keeps bytes from 0x80 up from comparing as negative where char is signed.
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + (text.size() > 64 ? "...\"" : "\"");
}

/// 1 or 0 for a flag's value, or -1.
int flagValue(std::string_view value)
{
    constexpr std::array<std::string_view, 5> ON = {"", "1", "true", "yes", "on"};
    constexpr std::array<std::string_view, 4> OFF = {"0", "false", "no", "off"};
    const std::string v = folded(value);
    for (std::string_view on : ON) {
        if (v == on) {
            return 1;
        }
    }
    for (std::string_view off : OFF) {
        if (v == off) {
            return 0;
        }
    }
    return -1;
}

/// Sets a flag option from its value; the empty text, or why the value is refused.
std::string setFlag(bool& flag, std::string_view name, std::string_view value)
{
    // The flag is written only once the value is recognised, so a refused value leaves it as it
    // was.
    const int on = flagValue(value);
    if (on < 0) {
        return "The option " + std::string(name) + " is on or off (1 or 0, true or false, yes or no), not " +
               quoted(value) + ".";
    }
    flag = on == 1;
    return {};
}

/// A number written as C writes it (no sign, digits and at most one point), or none.
std::optional<double> plainNumber(std::string_view text)
{
    // Checked before std::from_chars, which would also accept a minus sign, an exponent, "inf" or
    // "nan". A text such as "1.2.3" gets past this line and is refused below, since parsing stops
    // at the second point.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// A length such as "0.33mm", "13mil", "0.013in", "1pt" or "0.33" (mm), in millimetres.
std::optional<double> lengthMm(std::string_view text)
{
    struct Unit
    {
        std::string_view suffix;
        double mm;
    };
    // The entry without a suffix matches any text, so it must stay last; placed earlier it would
    // hand "13mil" to plainNumber, which refuses letters. "13mil" gives 13 * 0.0254 = 0.3302 mm.
    static constexpr std::array<Unit, 5> UNITS = {{
        {"mm", 1.0},
        {"mil", 25.4 / 1000},
        {"in", 25.4},
        {"pt", 25.4 / 72},
        {"", 1.0},
    }};
    for (const Unit& unit : UNITS) {
        // The suffix is matched as written, so "MM" is no unit. What precedes it must be a bare
        // number: "0.33 mm" is refused for its space.
        if (text.ends_with(unit.suffix)) {
            const std::optional<double> value = plainNumber(text.substr(0, text.size() - unit.suffix.size()));
            return value ? std::optional<double>(*value * unit.mm) : std::nullopt;
        }
    }
    return std::nullopt;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Names must be in folded form, since colourNamed compares them with a folded text.
struct NamedColour
{
    std::string_view name;
    Rgba colour;
};
// The sixteen basic colour keywords of CSS, and none: no colour at all.
// clang-format off
constexpr std::array<NamedColour, 18> COLOUR_NAMES = {{
    {"black", {0, 0, 0, 255}},       {"silver", {192, 192, 192, 255}}, {"gray", {128, 128, 128, 255}},
    {"grey", {128, 128, 128, 255}},  {"white", {255, 255, 255, 255}},  {"maroon", {128, 0, 0, 255}}, // 5
    {"red", {255, 0, 0, 255}},       {"purple", {128, 0, 128, 255}},   {"fuchsia", {255, 0, 255, 255}},
    {"green", {0, 128, 0, 255}},     {"lime", {0, 255, 0, 255}},       {"olive", {128, 128, 0, 255}}, // 11
    {"yellow", {255, 255, 0, 255}},  {"navy", {0, 0, 128, 255}},       {"blue", {0, 0, 255, 255}},
    {"teal", {0, 128, 128, 255}},    {"aqua", {0, 255, 255, 255}},     {"none", {0, 0, 0, 0}}, // 17
}};
// clang-format on
static_assert(COLOUR_NAMES.size() == 18);

/// "#rrggbb", "#rrggbbaa", "#rgb", a basic CSS colour name ("black", "navy", ...) or "none", or none.
std::optional<Rgba> colourNamed(std::string_view text)
{
    std::string n = folded(text);
    for (const NamedColour& named : COLOUR_NAMES) {
        if (n == named.name) {
            return named.colour;
        }
    }
    // The short form is expanded so that one loop reads all forms: "#1af" becomes "#11aaff", which
    // gives 17, 170 and 255.
    if (n.size() == 4 && n[0] == '#') {
        n = {'#', n[1], n[1], n[2], n[2], n[3], n[3]}; // each digit doubled
    }
    if ((n.size() != 7 && n.size() != 9) || n[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255, so six digits give an opaque colour; only the form with eight digits
    // runs the loop a fourth time and replaces it.
    std::array<std::uint8_t, 4> parts = {0, 0, 0, 255};
    for (std::size_t i = 0; 1 + 2 * i < n.size(); ++i) {
        const int high = hexDigit(n[1 + 2 * i]);
        const int low = hexDigit(n[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        parts[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Rgba{parts[0], parts[1], parts[2], parts[3]};
}

// Kept in folded form for isPrintOption. setEncodeOrPrintOption sends a name to setPrintOption
// only if it is listed here, so a new print option needs an entry as well as a branch there.
constexpr std::array<std::string_view, 10> PRINT_OPTIONS = {
    "x_dimension", "magnification", "height",     "dpi",        "text",
    "quiet_zones", "bwr",           "foreground", "background", "rotate"};

/// A whole number from min to max, or "auto" for `automatic`; none for anything else.
std::optional<int> wholeOrAuto(std::string_view value, int min, int max, int automatic)
{
    const std::string_view v = trimmed(value);
    if (folded(v) == "auto") {
        return automatic;
    }
    // With at most four digits the sum below cannot exceed 9999, so it never overflows. Leading
    // zeros count: "0007" is 7, but "00007" is refused.
    if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    int number = 0;
    for (char c : v) {
        number = number * 10 + (c - '0');
    }
    if (number < min || number > max) {
        return std::nullopt;
    }
    return number;
}

/// A Data Matrix size "ROWSxCOLUMNS" (digits either side of an x), or none.
std::optional<std::pair<int, int>> matrixSize(std::string_view value)
{
    const std::size_t x = value.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    // wholeOrAuto also takes "auto", which has no meaning for one side alone; mapping it to -1
    // lets the test below refuse "autox16". A second x stays in the columns' text and is refused
    // there as no digit.
    const std::optional<int> rows = wholeOrAuto(value.substr(0, x), 1, 999, -1);
    const std::optional<int> columns = wholeOrAuto(value.substr(x + 1), 1, 999, -1);
    if (!rows || !columns || *rows < 0 || *columns < 0) {
        return std::nullopt;
    }
    return std::pair<int, int>{*rows, *columns};
}

// setEncodeOrPrintOption checks this list before it calls setOption, and both print it in their
// messages, so an option added to setOption needs its folded name here too.
constexpr std::array<std::string_view, 13> ENCODE_OPTION_NAMES = {
    "check_digit", "extended", "bearer",         "addon",           "isbn",      "qr_ecc", "qr_version",
    "dm_size",     "dm_shape", "pdf417_columns", "pdf417_security", "aztec_ecc", "gs1"};

/// Names as a sentence lists them: "a, b and c".
template <std::size_t N> std::string listed(const std::array<std::string_view, N>& names)
{
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        out += i == 0 ? "" : i + 1 == N ? " and " : ", ";
        out += names[i];
    }
    return out;
}

/// The 2D options that take a whole number from a range, or "auto".
struct NumberRange
{
    std::string_view name;
    int min;
    int max;
    int automatic; // the value "auto" sets
    // Pointing to the member of Options lets setMatrixOption write and optionText read the number
    // from the table row, with no branch for each name.
    int Options::*field;
};
// The automatic value must lie outside min to max, because optionText tells "auto" from a chosen
// number by it alone. Hence -1 for pdf417_security, where 0 is a level of its own.
constexpr std::array<NumberRange, 3> MATRIX_RANGES = {{
    {"qr_version", 1, 40, 0, &Options::qrVersion},
    {"pdf417_columns", 1, 30, 0, &Options::pdf417Columns},
    {"pdf417_security", 0, 8, -1, &Options::pdf417Security},
}};
constexpr std::array<std::string_view, 4> QR_LEVELS = {"L", "M", "Q", "H"}; // the order of QrEcc
constexpr std::array<std::string_view, 4> AZTEC_LEVELS = {"10", "23", "36", "50"};
constexpr std::array<std::string_view, 2> DM_SHAPES = {"square", "rectangular"}; // the order of MatrixShape

// Expects a folded name. The pointer leads into the constant table, so it stays valid; null sends
// the callers on to their other cases.
const NumberRange* matrixRange(std::string_view n)
{
    for (const NumberRange& range : MATRIX_RANGES) {
        if (range.name == n) {
            return &range;
        }
    }
    return nullptr;
}

/// The index of `v` in `list` (letters compared without case), or none.
template <std::size_t N>
std::optional<std::size_t> choiceIndex(const std::array<std::string_view, N>& list, std::string_view v)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (folded(v) == folded(list[i])) {
            return i;
        }
    }
    return std::nullopt;
}

/// Sets one of the 2D symbologies' options; nullopt when `n` names none of them.
std::optional<std::string> setMatrixOption(Options& options, const std::string& n, std::string_view value)
{
    const std::string_view v = trimmed(value);
    if (n == "gs1") {
        return setFlag(options.gs1, n, value);
    }
    if (n == "qr_ecc") {
        const std::optional<std::size_t> level = choiceIndex(QR_LEVELS, v);
        if (!level) {
            return "The option qr_ecc is L, M, Q or H, not " + quoted(value) + ".";
        }
        // The index becomes the enumerator directly, so reordering QR_LEVELS or QrEcc alone would
        // silently set another level. optionText makes the same conversion backwards.
        options.qrEcc = static_cast<QrEcc>(*level);
        return std::string();
    }
    if (const NumberRange* range = matrixRange(n)) {
        const std::optional<int> number = wholeOrAuto(v, range->min, range->max, range->automatic);
        if (!number) {
            return "The option " + n + " is auto or " + std::to_string(range->min) + " to " +
                   std::to_string(range->max) + ", not " + quoted(value) + ".";
        }
        options.*(range->field) = *number;
        return std::string();
    }
    if (n == "dm_size") {
        if (folded(v) == "auto") {
            // Zero in both members stands for the automatic size. It cannot collide with a chosen
            // size, as matrixSize accepts only 1 to 999 for each side.
            options.dmRows = options.dmColumns = 0;
            return std::string();
        }
        const std::optional<std::pair<int, int>> size = matrixSize(v);
        if (!size) {
            return "The option dm_size is auto or a Data Matrix size such as 16x16 or 12x36, not " +
                   quoted(value) + ".";
        }
        options.dmRows = size->first; // the encode says when no Data Matrix has this size
        options.dmColumns = size->second;
        return std::string();
    }
    if (n == "dm_shape") {
        const std::optional<std::size_t> shape = choiceIndex(DM_SHAPES, v);
        if (!shape) {
            return "The option dm_shape is square or rectangular, not " + quoted(value) + ".";
        }
        options.dmShape = static_cast<MatrixShape>(*shape);
        return std::string();
    }
    if (n == "aztec_ecc") {
        // The percent sign is optional and spaces before it are trimmed, so "23", "23%" and "23 %"
        // select the same level.
        const std::optional<std::size_t> level =
            choiceIndex(AZTEC_LEVELS, v.ends_with('%') ? trimmed(v.substr(0, v.size() - 1)) : v);
        if (!level) {
            return "The option aztec_ecc is 10, 23, 36 or 50 (percent), not " + quoted(value) + ".";
        }
        // The number comes from the matched table entry and not from the user's text, so std::stoi
        // cannot throw here.
        options.aztecEcc = std::stoi(std::string(AZTEC_LEVELS[*level]));
        return std::string();
    }
    return std::nullopt;
}

} // namespace

// The orvane:: prefix is needed: a plain lengthMm in here would find detail::lengthMm itself and
// recurse without end. The same holds for plainNumber below.
std::optional<double> detail::lengthMm(std::string_view text)
{
    return orvane::lengthMm(trimmed(text));
}

std::string detail::foldedName(std::string_view text)
{
    return folded(text);
}

std::string detail::quotedText(std::string_view text)
{
    return quoted(text);
}

// Unlike detail::lengthMm this does not trim, so a space around the number makes it none.
std::optional<double> detail::plainNumber(std::string_view text)
{
    return orvane::plainNumber(text);
}

// Returns an empty text when the option is set, or a message when the name or value is refused.
// Each branch checks the value before it writes, so a refusal leaves options unchanged.
std::string setOption(Options& options, std::string_view name, std::string_view value)
{
    const std::string n = folded(name);
    if (n == "check_digit" || n == "extended") {
        return setFlag(n == "extended" ? options.extended : options.checkDigit, n, value);
    }
    if (n == "bearer") {
        // The value is compared as given, without the folding that names get, so "Rectangle" and
        // "top_bottom" are refused.
        if (value != "top-bottom" && value != "rectangle") {
            return "The option bearer is top-bottom or rectangle, not " + quoted(value) + ".";
        }
        options.bearer = value == "rectangle" ? Bearer::Rectangle : Bearer::TopBottom;
        return {};
    }
    if (n == "addon") {
        std::u16string digits;
        // Converted into a local string first, so a failed conversion leaves the previous add-on
        // in place. The number of digits is not looked at here.
        if (!utf8ToUtf16(value, digits)) {
            return "The option addon takes the digits of an EXT 2 or EXT 5 add-on, not " + quoted(value) +
                   ".";
        }
        options.addOn = std::move(digits);
        return {};
    }
    if (n == "isbn") {
        // An empty value resets the mode, so the bare name "isbn" selects None.
        if (value == "none" || value.empty()) {
            options.isbn = IsbnMode::None;
        } else if (value == "isbn") {
            options.isbn = IsbnMode::Isbn10;
        } else if (value == "isbn13") {
            options.isbn = IsbnMode::Isbn13;
        } else if (value == "issn") {
            options.isbn = IsbnMode::Issn;
        } else {
            return "The option isbn is none, isbn, isbn13 or issn, not " + quoted(value) + ".";
        }
        return {};
    }
    // Three results are told apart: no value means the name is none of the 2D options and leads to
    // the message below, an empty text means the option was set, and other text is the refusal to
    // hand back.
    if (std::optional<std::string> matrix = setMatrixOption(options, n, value)) {
        return *matrix;
    }
    return "There is no option " + quoted(name) + "; the options are " + listed(ENCODE_OPTION_NAMES) + ".";
}

// Returns texts that setOption accepts for the same name. Options without a table of choices or a
// number range, such as bearer or dm_size, give an empty list, as does an unknown name.
std::vector<std::string> optionChoices(std::string_view name)
{
    const std::string n = folded(name);
    const auto texts = [](const auto& list) { return std::vector<std::string>(list.begin(), list.end()); };
    if (n == "qr_ecc") {
        return texts(QR_LEVELS);
    }
    if (n == "aztec_ecc") {
        return texts(AZTEC_LEVELS);
    }
    if (n == "dm_shape") {
        return texts(DM_SHAPES);
    }
    std::vector<std::string> choices;
    if (const NumberRange* range = matrixRange(n)) {
        choices.emplace_back("auto");
        for (int number = range->min; number <= range->max; ++number) {
            choices.push_back(std::to_string(number));
        }
    }
    return choices;
}

// The counterpart of setOption for the names that optionChoices has values for; other names give
// an empty text. A pdf417Security of -1 reads "auto", and one of 0 reads "0".
std::string optionText(const Options& options, std::string_view name)
{
    const std::string n = folded(name);
    if (n == "qr_ecc") {
        return std::string(QR_LEVELS[static_cast<std::size_t>(options.qrEcc)]);
    }
    if (n == "aztec_ecc") {
        return std::to_string(options.aztecEcc);
    }
    if (n == "dm_shape") {
        return std::string(DM_SHAPES[static_cast<std::size_t>(options.dmShape)]);
    }
    if (const NumberRange* range = matrixRange(n)) {
        const int number = options.*(range->field);
        return number == range->automatic ? std::string("auto") : std::to_string(number);
    }
    return {};
}

std::string parseOptions(std::string_view text, Options& options)
{
    // The items are applied to a copy that replaces options only at the end, so an error in the
    // third item leaves no trace of the first two. When a name is repeated, the last value wins.
    Options parsed = options;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Items of spaces alone are skipped, so a doubled or trailing comma is accepted.
        if (item.find_first_not_of(' ') == std::string_view::npos) {
            continue;
        }
        const std::size_t equals = item.find('=');
        // The first equals sign splits the item; a value may hold further ones, but no comma. The
        // value is trimmed here because setOption compares some values exactly, while folded takes
        // care of the name. A bare name is passed on with an empty value.
        const std::string error =
            equals == std::string_view::npos
                ? setOption(parsed, item, {})
                : setOption(parsed, item.substr(0, equals), trimmed(item.substr(equals + 1)));
        if (!error.empty()) {
            return error;
        }
    }
    options = std::move(parsed);
    return {};
}

bool isPrintOption(std::string_view name)
{
    const std::string n = folded(name);
    for (std::string_view known : PRINT_OPTIONS) {
        if (n == known) {
            return true;
        }
    }
    return false;
}

std::string setPrintOption(PrintOptions& options, std::string_view name, std::string_view value)
{
    const std::string n = folded(name);
    const std::string_view v = trimmed(value);
    if (n == "x_dimension" || n == "height") {
        const std::optional<double> mm = lengthMm(v);
        if (!mm) {
            return "The option " + n + " is a length such as 0.33mm, 13mil or 0.013in, not " + quoted(value) +
                   ".";
        }
        (n == "height" ? options.barHeightMm : options.xDimensionMm) = mm;
        return {};
    }
    if (n == "magnification") {
        // The number is kept as a percentage: "80%" and "80" are both stored as 80, not 0.8.
        const std::optional<double> percent = plainNumber(v.ends_with('%') ? v.substr(0, v.size() - 1) : v);
        if (!percent) {
            return "The option magnification is a percentage such as 100%, not " + quoted(value) + ".";
        }
        options.magnification = percent;
        return {};
    }
    if (n == "dpi" || n == "rotate") {
        const std::optional<double> number = plainNumber(v);
        // False when there is no number, so the tests below may read *number once whole holds.
        // "300.0" counts as whole, "300.5" does not.
        const bool whole = number && *number == std::floor(*number);
        if (n == "dpi" && whole && *number >= 50 && *number <= 4800) {
            options.dpi = static_cast<int>(*number);
            return {};
        }
        if (n == "rotate" && whole && (*number == 0 || *number == 90 || *number == 180 || *number == 270)) {
            options.rotation = static_cast<int>(*number);
            return {};
        }
        return n == "dpi" ? "The option dpi is a resolution of 50 to 4800, not " + quoted(value) + "."
                          : "The option rotate is 0, 90, 180 or 270, not " + quoted(value) + ".";
    }
    if (n == "text" || n == "quiet_zones") {
        return setFlag(n == "text" ? options.text : options.quietZones, n, value);
    }
    if (n == "bwr") {
        // Plain numbers and "dots" are dots at the dpi; anything else is a length.
        std::string_view number = v;
        for (std::string_view suffix : {"dots", "dot"}) {
            if (number.ends_with(suffix)) {
                number.remove_suffix(suffix.size());
                break;
            }
        }
        // Tried before lengthMm, which would read a plain "1" as 1 mm. "2dots" was cut to "2" and
        // is stored as dots; "0.02mm" fails here for its letters and goes on as a length.
        if (const std::optional<double> dots = plainNumber(number)) {
            options.bwrDots = dots;
            // Setting one of the two members clears the other, so the last setting decides and
            // they never contradict each other.
            options.bwrMm.reset();
            return {};
        }
        if (const std::optional<double> mm = lengthMm(v)) {
            options.bwrMm = mm;
            options.bwrDots.reset();
            return {};
        }
        return "The option bwr is dots at the dpi (such as 1) or a length (such as 0.02mm), not " +
               quoted(value) + ".";
    }
    if (n == "foreground" || n == "background") {
        const std::optional<Rgba> colour = colourNamed(v);
        // A foreground with alpha 0 would be invisible, so "none" and an eight-digit colour ending
        // in 00 are refused for it but accepted for the background.
        if (!colour || (n == "foreground" && colour->a == 0)) {
            return "The option " + n + " is a colour such as black, #1a1a1a" +
                   (n == "background" ? " or none" : "") + ", not " + quoted(value) + ".";
        }
        (n == "foreground" ? options.foreground : options.background) = *colour;
        return {};
    }
    return "There is no print option " + quoted(name) +
           "; the print options are x_dimension, magnification, height, dpi, text, quiet_zones, bwr, "
           "foreground, background and rotate.";
}

// Sends the option to the structure that has its name. Encode names are checked here and not left
// to setOption, so that the message for an unknown name can list both kinds.
std::string setEncodeOrPrintOption(Options& options, PrintOptions& print, std::string_view name,
                                   std::string_view value)
{
    if (isPrintOption(name)) {
        return setPrintOption(print, name, value);
    }
    const std::string n = folded(name);
    if (std::find(ENCODE_OPTION_NAMES.begin(), ENCODE_OPTION_NAMES.end(), n) != ENCODE_OPTION_NAMES.end()) {
        return setOption(options, name, value);
    }
    return "There is no option " + quoted(name) + "; the options are " + listed(ENCODE_OPTION_NAMES) +
           ", and the print options " + listed(PRINT_OPTIONS) + ".";
}

} // namespace orvane
