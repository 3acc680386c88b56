/*
 * Pins the symbol encoder's output stage by stage. Fixed inputs must give a known width string and
 * human text, the widths left in the encoder's public members must match those read from that
 * string, and the helpers are called directly with hand-worked numbers. Two sweeps then go beyond
 * the tables: one over the data-character values, one over random texts whose output is split back
 * into characters and finders. A width string is 46 letters, from a for one module to i for nine,
 * lower case for spaces and upper case for bars. Results stay in encoder members, so the tests use
 * a new encoder for each input.
 */
#include "GS1Databar14.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

using Widths = std::array<int, 4>;

// "2001234567890": data characters 276, 312, 1563, 311; width string
// 11 | 11331151 | 27411 | 12212151 | 25121112 | 11283 | 32121232 | 11, read back by hand into each
// character's odd and even widths (characters 2 and 3 stand reversed in the symbol).
constexpr std::u16string_view EXAMPLE_ENCODED = u"aAaAcCaAeAbGdAaAbBaBaEaBeAbAaAbAaBhCcBaBaBcBaA";

struct Case
{
    std::u16string_view data;
    // Linkage 1 adds 10^13 to the 13-digit number before it is split, so the bars change while the
    // human text stays the same.
    int linkage;
    std::u16string_view encoded;
    std::u16string_view human;
};

// The 13 digits without the check digit become one number, split by 4537077 and then by 1597:
// 2001234567890 = (276 x 1597 + 312) x 4537077 + 1563 x 1597 + 311. Shorter input counts as
// zero-filled on the left, which makes the empty text thirteen zeros.
constexpr Case CASES[] = {
    {u"", 0, u"aAaAaAbAhAcHbAaGbAaAaAaAaAaAaBgAaIaCaHaBaAaAaA", u"(01)00000000000000"},
    {u"2001234567890", 0, EXAMPLE_ENCODED, u"(01)20012345678909"},
    {u"20012345678909", 0, EXAMPLE_ENCODED, u"(01)20012345678909"},
    {u"200123456789091234", 0, EXAMPLE_ENCODED, u"(01)20012345678909"}, // cut to 14 digits
    {u"2001234567890", 2, EXAMPLE_ENCODED, u"(01)20012345678909"},      // only exactly 1 links
    {u"2001234567890", 1, u"aAbBcAbAaDbEfAaAaDaBbAcBcAaAbAdAaEeCaAfCaAbAaA", u"(01)20012345678909"},
    // A typed check digit is replaced by the computed one: the bars never carry it.
    {u"20012345678901", 0, EXAMPLE_ENCODED, u"(01)20012345678909"},
    {u"2\u00C90\u06630\uFF101\xD800"
     u"234567890",
     0, EXAMPLE_ENCODED, u"(01)20012345678909"}, // units a digit filter must drop
};

TEST(GS1Databar14Test, EncodesTableOfCases)
{
    for (const Case& c : CASES) {
        std::u16string data(c.data);
        SCOPED_TRACE(Show(data));
        GS1Databar14 encoder;
        EXPECT_EQ(encoder.encode(data, c.linkage), c.encoded);
        EXPECT_EQ(encoder.humanText, c.human);
    }
}

TEST(GS1Databar14Test, HumanTextAlwaysShowsTheComputedCheckDigit)
{
    struct Row
    {
        std::u16string_view data;
        std::u16string_view human;
        // Thirteen digits without a check digit that must give the same bars as data. This shows
        // which digits survive padding and cutting: "(01)2001234567890" has 15 digits, is cut to
        // 14, and its 14th is then replaced by the computed check.
        std::u16string_view sameBarsAs;
    };
    constexpr Row ROWS[] = {
        {u"5", u"(01)00000000000055", u"0000000000005"}, // 5 x 3 = 15
        // "(01)" leaves the digits "01" in front; 0120012345678 weighs 66 + 17 = 83.
        {u"(01)2001234567890", u"(01)01200123456787", u"0120012345678"},
        {u"01200123456789", u"(01)01200123456787", u"0120012345678"},
        {u"12401234567898", u"(01)12401234567898", u"1240123456789"}, // the window's sample is right
    };
    for (const Row& row : ROWS) {
        SCOPED_TRACE(Show(row.data));
        GS1Databar14 encoder;
        const std::u16string encoded = encoder.encode(std::u16string(row.data), 0);
        EXPECT_EQ(encoder.humanText, row.human);
        EXPECT_EQ(encoded, GS1Databar14().encode(std::u16string(row.sameBarsAs), 0));
    }
}

