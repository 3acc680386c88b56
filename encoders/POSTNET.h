#pragma once

#include "EncodeFacts.h"
#include <cstddef>
#include <string>

/// POSTNET: up to 11 digits between the frame characters "{" and "}", with an optional check digit that
/// brings the digit sum to a multiple of 10.
class POSTNET
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 11; // digits; the check digit comes on top

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in order.
    static std::u16string filterInput(const std::u16string& text);
    /// The value 0-9 of a digit's character code; -1 for any other code.
    static int getPOSTNETValue(int code);
    /// The one-digit text of a value 0-9; the empty text for any other value.
    static std::u16string getPOSTNETCharacter(int value);
    /// The digit that brings the digit sum to a multiple of 10 ("0" for the empty text).
    static std::u16string generateCheckDigit(const std::u16string& digits);
    /// The encoded string "{digits[check]}"; checkDigit 1 appends the check digit.
    std::u16string encode(const std::u16string& text, int checkDigit);
};
