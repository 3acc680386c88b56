// The one parser of encode options by name, shared by the command line, the C interface, Python and
// Calc, so that "bearer=rectangle" means the same everywhere.
#include "orvane/Encode.h"

#include "TextCodec.h"

#include <array>
#include <string>
#include <string_view>

namespace orvane {
namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// A text without the spaces around it.
std::string_view trimmed(std::string_view text)
{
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
    for (char c : text.substr(0, 64)) {
        const auto byte = static_cast<unsigned char>(c);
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

} // namespace

std::string setOption(Options& options, std::string_view name, std::string_view value)
{
    const std::string n = folded(name);
    if (n == "check_digit" || n == "extended") {
        const int on = flagValue(value);
        if (on < 0) {
            return "The option " + n + " is on or off (1 or 0, true or false, yes or no), not " +
                   quoted(value) + ".";
        }
        (n == "extended" ? options.extended : options.checkDigit) = on == 1;
        return {};
    }
    if (n == "bearer") {
        if (value != "top-bottom" && value != "rectangle") {
            return "The option bearer is top-bottom or rectangle, not " + quoted(value) + ".";
        }
        options.bearer = value == "rectangle" ? Bearer::Rectangle : Bearer::TopBottom;
        return {};
    }
    if (n == "addon") {
        std::u16string digits;
        if (!utf8ToUtf16(value, digits)) {
            return "The option addon takes the digits of an EXT 2 or EXT 5 add-on, not " + quoted(value) +
                   ".";
        }
        options.addOn = std::move(digits);
        return {};
    }
    if (n == "isbn") {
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
    return "There is no option " + quoted(name) +
           "; the options are check_digit, extended, bearer, addon and isbn.";
}

std::string parseOptions(std::string_view text, Options& options)
{
    Options parsed = options;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.find_first_not_of(' ') == std::string_view::npos) {
            continue;
        }
        const std::size_t equals = item.find('=');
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

} // namespace orvane
