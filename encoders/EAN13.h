#pragma once

#include "EncodeFacts.h"
#include "TextFilter.h"
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

/// EAN-13: twelve data digits and a modulo-10 check digit. The leading digit has no bars of its own: it
/// picks the number sets (A or B) of the six left-half digits. Also gives the ISBN-10, ISBN-13 and ISSN
/// texts of an EAN-13 number.
class EAN13
{
public:
    /// The digits of the number, its check digit left out: fewer get zeros in front, more are cut.
    static constexpr std::size_t LIMIT = 12;

    // clang-format off
    // Number sets of the six left-half digits, by leading digit: "0" is set A, "1" set B.
    static constexpr std::array<std::array<char16_t, 6>, 10> EAN13PARITYMAP = {{
        {u'0', u'0', u'0', u'0', u'0', u'0'},   // 0
        {u'0', u'0', u'1', u'0', u'1', u'1'},
        {u'0', u'0', u'1', u'1', u'0', u'1'},
        {u'0', u'0', u'1', u'1', u'1', u'0'},
        {u'0', u'1', u'0', u'0', u'1', u'1'},
        {u'0', u'1', u'1', u'0', u'0', u'1'},   // 5
        {u'0', u'1', u'1', u'1', u'0', u'0'},
        {u'0', u'1', u'0', u'1', u'0', u'1'},
        {u'0', u'1', u'0', u'1', u'1', u'0'},
        {u'0', u'1', u'1', u'0', u'1', u'0'},
    }};
    // clang-format on

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in their order.
    static std::u16string filterInput(const std::u16string& text);
    /// The check digit of a text of digits, weighted 1, 3, 1, ... from the left ("0" for the empty text).
    static std::u16string generateCheckDigit(const std::u16string& text);
    /// The value 0-9 of that check digit, for digits held in any kind of text (the batch path's bytes too).
    template <typename Char> static constexpr int checkValue(std::basic_string_view<Char> digits)
    {
        return orvane::modulo10CheckOf(digits, {1, 3}, orvane::WeighFrom::left);
    }
    /// The set A character of a digit value 0-9; the empty text for any other value.
    static std::u16string getCodeUPCACharacter(int value);
    /// The encoded string of the data, cut or padded to twelve digits; humanReadableText 1 puts the
    /// leading digit in front of the start guard. Sets humanText to the thirteen digits.
    std::u16string encode(const std::u16string& text, int humanReadableText);
    /// "   ISBN " and the ISBN-10 of an EAN-13 number: its 4th to 12th digits and a modulo-11 check.
    static std::u16string GetISBN(const std::u16string& text);
    /// "   ISBN " and the twelve digits of an EAN-13 number with their check digit.
    static std::u16string GetISBN13(const std::u16string& text);
    /// "   ISSN " and the ISSN of an EAN-13 number: its 4th to 10th digits and a modulo-11 check.
    static std::u16string GetISSN(const std::u16string& text);
};

// Leading digit 0 keeps every digit in set A, as UPC-A does; every other row draws exactly three digits
// in set B and starts in set A, and no two rows are alike, so a reader can tell the leading digit.
static_assert([] {
    for (std::size_t row = 0; row < 10; ++row) {
        int setB = 0;
        for (char16_t entry : EAN13::EAN13PARITYMAP[row]) {
            setB += entry == u'1' ? 1 : 0;
        }
        if (EAN13::EAN13PARITYMAP[row][0] != u'0' || setB != (row == 0 ? 0 : 3)) {
            return false;
        }
        for (std::size_t other = 0; other < row; ++other) {
            if (EAN13::EAN13PARITYMAP[other] == EAN13::EAN13PARITYMAP[row]) {
                return false;
            }
        }
    }
    return true;
}());
