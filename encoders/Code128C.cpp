/*
 * Packs digits in twos into a set C symbol; encode pads an odd count before anything else uses the
 * digits, so that text, body and check agree.
 */
#include "Code128C.h"

#include "Code128Common.h"

namespace code128 = orvane::code128;

std::u16string Code128C::getCode128CCharacter(int value)
{
    return code128::characterText(value);
}

std::u16string Code128C::filterInput(const std::u16string& text)
{
    return orvane::keepDigits(text);
}

std::u16string Code128C::generateCheckDigit(const std::u16string& text)
{
    return code128::setCCheck(text);
}

std::u16string Code128C::encode(const std::u16string& text)
{
    // 254 digits or more give the first 253, which then take the leading "0" like any odd count.
    facts = {};
    std::u16string digits = orvane::readUpTo(text, orvane::isDigit, LIMIT, facts);
    if (digits.size() % 2 == 1) {
        // "123" becomes "0123", drawn as 1 and 23. Unpadded, setCBody would wrap the last digit in
        // CODE B and CODE C.
        digits.insert(digits.begin(), u'0');
        facts.padding = 1;
    }
    humanText = digits;
    return code128::symbol(code128::START_C, code128::setCBody(digits), generateCheckDigit(digits));
}
