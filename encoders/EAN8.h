#pragma once

#include "EAN13.h"
#include "EncodeFacts.h"
#include "TextFilter.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

/// EAN-8: seven data digits and a modulo-10 check digit, four in set A and four in set C between the
/// guards. There is no extended layout.
class EAN8
{
public:
    /// The digits of the number, its check digit left out: fewer get zeros in front, more are cut.
    static constexpr std::size_t LIMIT = 7;

    /// The EAN-13 parity table, kept alongside; every EAN-8 left-half digit is in set A, so encode
    /// does not read it.
    static constexpr const std::array<std::array<char16_t, 6>, 10>& EAN8PARITYMAP = EAN13::EAN13PARITYMAP;

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in their order.
    static std::u16string filterInput(const std::u16string& text);
    /// The check digit of a text of digits, weighted 3, 1, 3, ... from the rightmost digit ("0" for the
    /// empty text).
    static std::u16string generateCheckDigit(const std::u16string& text);
    /// The value 0-9 of that check digit, for digits held in any kind of text (the batch path's bytes too).
    template <typename Char> static constexpr int checkValue(std::basic_string_view<Char> digits)
    {
        return orvane::modulo10CheckOf(digits, {3, 1}, orvane::WeighFrom::right);
    }
    /// The set A character of a digit value 0-9; the empty text for any other value.
    static std::u16string getCodeUPCACharacter(int value);
    /// The encoded string of the data, cut or padded to seven digits; humanReadableText is ignored.
    /// Sets humanText to the eight digits.
    std::u16string encode(const std::u16string& text, int humanReadableText);
};
