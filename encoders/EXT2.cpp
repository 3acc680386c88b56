/*
 * Encodes a two-digit add-on, letting the number's value choose the set each digit is drawn in.
 */
#include "EXT2.h"

#include "UPCEANCharacters.h"

using namespace orvane::upcean;

std::u16string EXT2::filterInput(const std::u16string& text)
{
    return filterDigits(text);
}

std::u16string EXT2::encode(const std::u16string& text, int /*humanReadableText*/)
{
    facts = {};
    // Zeros fill short input from the front, so both digits exist even for empty text.
    const std::u16string digits = fitDigits(text, LIMIT, facts);
    const int first = digitValue(digits[0]);
    const int second = digitValue(digits[1]);
    // "34" gives 34 % 4 = 2: set B, then set A.
    const auto& parity = EXT2PARITYMAP[static_cast<std::size_t>((10 * first + second) % 4)];

    std::u16string encoded;
    encoded += ADDON_START_GUARD;
    encoded += leftHalfCharacter(first, parity[0]);
    encoded += ADDON_SEPARATOR;
    encoded += leftHalfCharacter(second, parity[1]);
    humanText = digits;
    return encoded;
}
