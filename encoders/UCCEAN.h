#pragma once

#include "EncodeFacts.h"
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// GS1-128: Code 128 with FNC1 first and data made of element strings, each an application identifier
/// (AI) typed in parentheses followed by its data. The data of AI 00 (SSCC) and AI 01 (GTIN) is completed
/// with its check digit; an FNC1 ends each element string of variable length that is not the last.
class UCCEAN
{
public:
    /// The most characters kept of one datum; the rest is cut.
    static constexpr std::size_t LIMIT = 254; // characters kept of one datum

    // clang-format off
    // The AIs whose data has variable length, compared as whole texts; every other AI is fixed-length.
    static constexpr std::array<std::u16string_view, 32> VARIABLE_LENGTH_AIS = {
        u"8002", u"8003", u"8004", u"8007", u"8008", u"8020", u"240", u"241",   // 0
        u"250",  u"251",  u"400",  u"401",  u"403",  u"420",  u"421", u"423",   // 8
        u"10",   u"21",   u"22",   u"23",   u"30",   u"37",   u"90",  u"91",    // 16
        u"92",   u"93",   u"94",   u"95",   u"96",   u"97",   u"98",  u"99",    // 24
    };
    // clang-format on

    std::u16string data;
    /// The element strings with their AIs in parentheses; each encode appends to it.
    std::u16string humanText;
    /// What the last encode did to its input.
    orvane::EncodeFacts facts;
    /// Any nonzero value selects compliance mode: FNC1 only after variable-length element strings, and odd
    /// digit runs allowed in the set C form.
    int gs1Compliance = 0;
    /// The AI and the data of each element string of the last parse, in input order.
    std::vector<std::u16string> aiset;
    std::vector<std::u16string> dataset;

    /// The encoded string in the set C form when the data string is only digits and FNC1, else in the set B
    /// form; appends the element strings to humanText.
    std::u16string encode(const std::u16string& text);
    /// The input without the units above U+007F.
    static std::u16string filterInput(const std::u16string& text);
    /// The data string of a filtered text: the separator of font code FNCValue, then the element strings
    /// with separators between them; appends the element strings to humanText. Text without element
    /// strings gives the separator and the text; an empty pair "()" anywhere gives the empty text.
    std::u16string replaceX(const std::u16string& text, int FNCValue);
    /// The 18-character SSCC: the first 18 characters, or the text padded to 17 with its check digit.
    static std::u16string getSSCC(const std::u16string& text);
    /// The 14-character GTIN: the first 14 characters, or the text padded to 13 with its check digit.
    static std::u16string getGTIN(const std::u16string& text);
    /// 1 when the set C form applies to a data string: only digits and FNC1, and outside compliance mode
    /// every digit run even; else 0.
    int detectAllNumbers(const std::u16string& text) const;
    /// 234 when the first character is FNC1 (U+00CD), else -1 (also for an empty text).
    static int getExtendedValue234(const std::u16string& text);
    /// The body of the set B form of a data string, a SHIFT before each control character.
    static std::u16string getAutoSwitchingAB(const std::u16string& text);
    /// The check character of the set B form of a data string.
    static std::u16string generateCheckDigitAB(const std::u16string& text);
    /// The check character of the set C form of a data string.
    static std::u16string generateCheckDigitC(const std::u16string& text);
    /// The length of the digit run at position, made even when it is 9 or more; 0 at or past the end.
    static int ScanAhead_8orMore_Numbers(const std::u16string& text, int position);
    /// result followed by CODE C, the pairs of the num digits at position, and CODE B; position moves
    /// num further on. A position and num that name no even run of digits in the text give result alone.
    static std::u16string OptimizeNumbers(const std::u16string& text, int& position,
                                          const std::u16string& result, int num);
    /// The value of a character code or font code: 0-31 give code + 64, 32-127 code - 32, 230 (SHIFT)
    /// gives 98; -1 for anything else.
    static int getCode128ABValue(int code);
    /// The one-character text of the font character of a value 0-106; the empty text for any other value.
    static std::u16string getCode128ABCharacter(int value);
    /// The one-character text of the font character of a value 0-106; the empty text for any other value.
    static std::u16string getCode128CCharacter(int value);
};
