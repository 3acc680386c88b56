/*
 * Splits the encoded string into lines of blocks, then scans each module row from left to right
 * across its whole line, so that dark modules that touch, even in neighbouring blocks, become one
 * rectangle one module high. The first bad line or character ends the work with no layout.
 */
#include "MatrixBlocks.h"

#include <cstddef>
#include <vector>

namespace orvane::patterns {

std::optional<Layout> layOutMatrix(std::u16string_view encoded, char16_t* missing)
{
    // The lines, each as its blocks.
    std::vector<std::u16string_view> lines;
    // With `<=`, a string that is empty or ends in a break yields one last empty line.
    for (std::size_t start = 0; start <= encoded.size();) {
        const std::size_t end = encoded.find(MATRIX_LINE_BREAK, start);
        const std::size_t stop = end == std::u16string_view::npos ? encoded.size() : end;
        lines.push_back(encoded.substr(start, stop - start));
        start = stop + 1;
    }
    // Drops that last line, so a closing break adds no height and an empty string gives a 0 x 0
    // layout.
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    Layout layout;
    const std::size_t across = lines.empty() ? 0 : lines.front().size();
    for (std::size_t row = 0; row < lines.size(); ++row) {
        if (lines[row].size() != across) {
            // No single character is at fault here, so the line break stands for the uneven
            // length.
            if (missing != nullptr) {
                *missing = MATRIX_LINE_BREAK;
            }
            return std::nullopt;
        }
        for (int y = 0; y < BLOCK_HEIGHT; ++y) {
            int runStart = -1;
            // The extra column past the end is always light: it closes a run that reaches the
            // right edge.
            for (std::size_t col = 0; col <= across; ++col) {
                for (int x = 0; x < BLOCK_WIDTH; ++x) {
                    bool dark = false;
                    if (col < across) {
                        const std::optional<std::uint8_t> bits = blockBits(lines[row][col]);
                        if (!bits) {
                            if (missing != nullptr) {
                                *missing = lines[row][col];
                            }
                            return std::nullopt;
                        }
                        for (std::size_t i = 0; i < BLOCK_CELLS.size(); ++i) {
                            if ((*bits >> i & 1) == 1 && BLOCK_CELLS[i].x == x && BLOCK_CELLS[i].y == y) {
                                dark = true;
                            }
                        }
                    }
                    const int mx = static_cast<int>(col) * BLOCK_WIDTH + x;
                    const int my = static_cast<int>(row) * BLOCK_HEIGHT + y;
                    if (dark && runStart < 0) {
                        runStart = mx;
                    } else if (!dark && runStart >= 0) {
                        // Two blocks U+2809 (bits 0 and 3) side by side give {0, 0, 4, 1}.
                        layout.rects.push_back({runStart, my, mx - runStart, 1});
                        runStart = -1;
                    }
                    if (col == across) {
                        break;
                    }
                }
            }
        }
    }
    layout.width = static_cast<int>(across) * BLOCK_WIDTH;
    layout.height = static_cast<int>(lines.size()) * BLOCK_HEIGHT;
    return layout;
}

} // namespace orvane::patterns