TEST(GS1Databar14Test, ExampleWidthsChecksumAndFinders)
{
    GS1Databar14 encoder;
    // The call is made for its side effect: it fills the results members read below.
    encoder.encode(u"2001234567890", 0);
    EXPECT_EQ(encoder.results1odd, (Widths{1, 3, 1, 5}));
    EXPECT_EQ(encoder.results1even, (Widths{1, 3, 1, 1}));
    // Character 2 is printed as 12212151. Read backwards, 15121221, its odd places give 1 1 1 2
    // and its even places 5 2 2 1.
    EXPECT_EQ(encoder.results2odd, (Widths{1, 1, 1, 2}));
    EXPECT_EQ(encoder.results2even, (Widths{5, 2, 2, 1}));
    EXPECT_EQ(encoder.results3odd, (Widths{2, 2, 2, 2}));
    EXPECT_EQ(encoder.results3even, (Widths{3, 1, 1, 3}));
    EXPECT_EQ(encoder.results4odd, (Widths{2, 1, 1, 1}));
    EXPECT_EQ(encoder.results4even, (Widths{5, 2, 1, 2}));

    // The checksum over those widths is 2168; 2168 mod 79 = 35, adjusted to 36 = 4 x 9 + 0.
    const std::array<const Widths*, 4> odd = {&encoder.results1odd, &encoder.results2odd,
                                              &encoder.results3odd, &encoder.results4odd};
    const std::array<const Widths*, 4> even = {&encoder.results1even, &encoder.results2even,
                                               &encoder.results3even, &encoder.results4even};
    int sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            // A weight row follows the element order of one character, so even columns weigh its
            // odd widths and odd columns its even widths. Characters 2 and 3 are weighed in their
            // unreversed order.
            sum += GS1Databar14::CHECKSUM[i][2 * k] * (*odd[i])[k] +
                   GS1Databar14::CHECKSUM[i][2 * k + 1] * (*even[i])[k];
        }
    }
    EXPECT_EQ(sum, 2168);
    // The adjusted checksum 36 selects finder 4 on the left and finder 0 on the right. The right
    // one is printed backwards, which is why the example string shows 11283 for 3 8 2 1 1.
    EXPECT_EQ(GS1Databar14::GS1DATABAR14FINDERS[4], (std::array<int, 5>{2, 7, 4, 1, 1}));
    EXPECT_EQ(GS1Databar14::GS1DATABAR14FINDERS[0], (std::array<int, 5>{3, 8, 2, 1, 1}));
}

TEST(GS1Databar14Test, ExampleDataCharactersGiveTheirWidths)
{
    struct Row
    {
        std::int64_t value;
        // 16 for the outside characters 1 and 3, 15 for the inside characters 2 and 4. The same
        // value gives different widths in each kind, as the two rows for value 0 show.
        int modules;
        Widths odd;
        Widths even;
    };
    // Widths read by hand from the examples' encoded strings ("2001234567890", and with linkage 1 the
    // characters 1656, 514, 2185, 203).
    constexpr Row ROWS[] = {
        {276, 16, {1, 3, 1, 5}, {1, 3, 1, 1}},  {312, 15, {1, 1, 1, 2}, {5, 2, 2, 1}},
        {1563, 16, {2, 2, 2, 2}, {3, 1, 1, 3}}, {311, 15, {2, 1, 1, 1}, {5, 2, 1, 2}},
        {1656, 16, {2, 3, 2, 1}, {2, 1, 1, 4}}, {514, 15, {3, 2, 1, 1}, {1, 2, 4, 1}},
        {2185, 16, {1, 1, 3, 1}, {2, 1, 6, 1}}, {203, 15, {2, 1, 1, 1}, {3, 1, 2, 4}},
        {0, 16, {1, 1, 2, 8}, {1, 1, 1, 1}},    {0, 15, {1, 1, 1, 2}, {1, 1, 1, 7}},
    };
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.value);
        GS1Databar14 encoder;
        // The widths member and the second argument change together: 1 for the odd elements, 0 for
        // the even ones. Set the member before each call, or the two no longer agree.
        encoder.widths = 1;
        encoder.getGS1widths(row.value, 1, row.modules);
        encoder.widths = 0;
        encoder.getGS1widths(row.value, 0, row.modules);
        EXPECT_EQ(encoder.widthsodd, row.odd);
        EXPECT_EQ(encoder.widthseven, row.even);
    }
}

