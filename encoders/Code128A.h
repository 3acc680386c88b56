#pragma once

#include "EncodeFacts.h"
#include <cstddef>
#include <string>

/// Code 128 confined to set A: control characters, space, digits, capital letters and the punctuation
/// of U+0020-U+005F, between Start A and Stop, with the modulo-103 check.
class Code128A
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 254; // characters kept of one datum

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The set A value of a character: 64-95 for U+0000-U+001F, 0-63 for U+0020-U+005F, else -1.
    static int getCode128AValue(char16_t c);
    /// The one-character text of the font character of a data character's set A value; the empty text
    /// for a character set A has no value for.
    static std::u16string translateCharacter(const std::u16string& character);
    /// The one-character text of the font character of a value 0-106; the empty text for any other value.
    static std::u16string getCode128ACharacter(int value);
    /// The input without the units set A cannot carry.
    static std::u16string filterInput(const std::u16string& text);
    /// The check character of a filtered text: start value 103, each value times its position.
    static std::u16string generateCheckDigit(const std::u16string& text);
    /// The encoded string: Start A, one font character per data character, check, Stop.
    std::u16string encode(const std::u16string& text);
};
