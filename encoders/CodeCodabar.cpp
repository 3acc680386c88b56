/*
 * Reduces text to Codabar characters and returns it with no framing or check added, so the start
 * and stop letters must come from the input.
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

namespace {

bool carried(char16_t unit)
{
    return CodeCodabar::getCodabarValue(unit) >= 0;
}

} // namespace

std::u16string CodeCodabar::filterInput(const std::u16string& text)
{
    return orvane::keepUnits(text, carried);
}

std::u16string CodeCodabar::encode(const std::u16string& text)
{
    facts = {};
    // Those letters count towards the limit, so cutting an overlong input can lose the stop
    // letter.
    std::u16string encoded = orvane::readUpTo(text, carried, LIMIT, facts);
    humanText = encoded;
    return encoded;
}