TEST(GS1Databar14Test, LinkageExampleUsesFinders5And1)
{
    // With linkage 1 the checksum is 45 mod 79, adjusted to 46 = 5 x 9 + 1.
    const std::u16string encoded = GS1Databar14().encode(u"2001234567890", 1);
    // Fatal on purpose: substr throws if its start lies beyond the end of a shorter string.
    ASSERT_EQ(encoded.size(), 46u);
    // The left finder starts after 2 guard elements and 8 of character 1. The right one starts at
    // 10 + 5 + 8 + 8 = 31, an odd index, so its first letter is a bar.
    EXPECT_EQ(encoded.substr(10, 5), u"bEfAa"); // finder 5: 2 5 6 1 1
    EXPECT_EQ(encoded.substr(31, 5), u"AaEeC"); // finder 1 reversed: 1 1 5 5 3
}

TEST(GS1Databar14Test, CombinsIsTheBinomialCoefficient)
{
    struct Row
    {
        int n;
        int r;
        int expected;
    };
    // Covers r at both ends (0 and n), r above half of n (11 over 10 equals 11 over 1) and larger
    // results such as 16 over 8.
    constexpr Row ROWS[] = {{0, 0, 1},  {5, 0, 1},    {5, 5, 1},     {6, 1, 6},     {4, 2, 6},
                            {9, 3, 84}, {11, 10, 11}, {15, 7, 6435}, {16, 8, 12870}};
    for (const Row& row : ROWS) {
        EXPECT_EQ(GS1Databar14::combins(row.n, row.r), row.expected) << row.n << " over " << row.r;
    }
}

TEST(GS1Databar14Test, GetMOD10AppendsTheGs1CheckDigit)
{
    EXPECT_EQ(GS1Databar14::getMOD10(u"0000000000000"), u"00000000000000");
    EXPECT_EQ(GS1Databar14::getMOD10(u"2001234567890"), u"20012345678909");
    // Weights 3, 1, 3, ... from the left sum to 112, and 8 more reach 120.
    EXPECT_EQ(GS1Databar14::getMOD10(u"1240123456789"), u"12401234567898");
}

// Every data-character value gives a pattern of its kind: eight widths adding up to 16 (outside) or
// 15 (inside), within the group's widest, with a one-module element where the group needs one, and no
// two values alike.
TEST(GS1Databar14Test, EveryDataCharacterValueHasItsOwnValidPattern)
{
    for (const int modules : {16, 15}) {
        SCOPED_TRACE(modules);
        // Outside values run from 0 to 2840 and inside values from 0 to 1596, so one pair of
        // characters has 2841 x 1597 = 4537077 combinations.
        const int last = modules == 16 ? 2840 : 1596;
        std::set<std::array<int, 8>> seen;
        for (int value = 0; value <= last; ++value) {
            // A new encoder for each value keeps widths left by the previous one from passing as
            // this one's.
            GS1Databar14 encoder;
            encoder.widths = 1;
            encoder.getGS1widths(value, 1, modules);
            encoder.widths = 0;
            encoder.getGS1widths(value, 0, modules);
            int oddSum = 0;
            int evenSum = 0;
            bool oddNarrow = false;
            bool evenNarrow = false;
            std::array<int, 8> pattern{};
            for (std::size_t k = 0; k < 4; ++k) {
                ASSERT_GE(encoder.widthsodd[k], 1) << value;
                ASSERT_GE(encoder.widthseven[k], 1) << value;
                oddSum += encoder.widthsodd[k];
                evenSum += encoder.widthseven[k];
                oddNarrow = oddNarrow || encoder.widthsodd[k] == 1;
                evenNarrow = evenNarrow || encoder.widthseven[k] == 1;
                // Interleaved as in the symbol, odd element first, so two values clash only if
                // their whole patterns match.
                pattern[2 * k] = encoder.widthsodd[k];
                pattern[2 * k + 1] = encoder.widthseven[k];
            }
            ASSERT_EQ(oddSum + evenSum, modules) << value;
            // For example, 276 splits 16 modules into 10 odd and 6 even, while 312 splits 15 into
            // 5 and 10.
            ASSERT_EQ(oddSum % 2, modules == 16 ? 0 : 1) << value; // odd-element parity of the kind
            ASSERT_TRUE(modules == 16 ? evenNarrow : oddNarrow) << value;
            // insert reports false when the pattern is already in the set, which means an earlier
            // value of this kind had it.
            ASSERT_TRUE(seen.insert(pattern).second) << value;
        }
    }
}

