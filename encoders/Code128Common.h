#pragma once

#include "MacRoman.h"
#include "TextFilter.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The pieces every Code 128 encoder shares: the font character of each symbol value, the modulo-103
// check, the set B form with its shifts and set C runs, and the set C form with FNC1 and lone digits.
//
// A symbol value 0-94 is drawn by the ASCII character 32 + value; the values 95-106 are drawn by the
// Mac OS Roman characters of the font codes 227-238. No other character appears in an encoded string.
namespace orvane::code128 {

inline constexpr int SHIFT = 98;
inline constexpr int CODE_C = 99;
inline constexpr int CODE_B = 100; // in sets A and C; FNC4 in set B
inline constexpr int CODE_A = 101; // in sets B and C; FNC4 in set A
inline constexpr int FNC1 = 102;
inline constexpr int START_A = 103;
inline constexpr int START_B = 104;
inline constexpr int START_C = 105;
inline constexpr int STOP = 106;

/// The modulus of the check character.
inline constexpr int CHECK_MODULUS = 103;

/// The shortest run of digits that the set B form packs into set C.
inline constexpr std::size_t SET_C_RUN = 8;

/// Font codes of the values 95-106 lie this far above the value.
inline constexpr int HIGH_CODE_OFFSET = 132;

/// The font character of a symbol value 0-106.
constexpr char16_t fontCharacter(int value)
{
    assert(value >= 0 && value <= STOP);
    const int code = value < 95 ? value + 32 : value + HIGH_CODE_OFFSET;
    return fromMacRoman(static_cast<std::uint8_t>(code));
}

/// The font code 227-238 of one of the twelve font characters of the values 95-106, else -1.
constexpr int extendedFontCode(char16_t c)
{
    const int code = toMacRoman(c);
    return code >= 95 + HIGH_CODE_OFFSET && code <= STOP + HIGH_CODE_OFFSET ? code : -1;
}

/// The symbol value 0-106 of a font character, or -1 when the font has no such character.
constexpr int fontValue(char16_t c)
{
    if (c >= 0x20 && c <= 0x7E) {
        return c - 0x20;
    }
    const int code = extendedFontCode(c);
    return code < 0 ? -1 : code - HIGH_CODE_OFFSET;
}

static_assert(fontCharacter(0) == u' ' && fontCharacter(94) == u'~');
static_assert(fontCharacter(95) == u'\u201E' && fontCharacter(SHIFT) == u'\u00CA');
static_assert(fontCharacter(FNC1) == u'\u00CD' && fontCharacter(STOP) == u'\u00D3');
static_assert(fontValue(u'\u00CC') == START_C && fontValue(u'\x7F') == -1 && fontValue(u'\u00C9') == -1);

using orvane::cutTo;
using orvane::isDigit;
using orvane::keepAscii;

/// The value in sets A and B of a character code or font code: 0-31 give the set A value of a control
/// character, 32-127 the set B value, 230 (SHIFT) 98; -1 for anything else.
constexpr int setABValue(int code)
{
    if (code >= 0 && code < 32) {
        return code + 64;
    }
    if (code >= 32 && code <= 127) {
        return code - 32;
    }
    return code == SHIFT + HIGH_CODE_OFFSET ? SHIFT : -1;
}

/// Adds value x weight to a running modulo-103 check sum, kept reduced so that no text overflows it.
void addToCheck(int& sum, int value, std::size_t weight);

/// The one-character text of the font character of a value 0-106; the empty text for any other value.
inline std::u16string characterText(int value)
{
    return value >= 0 && value <= STOP ? std::u16string(1, fontCharacter(value)) : std::u16string();
}

/// The one-character text of a check value: the sum taken modulo 103.
std::u16string checkCharacter(int sum);

/// The check character of a symbol in one code set: the start value, then each character's value
/// (valueOf, -1 for none) times its position. A character without a value counts nothing and takes no
/// position, as if the text had been filtered first.
template <typename ValueOf>
std::u16string singleSetCheck(int startValue, std::u16string_view text, ValueOf valueOf)
{
    int sum = startValue;
    std::size_t position = 1;
    for (char16_t unit : text) {
        const int value = valueOf(unit);
        if (value >= 0) {
            addToCheck(sum, value, position++);
        }
    }
    return checkCharacter(sum);
}

/// Start character, body, check character and stop character.
std::u16string symbol(int startValue, std::u16string_view body, std::u16string_view check);

/// Each control character U+0000-U+001F replaced by SHIFT and the character 96 codes higher, which set A
/// reads as that control character. Other characters pass; a text without control characters is kept.
std::u16string addShift(std::u16string_view text);

/// The length of the digit run at `position`, made even when it is 9 or more; 0 at or past the end.
std::size_t digitRunLength(std::u16string_view text, std::size_t position);

/// Appends CODE C, the pairs of the `count` digits at `position` and CODE B to `result`, and moves
/// `position` past the digits.
void appendSetCRun(std::u16string_view text, std::size_t& position, std::u16string& result,
                   std::size_t count);

/// digitRunLength for the family's int-position operations; 0 for a negative position.
int scanAhead(std::u16string_view text, int position);

/// `result` followed by the set C run of the `count` digits at `position`; `position` moves past them.
/// A position and count that do not name an even number of digits inside the text give `result` alone
/// and leave `position` as it is.
std::u16string optimizeNumbers(std::u16string_view text, int& position, std::u16string_view result,
                               int count);

/// The body of the set B form: runs of 8 or more digits packed into set C, DEL as value 95, the twelve
/// high font characters (SHIFT, FNC1) copied. Control characters are shifted first.
std::u16string setBBody(std::u16string_view text);

/// The check character of the set B form, weighting every symbol character the body holds.
std::u16string setBCheck(std::u16string_view text);

/// The body of the set C form of a text of digits and FNC1: pairs, FNC1, and a lone digit before an FNC1
/// or at the end set in set B between CODE B and CODE C.
std::u16string setCBody(std::u16string_view text);

/// The check character of the set C form, weighting every symbol character the body holds.
std::u16string setCCheck(std::u16string_view text);

} // namespace orvane::code128
