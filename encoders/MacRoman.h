#pragma once

#include <array>
#include <cstdint>

// Barcode fonts address their glyphs by 8-bit codes. Codes 0-127 are ASCII; codes 128-255 are the
// characters the Mac OS Roman character set assigns to them. Every encoder that emits a code above 127
// goes through fromMacRoman, and every encoder that reads such a character back goes through toMacRoman.
namespace orvane {

// clang-format off
// Mac OS Roman, codes 0x80-0xFF (0xDB is the euro sign, as in every Mac OS Roman since 1998).
inline constexpr std::array<char16_t, 128> MAC_ROMAN_HIGH = {
    u'\u00C4', u'\u00C5', u'\u00C7', u'\u00C9', u'\u00D1', u'\u00D6', u'\u00DC', u'\u00E1', // 0x80
    u'\u00E0', u'\u00E2', u'\u00E4', u'\u00E3', u'\u00E5', u'\u00E7', u'\u00E9', u'\u00E8', // 0x88
    u'\u00EA', u'\u00EB', u'\u00ED', u'\u00EC', u'\u00EE', u'\u00EF', u'\u00F1', u'\u00F3', // 0x90
    u'\u00F2', u'\u00F4', u'\u00F6', u'\u00F5', u'\u00FA', u'\u00F9', u'\u00FB', u'\u00FC', // 0x98
    u'\u2020', u'\u00B0', u'\u00A2', u'\u00A3', u'\u00A7', u'\u2022', u'\u00B6', u'\u00DF', // 0xA0
    u'\u00AE', u'\u00A9', u'\u2122', u'\u00B4', u'\u00A8', u'\u2260', u'\u00C6', u'\u00D8', // 0xA8
    u'\u221E', u'\u00B1', u'\u2264', u'\u2265', u'\u00A5', u'\u00B5', u'\u2202', u'\u2211', // 0xB0
    u'\u220F', u'\u03C0', u'\u222B', u'\u00AA', u'\u00BA', u'\u03A9', u'\u00E6', u'\u00F8', // 0xB8
    u'\u00BF', u'\u00A1', u'\u00AC', u'\u221A', u'\u0192', u'\u2248', u'\u2206', u'\u00AB', // 0xC0
    u'\u00BB', u'\u2026', u'\u00A0', u'\u00C0', u'\u00C3', u'\u00D5', u'\u0152', u'\u0153', // 0xC8
    u'\u2013', u'\u2014', u'\u201C', u'\u201D', u'\u2018', u'\u2019', u'\u00F7', u'\u25CA', // 0xD0
    u'\u00FF', u'\u0178', u'\u2044', u'\u20AC', u'\u2039', u'\u203A', u'\uFB01', u'\uFB02', // 0xD8
    u'\u2021', u'\u00B7', u'\u201A', u'\u201E', u'\u2030', u'\u00C2', u'\u00CA', u'\u00C1', // 0xE0
    u'\u00CB', u'\u00C8', u'\u00CD', u'\u00CE', u'\u00CF', u'\u00CC', u'\u00D3', u'\u00D4', // 0xE8
    u'\uF8FF', u'\u00D2', u'\u00DA', u'\u00DB', u'\u00D9', u'\u0131', u'\u02C6', u'\u02DC', // 0xF0
    u'\u00AF', u'\u02D8', u'\u02D9', u'\u02DA', u'\u00B8', u'\u02DD', u'\u02DB', u'\u02C7', // 0xF8
};
// clang-format on

/// The character of an 8-bit font code: ASCII below 128, Mac OS Roman from 128 to 255.
constexpr char16_t fromMacRoman(std::uint8_t code)
{
    return code < 0x80 ? static_cast<char16_t>(code) : MAC_ROMAN_HIGH[static_cast<std::size_t>(code - 0x80)];
}

/// The 8-bit font code of a character, or -1 when neither ASCII nor Mac OS Roman has it.
constexpr int toMacRoman(char16_t c)
{
    if (c < 0x80) {
        return c;
    }
    for (std::size_t i = 0; i < MAC_ROMAN_HIGH.size(); ++i) {
        if (MAC_ROMAN_HIGH[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

static_assert(fromMacRoman(0xC5) == u'\u2248' && fromMacRoman(0xE5) == u'\u00C2');
static_assert(toMacRoman(u'\u00D3') == 0xEE && toMacRoman(u'\u0141') == -1);

} // namespace orvane
