#pragma once

#include "EncodeFacts.h"
#include <cstddef>
#include <string>
#include <string_view>

/// Interleaved 2 of 5 and ITF-14: digit pairs, one character each, between "{" and "}" or, with the
/// rectangular bearer, "|" and "~"; an optional modulo-10 check digit.
class I2of5
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 254; // digits, the check digit and the leading zero included

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in order.
    static std::u16string filterInput(const std::u16string& text);
    /// The modulo-10 check digit, weights 3, 1, 3, ... from the last digit ("0" for the empty text).
    static std::u16string generateCheckDigit(const std::u16string& digits);
    /// The value 0-9 of that check digit, for a text of digits held anywhere.
    static int checkValue(std::u16string_view digits);
    /// The character of a digit pair of value 0-99: code value + 32, or 8-bit code value + 100 above 90;
    /// the empty text for any other value.
    static std::u16string getI2of5Character(int value);
    /// The encoded string; checkDigit 1 appends the check digit, ITFRectangle 1 picks the bearer box.
    std::u16string encode(const std::u16string& text, int checkDigit, int ITFRectangle);
};
