#pragma once

#include "EncodeFacts.h"
#include <array>
#include <cstddef>
#include <string>

/// Code 39: the 43 data characters between "*" start and stop, with an optional modulo-43 check.
class Code39
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 255; // data and check characters, between the "*"s

    // clang-format off
    // Code 39 character values 0-42, in value order.
    static constexpr std::array<char16_t, 43> CODE39MAP = {
        u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9',   // 0
        u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J',   // 10
        u'K', u'L', u'M', u'N', u'O', u'P', u'Q', u'R', u'S', u'T',   // 20
        u'U', u'V', u'W', u'X', u'Y', u'Z', u'-', u'.', u' ', u'$',   // 30
        u'/', u'+', u'%',                                             // 40
    };
    // clang-format on

    /// The modulus of the check character: the number of Code 39 characters.
    static constexpr int CHECK_MODULUS = 43;
    static_assert(static_cast<std::size_t>(CHECK_MODULUS) == CODE39MAP.size());

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// Value 0-42 of a character, or -1 when Code 39 has no such character.
    static int getCode39Value(char16_t c);
    /// The one-character text of a value 0-42; the empty text for any other value.
    static std::u16string getCode39Character(int value);
    /// The input without the units Code 39 cannot carry.
    static std::u16string filterInput(const std::u16string& text);
    /// The modulo-43 check character of a text of Code 39 characters ("0" for the empty text); other units
    /// count nothing.
    static std::u16string generateCheckDigit(const std::u16string& text);
    /// The encoded string "*data[check]*"; checkDigit 1 adds the check character.
    std::u16string encode(const std::u16string& text, int checkDigit);
};
