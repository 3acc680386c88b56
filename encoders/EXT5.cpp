#include "EXT5.h"

#include "UPCEANCharacters.h"

using namespace orvane::upcean;

std::u16string EXT5::filterInput(const std::u16string& text)
{
    return filterDigits(text);
}

std::u16string EXT5::encode(const std::u16string& text, int /*humanReadableText*/)
{
    facts = {};
    const std::u16string digits = fitDigits(text, LIMIT, facts);
    // Digits at odd places weigh 3, at even places 9; the sum modulo 10 picks the number sets.
    const int weighted = modulo10Sum(digits, {3, 9}, WeighFrom::left);
    const auto& parity = EXT5PARITYMAP[static_cast<std::size_t>(weighted)];

    std::u16string encoded;
    encoded += ADDON_START_GUARD;
    for (std::size_t i = 0; i < 5; ++i) {
        if (i > 0) {
            encoded += ADDON_SEPARATOR;
        }
        encoded += leftHalfCharacter(digitValue(digits[i]), parity[i]);
    }
    humanText = digits;
    return encoded;
}
