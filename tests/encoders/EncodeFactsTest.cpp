// What each encoder records about its input: the units it dropped, where it cut, the zeros it put in
// front, a typed check digit it replaced and the form it read the data in. Expected values are worked
// out by hand from each symbology's rules; check digits from published numbers.
#include "EncodeFacts.h"
#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "Code39.h"
#include "Code39ASCII.h"
#include "Code93.h"
#include "CodeCodabar.h"
#include "EAN13.h"
#include "EAN8.h"
#include "EXT2.h"
#include "EXT5.h"
#include "GS1Databar14.h"
#include "I2of5.h"
#include "Industrial2of5.h"
#include "ModifiedPlessy.h"
#include "POSTNET.h"
#include "TestSupport.h"
#include "UCCEAN.h"
#include "UPCA.h"
#include "UPCE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orvane {

/// A range as gtest prints it: "[2, 3)".
void PrintTo(const UnitRange& range, std::ostream* out)
{
    *out << "[" << range.start << ", " << range.end << ")";
}

} // namespace orvane

namespace {

using orvane::EncodeFacts;
using orvane::Reinterpretation;
using orvane::UnitRange;

// A position fact holding this value means the event did not occur. Zero could not say that,
// because index 0 is a valid place for a cut or a check digit.
constexpr std::size_t NONE = EncodeFacts::NONE;

using Encode = EncodeFacts (*)(const std::u16string&);

/// One encode with a fresh encoder object, its facts kept.
template <typename Encoder, int... Flags> EncodeFacts factsOf(const std::u16string& data)
{
    // A new object for each call keeps one case's result from depending on the case before it.
    // Reuse of an object has its own test at the end.
    Encoder encoder;
    // The compliance mode is a member that must be set before encode, not an argument of it, so it
    // cannot come in through Flags. The constexpr branch leaves the assignment out of the
    // instantiations for other encoders, which need no such member to compile.
    if constexpr (std::is_same_v<Encoder, UCCEAN>) {
        encoder.gs1Compliance = 1;
    }
    (void)encoder.encode(data, Flags...);
    return encoder.facts;
}

/// The dropped runs of a mark string: one mark per unit up to the cut, 'x' for a dropped unit.
std::vector<UnitRange> runsOf(std::string_view marks)
{
    // For example, ".xx.x" gives [1, 3) and [4, 5). The ranges are half-open and count positions
    // in the raw input, so dropped units take up positions too.
    std::vector<UnitRange> runs;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] != 'x') {
            continue;
        }
        // A run grows only when it ends exactly at this unit; a read unit in between leaves a gap
        // and starts a new run.
        if (!runs.empty() && runs.back().end == i) {
            ++runs.back().end;
        } else {
            runs.push_back({i, i + 1});
        }
    }
    return runs;
}

/// Compares the dropped runs and the cut with a mark string; the cut is where the marks end, when they
/// end before the data.
void expectReads(const EncodeFacts& f, std::size_t size, std::string_view marks)
{
    const std::vector<UnitRange> runs = runsOf(marks);
    // The assertion ends only this helper, so the caller goes on with its other checks. Passing it
    // means the runs compared below exist on both sides.
    ASSERT_EQ(f.droppedRunCount, runs.size());
    std::size_t dropped = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // The facts keep the ranges of the first RUNS_KEPT runs only, so later ones have no entry
        // to compare. They still count: ".x.x.x.x.xx.xx" has six runs, 8 dropped units and a last
        // run ending at 14.
        if (r < EncodeFacts::RUNS_KEPT) {
            EXPECT_EQ(f.droppedRuns[r], runs[r]) << "run " << r;
        }
        dropped += runs[r].end - runs[r].start;
    }
    EXPECT_EQ(f.droppedUnits, dropped);
    // Zero stands for "nothing dropped" here, not NONE. It cannot be mistaken for a real end,
    // since even a run of one unit at index 0 ends at 1.
    EXPECT_EQ(f.droppedEnd, runs.empty() ? 0 : runs.back().end);
    // "5901234123458 0" has 15 units and 14 marks, so the cut is expected at 14: the space after
    // the thirteenth digit was still looked at and dropped, the final 0 was not. Marks as long as
    // the data mean no cut.
    EXPECT_EQ(f.cut, marks.size() < size ? marks.size() : NONE);
}

