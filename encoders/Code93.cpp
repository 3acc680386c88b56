#include "Code93.h"

#include "TextFilter.h"

#include "MacRoman.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

/// The 8-bit code of the shift named by its letter in the full-ASCII table.
int shiftCode(char16_t name)
{
    switch (name) {
    case u'$':
        return Code93::SHIFT_DOLLAR;
    case u'%':
        return Code93::SHIFT_PERCENT;
    case u'/':
        return Code93::SHIFT_SLASH;
    default:
        assert(name == u'+');
        return Code93::SHIFT_PLUS;
    }
}

/// The character of an 8-bit code as it stands in the encoded string.
char16_t fontCharacter(int code)
{
    assert(code >= 0 && code <= 0xFF);
    return orvane::fromMacRoman(static_cast<std::uint8_t>(code));
}

/// The human-readable form of a check character: a shift shows as "($)", "(%)", "(/)" or "(+)".
std::u16string checkCharacterText(char16_t c)
{
    switch (orvane::toMacRoman(c)) {
    case Code93::SHIFT_DOLLAR:
        return u"($)";
    case Code93::SHIFT_PERCENT:
        return u"(%)";
    case Code93::SHIFT_SLASH:
        return u"(/)";
    case Code93::SHIFT_PLUS:
        return u"(+)";
    default:
        return std::u16string(1, c);
    }
}

} // namespace

std::u16string Code93::filterInput(const std::u16string& text)
{
    return orvane::keepAscii(text);
}

std::u16string Code93::translate(int code)
{
    val0 = 0;
    val1 = 0;
    if (code < 0 || code > 127) {
        return {};
    }
    const std::u16string_view entry = CODE93ASCIIMAP[static_cast<std::size_t>(code)];
    if (entry.size() == 1) {
        val0 = entry[0];
        return std::u16string(entry);
    }
    assert(entry.size() == 2);
    val0 = shiftCode(entry[0]);
    val1 = entry[1];
    return {fontCharacter(val0), entry[1]};
}

int Code93::getCode93Value(int code)
{
    if (code >= SHIFT_DOLLAR && code <= SHIFT_PLUS) {
        return 43 + (code - SHIFT_DOLLAR);
    }
    for (std::size_t i = 0; i < CODE39MAP.size(); ++i) {
        if (CODE39MAP[i] == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Code93::getCode93Character(int value)
{
    if (value < 0 || value > 46) {
        return -1;
    }
    if (value >= 43) {
        return SHIFT_DOLLAR + (value - 43);
    }
    return CODE39MAP[static_cast<std::size_t>(value)];
}

std::u16string Code93::generateCheckDigit(const std::u16string& text)
{
    // Symbol values in order, a pair counting as its shift and then its letter.
    std::vector<int> values;
    values.reserve(text.size() * 2);
    for (char16_t unit : text) {
        if (translate(unit).empty()) {
            continue; // a unit above U+007F has no symbol and adds nothing
        }
        values.push_back(getCode93Value(val0));
        if (val1 != 0) {
            values.push_back(getCode93Value(val1));
        }
    }

    // C weighs the symbols 1-20 from the last one backwards; K weighs C with 1 and the symbols 2-15,
    // then 1-15 again.
    int c = 0;
    int k = 0;
    int weight = 0;
    for (std::size_t i = values.size(); i-- > 0;) {
        const int value = values[i];
        c = (c + (weight % 20 + 1) * value) % 47;
        k = (k + ((weight + 1) % 15 + 1) * value) % 47;
        ++weight;
    }
    k = (k + c) % 47;
    return {fontCharacter(getCode93Character(c)), fontCharacter(getCode93Character(k))};
}

std::u16string Code93::encode(const std::u16string& text, int checkDigit)
{
    humanText.clear();
    facts = {};
    const std::u16string kept =
        orvane::readUpTo(text, orvane::isAscii, orvane::dataLimit(LIMIT, checkDigit), facts);
    std::u16string check;
    std::u16string checkText;
    if (checkDigit == 1) {
        check = generateCheckDigit(kept);
        for (char16_t c : check) {
            checkText += checkCharacterText(c);
        }
    }

    std::u16string encoded;
    encoded.reserve(kept.size() * 2 + 4);
    encoded += fontCharacter(START);
    for (char16_t unit : kept) {
        encoded += translate(unit);
    }
    encoded += check;
    encoded += fontCharacter(STOP);

    humanText = u"*" + kept + checkText + u"*";
    return encoded;
}
