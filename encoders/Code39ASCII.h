#pragma once

#include "Code39.h"
#include "EncodeFacts.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

/// Code 39 Full ASCII: every ASCII character as one or two Code 39 characters, with the optional
/// modulo-43 check over the characters actually drawn.
class Code39ASCII
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 255; // data characters before mapping, and the check character

    /// The Code 39 value table, shared with plain Code 39.
    static constexpr const std::array<char16_t, 43>& CODE39MAP = Code39::CODE39MAP;

    // clang-format off
    // Full ASCII table: position = ASCII code, entry = the Code 39 characters standing for it.
    static constexpr std::array<std::u16string_view, 128> CODE39ASCIIMAP = {
        u"%U", u"$A", u"$B", u"$C", u"$D", u"$E", u"$F", u"$G", u"$H", u"$I",   // 0
        u"$J", u"$K", u"$L", u"$M", u"$N", u"$O", u"$P", u"$Q", u"$R", u"$S",   // 10
        u"$T", u"$U", u"$V", u"$W", u"$X", u"$Y", u"$Z", u"%A", u"%B", u"%C",   // 20
        u"%D", u"%E", u" ",  u"/A", u"/B", u"/C", u"/D", u"/E", u"/F", u"/G",   // 30
        u"/H", u"/I", u"/J", u"/K", u"/L", u"-",  u".",  u"/O", u"0",  u"1",    // 40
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

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    static int getCode39Value(char16_t c) { return Code39::getCode39Value(c); }
    static std::u16string getCode39Character(int value) { return Code39::getCode39Character(value); }
    static std::u16string generateCheckDigit(const std::u16string& text)
    {
        return Code39::generateCheckDigit(text);
    }
    /// The Code 39 characters that stand for a text of ASCII characters; a unit above U+007F stands for
    /// nothing.
    static std::u16string getCode39MappedString(const std::u16string& text);
    /// The input without the units above U+007F.
    static std::u16string filterInput(const std::u16string& text);
    /// The encoded string "*mapped[check]*"; checkDigit 1 adds the check character.
    std::u16string encode(const std::u16string& text, int checkDigit);
};
