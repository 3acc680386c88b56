#include "POSTNET.h"

#include "TextFilter.h"

#include <cassert>

std::u16string POSTNET::filterInput(const std::u16string& text)
{
    return orvane::keepDigits(text);
}

int POSTNET::getPOSTNETValue(int code)
{
    return code - u'0';
}

std::u16string POSTNET::getPOSTNETCharacter(int value)
{
    assert(value >= 0 && value <= 9);
    return std::u16string(1, static_cast<char16_t>(u'0' + value));
}

std::u16string POSTNET::generateCheckDigit(const std::u16string& digits)
{
    int sum = 0;
    for (char16_t unit : digits) {
        sum += getPOSTNETValue(unit);
    }
    const int r = sum % 10;
    return getPOSTNETCharacter(r == 0 ? 0 : 10 - r);
}

std::u16string POSTNET::encode(const std::u16string& text, int checkDigit)
{
    std::u16string digits = filterInput(text);
    if (digits.size() >= 12) {
        digits.resize(11);
    }
    const std::u16string check = checkDigit == 1 ? generateCheckDigit(digits) : std::u16string();
    humanText = digits + check;
    return u"{" + humanText + u"}";
}
