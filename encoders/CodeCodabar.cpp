#include "CodeCodabar.h"

#include <cstddef>

int CodeCodabar::getCodabarValue(int code)
{
    for (std::size_t i = 0; i < CODECODABARMAP.size(); ++i) {
        if (CODECODABARMAP[i] == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::u16string CodeCodabar::filterInput(const std::u16string& text)
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t unit : text) {
        if (getCodabarValue(unit) >= 0) {
            result.push_back(unit);
        }
    }
    return result;
}

std::u16string CodeCodabar::encode(const std::u16string& text)
{
    std::u16string encoded = filterInput(text);
    if (encoded.size() >= 256) {
        encoded.resize(255);
    }
    humanText = encoded;
    return encoded;
}
