#pragma once

#include <string>
#include <string_view>

namespace orvane::test {

/// A readable form of an encoded string: printable ASCII as itself, everything else as U+XXXX,
/// characters separated by spaces ("U+00CC ! 7 M q U+00D3").
inline std::string Show(std::u16string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char16_t c : text) {
        if (!out.empty()) {
            out += ' ';
        }
        if (c > 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "U+";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += HEX[(c >> shift) & 0xF];
            }
        }
    }
    return out;
}

/// A text of ASCII and \u escapes written in a test table, as UTF-16.
inline std::u16string U(std::u16string_view text)
{
    return std::u16string(text);
}

} // namespace orvane::test
