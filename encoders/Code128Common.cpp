/*
 * Builds the bodies and check characters of Code 128 symbols. The set B and set C forms each have
 * two walks over the text, one for the body and one for the check, which must split it at the same
 * places: the check weighs positions in the body, so a change to one walk needs its match in the
 * other. addToCheck gathers the sum, checkCharacter reduces it to a character, and symbol sets
 * start and stop around the result.
 */
#include "Code128Common.h"

#include <algorithm>

namespace orvane::code128 {
namespace {

// FNC1 stands in the text as its own font character, so the set C walks find it by one comparison.
constexpr char16_t FNC1_CHARACTER = fontCharacter(FNC1);

/// The number 0-99 of the two digits at `position`.
int pairNumber(std::u16string_view text, std::size_t position)
{
    assert(position + 1 < text.size() && isDigit(text[position]) && isDigit(text[position + 1]));
    return (text[position] - u'0') * 10 + (text[position + 1] - u'0');
}

} // namespace

void addToCheck(int& sum, int value, std::size_t weight)
{
    assert(value >= 0 && value <= STOP);
    // Reducing the weight first leaves the remainder unchanged and keeps the product small: at
    // most 106 x 102 = 10812, however long the text.
    sum = (sum + value * static_cast<int>(weight % CHECK_MODULUS)) % CHECK_MODULUS;
}

std::u16string checkCharacter(int sum)
{
    assert(sum >= 0);
    // The sum may still be a bare start value when no character was added: 104 gives 1.
    return characterText(sum % CHECK_MODULUS);
}

std::u16string symbol(int startValue, std::u16string_view body, std::u16string_view check)
{
    std::u16string encoded;
    encoded.reserve(body.size() + check.size() + 2);
    encoded += fontCharacter(startValue);
    encoded += body;
    encoded += check;
    encoded += fontCharacter(STOP);
    return encoded;
}

std::u16string addShift(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size() * 2);
    for (char16_t unit : text) {
        if (unit < 0x20) {
            result += fontCharacter(SHIFT);
            // The offset makes both sets agree on the value: U+0001 is 65 in set A, and "a"
            // (U+0061) is 65 in set B. The check can therefore treat the shifted character like
            // any other.
            result += static_cast<char16_t>(unit + 96);
        } else {
            result += unit;
        }
    }
    return result;
}

std::size_t digitRunLength(std::u16string_view text, std::size_t position)
{
    std::size_t end = position;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    const std::size_t length = end > position ? end - position : 0;
    // A run of nine gives 8 and leaves its last digit to the caller's next step. Shorter odd runs
    // keep their length, as they are below SET_C_RUN.
    return length >= 9 && length % 2 == 1 ? length - 1 : length;
}

void appendSetCRun(std::u16string_view text, std::size_t& position, std::u16string& result, std::size_t count)
{
    assert(count % 2 == 0 && position + count <= text.size());
    result += fontCharacter(CODE_C);
    for (std::size_t k = 0; k < count; k += 2) {
        result += fontCharacter(pairNumber(text, position + k));
    }
    // The return to set B is written even at the end of the text, and setBCheck counts it there
    // too.
    result += fontCharacter(CODE_B);
    position += count;
}

int scanAhead(std::u16string_view text, int position)
{
    return position < 0 ? 0 : static_cast<int>(digitRunLength(text, static_cast<std::size_t>(position)));
}

std::u16string optimizeNumbers(std::u16string_view text, int& position, std::u16string_view result, int count)
{
    std::u16string extended(result);
    if (position < 0 || count < 0 || count % 2 != 0) {
        return extended;
    }
    std::size_t at = static_cast<std::size_t>(position);
    const std::size_t digits = static_cast<std::size_t>(count);
    // The order of these tests matters: once `at` is known to be inside the text or at its end,
    // the subtraction cannot wrap, and the iterators are formed only for a range that exists.
    if (at > text.size() || digits > text.size() - at ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                     text.begin() + static_cast<std::ptrdiff_t>(at + digits), isDigit)) {
        return extended;
    }
    appendSetCRun(text, at, extended, digits);
    position = static_cast<int>(at);
    return extended;
}