// The defaults describe an encode with nothing to report, so a row names only the facts that
// differ. A fact left out of a row is still checked against its default, except the two check
// digits.
struct FactsCase
{
    const char* name;
    // The encode flags are fixed as template arguments of factsOf, which lets encoders with
    // different encode signatures share one pointer type and one table.
    Encode run;
    std::u16string_view data;
    std::string_view marks; // '.' read, 'x' dropped, one per unit up to the cut
    std::size_t padding = 0;
    // Index of the typed check digit in the raw input, dropped units included: in "123456-0" it is
    // 7, not 6. A typed digit that is right leaves this at NONE.
    std::size_t checkAt = NONE;
    char16_t given = 0;
    char16_t right = 0;
    // Index of the first unit read beyond the six digits that UPC-E draws: 6 for "1234565", and 7
    // for "123456-0", where the hyphen takes index 6.
    std::size_t extra = NONE;
    Reinterpretation reinterpreted = Reinterpretation::None;
};

// clang-format off
const FactsCase CASES[] = {
    // 1-8: text symbologies drop what their character set lacks.
    {.name = "Code 39 drops lower case", .run = factsOf<Code39, 0>, .data = u"AbC d", .marks = ".x..x"},
    {.name = "Code 39 ASCII drops U+00E9 and U+D800", .run = factsOf<Code39ASCII, 0>, .data = u"a\u00E9\xD800z", .marks = ".xx."},
    {.name = "Code 93 drops U+FF10", .run = factsOf<Code93, 1>, .data = u"A\uFF10", .marks = ".x"},
    {.name = "Code 128 Auto drops U+0663", .run = factsOf<Code128Auto>, .data = u"\u00E9A\u0663", .marks = "x.x"},
    {.name = "Code 128 A keeps controls, drops lower case", .run = factsOf<Code128A>, .data = u"ab\u0001C", .marks = "xx.."},
    {.name = "Code 128 B drops controls, keeps DEL", .run = factsOf<Code128B>, .data = u"A\u0001\u007F", .marks = ".x."},
    {.name = "Codabar drops lower case", .run = factsOf<CodeCodabar>, .data = u"a1b", .marks = "x.x"},
    {.name = "six runs: four kept whole, all counted", .run = factsOf<Code39, 0>, .data = u"AaBbCcDdEeeFff", .marks = ".x.x.x.x.xx.xx"},
    // 9-12: digits in pairs get a zero in front.
    {.name = "Code 128 C pads an odd count", .run = factsOf<Code128C>, .data = u"12a3", .marks = "..x.", .padding = 1},
    {.name = "Code 128 C leaves an even count", .run = factsOf<Code128C>, .data = u"1234", .marks = "...."},
    {.name = "I2of5 pads an odd count", .run = factsOf<I2of5, 0, 0>, .data = u"123", .marks = "...", .padding = 1},
    {.name = "I2of5 with check pads what the check makes odd", .run = factsOf<I2of5, 1, 0>, .data = u"12", .marks = "..", .padding = 1},
    // 13-20: GTINs read their data digits and a typed check digit (EAN-13 5901234123457, EAN-8 12345670,
    // UPC-A 036000291452, DataBar 12401234567898).
    {.name = "EAN-13 of 12 digits", .run = factsOf<EAN13, 0>, .data = u"590123412345", .marks = "............"},
    {.name = "EAN-13 right check digit", .run = factsOf<EAN13, 0>, .data = u"5901234123457", .marks = "............."},
    {.name = "EAN-13 wrong check digit", .run = factsOf<EAN13, 0>, .data = u"5901234123458", .marks = ".............", .checkAt = 12, .given = u'8', .right = u'7'},
    {.name = "EAN-13 cut after the check digit", .run = factsOf<EAN13, 0>, .data = u"5901234123458 0", .marks = ".............x", .checkAt = 12, .given = u'8', .right = u'7'},
    {.name = "EAN-13 padded", .run = factsOf<EAN13, 0>, .data = u"59-01", .marks = "..x..", .padding = 8},
    {.name = "EAN-8 wrong check digit", .run = factsOf<EAN8, 0>, .data = u"12345678", .marks = "........", .checkAt = 7, .given = u'8', .right = u'0'},
    {.name = "UPC-A wrong check digit", .run = factsOf<UPCA, 0>, .data = u"036000291453", .marks = "............", .checkAt = 11, .given = u'3', .right = u'2'},
    {.name = "DataBar wrong check digit", .run = factsOf<GS1Databar14, 0>, .data = u"12401234567890", .marks = "..............", .checkAt = 13, .given = u'0', .right = u'8'},
    {.name = "DataBar padded", .run = factsOf<GS1Databar14, 0>, .data = u"1 2", .marks = ".x.", .padding = 11},
    // 22-27: UPC-E draws six digits, reads two more, and redraws a non-canonical six.
    {.name = "UPC-E canonical six", .run = factsOf<UPCE, 0>, .data = u"123456", .marks = "......"},
    {.name = "UPC-E redrawn six", .run = factsOf<UPCE, 0>, .data = u"000005", .marks = "......", .reinterpreted = Reinterpretation::Redrawn},
    {.name = "UPC-E right check digit", .run = factsOf<UPCE, 0>, .data = u"1234565", .marks = ".......", .extra = 6},
    {.name = "UPC-E wrong check digit", .run = factsOf<UPCE, 0>, .data = u"123456-0", .marks = "......x.", .checkAt = 7, .given = u'0', .right = u'5', .extra = 7},
    {.name = "UPC-E cut after eight digits", .run = factsOf<UPCE, 0>, .data = u"012345651", .marks = "........", .checkAt = 6, .given = u'6', .right = u'7', .extra = 6},
    {.name = "UPC-E padded", .run = factsOf<UPCE, 0>, .data = u"12", .marks = "..", .padding = 4},
    // 28-29: add-ons take exactly their digits.
    {.name = "EXT 2 cut", .run = factsOf<EXT2, 0>, .data = u"123", .marks = ".."},
    {.name = "EXT 5 padded", .run = factsOf<EXT5, 0>, .data = u"1 2", .marks = ".x.", .padding = 3},
};
// clang-format on

