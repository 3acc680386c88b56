/*
 * Builds an EAN-8 string from seven data digits and a computed check digit, drawing the first four
 * in set A and the last four in set C.
 */
#include "EAN8.h"

#include "UPCEANCharacters.h"

#include <cstddef>

using namespace orvane::upcean;

std::u16string EAN8::filterInput(const std::u16string& text)
{
    return filterDigits(text);
}

std::u16string EAN8::generateCheckDigit(const std::u16string& text)
{
    // For "9638507" the weighted sum from the right is 21 + 0 + 15 + 8 + 9 + 6 + 27 = 86, so the
    // check digit is 4.
    return getCodeUPCACharacter(checkValue(std::u16string_view(text)));
}

std::u16string EAN8::getCodeUPCACharacter(int value)
{
    return setAText(value);
}

std::u16string EAN8::encode(const std::u16string& text, int /*humanReadableText*/)
{
    // An eighth digit typed as the check digit is cut here and replaced by the computed one.
    facts = {};
    std::size_t checkAt = EncodeFacts::NONE;
    std::u16string digits = orvane::readNumber(text, LIMIT, facts, checkAt);
    // The check digit must be appended before digits.back() and digits[7] are read below.
    digits += generateCheckDigit(digits);
    if (checkAt != EncodeFacts::NONE) {
        facts.replaceCheck(checkAt, text[checkAt], digits.back());
    }

    std::u16string encoded;
    encoded += START_GUARD;
    for (std::size_t i = 0; i < 4; ++i) {
        encoded += setA(digitValue(digits[i]));
    }
    encoded += CENTRE_GUARD;
    for (std::size_t i = 4; i < 8; ++i) {
        encoded += setC(digitValue(digits[i]));
    }
    encoded += END_GUARD;
    humanText = digits;
    return encoded;
}
