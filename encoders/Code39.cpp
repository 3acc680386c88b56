/*
 * Turns text into a Code 39 string framed by "*", with an optional check character before the
 * closing one. A character's position in the table is its value, so one lookup serves both the
 * filter and the modulo-43 sum. Encoding also refreshes the object's humanText and facts.
 */
#include "Code39.h"

#include "TextFilter.h"

#include <cstddef>

int Code39::getCode39Value(char16_t c)
{
    for (std::size_t i = 0; i < CODE39MAP.size(); ++i) {
        if (CODE39MAP[i] == c) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::u16string Code39::getCode39Character(int value)
{
    if (value < 0 || value >= static_cast<int>(CODE39MAP.size())) {
        return {};
    }
    return std::u16string(1, CODE39MAP[static_cast<std::size_t>(value)]);
}

namespace {

// "*" is not in the table, so a typed one is dropped and cannot pass for a start or stop.
bool carried(char16_t unit)
{
    return Code39::getCode39Value(unit) >= 0;
}

} // namespace

std::u16string Code39::filterInput(const std::u16string& text)
{
    return orvane::keepUnits(text, carried);
}

std::u16string Code39::generateCheckDigit(const std::u16string& text)
{
    // A unit Code 39 has no value for adds nothing, so the sum stays within 0-42.
    int sum = 0;
    for (char16_t unit : text) {
        const int value = getCode39Value(unit);
        if (value >= 0) {
            // "Z+" gives 35, then (35 + 41) % 43 = 33, which is "X".
            sum = (sum + value) % CHECK_MODULUS;
        }
    }
    return getCode39Character(sum);
}

std::u16string Code39::encode(const std::u16string& text, int checkDigit)
{
    facts = {};
    const std::u16string kept = orvane::readUpTo(text, carried, orvane::dataLimit(LIMIT, checkDigit), facts);
    const std::u16string check = checkDigit == 1 ? generateCheckDigit(kept) : std::u16string();
    std::u16string encoded;
    encoded.reserve(kept.size() + 3);
    encoded += u'*';
    encoded += kept;
    encoded += check;
    encoded += u'*';
    humanText = encoded;
    return encoded;
}
