#pragma once

#include "EncodeFacts.h"
#include "TextFilter.h"
#include <cstddef>
#include <string>
#include <string_view>

/// UPC-A: eleven data digits and a modulo-10 check digit, six in set A and six in set C between the
/// guards; the extended style adds the number-system and check digits as human-readable characters.
class UPCA
{
public:
    /// The digits of the number, its check digit left out: fewer get zeros in front, more are cut.
    static constexpr std::size_t LIMIT = 11;

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in their order.
    static std::u16string filterInput(const std::u16string& text);
    /// The check digit of a text of digits, weighted 3, 1, 3, ... from the left ("0" for the empty text).
    static std::u16string generateCheckDigit(const std::u16string& text);
    /// The value 0-9 of that check digit, for digits held in any kind of text (the batch path's bytes too).
    template <typename Char> static constexpr int checkValue(std::basic_string_view<Char> digits)
    {
        return orvane::modulo10CheckOf(digits, {3, 1}, orvane::WeighFrom::left);
    }
    /// The set A character of a digit value 0-9; the empty text for any other value.
    static std::u16string getCodeUPCACharacter(int value);
    /// The encoded string of the data, cut or padded to eleven digits; humanReadableText 1 gives the
    /// extended layout. Sets humanText to the twelve digits.
    std::u16string encode(const std::u16string& text, int humanReadableText);
};
