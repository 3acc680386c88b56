#pragma once

#include "EncodeFacts.h"
#include <cstddef>
#include <string>

/// Industrial 2 of 5: one character per digit between "{" and "}", with an optional modulo-10 check digit.
class Industrial2of5
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 255; // digits and the check digit

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in order.
    static std::u16string filterInput(const std::u16string& text);
    /// The modulo-10 check digit, weights 3, 1, 3, ... from the last digit ("0" for the empty text).
    static std::u16string generateCheckDigit(const std::u16string& digits);
    /// The encoded string "{digits[check]}"; checkDigit 1 appends the check digit.
    std::u16string encode(const std::u16string& text, int checkDigit);
};
