/*
 * Turns text into a set B symbol. encode keeps the characters that have a set B value, draws each
 * by its value and computes the check from the same kept text.
 */
#include "Code128B.h"

#include "Code128Common.h"
#include "Substitute.h"

namespace code128 = orvane::code128;

int Code128B::getCode128BValue(char16_t c)
{
    return c >= 0x20 && c <= 0x7F ? c - 0x20 : -1;
}

std::u16string Code128B::getCode128BCharacter(int value)
{
    return code128::characterText(value);
}

namespace {

bool carried(char16_t unit)
{
    return Code128B::getCode128BValue(unit) >= 0;
}

} // namespace

std::u16string Code128B::filterInput(const std::u16string& text)
{
    return orvane::keepUnits(text, carried);
}

std::u16string Code128B::generateCheckDigit(const std::u16string& text)
{
    // For "A" the sum is 104 + 33 x 1 = 137, which leaves 34, drawn as "B".
    return code128::singleSetCheck(code128::START_B, text, getCode128BValue);
}

std::u16string Code128B::encode(const std::u16string& text)
{
    facts = {};
    const std::u16string kept = orvane::readUpTo(text, carried, LIMIT, facts);
    std::u16string body;
    body.reserve(kept.size());
    for (char16_t unit : kept) {
        // Going by the value matters for DEL alone, as the other carried characters are their own
        // font characters.
        body += code128::fontCharacter(getCode128BValue(unit)); // DEL becomes U+201E
    }
    humanText = Substitute().Substitue(kept);
    return code128::symbol(code128::START_B, body, generateCheckDigit(kept));
}
