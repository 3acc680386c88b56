#pragma once

#include "EncodeFacts.h"
#include <cstddef>
#include <string>

/// Modified Plessey (MSI): one character per digit between "{" and "}", with an optional MSI modulo-10
/// check digit. (The class name's spelling is deliberate.)
class ModifiedPlessy
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 16; // digits and the check digit

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in order.
    static std::u16string filterInput(const std::u16string& text);
    /// The MSI modulo-10 check digit ("0" for the empty text).
    static std::u16string generateCheckDigit(const std::u16string& digits);
    /// The encoded string "{digits[check]}"; checkDigit 1 appends the check digit.
    std::u16string encode(const std::u16string& text, int checkDigit);
};
