/*
 * Encodes ASCII text by expanding it into Code 39 characters and framing the result with "*".
 * Encoding cuts the text first, maps it next and computes the check last, so the check covers the
 * expanded characters while humanText is built from the unexpanded ones.
 */
#include "Code39ASCII.h"

#include "Substitute.h"
#include "TextFilter.h"

#include <cstddef>

std::u16string Code39ASCII::getCode39MappedString(const std::u16string& text)
{
    std::u16string mapped;
    mapped.reserve(text.size() * 2);
    for (char16_t unit : text) {
        // A unit above U+007F has no Code 39 characters and maps to nothing.
        if (unit < CODE39ASCIIMAP.size()) {
            mapped.append(CODE39ASCIIMAP[unit]);
        }
    }
    return mapped;
}

std::u16string Code39ASCII::filterInput(const std::u16string& text)
{
    return orvane::keepAscii(text);
}

std::u16string Code39ASCII::encode(const std::u16string& text, int checkDigit)
{
    // The limit counts data characters before mapping.
    facts = {};
    const std::u16string kept =
        orvane::readUpTo(text, orvane::isAscii, orvane::dataLimit(LIMIT, checkDigit), facts);
    const std::u16string mapped = getCode39MappedString(kept);
    // For "a" the mapped text is "+A", so the check is (41 + 10) % 43 = 8.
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
