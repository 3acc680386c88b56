#pragma once

#include "EncodeFacts.h"
#include <array>
#include <cstddef>
#include <string>

/// The five-digit add-on: "<" and the five digits with "+" between each two. A weighted check value
/// picks the number sets of the digits; it is not drawn itself.
class EXT5
{
public:
    /// The digits of the number, its check digit left out: fewer get zeros in front, more are cut.
    static constexpr std::size_t LIMIT = 5;

    // clang-format off
    // Number sets of the five digits by the add-on check value: "0" is set A, "1" set B.
    static constexpr std::array<std::array<char16_t, 5>, 10> EXT5PARITYMAP = {{
        {u'1', u'1', u'0', u'0', u'0'},   // 0
        {u'1', u'0', u'1', u'0', u'0'},
        {u'1', u'0', u'0', u'1', u'0'},
        {u'1', u'0', u'0', u'0', u'1'},
        {u'0', u'1', u'1', u'0', u'0'},
        {u'0', u'0', u'1', u'1', u'0'},   // 5
        {u'0', u'0', u'0', u'1', u'1'},
        {u'0', u'1', u'0', u'1', u'0'},
        {u'0', u'1', u'0', u'0', u'1'},
        {u'0', u'0', u'1', u'0', u'1'},
    }};
    // clang-format on

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in their order.
    static std::u16string filterInput(const std::u16string& text);
    /// The encoded string of the data, cut or padded to five digits; humanReadableText is ignored. Sets
    /// humanText to the five digits.
    std::u16string encode(const std::u16string& text, int humanReadableText);
};

// Every check value draws exactly two digits in set B, and no two values share a pattern.
static_assert([] {
    for (std::size_t row = 0; row < 10; ++row) {
        int setB = 0;
        for (char16_t entry : EXT5::EXT5PARITYMAP[row]) {
            setB += entry == u'1' ? 1 : 0;
        }
        if (setB != 2) {
            return false;
        }
        for (std::size_t other = 0; other < row; ++other) {
            if (EXT5::EXT5PARITYMAP[other] == EXT5::EXT5PARITYMAP[row]) {
                return false;
            }
        }
    }
    return true;
}());
