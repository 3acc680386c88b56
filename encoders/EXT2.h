#pragma once

#include "EncodeFacts.h"
#include <array>
#include <cstddef>
#include <string>

/// The two-digit add-on: "<", the first digit, "+", the second digit. The value modulo 4 picks the
/// number sets of the two digits; there is no check digit.
class EXT2
{
public:
    /// The digits of the number, its check digit left out: fewer get zeros in front, more are cut.
    static constexpr std::size_t LIMIT = 2;

    // clang-format off
    // Number sets of the two digits by the value modulo 4: "0" is set A, "1" set B.
    static constexpr std::array<std::array<char16_t, 2>, 4> EXT2PARITYMAP = {{
        {u'0', u'0'},   // 0
        {u'0', u'1'},
        {u'1', u'0'},
        {u'1', u'1'},
    }};
    // clang-format on

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in their order.
    static std::u16string filterInput(const std::u16string& text);
    /// The encoded string of the data, cut or padded to two digits; humanReadableText is ignored. Sets
    /// humanText to the two digits.
    std::u16string encode(const std::u16string& text, int humanReadableText);
};

// Row r spells r in binary, first digit high.
static_assert([] {
    for (std::size_t r = 0; r < 4; ++r) {
        if ((EXT2::EXT2PARITYMAP[r][0] == u'1') != ((r & 2) != 0) ||
            (EXT2::EXT2PARITYMAP[r][1] == u'1') != ((r & 1) != 0)) {
            return false;
        }
    }
    return true;
}());