TEST(EncodeFactsTest, EachEncoderRecordsWhatItDidToItsInput)
{
    for (const FactsCase& c : CASES) {
        SCOPED_TRACE(c.name);
        const std::u16string data(c.data);
        const EncodeFacts f = c.run(data);
        expectReads(f, data.size(), c.marks);
        // Only units taken from the input count as read. Zeros put in front are reported as
        // padding: "12" in UPC-E reads 2 and pads 4.
        EXPECT_EQ(f.read, static_cast<std::size_t>(std::count(c.marks.begin(), c.marks.end(), '.')));
        EXPECT_EQ(f.padding, c.padding);
        EXPECT_EQ(f.checkAt, c.checkAt);
        // The two digits are compared only where a replaced check digit is expected; the table
        // makes no claim about them otherwise.
        if (c.checkAt != NONE) {
            EXPECT_EQ(f.checkGiven, c.given);
            EXPECT_EQ(f.checkRight, c.right);
        }
        EXPECT_EQ(f.extra, c.extra);
        EXPECT_EQ(f.reinterpreted, c.reinterpreted);
    }
}

TEST(EncodeFactsTest, LimitsCutOneUnitPastWhatTheEncoderReads)
{
    struct Limit
    {
        const char* name;
        Encode run;
        char16_t unit;
        std::size_t limit; // units read, a check character on top where it counts against the symbol
    };
    // A check character added by the encoder uses up one place, so Code 39 falls from 255 to 254.
    // A check digit typed in the data is itself read, so EAN-13 has 12 data digits plus one, 13.
    const Limit LIMITS[] = {
        {"Code 39", factsOf<Code39, 0>, u'A', 255},
        {"Code 39 with check", factsOf<Code39, 1>, u'A', 254},
        {"Code 39 ASCII with check", factsOf<Code39ASCII, 1>, u'a', 254},
        {"Code 93", factsOf<Code93, 0>, u'a', 255},
        {"Code 93 with check", factsOf<Code93, 1>, u'a', 254},
        {"Code 128 Auto", factsOf<Code128Auto>, u'a', 254},
        {"Code 128 A", factsOf<Code128A>, u'A', 254},
        {"Code 128 B", factsOf<Code128B>, u'a', 254},
        {"Code 128 C", factsOf<Code128C>, u'1', 253},
        {"GS1-128", factsOf<UCCEAN>, u'A', 254},
        {"Codabar", factsOf<CodeCodabar>, u'1', 255},
        {"I2of5", factsOf<I2of5, 0, 0>, u'1', 254},
        {"I2of5 with check", factsOf<I2of5, 1, 0>, u'1', 253},
        {"Industrial 2 of 5 with check", factsOf<Industrial2of5, 1>, u'1', 254},
        {"Modified Plessey", factsOf<ModifiedPlessy, 0>, u'1', 16},
        {"Modified Plessey with check", factsOf<ModifiedPlessy, 1>, u'1', 15},
        {"POSTNET", factsOf<POSTNET, 1>, u'1', 11},
        {"EAN-13 and its check digit", factsOf<EAN13, 0>, u'1', 13},
        {"EAN-8 and its check digit", factsOf<EAN8, 0>, u'1', 8},
        {"UPC-A and its check digit", factsOf<UPCA, 0>, u'1', 12},
        {"UPC-E, number system and check digit", factsOf<UPCE, 0>, u'1', 8},
        {"EXT 2", factsOf<EXT2, 0>, u'1', 2},
        {"EXT 5", factsOf<EXT5, 0>, u'1', 5},
        {"DataBar and its check digit", factsOf<GS1Databar14, 0>, u'1', 14},
    };
    for (const Limit& c : LIMITS) {
        SCOPED_TRACE(c.name);
        // Each unit is one its encoder accepts, so the number of units read equals the position
        // reached. A wrong check digit still counts as read: twelve 1s weigh 6 x 1 + 6 x 3 = 24,
        // which calls for 6, yet the thirteenth 1 is included.
        const EncodeFacts whole = c.run(std::u16string(c.limit, c.unit));
        EXPECT_EQ(whole.limit, c.limit);
        EXPECT_EQ(whole.read, c.limit);
        // Input that fills the limit exactly is not a cut; it takes one more unit to make one.
        EXPECT_EQ(whole.cut, NONE);
        const EncodeFacts over = c.run(std::u16string(c.limit + 1, c.unit));
        EXPECT_EQ(over.read, c.limit);
        // The cut is the index of the first unit left out, which equals the limit because nothing
        // before it was dropped.
        EXPECT_EQ(over.cut, c.limit);
        // What lies past the cut is reported by the cut alone and must not be counted again as
        // dropped.
        EXPECT_EQ(over.droppedUnits, 0u);
    }
}

