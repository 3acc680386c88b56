#include "Industrial2of5.h"

#include <cstddef>

std::u16string Industrial2of5::filterInput(const std::u16string& text)
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t unit : text) {
        if (unit >= u'0' && unit <= u'9') {
            result.push_back(unit);
        }
    }
    return result;
}

std::u16string Industrial2of5::generateCheckDigit(const std::u16string& digits)
{
    int sum = 0;
    int weight = 3; // the last digit weighs 3
    for (std::size_t i = digits.size(); i-- > 0;) {
        sum += weight * (digits[i] - u'0');
        weight = 4 - weight;
    }
    const int r = sum % 10;
    return std::u16string(1, static_cast<char16_t>(u'0' + (r == 0 ? 0 : 10 - r)));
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
