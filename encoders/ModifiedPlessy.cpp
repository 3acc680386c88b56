#include "ModifiedPlessy.h"

#include "TextFilter.h"

#include <cstddef>

std::u16string ModifiedPlessy::filterInput(const std::u16string& text)
{
    return orvane::keepDigits(text);
}

std::u16string ModifiedPlessy::generateCheckDigit(const std::u16string& digits)
{
    if (digits.empty()) {
        return u"0";
    }
    // The digits at odd positions from the right, in their left-to-right order, form one number; the
    // digits at even positions are added up.
    std::u16string odd;
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const bool oddFromRight = (digits.size() - i) % 2 == 1;
        if (oddFromRight) {
            odd.push_back(digits[i]);
        } else {
            sum += digits[i] - u'0';
        }
    }
    // The odd-position number is doubled digit by digit from the right, so that any length fits; the
    // digits of the double are added to the sum. Leading zeros add nothing.
    int carry = 0;
    for (std::size_t i = odd.size(); i-- > 0;) {
        const int twice = 2 * (odd[i] - u'0') + carry;
        sum += twice % 10;
        carry = twice / 10;
    }
    sum += carry;
    const int r = sum % 10;
    return std::u16string(1, static_cast<char16_t>(u'0' + (r == 0 ? 0 : 10 - r)));
}

std::u16string ModifiedPlessy::encode(const std::u16string& text, int checkDigit)
{
    std::u16string digits = filterInput(text);
    std::u16string check;
    if (checkDigit == 1) {
        if (digits.size() >= 16) {
            digits.resize(15);
        }
        check = generateCheckDigit(digits);
    } else if (digits.size() >= 17) {
        digits.resize(16);
    }
    humanText = digits + check;
    return u"{" + humanText + u"}";
}
