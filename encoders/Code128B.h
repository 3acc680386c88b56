#pragma once

#include "EncodeFacts.h"
#include <cstddef>
#include <string>

/// Code 128 confined to set B: the printable ASCII characters and DEL, between Start B and Stop, with the
/// modulo-103 check.
class Code128B
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 254; // characters kept of one datum

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The set B value 0-95 of a character U+0020-U+007F, else -1.
    static int getCode128BValue(char16_t c);
    /// The one-character text of the font character of a value 0-106; the empty text for any other value.
    static std::u16string getCode128BCharacter(int value);
    /// The input without the units set B cannot carry.
    static std::u16string filterInput(const std::u16string& text);
    /// The check character of a filtered text: start value 104, each value times its position.
    static std::u16string generateCheckDigit(const std::u16string& text);
    /// The encoded string: Start B, one font character per data character, check, Stop.
    std::u16string encode(const std::u16string& text);
};
