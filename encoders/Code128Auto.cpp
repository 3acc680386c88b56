/*
 * Chooses between two forms of Code 128 and leaves the building of each to the shared functions.
 * An even count of digits goes straight to the set C body and check; other text is shifted once,
 * and that shifted text feeds both the set B body and its check. The two calls must get the same
 * text, since the check weighs the characters the body draws.
 */
#include "Code128Auto.h"

#include "Code128Common.h"
#include "Substitute.h"

#include <cstddef>

namespace code128 = orvane::code128;

std::u16string Code128Auto::filterInput(const std::u16string& text)
{
    return code128::keepAscii(text);
}

std::u16string Code128Auto::encode(const std::u16string& text)
{
    facts = {};
    const std::u16string kept = orvane::readUpTo(text, orvane::isAscii, LIMIT, facts);
    // Taken before addShift, which would turn a control character into SHIFT and a printable
    // character.
    humanText = Substitute().Substitue(kept);
    // Empty text takes this branch too: Start C, check value 105 mod 103 = 2, Stop.
    if (detectAllNumbers(kept) == 1) {
        return code128::symbol(code128::START_C, code128::setCBody(kept), generateCheckDigitC(kept));
    }
    const std::u16string shifted = addShift(kept);
    return code128::symbol(code128::START_B, getAutoSwitchingAB(shifted), generateCheckDigitAB(shifted));
}

int Code128Auto::detectAllNumbers(const std::u16string& text)
{
    // With seven digits the text stays in set B; with nine, the set B form packs eight into set C
    // and draws the last alone.
    if (text.size() % 2 != 0) {
        return 0;
    }
    for (char16_t unit : text) {
        if (!code128::isDigit(unit)) {
            return 0;
        }
    }
    return 1;
}

std::u16string Code128Auto::addShift(const std::u16string& text)
{
    return code128::addShift(text);
}

std::u16string Code128Auto::getAutoSwitchingAB(const std::u16string& text)
{
    return code128::setBBody(text);
}

int Code128Auto::ScanAhead_8orMore_Numbers(const std::u16string& text, int position)
{
    return code128::scanAhead(text, position);
}

std::u16string Code128Auto::OptimizeNumbers(const std::u16string& text, int& position,
                                            const std::u16string& result, int num)
{
    return code128::optimizeNumbers(text, position, result, num);
}

int Code128Auto::getExtendedValue(const std::u16string& text)
{
    return text.empty() ? -1 : code128::extendedFontCode(text[0]);
}

int Code128Auto::getCode128ABValue(int code)
{
    return code128::setABValue(code);
}

std::u16string Code128Auto::generateCheckDigitAB(const std::u16string& text)
{
    return code128::setBCheck(text);
}

std::u16string Code128Auto::generateCheckDigitC(const std::u16string& text)
{
    return code128::setCCheck(text);
}

std::u16string Code128Auto::getCode128ABCharacter(int value)
{
    return code128::characterText(value);
}

std::u16string Code128Auto::getCode128CCharacter(int value)
{
    return code128::characterText(value);
}
