/*
 * Frames the digits of a text, with an optional check digit, as an Industrial 2 of 5 string.
 */
#include "Industrial2of5.h"

#include "TextFilter.h"

#include <cstddef>

std::u16string Industrial2of5::filterInput(const std::u16string& text)
{
    return orvane::keepDigits(text);
}

std::u16string Industrial2of5::generateCheckDigit(const std::u16string& digits)
{
    // The last digit weighs 3, the one before it 1, and so on.
    return orvane::digitText(orvane::modulo10Check(digits, {3, 1}, orvane::WeighFrom::right));
}

std::u16string Industrial2of5::encode(const std::u16string& text, int checkDigit)
{
    facts = {};
    const std::u16string digits =
        orvane::readUpTo(text, orvane::isDigit, orvane::dataLimit(LIMIT, checkDigit), facts);
    // Each digit has its own character, so an odd count needs no zero: "123" weighs 14, gets 6 and
    // yields "{1236}".
    const std::u16string check = checkDigit == 1 ? generateCheckDigit(digits) : std::u16string();
    humanText = digits + check;
    return u"{" + humanText + u"}";
}
