#include "GS1Databar14.h"

#include "TextFilter.h"

#include <cassert>
#include <cstddef>
#include <string_view>

namespace {

using Widths = std::array<int, 4>;

constexpr std::size_t GTIN_DATA_DIGITS = GS1Databar14::LIMIT; // the GTIN-14 without its check digit

/// 3^power mod 79, the checksum weight of an element position.
constexpr int checksumWeight(int power)
{
    int weight = 1;
    for (int i = 0; i < power; ++i) {
        weight = weight * 3 % 79;
    }
    return weight;
}

constexpr bool checksumTableHolds()
{
    for (std::size_t i = 0; i < GS1Databar14::CHECKSUM.size(); ++i) {
        for (std::size_t j = 0; j < GS1Databar14::CHECKSUM[i].size(); ++j) {
            if (GS1Databar14::CHECKSUM[i][j] != checksumWeight(static_cast<int>(8 * i + j))) {
                return false;
            }
        }
    }
    return true;
}
static_assert(checksumTableHolds());

/// The groups of a width table follow one another without gap, from 0 up to `last`, and the odd and
/// even tables of one character kind share their groups and together fill `modules`.
template <std::size_t N>
constexpr bool groupsHold(const std::array<GS1Databar14::WidthRow, N>& odd,
                          const std::array<GS1Databar14::WidthRow, N>& even, int last, int modules)
{
    int next = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (odd[i][0] != next || even[i][0] != next || odd[i][1] != even[i][1] || odd[i][2] != even[i][2] ||
            odd[i][3] + even[i][3] != modules || odd[i][4] != 4 || even[i][4] != 4) {
            return false;
        }
        next = odd[i][1] + 1;
    }
    return next == last + 1;
}
static_assert(groupsHold(GS1Databar14::WIDTH16_4_1, GS1Databar14::WIDTH16_4_0, 2840, 16));
static_assert(groupsHold(GS1Databar14::WIDTH15_4_1, GS1Databar14::WIDTH15_4_0, 1596, 15));

/// Every finder pattern is 15 modules wide.
constexpr bool findersHold()
{
    for (const auto& finder : GS1Databar14::GS1DATABAR14FINDERS) {
        if (finder[0] + finder[1] + finder[2] + finder[3] + finder[4] != 15) {
            return false;
        }
    }
    return true;
}
static_assert(findersHold());

/// Looks a value up in a width table and writes the widths of the matching group's sub-value.
template <std::size_t N>
void widthsFromTable(GS1Databar14& encoder, const std::array<GS1Databar14::WidthRow, N>& table,
                     std::int64_t value, bool quotient)
{
    for (const GS1Databar14::WidthRow& row : table) {
        if (row[0] <= value && value <= row[1]) {
            const std::int64_t d = value - row[0];
            const std::int64_t sub = quotient ? d / row[2] : d % row[2];
            encoder.getGS1widths(sub, row[3], row[4], row[5], row[6]);
        }
    }
}

} // namespace

std::u16string GS1Databar14::filterInput(const std::u16string& text)
{
    return orvane::keepDigits(text);
}

std::u16string GS1Databar14::getMOD10(const std::u16string& digits)
{
    // The 1st, 3rd, ... 13th digits weigh 3, the others 1; a shorter text is weighed as far as it goes.
    const std::u16string_view data = std::u16string_view(digits).substr(0, GTIN_DATA_DIGITS);
    return digits + orvane::digitText(orvane::modulo10Check(data, {3, 1}, orvane::WeighFrom::left));
}

int GS1Databar14::combins(int n, int rValue)
{
    if (rValue < 0 || rValue > n) {
        return 0; // no way to choose them
    }
    // Multiplying by the large factors while dividing by the small ones keeps the products small; every
    // division is exact because it follows j consecutive factors.
    int minDenom = rValue;
    int maxDenom = n - rValue;
    if (n - rValue <= rValue) {
        minDenom = n - rValue;
        maxDenom = rValue;
    }
    int result = 1;
    int j = 1;
    for (int i = n; i > maxDenom; --i) {
        result *= i;
        if (j <= minDenom) {
            result /= j;
            ++j;
        }
    }
    for (; j <= minDenom; ++j) {
        result /= j;
    }
    return result;
}

void GS1Databar14::getGS1widths(std::int64_t value, int modules, int elements, int widest, int noNarrow)
{
    Widths& target = widthTarget();
    if (elements < 1 || elements > static_cast<int>(target.size())) {
        return; // the width arrays hold 1-4 elements; any other count writes nothing
    }
    int n = modules;
    unsigned narrowMask = 0; // one bit per element position that is one module wide
    int b = 0;
    for (; b < elements - 1; ++b) {
        const unsigned bit = 1u << b;
        int t = 1;
        narrowMask |= bit;
        for (;;) {
            // Patterns whose element b is t modules wide.
            std::int64_t s = combins(n - t - 1, elements - b - 2);
            // Without the no-narrow exemption, drop those whose every element is wider than one module.
            if (noNarrow == 0 && narrowMask == 0 && n - t - (elements - b - 1) >= elements - b - 1) {
                s -= combins(n - t - (elements - b), elements - b - 2);
            }
            // Drop those in which a later element would be wider than `widest`.
            if (elements - b - 1 > 1) {
                std::int64_t less = 0;
                for (int m = n - t - (elements - b - 2); m > widest; --m) {
                    less += combins(n - t - m - 1, elements - b - 3);
                }
                s -= less * (elements - b - 1);
            } else if (n - t > widest) {
                --s;
            }
            if (value - s < 0) {
                break;
            }
            value -= s;
            ++t;
            narrowMask &= ~bit;
        }
        target[static_cast<std::size_t>(b)] = t;
        n -= t;
    }
    target[static_cast<std::size_t>(b)] = n;
}

