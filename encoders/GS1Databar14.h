#pragma once

#include "EncodeFacts.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

/// GS1 DataBar Omnidirectional: a GTIN-14 as the 46 elements of the symbol, guard to guard, one letter
/// per element ("a"-"i" a space of 1-9 modules, "A"-"I" a bar of 1-9 modules).
class GS1Databar14
{
public:
    /// The digits of the GTIN-14 without its check digit: fewer get zeros in front, more are cut.
    static constexpr std::size_t LIMIT = 13;

    /// One data-character group: first value, last value, divisor, modules, elements, widest, no-narrow.
    using WidthRow = std::array<int, 7>;

    // clang-format off
    // Outside characters (16 modules, values 0-2840), odd elements.
    static constexpr std::array<WidthRow, 5> WIDTH16_4_1 = {{
        {0,    160,  1,   12, 4, 8, 1},
        {161,  960,  10,  10, 4, 6, 1},
        {961,  2014, 34,  8,  4, 4, 1},
        {2015, 2714, 70,  6,  4, 3, 1},
        {2715, 2840, 126, 4,  4, 1, 1},
    }};
    // Outside characters, even elements.
    static constexpr std::array<WidthRow, 5> WIDTH16_4_0 = {{
        {0,    160,  1,   4,  4, 1, 0},
        {161,  960,  10,  6,  4, 3, 0},
        {961,  2014, 34,  8,  4, 5, 0},
        {2015, 2714, 70,  10, 4, 6, 0},
        {2715, 2840, 126, 12, 4, 8, 0},
    }};
    // Inside characters (15 modules, values 0-1596), odd elements.
    static constexpr std::array<WidthRow, 4> WIDTH15_4_1 = {{
        {0,    335,  4,  5,  4, 2, 0},
        {336,  1035, 20, 7,  4, 4, 0},
        {1036, 1515, 48, 9,  4, 6, 0},
        {1516, 1596, 81, 11, 4, 8, 0},
    }};
    // Inside characters, even elements.
    static constexpr std::array<WidthRow, 4> WIDTH15_4_0 = {{
        {0,    335,  4,  10, 4, 7, 1},
        {336,  1035, 20, 8,  4, 5, 1},
        {1036, 1515, 48, 6,  4, 3, 1},
        {1516, 1596, 81, 4,  4, 1, 1},
    }};

    // Checksum weights: row = data character 1-4, column 2k its odd element k, 2k + 1 its even
    // element k; the weight in row i, column j is 3^(8i + j) mod 79.
    static constexpr std::array<std::array<int, 8>, 4> CHECKSUM = {{
        {1,  3,  9,  27, 2,  6,  18, 54},
        {4,  12, 36, 29, 8,  24, 72, 58},
        {16, 48, 65, 37, 32, 17, 51, 74},
        {64, 34, 23, 69, 49, 68, 46, 59},
    }};

    // The nine finder patterns, row = finder value, element widths left to right.
    static constexpr std::array<std::array<int, 5>, 9> GS1DATABAR14FINDERS = {{
        {3, 8, 2, 1, 1},   // 0
        {3, 5, 5, 1, 1},
        {3, 3, 7, 1, 1},
        {3, 1, 9, 1, 1},
        {2, 7, 4, 1, 1},
        {2, 5, 6, 1, 1},   // 5
        {2, 3, 8, 1, 1},
        {1, 5, 7, 1, 1},
        {1, 3, 9, 1, 1},
    }};
    // clang-format on

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    // Working state of one encode: the widths of the data character in hand, and which of the two
    // arrays the next width computation writes (1: widthsodd, 0: widthseven).
    std::array<int, 4> widthsodd{};
    std::array<int, 4> widthseven{};
    int widths = 1;
    // Odd and even element widths of data characters 1 (left outside), 2 (left inside),
    // 3 (right outside) and 4 (right inside), in element order.
    std::array<int, 4> results1odd{};
    std::array<int, 4> results1even{};
    std::array<int, 4> results2odd{};
    std::array<int, 4> results2even{};
    std::array<int, 4> results3odd{};
    std::array<int, 4> results3even{};
    std::array<int, 4> results4odd{};
    std::array<int, 4> results4even{};

    /// The digits "0"-"9" of the input, in order.
    static std::u16string filterInput(const std::u16string& text);
    /// Thirteen digits with their GS1 modulo-10 check digit appended (the check of the first 13 digits of
    /// a longer text, of all the digits of a shorter one).
    static std::u16string getMOD10(const std::u16string& digits);
    /// The binomial coefficient n over rValue: 0 unless 0 <= rValue <= n.
    static int combins(int n, int rValue);
    /// Writes the widths of the value-th pattern of `elements` widths adding up to `modules`, none wider
    /// than `widest`, with a one-module element unless noNarrow is 1, into the array `widths` designates.
    /// An element count outside 1-4 writes nothing.
    void getGS1widths(std::int64_t value, int modules, int elements, int widest, int noNarrow);
    /// Writes the odd (OddEven 1) or even (OddEven 0) widths of a data character of value `value`, for
    /// an outside (Modules 16) or inside (Modules 15) character, into the array `widths` designates.
    void getGS1widths(std::int64_t value, int OddEven, int Modules);
    /// The encoded string of the GTIN-14 in the data; linkage 1 marks a linked composite component.
    std::u16string encode(const std::u16string& text, int linkage);

private:
    std::array<int, 4>& widthTarget() { return widths == 1 ? widthsodd : widthseven; }
};
