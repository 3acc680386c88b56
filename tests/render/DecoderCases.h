#pragma once

// What an independent decoder must read back from a drawn symbol: the texts each symbology carries for
// given data, worked out from the data alone. Shared by the tests that draw from the bar patterns and
// the tests that set the encoded strings in the generated fonts.
#include "orvane/Symbology.h"

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::test {

/// One datum with the flags, and the text a reader must find.
struct DecoderCase
{
    std::u16string data;
    orvane::EncodeFlags flags;
    std::string expected; // UTF-8 bytes (ASCII here); a NUL may be part of it
};

inline orvane::EncodeFlags flags(int checkDigit, int extended = 0, int rectangle = 0)
{
    return {.checkDigit = checkDigit, .extended = extended, .itfRectangle = rectangle};
}

/// A readable form of decoded bytes: printable ASCII as itself, anything else as \xNN.
inline std::string visible(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static constexpr char HEX[] = "0123456789ABCDEF";
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

inline std::string ascii(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c);
    }
    return out;
}

/// The units of `text` that lie from `first` to `last`.
inline std::string kept(std::u16string_view text, char16_t first, char16_t last)
{
    std::string out;
    for (char16_t c : text) {
        if (c >= first && c <= last) {
            out += static_cast<char>(c);
        }
    }
    return out;
}

/// Every ASCII unit from `first` to `last`, in order.
inline std::u16string range(char16_t first, char16_t last)
{
    std::u16string out;
    for (char16_t c = first; c <= last; ++c) {
        out += c;
    }
    return out;
}

/// Seeded random texts of ASCII units from `first` to `last`, of 1 to `maxLength` units.
inline std::vector<std::u16string> randomTexts(unsigned seed, int count, char16_t first, char16_t last,
                                               int maxLength)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(1, maxLength);
    std::uniform_int_distribution<int> unit(first, last);
    std::vector<std::u16string> out;
    for (int i = 0; i < count; ++i) {
        std::u16string text;
        for (int n = length(rng); n > 0; --n) {
            text += static_cast<char16_t>(unit(rng));
        }
        out.push_back(text);
    }
    return out;
}

/// Every digit pair 00 to 99, so that set C draws each of its values.
inline std::u16string allPairs()
{
    std::u16string out;
    for (int v = 0; v < 100; ++v) {
        out += static_cast<char16_t>(u'0' + v / 10);
        out += static_cast<char16_t>(u'0' + v % 10);
    }
    return out;
}

/// The characters plain Code 39 carries, in order.
inline std::string code39Kept(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'.' || c == u' ' ||
            c == u'$' || c == u'/' || c == u'+' || c == u'%') {
            out += static_cast<char>(c);
        }
    }
    return out;
}

/// The characters Codabar carries (start and stop letters included), in order.
inline std::string codabarKept(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'D') || c == u'-' || c == u'.' || c == u'$' ||
            c == u'/' || c == u'+' || c == u':') {
            out += static_cast<char>(c);
        }
    }
    return out;
}

/// The GS1 modulo-10 check digit of a digit text, weights 3, 1, 3, ... from its last digit.
inline char gs1Check(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

/// The digits of `text`, cut to `length` or padded in front with zeros.
inline std::string padded(std::u16string_view text, std::size_t length)
{
    std::string digits = kept(text, u'0', u'9');
    if (digits.size() > length) {
        digits.resize(length);
    }
    return std::string(length - digits.size(), '0') + digits;
}

/// The digit string Interleaved 2 of 5 carries: the digits, a check digit when asked for, and a leading
/// zero where the count would be odd.
inline std::string interleavedDigits(std::u16string_view text, int checkDigit)
{
    std::string digits = kept(text, u'0', u'9');
    if (checkDigit == 1) {
        digits.resize(std::min<std::size_t>(digits.size(), 253));
        if (digits.size() % 2 == 0) {
            digits.insert(0, 1, '0');
        }
        return digits + gs1Check(digits);
    }
    digits.resize(std::min<std::size_t>(digits.size(), 254));
    if (digits.size() % 2 == 1) {
        digits.insert(0, 1, '0');
    }
    return digits;
}

} // namespace orvane::test
