#pragma once

#include "MacRoman.h"
#include "TextFilter.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The character set of the UPC/EAN barcode font, shared by UPC-A, EAN-13, EAN-8, UPC-E and the two
// add-ons. Every digit has one character per role: set A (left half, odd parity), set B (left half, even
// parity), set C (right half), a human-readable digit printed outside the guards, and, for UPC-A in the
// extended style, bars with the number-system digit or the check digit printed beneath them. Each role
// is a run of ten consecutive 8-bit font codes starting at the code of its zero.
namespace orvane::upcean {

inline constexpr int SET_A_ZERO = 0x30;              // "0" to "9"
inline constexpr int SET_B_ZERO = 0x6F;              // "o" to "x"
inline constexpr int SET_C_ZERO = 0x61;              // "a" to "j"
inline constexpr int HUMAN_READABLE_ZERO = 0x21;     // "!" to "*"
inline constexpr int NUMBER_SYSTEM_BARS_ZERO = 0x9E; // U+00FB ... U+00DF
inline constexpr int CHECK_DIGIT_BARS_ZERO = 0xCF;   // U+0153 ... U+00FF

// The font lays the roles out at these fixed distances from one another.
static_assert(SET_B_ZERO == SET_A_ZERO + 63 && SET_C_ZERO == SET_A_ZERO + 49);
static_assert(HUMAN_READABLE_ZERO == SET_A_ZERO - 15 && HUMAN_READABLE_ZERO == SET_C_ZERO - 64);
static_assert(NUMBER_SYSTEM_BARS_ZERO == SET_A_ZERO + 110 && CHECK_DIGIT_BARS_ZERO == SET_C_ZERO + 110);

inline constexpr char16_t START_GUARD = u'[';  // before the left half of UPC-A, EAN-13, EAN-8
inline constexpr char16_t CENTRE_GUARD = u'-'; // between the halves
inline constexpr char16_t END_GUARD = u']';    // after the right half
inline constexpr char16_t UPCE_START_GUARD = u'{';
inline constexpr char16_t UPCE_END_GUARD = u'}';
inline constexpr char16_t ADDON_START_GUARD = u'<';
inline constexpr char16_t ADDON_SEPARATOR = u'+'; // between two add-on digits

using orvane::cutTo;
using orvane::digitValue;
using orvane::EncodeFacts;
using orvane::isDigit;
using orvane::modulo10Check;
using orvane::modulo10Sum;
using orvane::readUpTo;
using orvane::WeighFrom;

/// The character of a digit in the role whose zero has the font code zeroCode.
constexpr char16_t roleCharacter(int zeroCode, int digit)
{
    assert(digit >= 0 && digit <= 9);
    return fromMacRoman(static_cast<std::uint8_t>(zeroCode + digit));
}

constexpr char16_t setA(int digit)
{
    return roleCharacter(SET_A_ZERO, digit);
}
constexpr char16_t setB(int digit)
{
    return roleCharacter(SET_B_ZERO, digit);
}
constexpr char16_t setC(int digit)
{
    return roleCharacter(SET_C_ZERO, digit);
}
constexpr char16_t humanReadable(int digit)
{
    return roleCharacter(HUMAN_READABLE_ZERO, digit);
}
/// UPC-A extended style: the number-system digit's bars with the digit beneath them.
constexpr char16_t numberSystemBars(int digit)
{
    return roleCharacter(NUMBER_SYSTEM_BARS_ZERO, digit);
}
/// UPC-A extended style: the check digit's bars with the digit beneath them.
constexpr char16_t checkDigitBars(int digit)
{
    return roleCharacter(CHECK_DIGIT_BARS_ZERO, digit);
}

/// The one-character text of a digit value 0-9 in set A; the empty text for any other value.
inline std::u16string setAText(int value)
{
    return value >= 0 && value <= 9 ? std::u16string(1, setA(value)) : std::u16string();
}

/// A left-half digit in the number set that a parity-table entry names: "0" is set A, any other
/// value set B.
constexpr char16_t leftHalfCharacter(int digit, char16_t parityEntry)
{
    return parityEntry == u'0' ? setA(digit) : setB(digit);
}

/// The digits "0"-"9" of a text, in their order; every other unit is dropped.
inline std::u16string filterDigits(const std::u16string& text)
{
    return keepDigits(text);
}

/// Exactly count digits of a text: the filtered digits, cut after the first count, or with "0" put in
/// front until there are count.
inline std::u16string fitDigits(const std::u16string& text, std::size_t count)
{
    const std::u16string digits = cutTo(filterDigits(text), count);
    return std::u16string(count - digits.size(), u'0') + digits;
}

/// fitDigits, recording in `facts` the units dropped before the cut, the cut after count digits and the
/// zeros put in front.
inline std::u16string fitDigits(std::u16string_view text, std::size_t count, EncodeFacts& facts)
{
    std::u16string digits = readUpTo(text, isDigit, count, facts);
    facts.padding = count - digits.size();
    digits.insert(0, facts.padding, u'0');
    return digits;
}

} // namespace orvane::upcean
