#pragma once

#include "EncodeFacts.h"
#include <array>
#include <cstddef>
#include <string>

/// Codabar: the twenty Codabar characters as typed, start and stop letters included, at most 255 of them.
/// (The class name's spelling is deliberate.)
class CodeCodabar
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 255; // characters kept of one datum

    // clang-format off
    // The Codabar characters, index = Codabar value.
    static constexpr std::array<char16_t, 20> CODECODABARMAP = {
        u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9',   // 0
        u'A', u'B', u'C', u'D', u'-', u'.', u'$', u'/', u'+', u':',   // 10
    };
    // clang-format on

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// Codabar value 0-19 of a character code, or -1 when Codabar has no such character.
    static int getCodabarValue(int code);
    /// The input without the units Codabar cannot carry.
    static std::u16string filterInput(const std::u16string& text);
    /// The encoded string: the Codabar characters of the input, unchanged; humanText is the same.
    std::u16string encode(const std::u16string& text);
};
