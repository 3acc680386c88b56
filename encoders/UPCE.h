#pragma once

#include "EncodeFacts.h"
#include <array>
#include <cstddef>
#include <string>

/// UPC-E: the zero-suppressed form of a UPC-A number of number system 0. Six digits between "{" and "}",
/// always in their canonical compressed form; the UPC-A check digit is carried by their number sets.
class UPCE
{
public:
    /// The digits of the number, its check digit left out: fewer get zeros in front, more are cut.
    static constexpr std::size_t LIMIT = 6;

    // clang-format off
    // Number sets of the six UPC-E digits by check digit, for number system 0 and for number system 1:
    // "0" is set A, "1" set B.
    static constexpr std::array<std::array<std::array<char16_t, 6>, 2>, 10> UPCEPARITYMAP = {{
        {{{u'1', u'1', u'1', u'0', u'0', u'0'}, {u'0', u'0', u'0', u'1', u'1', u'1'}}},   // 0
        {{{u'1', u'1', u'0', u'1', u'0', u'0'}, {u'0', u'0', u'1', u'0', u'1', u'1'}}},
        {{{u'1', u'1', u'0', u'0', u'1', u'0'}, {u'0', u'0', u'1', u'1', u'0', u'1'}}},
        {{{u'1', u'1', u'0', u'0', u'0', u'1'}, {u'0', u'0', u'1', u'1', u'1', u'0'}}},
        {{{u'1', u'0', u'1', u'1', u'0', u'0'}, {u'0', u'1', u'0', u'0', u'1', u'1'}}},
        {{{u'1', u'0', u'0', u'1', u'1', u'0'}, {u'0', u'1', u'1', u'0', u'0', u'1'}}},   // 5
        {{{u'1', u'0', u'0', u'0', u'1', u'1'}, {u'0', u'1', u'1', u'1', u'0', u'0'}}},
        {{{u'1', u'0', u'1', u'0', u'1', u'0'}, {u'0', u'1', u'0', u'1', u'0', u'1'}}},
        {{{u'1', u'0', u'1', u'0', u'0', u'1'}, {u'0', u'1', u'0', u'1', u'1', u'0'}}},
        {{{u'1', u'0', u'0', u'1', u'0', u'1'}, {u'0', u'1', u'1', u'0', u'1', u'0'}}},
    }};
    // clang-format on

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The digits "0"-"9" of the input, in their order.
    static std::u16string filterInput(const std::u16string& text);
    /// The check digit of a text of digits, weighted 3, 1, 3, ... from the left ("0" for the empty text).
    static std::u16string generateCheckDigit(const std::u16string& text);
    /// The set A character of a digit value 0-9; the empty text for any other value.
    static std::u16string getCodeUPCECharacter(int value);
    /// The encoded string of six UPC-E digits (cut or padded), redrawn in canonical form; humanReadableText
    /// 1 adds the number system and the check digit outside the guards. Sets humanText to the eight
    /// digits: number system, the six digits, check digit.
    std::u16string encode(const std::u16string& text, int humanReadableText);
};

// Number system 1 draws every digit in the other set than number system 0 does; number system 0 always
// starts in set B and draws three digits in each set, and no two check digits share a pattern.
static_assert([] {
    for (std::size_t check = 0; check < 10; ++check) {
        const auto& system0 = UPCE::UPCEPARITYMAP[check][0];
        const auto& system1 = UPCE::UPCEPARITYMAP[check][1];
        int setB = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            if ((system0[i] == u'1') == (system1[i] == u'1')) {
                return false;
            }
            setB += system0[i] == u'1' ? 1 : 0;
        }
        if (system0[0] != u'1' || setB != 3) {
            return false;
        }
        for (std::size_t other = 0; other < check; ++other) {
            if (UPCE::UPCEPARITYMAP[other][0] == system0) {
                return false;
            }
        }
    }
    return true;
}());
