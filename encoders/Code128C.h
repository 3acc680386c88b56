#pragma once

#include "EncodeFacts.h"
#include <cstddef>
#include <string>

/// Code 128 confined to set C: digits in pairs between Start C and Stop, with the modulo-103 check; an
/// odd count of digits gets a leading "0".
class Code128C
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 253; // digits kept, so that the padded text holds at most 254

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The one-character text of the font character of a value 0-106; the empty text for any other value.
    static std::u16string getCode128CCharacter(int value);
    /// The input without the units that are not the digits U+0030-U+0039.
    static std::u16string filterInput(const std::u16string& text);
    /// The check character of an even digit text: start value 105, each pair times its position.
    static std::u16string generateCheckDigit(const std::u16string& text);
    /// The encoded string: Start C, one font character per digit pair, check, Stop.
    std::u16string encode(const std::u16string& text);
};
