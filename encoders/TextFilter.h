#pragma once

#include "EncodeFacts.h"

#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Filters, length limits and the modulo-10 check that many encoders share. Units are compared by their
// whole value, so digits of other scripts (U+0663, U+FF10) are not digits here.
namespace orvane {

/// Whether a text unit is one of the ten digits U+0030-U+0039.
constexpr bool isDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

/// Whether a text unit is ASCII, U+0000-U+007F.
constexpr bool isAscii(char16_t unit)
{
    return unit <= 0x7F;
}

/// The value 0-9 of a digit unit.
constexpr int digitValue(char16_t unit)
{
    assert(isDigit(unit));
    return unit - u'0';
}

/// The units of a text that `keep` accepts, in their order.
template <typename Keep> std::u16string keepUnits(std::u16string_view text, Keep keep)
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t unit : text) {
        if (keep(unit)) {
            result.push_back(unit);
        }
    }
    return result;
}

/// The digits "0"-"9" of a text, in their order.
inline std::u16string keepDigits(std::u16string_view text)
{
    return keepUnits(text, isDigit);
}

/// The units U+0000-U+007F of a text, in their order.
inline std::u16string keepAscii(std::u16string_view text)
{
    return keepUnits(text, isAscii);
}

/// The most units read when a check character counts against a symbology's `limit`.
constexpr std::size_t dataLimit(std::size_t limit, int checkDigit)
{
    return checkDigit == 1 ? limit - 1 : limit;
}

/// A text cut to its first `limit` units when it is longer.
inline std::u16string cutTo(std::u16string text, std::size_t limit)
{
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

/// A text cut so that the symbol's `limit` characters hold it and, when checkDigit is 1, the check
/// character after it.
inline std::u16string cutToLimit(std::u16string text, std::size_t limit, int checkDigit)
{
    assert(limit >= 1);
    return cutTo(std::move(text), dataLimit(limit, checkDigit));
}

/// The units of `text` that `keep` accepts, at most `limit` of them, in their order. Records in `facts`
/// the units dropped before the limit was reached, how many were read, the limit and where the input was
/// cut; `lastAt` gets the index of the last unit read (NONE when none).
template <typename Keep>
std::u16string readUpTo(std::u16string_view text, Keep keep, std::size_t limit, EncodeFacts& facts,
                        std::size_t& lastAt)
{
    std::u16string kept;
    kept.reserve(text.size() < limit ? text.size() : limit);
    facts.limit = limit;
    lastAt = EncodeFacts::NONE;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!keep(text[i])) {
            facts.drop(i);
        } else if (kept.size() == limit) {
            facts.cut = i;
            break;
        } else {
            kept.push_back(text[i]);
            lastAt = i;
        }
    }
    facts.read = kept.size();
    return kept;
}

template <typename Keep>
std::u16string readUpTo(std::u16string_view text, Keep keep, std::size_t limit, EncodeFacts& facts)
{
    std::size_t lastAt = 0;
    return readUpTo(text, keep, limit, facts, lastAt);
}

/// Exactly `count` digits of a text, the digit after them read as a typed check digit: the first count
/// digits with "0" put in front until there are count. Records in `facts` the units dropped before the
/// cut, the cut after count + 1 digits and the zeros put in front; `checkAt` gets the index of the typed
/// check digit (NONE when there is none), which the caller compares with its own.
inline std::u16string readNumber(std::u16string_view text, std::size_t count, EncodeFacts& facts,
                                 std::size_t& checkAt)
{
    std::size_t lastAt = 0;
    std::u16string digits = readUpTo(text, isDigit, count + 1, facts, lastAt);
    checkAt = EncodeFacts::NONE;
    if (digits.size() == count + 1) {
        checkAt = lastAt;
        digits.pop_back();
    }
    facts.padding = count - digits.size();
    digits.insert(0, facts.padding, u'0');
    return digits;
}

/// Which end of a text the repeating weights of a modulo-10 sum start from.
enum class WeighFrom { left, right };

/// How a weighted unit counts: its product, or the sum of the product's two digits (the Luhn rule).
enum class Product { whole, digitSum };

/// The weighted sum modulo 10 (0-9) of a text: each unit's value, its code minus that of "0" (0-9 for
/// a digit), times its weight; the weights repeat from the end named. The sum is reduced whenever it
/// grows large, so no length of text overflows it. Any kind of text: the encoders' UTF-16 and the batch
/// path's bytes.
template <typename Char>
constexpr int modulo10SumOf(std::basic_string_view<Char> text, std::initializer_list<int> weights,
                            WeighFrom from, Product product = Product::whole)
{
    assert(weights.size() > 0);
    // A unit's value is below 2^16 and a weight a digit or two, so a weighted unit stays far below this.
    constexpr int REDUCE_AT = 1 << 29;
    int sum = 0;
    const int* weight = weights.begin(); // the weights repeat: no division to find the next one
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char unit = from == WeighFrom::left ? text[i] : text[text.size() - 1 - i];
        int weighted = *weight * (static_cast<int>(unit) - '0');
        weight = weight + 1 == weights.end() ? weights.begin() : weight + 1;
        if (product == Product::digitSum) {
            weighted = weighted / 10 + weighted % 10;
        }
        sum += weighted;
        if (sum >= REDUCE_AT || sum <= -REDUCE_AT) {
            sum %= 10;
        }
    }
    return (sum % 10 + 10) % 10;
}

/// The modulo-10 check value 0-9 of a text: what brings its weighted sum (modulo10Sum) to the next
/// multiple of 10; 0 for the empty text.
template <typename Char>
constexpr int modulo10CheckOf(std::basic_string_view<Char> text, std::initializer_list<int> weights,
                              WeighFrom from, Product product = Product::whole)
{
    return (10 - modulo10SumOf(text, weights, from, product)) % 10;
}

inline int modulo10Sum(std::u16string_view text, std::initializer_list<int> weights, WeighFrom from,
                       Product product = Product::whole)
{
    return modulo10SumOf(text, weights, from, product);
}

inline int modulo10Check(std::u16string_view text, std::initializer_list<int> weights, WeighFrom from,
                         Product product = Product::whole)
{
    return modulo10CheckOf(text, weights, from, product);
}

/// The one-digit text of a value 0-9; the empty text for any other value.
inline std::u16string digitText(int value)
{
    return value >= 0 && value <= 9 ? std::u16string(1, static_cast<char16_t>(u'0' + value))
                                    : std::u16string();
}

} // namespace orvane
