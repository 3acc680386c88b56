#include "I2of5.h"

#include "MacRoman.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

std::u16string I2of5::filterInput(const std::u16string& text)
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

std::u16string I2of5::generateCheckDigit(const std::u16string& digits)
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

std::u16string I2of5::getI2of5Character(int value)
{
    assert(value >= 0 && value <= 99);
    // Pairs 91-99 lie past "z" and take the 8-bit codes 0xBF-0xC7.
    const int code = value <= 90 ? value + 32 : value + 100;
    return std::u16string(1, orvane::fromMacRoman(static_cast<std::uint8_t>(code)));
}

std::u16string I2of5::encode(const std::u16string& text, int checkDigit, int ITFRectangle)
{
    std::u16string digits = filterInput(text);
    if (checkDigit == 1) {
        if (digits.size() >= 254) {
            digits.resize(253);
        }
        // A leading zero makes the count even once the check digit joins.
        if (digits.size() % 2 == 0) {
            digits.insert(digits.begin(), u'0');
        }
        digits += generateCheckDigit(digits);
    } else {
        if (digits.size() >= 255) {
            digits.resize(254);
        }
        if (digits.size() % 2 == 1) {
            digits.insert(digits.begin(), u'0');
        }
    }
    assert(digits.size() % 2 == 0 && digits.size() <= 254);

    const bool rectangle = ITFRectangle == 1;
    std::u16string encoded;
    encoded.reserve(digits.size() / 2 + 2);
    encoded += rectangle ? u'|' : u'{';
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        encoded += getI2of5Character((digits[i] - u'0') * 10 + (digits[i + 1] - u'0'));
    }
    encoded += rectangle ? u'~' : u'}';
    humanText = digits;
    return encoded;
}
