// Properties every encoder of the Code 128 family must keep, checked on seeded random input: the output
// uses only the font's characters, starts with a start character and ends with Stop, and a scanner that
// verifies the modulo-103 check and walks the code sets reads back exactly the data that was kept.
#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "MacRoman.h"
#include "TestSupport.h"
#include "UCCEAN.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using orvane::test::Show;

namespace {

constexpr char16_t FNC1_MARK = u'\uE000'; // what the test scanner reports for FNC1
constexpr std::u16string_view HIGH_CHARACTERS =
    u"\u201E\u2030\u00C2\u00CA\u00C1\u00CB\u00C8\u00CD\u00CE\u00CF\u00CC\u00D3"; // values 95-106
constexpr std::size_t SAMPLES = 400;

/// The symbol value of a font character, read back through the font's 8-bit code; -1 for none.
int valueOf(char16_t c)
{
    if (c >= 0x20 && c <= 0x7E) {
        return c - 0x20;
    }
    const int code = orvane::toMacRoman(c);
    return code >= 227 && code <= 238 ? code - 132 : -1;
}

struct Decoded
{
    std::u16string text;
    std::string error; // empty when a scanner would accept the symbol
};

/// Reads a symbol as a scanner does: start and stop in place, the modulo-103 check, then the code sets A,
/// B and C with CODE A/B/C, SHIFT and FNC1. FNC2, FNC3 and FNC4 never occur in this family's symbols.
Decoded decode(std::u16string_view encoded)
{
    std::vector<int> values;
    for (char16_t c : encoded) {
        const int v = valueOf(c);
        if (v < 0) {
            return {{}, "not a font character"};
        }
        values.push_back(v);
    }
    const std::size_t n = values.size();
    if (n < 3 || values[0] < 103 || values[0] > 105 || values[n - 1] != 106) {
        return {{}, "start or stop missing"};
    }
    int sum = values[0];
    for (std::size_t i = 1; i + 2 < n; ++i) {
        if (values[i] >= 103) {
            return {{}, "start or stop inside"};
        }
        sum += values[i] * static_cast<int>(i);
    }
    if (sum % 103 != values[n - 2]) {
        return {{}, "wrong check character"};
    }

    Decoded out;
    char set = static_cast<char>('A' + (values[0] - 103));
    const auto character = [](char inSet, int v) {
        return static_cast<char16_t>(inSet == 'A' && v >= 64 ? v - 64 : v + 32);
    };
    for (std::size_t i = 1; i + 2 < n; ++i) {
        const int v = values[i];
        if (set == 'C') {
            if (v < 100) {
                out.text += static_cast<char16_t>(u'0' + v / 10);
                out.text += static_cast<char16_t>(u'0' + v % 10);
            } else if (v == 100 || v == 101) {
                set = v == 100 ? 'B' : 'A';
            } else {
                out.text += FNC1_MARK;
            }
        } else if (v == 98) {
            if (i + 3 >= n || values[i + 1] > 95) {
                return {{}, "SHIFT without a data character"};
            }
            out.text += character(set == 'A' ? 'B' : 'A', values[++i]);
        } else if (v == 99) {
            set = 'C';
        } else if ((v == 100 && set == 'A') || (v == 101 && set == 'B')) {
            set = v == 100 ? 'B' : 'A';
        } else if (v == 102) {
            out.text += FNC1_MARK;
        } else if (v >= 96) {
            return {{}, "FNC2, FNC3 or FNC4"};
        } else {
            out.text += character(set, v);
        }
    }
    return out;
}

/// Output only in the family's character set, a start character first, Stop last.
void expectInvariants(std::u16string_view encoded, std::u16string_view starts)
{
    ASSERT_GE(encoded.size(), 3u);
    EXPECT_NE(starts.find(encoded.front()), std::u16string_view::npos) << Show(encoded);
    EXPECT_EQ(encoded.back(), u'\u00D3') << Show(encoded);
    for (char16_t c : encoded) {
        EXPECT_TRUE((c >= 0x20 && c <= 0x7E) || HIGH_CHARACTERS.find(c) != std::u16string_view::npos)
            << Show(encoded);
    }
}

/// Random text: digit runs of every length around 8, ASCII of all kinds, and units every filter drops.
class RandomText
{
public:
    std::u16string next(std::size_t maxLength)
    {
        static constexpr std::u16string_view JUNK =
            u"\u0080\u00C9\u00CA\u00CD\u00D3\u201E\u0663\uFF10\xD800\xDC00";
        std::u16string text;
        const std::size_t length = pick(maxLength);
        while (text.size() < length) {
            switch (pick(5)) {
            case 0:
            case 1:
                for (std::size_t run = pick(20) + 1; run > 0; --run) {
                    text += static_cast<char16_t>(u'0' + pick(9));
                }
                break;
            case 2:
                text += static_cast<char16_t>(pick(0x7F)); // controls, printable ASCII and DEL
                break;
            case 3:
                text += JUNK[pick(JUNK.size() - 1)];
                break;
            default:
                text += static_cast<char16_t>(u' ' + pick(0x5E));
                break;
            }
        }
        return text;
    }
    /// A whole number from 0 to max.
    std::size_t pick(std::size_t max) { return std::uniform_int_distribution<std::size_t>(0, max)(engine_); }

private:
    std::mt19937 engine_{128};
};

/// "(ai)", built by appending: GCC 12 at -O3 takes `u"(" + std::u16string(...)` for an overlapping copy and
/// stops the Release build with a false -Wrestrict warning.
std::u16string inParentheses(std::u16string_view ai)
{
    std::u16string text(1, u'(');
    text += ai;
    text += u')';
    return text;
}

std::u16string keep(const std::u16string& text, char16_t low, char16_t high, std::size_t limit)
{
    std::u16string kept;
    for (char16_t c : text) {
        if (c >= low && c <= high && kept.size() < limit) {
            kept += c;
        }
    }
    return kept;
}

template <typename Encoder>
void expectRoundTrip(const std::u16string& text, std::u16string_view starts, const std::u16string& expected)
{
    SCOPED_TRACE(Show(text));
    Encoder encoder;
    const std::u16string encoded = encoder.encode(text);
    expectInvariants(encoded, starts);
    const Decoded decoded = decode(encoded);
    EXPECT_EQ(decoded.error, "") << Show(encoded);
    EXPECT_EQ(Show(decoded.text), Show(expected)) << Show(encoded);
    EXPECT_EQ(Encoder().encode(text), encoded); // a fresh encoder gives the same result
}

TEST(Code128FamilyTest, SingleSetEncodersDecodeToTheKeptData)
{
    RandomText random;
    for (std::size_t i = 0; i < SAMPLES; ++i) {
        const std::u16string text = random.next(i % 10 == 0 ? 300 : 40);
        expectRoundTrip<Code128A>(text, u"\u00CE", keep(text, 0, 0x5F, 254));
        expectRoundTrip<Code128B>(text, u"\u00CF", keep(text, 0x20, 0x7F, 254));
        std::u16string digits = keep(text, u'0', u'9', 253);
        if (digits.size() % 2 == 1) {
            digits.insert(0, 1, u'0');
        }
        expectRoundTrip<Code128C>(text, u"\u00CC", digits);
    }
}

TEST(Code128FamilyTest, AutoDecodesToTheKeptData)
{
    RandomText random;
    for (std::size_t i = 0; i < SAMPLES; ++i) {
        const std::u16string text = random.next(i % 10 == 0 ? 300 : 40);
        expectRoundTrip<Code128Auto>(text, u"\u00CC\u00CF", keep(text, 0, 0x7F, 254));
    }
    expectRoundTrip<Code128Auto>(std::u16string(254, u'\x1F'), u"\u00CF", std::u16string(254, u'\x1F'));
}

struct UCCEANCompliant : UCCEAN
{
    UCCEANCompliant() { gs1Compliance = 1; }
};

TEST(Code128FamilyTest, GS1WithoutElementStringsDecodesToFnc1AndTheText)
{
    RandomText random;
    for (std::size_t i = 0; i < SAMPLES; ++i) {
        std::u16string text = random.next(i % 10 == 0 ? 300 : 40);
        std::erase(text, u'('); // no element strings
        const std::u16string expected = FNC1_MARK + keep(text, 0, 0x7F, 254);
        expectRoundTrip<UCCEANCompliant>(text, u"\u00CC\u00CF", expected);
        expectRoundTrip<UCCEAN>(text, u"\u00CC\u00CF", expected);
    }
}

TEST(Code128FamilyTest, GS1ElementStringsDecodeFnc1Separated)
{
    struct Ai
    {
        std::u16string_view ai;
        bool variable;
        std::size_t length; // 0: any length
    };
    constexpr Ai AIS[] = {
        {u"10", true, 0},  {u"21", true, 0},    {u"17", false, 0},   {u"11", false, 0},
        {u"400", true, 0}, {u"8020", true, 0},  {u"3103", false, 0}, {u"99", true, 0},
        {u"240", true, 0}, {u"8005", false, 0}, {u"01", false, 14},  {u"00", false, 18},
    };
    constexpr std::u16string_view DROPPED = u" -./\t*\u00C9\u0663"; // parsing or filtering drops these
    RandomText random;
    for (std::size_t i = 0; i < SAMPLES; ++i) {
        const int compliance = static_cast<int>(random.pick(2));
        std::u16string text = random.pick(3) == 0 ? u"x-" : u""; // ignored before the first "("
        std::u16string expected(1, FNC1_MARK);
        std::u16string human;
        std::size_t kept = text.size();
        const std::size_t count = random.pick(11) + 1;
        const Ai* previous = nullptr;
        for (std::size_t e = 0; e < count; ++e) {
            const Ai& ai = AIS[random.pick(std::size(AIS) - 1)];
            std::u16string element = inParentheses(ai.ai);
            std::u16string data;
            const std::size_t length = ai.length > 0 ? ai.length : random.pick(16);
            while (data.size() < length) {
                const std::size_t kind = random.pick(9);
                char16_t c = kind < 6   ? static_cast<char16_t>(u'0' + random.pick(9))
                             : kind < 8 ? static_cast<char16_t>(u'A' + random.pick(25))
                                        : static_cast<char16_t>(u'a' + random.pick(25));
                if (ai.length > 0) {
                    c = static_cast<char16_t>(u'0' + random.pick(9));
                } else if (random.pick(6) == 0) {
                    element += DROPPED[random.pick(DROPPED.size() - 1)];
                }
                element += c;
                data += c;
            }
            std::size_t elementKept = 0;
            for (char16_t c : element) {
                elementKept += c <= 0x7F ? 1 : 0;
            }
            if (kept + elementKept > 254) {
                break;
            }
            kept += elementKept;
            if (previous != nullptr && (compliance == 0 || previous->variable)) {
                expected += FNC1_MARK;
            }
            previous = &ai;
            text += element;
            expected += std::u16string(ai.ai) + data;
            human += inParentheses(ai.ai) + data;
        }
        SCOPED_TRACE("compliance " + std::to_string(compliance));
        UCCEAN encoder;
        encoder.gs1Compliance = compliance;
        const std::u16string encoded = encoder.encode(text);
        SCOPED_TRACE(Show(text));
        expectInvariants(encoded, u"\u00CC\u00CF");
        const Decoded decoded = decode(encoded);
        EXPECT_EQ(decoded.error, "") << Show(encoded);
        EXPECT_EQ(Show(decoded.text), Show(expected)) << Show(encoded);
        EXPECT_EQ(encoder.humanText, human);
    }
}

TEST(Code128FamilyTest, ScannerRejectsBrokenSymbols)
{
    // The test scanner must itself catch what it is used to find.
    EXPECT_EQ(decode(u"\u00CF"
                     u"Ab1+\u00D3")
                  .text,
              u"Ab1");
    EXPECT_NE(decode(u"\u00CF"
                     u"Ab1*\u00D3")
                  .error,
              ""); // wrong check
    EXPECT_NE(decode(u"\u00CF"
                     u"Ab1+")
                  .error,
              ""); // no stop
    EXPECT_NE(decode(u"\u00CF"
                     u"A\tb1+\u00D3")
                  .error,
              "");                                            // a control character is no glyph
    EXPECT_NE(decode(u"\u00CF\u00CA\u00C1\u00D3").error, ""); // SHIFT with nothing after it
}

} // namespace
