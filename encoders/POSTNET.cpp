/*
 * Frames up to 11 digits of a text, with an optional check digit, as a POSTNET string.
 */
#include "POSTNET.h"

#include "TextFilter.h"

#include <cstddef>

std::u16string POSTNET::filterInput(const std::u16string& text)
{
    return orvane::keepDigits(text);
}

int POSTNET::getPOSTNETValue(int code)
{
    return code >= u'0' && code <= u'9' ? code - u'0' : -1;
}

std::u16string POSTNET::getPOSTNETCharacter(int value)
{
    return orvane::digitText(value);
}

std::u16string POSTNET::generateCheckDigit(const std::u16string& digits)
{
    // Every digit weighs 1: the check brings the digit sum to a multiple of 10.
    return getPOSTNETCharacter(orvane::modulo10Check(digits, {1}, orvane::WeighFrom::left));
}

std::u16string POSTNET::encode(const std::u16string& text, int checkDigit)
{
    facts = {};
    // The limit is the same with or without a check digit, so humanText can reach 12 digits.
    const std::u16string digits = orvane::readUpTo(text, orvane::isDigit, LIMIT, facts);
    // "12345" sums to 15, so its check digit is 5 and the result "{123455}".
    const std::u16string check = checkDigit == 1 ? generateCheckDigit(digits) : std::u16string();
    humanText = digits + check;
    return u"{" + humanText + u"}";
}
