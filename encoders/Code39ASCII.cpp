#include "Code39ASCII.h"

#include "TextFilter.h"

#include "Substitute.h"

#include <cassert>

std::u16string Code39ASCII::getCode39MappedString(const std::u16string& text)
{
    std::u16string mapped;
    mapped.reserve(text.size() * 2);
    for (char16_t unit : text) {
        assert(unit < CODE39ASCIIMAP.size());
        mapped.append(CODE39ASCIIMAP[unit]);
    }
    return mapped;
}

std::u16string Code39ASCII::filterInput(const std::u16string& text)
{
    return orvane::keepAscii(text);
}

std::u16string Code39ASCII::encode(const std::u16string& text, int checkDigit)
{
    std::u16string kept = filterInput(text);
    // The limit counts data characters before mapping.
    if (checkDigit == 1 && kept.size() >= 255) {
        kept.resize(254);
    } else if (checkDigit != 1 && kept.size() >= 256) {
        kept.resize(255);
    }
    const std::u16string mapped = getCode39MappedString(kept);
    const std::u16string check = checkDigit == 1 ? generateCheckDigit(mapped) : std::u16string();

    std::u16string encoded;
    encoded.reserve(mapped.size() + 3);
    encoded += u'*';
    encoded += mapped;
    encoded += check;
    encoded += u'*';

    humanText = Substitute().Substitue(u"*" + kept + check + u"*");
    return encoded;
}
