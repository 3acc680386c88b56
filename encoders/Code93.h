#pragma once

#include "Code39.h"
#include "EncodeFacts.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

/// Code 93 in its full-ASCII form: every ASCII character as one symbol or a shift and a letter, between
/// the start and stop characters, with the optional C and K check characters.
class Code93
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT =
        255; // data characters before translation, and one for the check pair

    /// Code 93 values 0-42 are the 43 characters of Code 39, in the same order; values 43-46 are the four
    /// shifts (8-bit codes 0xC1-0xC4).
    static constexpr const std::array<char16_t, 43>& CODE39MAP = Code39::CODE39MAP;

    // clang-format off
    // Full-ASCII table: position = ASCII code. A one-character entry is its own symbol; in a
    // two-character entry the first names the shift ("$", "%", "/" or "+") and the second is the letter.
    static constexpr std::array<std::u16string_view, 128> CODE93ASCIIMAP = {
        u"%U", u"$A", u"$B", u"$C", u"$D", u"$E", u"$F", u"$G", u"$H", u"$I",   // 0
        u"$J", u"$K", u"$L", u"$M", u"$N", u"$O", u"$P", u"$Q", u"$R", u"$S",   // 10
        u"$T", u"$U", u"$V", u"$W", u"$X", u"$Y", u"$Z", u"%A", u"%B", u"%C",   // 20
        u"%D", u"%E", u" ",  u"/A", u"/B", u"/C", u"$",  u"%",  u"/F", u"/G",   // 30
        u"/H", u"/I", u"/J", u"+",  u"/L", u"-",  u".",  u"/",  u"0",  u"1",    // 40
        u"2",  u"3",  u"4",  u"5",  u"6",  u"7",  u"8",  u"9",  u"/Z", u"%F",   // 50
        u"%G", u"%H", u"%I", u"%J", u"%V", u"A",  u"B",  u"C",  u"D",  u"E",    // 60
        u"F",  u"G",  u"H",  u"I",  u"J",  u"K",  u"L",  u"M",  u"N",  u"O",    // 70
        u"P",  u"Q",  u"R",  u"S",  u"T",  u"U",  u"V",  u"W",  u"X",  u"Y",    // 80
        u"Z",  u"%K", u"%L", u"%M", u"%N", u"%O", u"%W", u"+A", u"+B", u"+C",   // 90
        u"+D", u"+E", u"+F", u"+G", u"+H", u"+I", u"+J", u"+K", u"+L", u"+M",   // 100
        u"+N", u"+O", u"+P", u"+Q", u"+R", u"+S", u"+T", u"+U", u"+V", u"+W",   // 110
        u"+X", u"+Y", u"+Z", u"%P", u"%Q", u"%R", u"%S", u"%T",                 // 120
    };
    // clang-format on

    // 8-bit codes of the four shifts (values 43-46) and of the start and stop characters.
    static constexpr int SHIFT_DOLLAR = 0xC1;
    static constexpr int SHIFT_PERCENT = 0xC2;
    static constexpr int SHIFT_SLASH = 0xC3;
    static constexpr int SHIFT_PLUS = 0xC4;
    static constexpr int START = 0xC5;
    static constexpr int STOP = 0xC6;

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;
    /// Codes of the symbols the last translate produced: the first (a shift's 8-bit code or a character
    /// standing for itself) and the second (a letter, or 0 when there is one symbol).
    int val0 = 0;
    int val1 = 0;

    /// The input without the units above U+007F.
    static std::u16string filterInput(const std::u16string& text);
    /// The one or two symbols standing for an ASCII code; sets val0 and val1. Empty outside 0-127.
    std::u16string translate(int code);
    /// Value 0-46 of a symbol's code (shifts by their 8-bit codes), or -1 for a code with no symbol.
    static int getCode93Value(int code);
    /// The code of a value 0-46 (the shifts' 8-bit codes for 43-46); -1 for any other value.
    static int getCode93Character(int value);
    /// The C check character followed by the K check character of a text of ASCII characters; a unit
    /// above U+007F counts nothing.
    std::u16string generateCheckDigit(const std::u16string& text);
    /// The encoded string: start, symbols, [C K], stop; checkDigit 1 adds the check characters.
    std::u16string encode(const std::u16string& text, int checkDigit);
};
