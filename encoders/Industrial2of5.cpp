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
    return orvane::digitText(orvane::checkFromRight(digits));
}

std::u16string Industrial2of5::encode(const std::u16string& text, int checkDigit)
{
    std::u16string digits = filterInput(text);
    std::u16string check;
    if (checkDigit == 1) {
        if (digits.size() >= 255) {
            digits.resize(254);
        }
        check = generateCheckDigit(digits);
    } else if (digits.size() >= 256) {
        digits.resize(255);
    }
    humanText = digits + check;
    return u"{" + humanText + u"}";
}