void GS1Databar14::getGS1widths(std::int64_t value, int OddEven, int Modules)
{
    // An outside character's odd widths come from the quotient by the divisor and its even widths from
    // the remainder; an inside character's the other way round.
    const bool odd = OddEven == 1;
    if (Modules == 16) {
        if (odd) {
            widthsFromTable(*this, WIDTH16_4_1, value, true);
        } else {
            widthsFromTable(*this, WIDTH16_4_0, value, false);
        }
    } else if (Modules == 15) {
        if (odd) {
            widthsFromTable(*this, WIDTH15_4_1, value, false);
        } else {
            widthsFromTable(*this, WIDTH15_4_0, value, true);
        }
    }
}

std::u16string GS1Databar14::encode(const std::u16string& text, int linkage)
{
    humanText.clear();
    // The first 13 digits are the data; the check digit is always computed from them, so that the
    // human-readable text shows the GTIN the bars carry (a typed 14th digit is replaced).
    facts = {};
    std::size_t checkAt = orvane::EncodeFacts::NONE;
    const std::u16string digits = orvane::readNumber(text, GTIN_DATA_DIGITS, facts, checkAt);
    const std::u16string gtin = getMOD10(digits);
    if (checkAt != orvane::EncodeFacts::NONE) {
        facts.replaceCheck(checkAt, text[checkAt], gtin.back());
    }
    humanText = u"(01)" + gtin;

    // The check digit is not carried by the bars. Linkage adds 10^13.
    std::int64_t v = linkage == 1 ? 1 : 0;
    for (char16_t unit : digits) {
        v = v * 10 + (unit - u'0');
    }

    const std::array<std::int64_t, 4> characters = {
        v / 4537077 / 1597, // left outside
        v / 4537077 % 1597, // left inside
        v % 4537077 / 1597, // right outside
        v % 4537077 % 1597, // right inside
    };
    const std::array<Widths*, 4> oddResults = {&results1odd, &results2odd, &results3odd, &results4odd};
    const std::array<Widths*, 4> evenResults = {&results1even, &results2even, &results3even, &results4even};

    std::int64_t checksum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int modules = i % 2 == 0 ? 16 : 15;
        widths = 1;
        getGS1widths(characters[i], 1, modules);
        widths = 0;
        getGS1widths(characters[i], 0, modules);
        for (std::size_t k = 0; k < 4; ++k) {
            (*oddResults[i])[k] = widthsodd[k];
            (*evenResults[i])[k] = widthseven[k];
            checksum += CHECKSUM[i][2 * k] * widthsodd[k] + CHECKSUM[i][2 * k + 1] * widthseven[k];
        }
    }

    // Checksum values 8 and 72 are skipped, so that 0-88 fill the 9 x 9 finder pairs.
    std::int64_t c = checksum % 79;
    if (c > 7) {
        ++c;
    }
    if (c > 71) {
        ++c;
    }
    const auto& leftFinder = GS1DATABAR14FINDERS[static_cast<std::size_t>(c / 9)];
    const auto& rightFinder = GS1DATABAR14FINDERS[static_cast<std::size_t>(c % 9)];

    std::array<int, 46> elements{};
    std::size_t p = 0;
    const auto put = [&](int width) { elements[p++] = width; };
    const auto forwards = [&](const Widths& odd, const Widths& even) {
        for (std::size_t k = 0; k < 4; ++k) {
            put(odd[k]);
            put(even[k]);
        }
    };
    const auto backwards = [&](const Widths& odd, const Widths& even) {
        for (std::size_t k = 4; k-- > 0;) {
            put(even[k]);
            put(odd[k]);
        }
    };
    put(1); // left guard
    put(1);
    forwards(results1odd, results1even);
    for (std::size_t k = 0; k < 5; ++k) {
        put(leftFinder[k]);
    }
    backwards(results2odd, results2even);
    forwards(results4odd, results4even);
    for (std::size_t k = 5; k-- > 0;) {
        put(rightFinder[k]);
    }
    backwards(results3odd, results3even);
    put(1); // right guard
    put(1);
    assert(p == elements.size());

    // Even positions are spaces, written "a"-"i"; odd positions are bars, written "A"-"I".
    std::u16string encoded;
    encoded.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        assert(elements[i] >= 1 && elements[i] <= 9);
        const char16_t first = i % 2 == 0 ? u'a' : u'A';
        encoded += static_cast<char16_t>(first + elements[i] - 1);
    }
    return encoded;
}
