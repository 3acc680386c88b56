#pragma once

#include "Patterns.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The matrix font: every character draws a block of 2 x 4 modules, and a 2D symbol is set as lines of
// blocks. The characters are Unicode's Braille patterns (U+2800 to U+28FF), whose eight dots are exactly
// such a block: U+2800 + bits draws the module of BLOCK_CELLS[i] for each bit i set. No word processor
// or spreadsheet takes them for spaces, so none stretches, joins or drops the blank block of the quiet
// zone; and every font that has them at all draws the same dots, so a string pasted without our font
// still shows the symbol's shape.
namespace orvane::patterns {

inline constexpr std::u16string_view MATRIX_FAMILY = u"KvelMatrix_S3";
inline constexpr int BLOCK_WIDTH = 2;             // modules across one character
inline constexpr int BLOCK_HEIGHT = 4;            // modules down one line
inline constexpr char16_t BLOCK_BASE = u'\u2800'; // the blank block
/// What ends each line of blocks in an encoded 2D string.
inline constexpr char16_t MATRIX_LINE_BREAK = u'\n';
/// A module of the font is this many units of its em, which is one block tall: lines set with single
/// spacing meet exactly.
inline constexpr FontScale MATRIX_SCALE{.unit = 250, .unitsPerEm = 1000};
static_assert(MATRIX_SCALE.unit * BLOCK_HEIGHT == MATRIX_SCALE.unitsPerEm);

struct Cell
{
    std::uint8_t x = 0;
    std::uint8_t y = 0;
};

// Braille's dot numbering: dots 1-3 down the left column, 4-6 down the right, then 7 and 8 below.
inline constexpr std::array<Cell, 8> BLOCK_CELLS = {
    {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 3}, {1, 3}}};

/// The character that draws a block.
constexpr char16_t blockCharacter(std::uint8_t bits)
{
    return static_cast<char16_t>(BLOCK_BASE + bits);
}

/// The block a character draws, or none for a character that is no block.
constexpr std::optional<std::uint8_t> blockBits(char16_t c)
{
    if (c < BLOCK_BASE || c > BLOCK_BASE + 0xFF) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(c - BLOCK_BASE);
}

/// The dark modules of an encoded 2D string (lines of blocks), merged along each module row; width and
/// height are the whole symbol's, quiet zone included. Nothing when a character is neither a block nor a
/// line break (stored in `missing` when given), or the lines differ in length.
std::optional<Layout> layOutMatrix(std::u16string_view encoded, char16_t* missing = nullptr);

} // namespace orvane::patterns
