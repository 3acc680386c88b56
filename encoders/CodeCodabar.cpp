/*
 * Turns input into Codabar text through one table lookup, which both gives a character its value
 * and decides whether the filter keeps it.
 */
#include "CodeCodabar.h"

#include "TextFilter.h"

#include <cstddef>

int CodeCodabar::getCodabarValue(int code)
{
    for (std::size_t i = 0; i < CODECODABARMAP.size(); ++i) {
        if (CODECODABARMAP[i] == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::u16string CodeCodabar::filterInput(const std::u16string& text)
{
    return orvane::keepUnits(text, [](char16_t unit) { return getCodabarValue(unit) >= 0; });
}

std::u16string CodeCodabar::encode(const std::u16string& text)
{
    // Filtering comes first, so dropped units do not use up the limit.
    std::u16string encoded = orvane::cutTo(filterInput(text), LIMIT);
    humanText = encoded;
    return encoded;
}
