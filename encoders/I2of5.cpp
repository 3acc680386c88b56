/*
 * Turns the digits of a text into an Interleaved 2 of 5 string, one character per digit pair
 * between two frame characters. encode gathers the digits, evens their count, appends the check
 * digit and only then maps the pairs through getI2of5Character.
 */
#include "I2of5.h"

#include "TextFilter.h"

#include "MacRoman.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

std::u16string I2of5::filterInput(const std::u16string& text)
{
    return orvane::keepDigits(text);
}

std::u16string I2of5::generateCheckDigit(const std::u16string& digits)
{
    return orvane::digitText(checkValue(digits));
}

int I2of5::checkValue(std::u16string_view digits)
{
    // The last digit weighs 3, the one before it 1, and so on.
    return orvane::modulo10Check(digits, {3, 1}, orvane::WeighFrom::right);
}

std::u16string I2of5::getI2of5Character(int value)
{
    if (value < 0 || value > 99) {
        return {};
    }
    // Pairs 91-99 lie past "z" and take the 8-bit codes 0xBF-0xC7.
    const int code = value <= 90 ? value + 32 : value + 100;
    return std::u16string(1, orvane::fromMacRoman(static_cast<std::uint8_t>(code)));
}

std::u16string I2of5::encode(const std::u16string& text, int checkDigit, int ITFRectangle)
{
    facts = {};
    std::u16string digits =
        orvane::readUpTo(text, orvane::isDigit, orvane::dataLimit(LIMIT, checkDigit), facts);
    // A leading zero makes the count even, the check digit included.
    if ((digits.size() + (checkDigit == 1 ? 1 : 0)) % 2 == 1) {
        digits.insert(digits.begin(), u'0');
        facts.padding = 1;
    }
    // Weights run from the right, so a zero put in front leaves the check digit unchanged. "123"
    // needs no zero: 3*3 + 2*1 + 1*3 = 14 gives 6, and the pairs 12 and 36 become "," and "D".
    if (checkDigit == 1) {
        digits += generateCheckDigit(digits);
    }
    assert(digits.size() % 2 == 0 && digits.size() <= LIMIT);

    const bool rectangle = ITFRectangle == 1;
    std::u16string encoded;
    encoded.reserve(digits.size() / 2 + 2);
    encoded += rectangle ? u'|' : u'{';
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        encoded += getI2of5Character((digits[i] - u'0') * 10 + (digits[i + 1] - u'0'));
    }
    encoded += rectangle ? u'~' : u'}';
    // The readable text keeps the leading zero and check digit, matching the encoded pairs.
    humanText = digits;
    return encoded;
}
