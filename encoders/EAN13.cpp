#include "EAN13.h"

#include "UPCEANCharacters.h"

#include <cstddef>
#include <string_view>

using namespace orvane::upcean;

namespace {

/// The modulo-11 check character of digits weighted from firstWeight down to 2: "X" stands for 10.
char16_t modulo11Check(std::u16string_view digits, int firstWeight)
{
    int sum = 0;
    int weight = firstWeight;
    for (char16_t unit : digits) {
        sum += weight * digitValue(unit);
        --weight;
    }
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? u'X' : setA(check);
}

} // namespace

std::u16string EAN13::filterInput(const std::u16string& text)
{
    return filterDigits(text);
}

std::u16string EAN13::generateCheckDigit(const std::u16string& text)
{
    return getCodeUPCACharacter(checkValue(std::u16string_view(text)));
}

std::u16string EAN13::getCodeUPCACharacter(int value)
{
    return setAText(value);
}

std::u16string EAN13::encode(const std::u16string& text, int humanReadableText)
{
    // A thirteenth digit typed as the check digit is cut here and replaced by the computed one.
    facts = {};
    std::size_t checkAt = EncodeFacts::NONE;
    std::u16string digits = orvane::readNumber(text, LIMIT, facts, checkAt);
    digits += generateCheckDigit(digits);
    if (checkAt != EncodeFacts::NONE) {
        facts.replaceCheck(checkAt, text[checkAt], digits.back());
    }
    const int leading = digitValue(digits[0]);
    const auto& parity = EAN13PARITYMAP[static_cast<std::size_t>(leading)];

    std::u16string encoded;
    if (humanReadableText == 1) {
        encoded += humanReadable(leading);
    }
    encoded += START_GUARD;
    for (std::size_t i = 1; i < 7; ++i) {
        encoded += leftHalfCharacter(digitValue(digits[i]), parity[i - 1]);
    }
    encoded += CENTRE_GUARD;
    for (std::size_t i = 7; i < 13; ++i) {
        encoded += setC(digitValue(digits[i]));
    }
    encoded += END_GUARD;
    humanText = digits;
    return encoded;
}

std::u16string EAN13::GetISBN(const std::u16string& text)
{
    // The body drops the three-digit prefix (978 for books) and the EAN-13 check digit.
    const std::u16string body = fitDigits(text, LIMIT).substr(3, 9);
    return u"   ISBN " + body + modulo11Check(body, 10);
}

std::u16string EAN13::GetISBN13(const std::u16string& text)
{
    const std::u16string digits = fitDigits(text, LIMIT);
    return u"   ISBN " + digits + generateCheckDigit(digits);
}

std::u16string EAN13::GetISSN(const std::u16string& text)
{
    // The body drops the prefix (977 for serials) and the two digits after the seven of the ISSN.
    const std::u16string body = fitDigits(text, LIMIT).substr(3, 7);
    return u"   ISSN " + body + modulo11Check(body, 8);
}
