#pragma once

#include <cassert>
#include <string>
#include <string_view>

// Filters and modulo-10 checks that many encoders share. Units are compared by their whole value, so
// digits of other scripts (U+0663, U+FF10) are not digits here.
namespace orvane {

/// Whether a text unit is one of the ten digits U+0030-U+0039.
constexpr bool isDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

/// The value 0-9 of a digit unit.
constexpr int digitValue(char16_t unit)
{
    assert(isDigit(unit));
    return unit - u'0';
}

/// The units of a text that `keep` accepts, in their order.
template <typename Keep> std::u16string keepUnits(std::u16string_view text, Keep keep)
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t unit : text) {
        if (keep(unit)) {
            result.push_back(unit);
        }
    }
    return result;
}

/// The digits "0"-"9" of a text, in their order.
inline std::u16string keepDigits(std::u16string_view text)
{
    return keepUnits(text, isDigit);
}

/// The units U+0000-U+007F of a text, in their order.
inline std::u16string keepAscii(std::u16string_view text)
{
    return keepUnits(text, [](char16_t unit) { return unit <= 0x7F; });
}

/// The modulo-10 check value of a weighted sum: 0 when the sum is a multiple of 10, else what brings
/// it to the next multiple.
constexpr int modulo10Check(int sum)
{
    return (10 - sum % 10) % 10;
}

/// The modulo-10 check value of digits counted from the left: digits at odd places (1st, 3rd, ...)
/// weigh oddPlaceWeight, the others 4 - oddPlaceWeight, so that 3 and 1 alternate.
inline int checkFromLeft(std::u16string_view digits, int oddPlaceWeight)
{
    int sum = 0;
    int weight = oddPlaceWeight;
    for (char16_t unit : digits) {
        sum = (sum + weight * digitValue(unit)) % 10;
        weight = 4 - weight;
    }
    return modulo10Check(sum);
}

/// The modulo-10 check value of digits counted from the right: the rightmost weighs 3, the next 1, and
/// so on alternating.
inline int checkFromRight(std::u16string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum = (sum + weight * digitValue(*it)) % 10;
        weight = 4 - weight;
    }
    return modulo10Check(sum);
}

/// The one-digit text of a value 0-9.
inline std::u16string digitText(int value)
{
    assert(value >= 0 && value <= 9);
    return std::u16string(1, static_cast<char16_t>(u'0' + value));
}

} // namespace orvane