std::u16string setBBody(std::u16string_view text)
{
    // Shifting again does no harm to text that addShift has already treated, since its result
    // holds no unit below U+0020.
    const std::u16string shifted = addShift(text);
    std::u16string body;
    body.reserve(shifted.size() + 2);
    std::size_t position = 0;
    while (position < shifted.size()) {
        const char16_t c = shifted[position];
        const std::size_t run = digitRunLength(shifted, position);
        if (extendedFontCode(c) >= 0) {
            body += c; // SHIFT or FNC1, already a font character
            ++position;
        } else if (c == 0x7F) {
            body += fontCharacter(95); // DEL, or US after a SHIFT
            ++position;
        } else if (run >= SET_C_RUN) {
            // Eight digits take six characters here, CODE C, four pairs and CODE B, instead of
            // eight.
            appendSetCRun(shifted, position, body, run);
        } else {
            body += c; // a printable character is its own font character in set B
            ++position;
        }
    }
    return body;
}

std::u16string setBCheck(std::u16string_view text)
{
    // The text may hold only ASCII and the twelve high font characters; anything else has value
    // -1, which addToCheck asserts against.
    const std::u16string shifted = addShift(text);
    int sum = START_B;
    std::size_t weight = 1;
    std::size_t position = 0;
    while (position < shifted.size()) {
        const std::size_t run = digitRunLength(shifted, position);
        if (run >= SET_C_RUN) {
            addToCheck(sum, CODE_C, weight);
            for (std::size_t k = 1; k <= run / 2; ++k) {
                addToCheck(sum, pairNumber(shifted, position + 2 * (k - 1)), weight + k);
            }
            addToCheck(sum, CODE_B, weight + run / 2 + 1);
            // The run used one weight for each pair and two for the code changes: eight digits
            // starting at weight 1 take weights 1 to 6, and the next character gets 7.
            weight += run / 2 + 2;
            position += run;
        } else {
            const char16_t c = shifted[position];
            const int extended = extendedFontCode(c);
            // SHIFT arrives as U+00CA, not as its font code, so its value comes from the code 230
            // - 132 = 98.
            addToCheck(sum, extended >= 0 ? extended - HIGH_CODE_OFFSET : setABValue(c), weight);
            ++weight;
            ++position;
        }
    }
    return checkCharacter(sum);
}

std::u16string setCBody(std::u16string_view text)
{
    std::u16string body;
    body.reserve(text.size() + 2);
    std::size_t position = 0;
    while (position < text.size()) {
        const char16_t c = text[position];
        if (c == FNC1_CHARACTER) {
            body += c;
            // An FNC1 moves on by one unit, so pairing starts afresh after it and no pair spans
            // it.
            ++position;
        } else if (position + 1 < text.size() && isDigit(c) && isDigit(text[position + 1])) {
            body += fontCharacter(pairNumber(text, position));
            position += 2;
        } else {
            assert(isDigit(c));
            body += fontCharacter(CODE_B);
            body += c; // the lone digit in set B
            // Going back to set C lets whatever follows be read as pairs or FNC1 again.
            body += fontCharacter(CODE_C);
            ++position;
        }
    }
    return body;
}

std::u16string setCCheck(std::u16string_view text)
{
    int sum = START_C;
    std::size_t weight = 1;
    std::size_t position = 0;
    while (position < text.size()) {
        const char16_t c = text[position];
        if (c == FNC1_CHARACTER) {
            addToCheck(sum, FNC1, weight);
            ++weight;
            ++position;
        } else if (position + 1 < text.size() && isDigit(c) && isDigit(text[position + 1])) {
            addToCheck(sum, pairNumber(text, position), weight);
            ++weight;
            position += 2;
        } else {
            assert(isDigit(c));
            addToCheck(sum, CODE_B, weight);
            addToCheck(sum, setABValue(c), weight + 1);
            addToCheck(sum, CODE_C, weight + 2);
            // A lone digit fills three positions. "123" gives 105 + 12 x 1 + 100 x 2 + 19 x 3 + 99
            // x 4 = 770, which leaves 49, drawn as "Q".
            weight += 3;
            ++position;
        }
    }
    return checkCharacter(sum);
}

} // namespace orvane::code128
