#include "UPCA.h"

#include "UPCEANCharacters.h"

#include <cstddef>

using namespace orvane::upcean;

std::u16string UPCA::filterInput(const std::u16string& text)
{
    return filterDigits(text);
}

std::u16string UPCA::generateCheckDigit(const std::u16string& text)
{
    return getCodeUPCACharacter(checkValue(std::u16string_view(text)));
}

std::u16string UPCA::getCodeUPCACharacter(int value)
{
    return setAText(value);
}

std::u16string UPCA::encode(const std::u16string& text, int humanReadableText)
{
    // A twelfth digit typed as the check digit is cut here and replaced by the computed one.
    facts = {};
    std::size_t checkAt = EncodeFacts::NONE;
    std::u16string digits = orvane::readNumber(text, LIMIT, facts, checkAt);
    digits += generateCheckDigit(digits);
    if (checkAt != EncodeFacts::NONE) {
        facts.replaceCheck(checkAt, text[checkAt], digits.back());
    }
    auto n = [&digits](std::size_t i) { return digitValue(digits[i]); };

    std::u16string encoded;
    if (humanReadableText == 1) {
        // The number-system and check digits are drawn as bars with their digit beneath, and printed
        // once more outside the guards.
        encoded += humanReadable(n(0));
        encoded += START_GUARD;
        encoded += numberSystemBars(n(0));
        for (std::size_t i = 1; i < 6; ++i) {
            encoded += setA(n(i));
        }
        encoded += CENTRE_GUARD;
        for (std::size_t i = 6; i < 11; ++i) {
            encoded += setC(n(i));
        }
        encoded += checkDigitBars(n(11));
        encoded += END_GUARD;
        encoded += humanReadable(n(11));
    } else {
        encoded += START_GUARD;
        for (std::size_t i = 0; i < 6; ++i) {
            encoded += setA(n(i));
        }
        encoded += CENTRE_GUARD;
        for (std::size_t i = 6; i < 12; ++i) {
            encoded += setC(n(i));
        }
        encoded += END_GUARD;
    }
    humanText = digits;
    return encoded;
}
