/*
 * Turns text into a set A symbol by way of symbol values. encode first drops what set A cannot
 * carry, then builds the body and the check from the same kept text, so that the check's positions
 * match the characters drawn.
 */
#include "Code128A.h"

#include "Code128Common.h"
#include "Substitute.h"

namespace code128 = orvane::code128;

int Code128A::getCode128AValue(char16_t c)
{
    // The bound keeps out U+0060-U+007F, to which setABValue gives set B values: "a" would yield
    // 65, which in set A is U+0001.
    return c <= 0x5F ? code128::setABValue(c) : -1;
}

std::u16string Code128A::translateCharacter(const std::u16string& character)
{
    const int value = character.size() == 1 ? getCode128AValue(character[0]) : -1;
    return value >= 0 ? getCode128ACharacter(value) : std::u16string();
}

std::u16string Code128A::getCode128ACharacter(int value)
{
    return code128::characterText(value);
}

namespace {

bool carried(char16_t unit)
{
    return Code128A::getCode128AValue(unit) >= 0;
}

} // namespace

std::u16string Code128A::filterInput(const std::u16string& text)
{
    return orvane::keepUnits(text, carried);
}

std::u16string Code128A::generateCheckDigit(const std::u16string& text)
{
    return code128::singleSetCheck(code128::START_A, text, getCode128AValue);
}

std::u16string Code128A::encode(const std::u16string& text)
{
    facts = {};
    const std::u16string kept = orvane::readUpTo(text, carried, LIMIT, facts);
    std::u16string body;
    body.reserve(kept.size());
    for (char16_t unit : kept) {
        body += translateCharacter(std::u16string(1, unit));
    }
    humanText = Substitute().Substitue(kept);
    return code128::symbol(code128::START_A, body, generateCheckDigit(kept));
}