TEST(EncodeFactsTest, Gs1128RecordsItsElementStrings)
{
    // One element string whose digits were padded or shortened to the length its AI requires. Both
    // ranges refer to the raw input: in "(01)123(10)A-B" the AI is [1, 3) and the data [4, 7),
    // without the parentheses.
    struct Completed
    {
        UnitRange ai;
        UnitRange data;
        std::size_t digits;
        // Digits the AI needs before its check digit: 13 for 01 and 17 for 00. Three typed digits
        // and fifteen typed digits are both reported against 13, while a GTIN typed with all 14
        // gets no entry.
        std::size_t complete;
    };
    struct Gs1Case
    {
        const char* name;
        std::u16string_view data;
        std::string_view marks;
        std::size_t elements;
        // Holds just the element strings that were changed, so it can be shorter than the element
        // count: the first row has two elements and one entry.
        std::vector<Completed> completed;
        Reinterpretation reinterpreted = Reinterpretation::None;
    };
    const Gs1Case CASES_128[] = {
        {"a short GTIN and a hyphen", u"(01)123(10)A-B", "............x.", 2, {{{1, 3}, {4, 7}, 3, 13}}},
        {"text in front, a whole GTIN", u"x(01)12345678901231", "x..................", 1, {}},
        {"a GTIN of 15 digits",
         u"(01)123456789012345",
         "...................",
         1,
         {{{1, 3}, {4, 19}, 15, 13}}},
        {"an AI typed with a space still names it", u"(0 1)12", "..x....", 1, {{{1, 4}, {5, 7}, 2, 13}}},
        {"non-ASCII inside the data", u"(10)A\u00E9B", ".....x.", 1, {}},
        {"an empty pair ends the reading",
         u"(00)1()(01)2",
         "............",
         2,
         {{{1, 3}, {4, 5}, 1, 17}},
         Reinterpretation::EmptyPair},
        {"no element strings", u"AB\u00E9C)(", "..x...", 0, {}, Reinterpretation::NoElements},
    };
    for (const Gs1Case& c : CASES_128) {
        SCOPED_TRACE(c.name);
        const std::u16string data(c.data);
        const EncodeFacts f = factsOf<UCCEAN>(data);
        expectReads(f, data.size(), c.marks);
        EXPECT_EQ(f.elements, c.elements);
        EXPECT_EQ(f.reinterpreted, c.reinterpreted);
        // This must stop the test on a mismatch, because the loop below indexes both vectors by
        // the expected size.
        ASSERT_EQ(f.completed.size(), c.completed.size());
        for (std::size_t i = 0; i < c.completed.size(); ++i) {
            // A space typed inside the AI stays within its range: "(0 1)12" gives [1, 4), although
            // only two of those three units were read.
            EXPECT_EQ(f.completed[i].ai, c.completed[i].ai);
            EXPECT_EQ(f.completed[i].data, c.completed[i].data);
            EXPECT_EQ(f.completed[i].digits, c.completed[i].digits);
            EXPECT_EQ(f.completed[i].complete, c.completed[i].complete);
        }
    }
}

TEST(EncodeFactsTest, ASecondEncodeReportsOnlyItself)
{
    // A reused encoder object must not carry the first input's drops, cut, check or padding over.
    EAN13 ean;
    (void)ean.encode(u"5901234123458 0", 0);
    (void)ean.encode(u"5901234123457", 0);
    // The first input dropped a space at 13, was cut at 14 and had its check digit 8 replaced at
    // 12. The second does none of this, so a leftover value would show up here.
    EXPECT_EQ(ean.facts.droppedUnits, 0u);
    EXPECT_EQ(ean.facts.cut, NONE);
    EXPECT_EQ(ean.facts.checkAt, NONE);
    UCCEAN gs1;
    (void)gs1.encode(u"(01)1()");
    (void)gs1.encode(u"(01)12345678901231");
    // The first text leaves both an empty pair and a completed GTIN behind; the second has
    // neither, as its GTIN already has 14 digits.
    EXPECT_EQ(gs1.facts.reinterpreted, Reinterpretation::None);
    EXPECT_TRUE(gs1.facts.completed.empty());
    // The count starts again with each encode, unlike humanText, which keeps growing when the same
    // UCCEAN object is reused.
    EXPECT_EQ(gs1.facts.elements, 1u);
}

} // namespace
