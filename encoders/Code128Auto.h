#pragma once

#include "EncodeFacts.h"
#include <cstddef>
#include <string>

/// Code 128 with automatic set switching: an even count of digits alone goes wholly into set C; any other
/// ASCII text goes into set B, each control character reached by a SHIFT to set A and each run of eight or
/// more digits packed into set C between CODE C and CODE B.
class Code128Auto
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 254; // characters kept of one datum

    std::u16string data;
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;

    /// The input without the units above U+007F.
    static std::u16string filterInput(const std::u16string& text);
    /// The encoded string in the set C or set B form; humanText names the control characters.
    std::u16string encode(const std::u16string& text);
    /// 1 when the text is an even number (zero included) of digits and nothing else, else 0.
    static int detectAllNumbers(const std::u16string& text);
    /// Each control character replaced by SHIFT (U+00CA) and the character 96 codes higher.
    static std::u16string addShift(const std::u16string& text);
    /// The body of the set B form of a text after addShift.
    static std::u16string getAutoSwitchingAB(const std::u16string& text);
    /// The length of the digit run at position, made even when it is 9 or more; 0 at or past the end.
    static int ScanAhead_8orMore_Numbers(const std::u16string& text, int position);
    /// result followed by CODE C, the pairs of the num digits at position, and CODE B; position moves
    /// num further on. A position and num that name no even run of digits in the text give result alone.
    static std::u16string OptimizeNumbers(const std::u16string& text, int& position,
                                          const std::u16string& result, int num);
    /// The font code 227-238 of the first character when it is one of the twelve font characters of the
    /// values 95-106; -1 for any other character and for an empty text.
    static int getExtendedValue(const std::u16string& text);
    /// The value of a character code or font code: 0-31 give code + 64, 32-127 code - 32, 230 (SHIFT)
    /// gives 98; -1 for anything else.
    static int getCode128ABValue(int code);
    /// The check character of the set B form of a text after addShift.
    static std::u16string generateCheckDigitAB(const std::u16string& text);
    /// The check character of the set C form of an even digit text.
    static std::u16string generateCheckDigitC(const std::u16string& text);
    /// The one-character text of the font character of a value 0-106; the empty text for any other value.
    static std::u16string getCode128ABCharacter(int value);
    /// The one-character text of the font character of a value 0-106; the empty text for any other value.
    static std::u16string getCode128CCharacter(int value);
};
