#include "Code39.h"

#include <cassert>
#include <cstddef>

int Code39::getCode39Value(char16_t c)
{
    for (std::size_t i = 0; i < CODE39MAP.size(); ++i) {
        if (CODE39MAP[i] == c) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::u16string Code39::getCode39Character(int value)
{
    assert(value >= 0 && value < static_cast<int>(CODE39MAP.size()));
    return std::u16string(1, CODE39MAP[static_cast<std::size_t>(value)]);
}

std::u16string Code39::filterInput(const std::u16string& text)
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t unit : text) {
        if (getCode39Value(unit) >= 0) {
            result.push_back(unit);
        }
    }
    return result;
}

std::u16string Code39::generateCheckDigit(const std::u16string& text)
{
    int sum = 0;
    for (char16_t unit : text) {
        int value = getCode39Value(unit);
        assert(value >= 0);
        sum = (sum + value) % 43;
    }
    return getCode39Character(sum);
}

std::u16string Code39::encode(const std::u16string& text, int checkDigit)
{
    std::u16string kept = filterInput(text);
    std::u16string check;
    if (checkDigit == 1) {
        if (kept.size() >= 255) {
            kept.resize(254);
        }
        check = generateCheckDigit(kept);
    } else if (kept.size() >= 256) {
        kept.resize(255);
    }
    std::u16string encoded;
    encoded.reserve(kept.size() + 3);
    encoded += u'*';
    encoded += kept;
    encoded += check;
    encoded += u'*';
    humanText = encoded;
    return encoded;
}