// Seeded random data: always 46 letters, spaces lower-case and bars upper-case from "aA" to "aA",
// outside characters 16 modules, inside characters and finders 15, the symbol 96.
TEST(GS1Databar14Test, EveryEncodedStringHasTheSymbolsStructure)
{
    // The fixed seed repeats the same rounds on each run with one standard library. The
    // distributions may give other numbers under another library.
    std::mt19937 random(14);
    // Lengths 0 to 20 reach empty, padded, exact and cut input.
    std::uniform_int_distribution<int> length(0, 20);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> noise(0, 9);
    for (int round = 0; round < 4000; ++round) {
        std::u16string data;
        for (int n = length(random); n > 0; --n) {
            // About one unit in ten is an Arabic-Indic digit, which the encoder must drop rather
            // than read as 3.
            data += noise(random) == 0 ? u'\u0663' : static_cast<char16_t>(u'0' + digit(random));
        }
        const int linkage = round % 3;
        SCOPED_TRACE(Show(data) + " linkage " + std::to_string(linkage));
        GS1Databar14 encoder;
        const std::u16string encoded = encoder.encode(data, linkage);
        // Fatal because the loop below indexes all 46 letters.
        ASSERT_EQ(encoded.size(), 46u);
        EXPECT_EQ(encoded.substr(0, 2), u"aA");
        EXPECT_EQ(encoded.substr(44, 2), u"aA");
        std::array<int, 46> widths{};
        for (std::size_t i = 0; i < 46; ++i) {
            const char16_t first = i % 2 == 0 ? u'a' : u'A';
            ASSERT_TRUE(encoded[i] >= first && encoded[i] <= first + 8) << i;
            // The letter's distance from a or A, plus one, is the width: c gives 3.
            widths[i] = encoded[i] - first + 1;
        }
        const auto modules = [&](std::size_t from, std::size_t count) {
            int sum = 0;
            for (std::size_t i = from; i < from + count; ++i) {
                sum += widths[i];
            }
            return sum;
        };
        EXPECT_EQ(modules(2, 8), 16);  // data character 1
        EXPECT_EQ(modules(10, 5), 15); // left finder
        EXPECT_EQ(modules(15, 8), 15); // data character 2
        // Character 4 comes before character 3, since the right half is laid out mirrored around
        // its finder.
        EXPECT_EQ(modules(23, 8), 15); // data character 4
        EXPECT_EQ(modules(31, 5), 15); // right finder
        EXPECT_EQ(modules(36, 8), 16); // data character 3
        // 2 + 16 + 15 + 15 + 15 + 15 + 16 + 2 = 96, guards included.
        EXPECT_EQ(modules(0, 46), 96);
        ASSERT_EQ(encoder.humanText.size(), 18u);
        // Skips the 4 characters of "(01)", takes the 13 digits after it and recomputes the check
        // digit from them.
        EXPECT_EQ(encoder.humanText, u"(01)" + GS1Databar14::getMOD10(encoder.humanText.substr(4, 13)));
        EXPECT_EQ(GS1Databar14().encode(data, linkage), encoded);
    }
}

} // namespace
