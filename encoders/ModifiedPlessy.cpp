#include "ModifiedPlessy.h"

#include "TextFilter.h"

#include <cstddef>

std::u16string ModifiedPlessy::filterInput(const std::u16string& text)
{
    return orvane::keepDigits(text);
}

std::u16string ModifiedPlessy::generateCheckDigit(const std::u16string& digits)
{
    // The MSI (Luhn) rule: from the rightmost digit the weights are 2, 1, 2, ..., and a doubled digit
    // counts as the sum of its two digits (7 doubled counts 1 + 4).
    return orvane::digitText(
        orvane::modulo10Check(digits, {2, 1}, orvane::WeighFrom::right, orvane::Product::digitSum));
}

std::u16string ModifiedPlessy::encode(const std::u16string& text, int checkDigit)
{
    facts = {};
    const std::u16string digits =
        orvane::readUpTo(text, orvane::isDigit, orvane::dataLimit(LIMIT, checkDigit), facts);
    const std::u16string check = checkDigit == 1 ? generateCheckDigit(digits) : std::u16string();
    humanText = digits + check;
    return u"{" + humanText + u"}";
}
