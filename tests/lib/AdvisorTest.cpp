// The advisor: what each encode did to the data, one table row per case. Expected codes, severities,
// ranges and suggestions are worked out by hand from what each encoder drops, cuts, pads and replaces.
#include "TestSupport.h"
#include "orvane/Encode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using orvane::Range;
using orvane::Severity;
using orvane::test::Show;

namespace {

constexpr auto INFO = Severity::Info;
constexpr auto WARNING = Severity::Warning;
constexpr auto ERROR = Severity::Error;

// One diagnostic that a table row expects. The defaults are not alike in strictness: check() skips
// the range when none is given, but takes an empty suggestion as a demand that the diagnostic
// carries none.
struct Expected
{
    std::string_view code;
    Severity severity;
    // Unset means "not compared", not "must be absent". Give a range wherever the position
    // matters, or a wrong one passes as long as it lies inside the input.
    std::optional<Range> where = std::nullopt;
    std::u16string suggestion = u""; // empty: no suggestion
    // Empty with a suggestion means that the suggestion must name no symbology: "Hello" becomes
    // "HELLO" and stays in Code 39. It is compared only when suggestion has text.
    std::u16string_view suggestedSymbology = u"";
};

// One input and the full list of what must be said about it. The tables fill the fields by
// position, so their order here is part of every row.
struct Case
{
    std::u16string_view symbology;
    std::u16string data;
    // The same digits can be right or wrong depending on this: 13 digits in ITF 14 are complete
    // when it is true, because the check digit is added, and reinterpreted when it is false.
    bool checkDigit;
    std::vector<Expected> expected; // empty: valid, complete input
};

// Runs a row through the library with only the check digit option set; the other options keep
// their defaults. The symbology must be a name that findSymbology knows, since the row found is
// dereferenced. The lookup uses EXPECT because gtest's ASSERT macros need a function that returns
// void.
orvane::Result encode(const Case& c)
{
    const orvane::Symbology* row = orvane::findSymbology(c.symbology);
    EXPECT_NE(row, nullptr) << Show(c.symbology);
    return orvane::encode(*row, c.data, orvane::Options{.checkDigit = c.checkDigit});
}

// Puts code, severity and message of each diagnostic on its own line for the failure trace, so
// that a wrong count also shows what was reported. An empty list prints as "(none)" rather than as
// nothing.
std::string describe(const orvane::Result& result)
{
    std::string out;
    for (const orvane::Diagnostic& d : result.diagnostics) {
        out += "  " + std::string(d.code) + " (" + std::string(orvane::severityName(d.severity)) +
               "): " + d.message + "\n";
    }
    return out.empty() ? "  (none)\n" : out;
}

// Encodes one row and compares the diagnostics by position, so a row must list them in the order
// they are reported. A failed ASSERT leaves only this function: the calling loop goes on with the
// next row.
void check(const Case& c)
{
    // All rows of all tables fail on the same lines below, so the trace is what tells which row it
    // was.
    SCOPED_TRACE(Show(c.symbology) + " | " + Show(c.data) + (c.checkDigit ? " | check digit" : ""));
    const orvane::Result result = encode(c);
    SCOPED_TRACE("diagnostics:\n" + describe(result));
    // Must be fatal: the loop indexes the result by the expected count and would run past the end
    // of a shorter list. It also makes an unexpected extra diagnostic a failure.
    ASSERT_EQ(result.diagnostics.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const Expected& e = c.expected[i];
        const orvane::Diagnostic& d = result.diagnostics[i];
        EXPECT_EQ(d.code, e.code);
        EXPECT_EQ(d.severity, e.severity);
        EXPECT_FALSE(d.message.empty());
        EXPECT_EQ(d.message.back(), '.') << "one sentence";
        EXPECT_EQ(d.message.find('\n'), std::string::npos);
        // Ranges are half-open and zero-based, in UTF-16 units of the text as typed: Range{1, 12}
        // in "Hello World!" runs from the "e" through the "!".
        if (e.where) {
            ASSERT_TRUE(d.where.has_value());
            EXPECT_EQ(d.where->start, e.where->start);
            EXPECT_EQ(d.where->end, e.where->end);
        }
        // Holds for a reported range even when the row names none. It must cover at least one unit
        // and end inside the typed text, so an empty input can have no range at all.
        if (d.where) {
            EXPECT_LT(d.where->start, d.where->end);
            EXPECT_LE(d.where->end, c.data.size());
        }
        if (e.suggestion.empty()) {
            // The message after << is evaluated only when the expectation fails, which is when a
            // suggestion exists, so the dereference is valid.
            EXPECT_FALSE(d.suggestion.has_value()) << Show(d.suggestion->data);
        } else {
            // Fatal because the next two lines read through the optional.
            ASSERT_TRUE(d.suggestion.has_value());
            EXPECT_EQ(Show(d.suggestion->data), Show(e.suggestion));
            EXPECT_EQ(Show(d.suggestion->symbology), Show(e.suggestedSymbology));
        }
    }
}

// Builds inputs that sit exactly at or just over a length limit, where a literal could not be
// counted by eye.
std::u16string repeat(char16_t unit, std::size_t n)
{
    return std::u16string(n, unit);
}

// Valid, complete input: nothing to say, in every symbology.
TEST(Advisor, ValidCompleteInputGivesNoDiagnostics)
{
    // Empty lists demand silence, even of Info. Numbers with an optional check digit appear both
    // ways: 5901234123457 carries the right 7, and 590123412345 leaves it to the encoder. "123" in
    // I2of5 is complete only with the check digit on, which makes an even four digits.
    const std::vector<Case> cases = {
        {u"Code 39", u"CODE 39-$/+%.", false, {}},
        {u"Code 39", u"12345678", true, {}},
        {u"Code 39 ASCII", u"Hello World!\t~", true, {}},
        {u"Code 128 Auto", u"Orvane 2024", false, {}},
        {u"Code 128 Auto", u"line\r\nfeed\x7F", false, {}},
        {u"Code 128 A", u"ABC\t123_", false, {}},
        {u"Code 128 B", u"abc XYZ {}", false, {}},
        {u"Code 128 C", u"12345678", false, {}},
        {u"UCCEAN (GS1 128)", u"(10)123456", false, {}},
        {u"UCCEAN (GS1 128)", u"(01)09501101530003(17)251231(10)ABC123", false, {}},
        {u"UCCEAN (GS1 128)", u"(00)106141411234567897", false, {}},
        {u"GS1 Databar 14", u"12401234567898", false, {}}, // the table's sample, check digit 8 right
        {u"GS1 Databar 14", u"1240123456789", false, {}},
        {u"Code 93", u"CODE 93 code", true, {}},
        {u"Codabar", u"A123456A", false, {}},
        {u"Codabar", u"C40156-$:/.+D", false, {}},
        {u"EAN 13", u"5901234123457", false, {}}, // right check digit 7
        {u"EAN 13", u"590123412345", false, {}},
        {u"EAN 8", u"96385074", false, {}},
        {u"UPC A", u"036000291452", false, {}},
        {u"UPC A", u"03600029145", false, {}},
        {u"UPC E", u"123456", false, {}},
        {u"UPC E", u"1234565", false, {}}, // the six digits and their right check digit
        {u"EXT 2", u"12", false, {}},
        {u"EXT 5", u"52495", false, {}},
        {u"I2of5", u"1234", false, {}},
        {u"I2of5", u"123", true, {}},
        {u"ITF 14", u"1234567890123", true, {}},
        {u"ITF 14", u"12345678901231", false, {}},
        {u"Industrial 2 of 5", u"12345678", true, {}},
        {u"Modified Plessy", u"1234567", true, {}},
        {u"POSTNET", u"12345", false, {}},
        {u"POSTNET", u"123456789", false, {}},
        {u"POSTNET", u"12345678901", false, {}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// Characters the encoder leaves out give one diagnostic, whose range runs from the first dropped
// unit to the last, including kept ones between them. In "(10)AB-123/4" the hyphen is at 6 and the
// slash at 10, so the range is 6 to 11 although 123 is encoded.
TEST(Advisor, Dropped)
{
    // In the digit-only rows severity follows the harm. A space or hyphen is Info, but a letter is
    // Error: "59O1234123457" without its O leaves twelve digits, a complete EAN 13 of another
    // number, so nothing else would warn. A drop can also cause a second diagnostic, as in
    // "a123b", which loses both its start and stop letters.
    const std::vector<Case> cases = {
        // Lower case in Code 39: "!" has no capital either, so the whole text goes to Code 39 ASCII.
        {u"Code 39",
         u"Hello World!",
         false,
         {{"dropped", WARNING, Range{1, 12}, u"Hello World!", u"Code 39 ASCII"}}},
        {u"Code 39", u"Hello", false, {{"dropped", WARNING, Range{1, 5}, u"HELLO"}}},
        {u"Code 39", u"AB\u00C9", false, {{"dropped", WARNING, Range{2, 3}}}}, // no capital helps
        {u"Code 39 ASCII", u"Gr\u00FC\u00DFe", false, {{"dropped", WARNING, Range{2, 4}}}},
        {u"Code 128 Auto", u"\u0663\uFF10\xD800x", false, {{"dropped", WARNING, Range{0, 3}}}},
        {u"Code 128 A", u"ABc", false, {{"dropped", WARNING, Range{2, 3}, u"ABc", u"Code 128 Auto"}}},
        {u"Code 128 B", u"A\tB", false, {{"dropped", WARNING, Range{1, 2}, u"A\tB", u"Code 128 Auto"}}},
        {u"Code 128 C", u"12a34", false, {{"dropped", WARNING, Range{2, 3}, u"12a34", u"Code 128 Auto"}}},
        {u"Code 93", u"\u00E9t\u00E9", true, {{"dropped", WARNING, Range{0, 3}}}},
        {u"Codabar",
         u"a123b",
         false,
         {{"dropped", WARNING, Range{0, 5}, u"A123B"}, {"not-scannable", ERROR, std::nullopt, u"A123B"}}},
        // GS1-128 keeps only letters and digits of each element string; text before the first AI is lost.
        {u"UCCEAN (GS1 128)", u"(10)AB-123/4", false, {{"dropped", WARNING, Range{6, 11}}}},
        {u"UCCEAN (GS1 128)", u"lot (10)AB", false, {{"dropped", WARNING, Range{0, 4}}}},
        // Digits only: grouping is harmless, a letter makes another number, O and l are put right.
        {u"EAN 13", u"5901234 123457", false, {{"dropped", INFO, Range{7, 8}}}},
        {u"EAN 13", u"59O1234123457", false, {{"dropped", ERROR, Range{2, 3}, u"5901234123457"}}},
        {u"UPC A", u"03600029145X", false, {{"dropped", ERROR, Range{11, 12}}}},
        {u"I2of5", u"12-34", false, {{"dropped", INFO, Range{2, 3}}}},
        {u"POSTNET", u"12345-6789", false, {{"dropped", INFO, Range{5, 6}}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// Input over a limit loses its tail, and the range covers what was lost. Where a check digit is
// added it takes one place: Code 39 keeps 255 characters without it and 254 with it, Modified
// Plessy 16 and 15.
TEST(Advisor, Cut)
{
    // Later steps see the text already cut. 254 digits in Code 128 C are cut to 253, an odd count,
    // which is then padded. Ranges still count typed positions: with "x" before 256 digits, the
    // 255 kept ones are at 1 to 255 and the lost one is at 256. The Codabar row loses its stop
    // letter to the cut, so its suggestion gives up one digit to fit both letters into 255.
    const std::vector<Case> cases = {
        // Both sides of each limit: one under it is clean (above), exactly at it is clean, one over is cut.
        {u"Code 39", repeat(u'A', 255), false, {}},
        {u"Code 39", repeat(u'A', 256), false, {{"cut", WARNING, Range{255, 256}}}},
        {u"Code 39", repeat(u'A', 255), true, {{"cut", WARNING, Range{254, 255}}}},
        {u"Code 39 ASCII", u"a" + repeat(u'b', 300), false, {{"cut", WARNING, Range{255, 301}}}},
        {u"Code 128 B", repeat(u'b', 255), false, {{"cut", WARNING, Range{254, 255}}}},
        {u"Code 128 C", repeat(u'1', 254), false, {{"cut", WARNING, Range{253, 254}}, {"padded", INFO}}},
        {u"Code 93", repeat(u'A', 255), true, {{"cut", WARNING, Range{254, 255}}}},
        {u"Codabar",
         u"A" + repeat(u'1', 254) + u"B",
         false,
         {{"cut", WARNING, Range{255, 256}},
          {"not-scannable", ERROR, std::nullopt, u"A" + repeat(u'1', 253) + u"B"}}},
        {u"Modified Plessy", repeat(u'1', 16), false, {}},
        {u"Modified Plessy", repeat(u'1', 16), true, {{"cut", WARNING, Range{15, 16}}}},
        {u"Industrial 2 of 5",
         u"x" + repeat(u'1', 256),
         false,
         {{"dropped", ERROR, Range{0, 1}}, {"cut", WARNING, Range{256, 257}}}},
        {u"POSTNET", u"123456789012", false, {{"cut", WARNING, Range{11, 12}}}},
        {u"EXT 2", u"123", false, {{"cut", WARNING, Range{2, 3}}}},
        {u"EAN 13", u"59012341234570", false, {{"cut", WARNING, Range{13, 14}}}},
        // A whole number of a bigger symbology is pointed there.
        {u"EAN 8", u"5901234123457", false, {{"cut", WARNING, Range{8, 13}, u"5901234123457", u"EAN 13"}}},
        {u"UPC A", u"0036000291452", false, {{"cut", WARNING, Range{12, 13}, u"0036000291452", u"EAN 13"}}},
        {u"UPC E", u"036000291452", false, {{"cut", WARNING, Range{6, 12}, u"036000291452", u"UPC A"}}},
        {u"GS1 Databar 14", u"124012345678980", false, {{"cut", WARNING, Range{14, 15}}}},
        // The GS1 rules then name what the cut left: the 14th digit kept is no check digit, and (10)
        // takes at most 20 characters.
        {u"UCCEAN (GS1 128)",
         u"(01)123456789012345",
         false,
         {{"cut", WARNING, Range{4, 19}}, {"gs1", WARNING, Range{0, 19}}}},
        {u"UCCEAN (GS1 128)",
         u"(10)" + repeat(u'1', 251),
         false,
         {{"cut", WARNING, Range{254, 255}}, {"gs1", ERROR, Range{0, 255}}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// Zeros are added and no data is lost, hence Info throughout. The range is given only for GS1-128,
// where it marks the digits of the short element.
TEST(Advisor, Padded)
{
    // A short number is pointed to a smaller symbology only if its own check digit is right there.
    // For 96385074 the weights 3 and 1 give 27+6+9+8+15+0+21 = 86, so the check digit is 4, as
    // typed, and EAN 8 is suggested.
    const std::vector<Case> cases = {
        {u"EAN 13", u"12345678", false, {{"padded", INFO}}}, // the table's sample: not an EAN-8 (check 0)
        {u"EAN 13", u"96385074", false, {{"padded", INFO, std::nullopt, u"96385074", u"EAN 8"}}},
        {u"EAN 8", u"123", false, {{"padded", INFO}}},
        {u"UPC A", u"123456789", false, {{"padded", INFO}}},
        {u"UPC E", u"12345", false, {{"padded", INFO}}},
        {u"EXT 5", u"12", false, {{"padded", INFO}}},
        {u"GS1 Databar 14", u"12345", false, {{"padded", INFO}}},
        {u"Code 128 C", u"123", false, {{"padded", INFO}}},
        {u"I2of5", u"12345678", true, {{"padded", INFO}}}, // 8 digits and the check digit: 9
        {u"I2of5", u"123", false, {{"padded", INFO}}},
        {u"UCCEAN (GS1 128)", u"(01)123", false, {{"padded", INFO, Range{4, 7}}}},
        {u"UCCEAN (GS1 128)", u"(00)12345", false, {{"padded", INFO, Range{4, 9}}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// A full-length number whose last digit is wrong; the same numbers with the right digit are in the
// silent table. For 590123412345 the weights 1 and 3 sum to 83, so 7 is right and a typed 8 is
// replaced.
TEST(Advisor, CheckReplacedOnlyWhenWrong)
{
    // The range points at the typed digit, not at its place among the digits: in
    // "590-1234-12345-0" the thirteenth digit is at index 15. The suggestion comes without the
    // hyphens.
    const std::vector<Case> cases = {
        {u"EAN 13", u"5901234123458", false, {{"check-replaced", WARNING, Range{12, 13}, u"5901234123457"}}},
        {u"EAN 13",
         u"590-1234-12345-0",
         false,
         {{"dropped", INFO, Range{3, 15}}, {"check-replaced", WARNING, Range{15, 16}, u"5901234123457"}}},
        {u"EAN 8", u"96385070", false, {{"check-replaced", WARNING, Range{7, 8}, u"96385074"}}},
        {u"UPC A", u"036000291450", false, {{"check-replaced", WARNING, Range{11, 12}, u"036000291452"}}},
        {u"UPC E", u"1234560", false, {{"check-replaced", WARNING, Range{6, 7}, u"1234565"}}},
        {u"GS1 Databar 14",
         u"12401234567890",
         false,
         {{"check-replaced", WARNING, Range{13, 14}, u"12401234567898"}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// The message must let a reader find and judge the digit, so it names both digits and the place.
// Positions in messages count from one: index 12 is "position 13".
TEST(Advisor, CheckReplacedNamesTypedAndRightDigit)
{
    const orvane::Result result = encode({u"EAN 13", u"5901234123458", false, {}});
    // Fatal, as the next line takes the first element.
    ASSERT_EQ(result.diagnostics.size(), 1u);
    const std::string& message = result.diagnostics[0].message;
    EXPECT_NE(message.find("is 8"), std::string::npos) << message;
    EXPECT_NE(message.find("right one is 7"), std::string::npos) << message;
    EXPECT_NE(message.find("position 13"), std::string::npos) << message;
}

// Input that fits the encoder but would be read as something other than what was typed. Where the
// symbol would carry another number it is an Error, and the suggestion is the form that encodes
// the meant one.
TEST(Advisor, Reinterpreted)
{
    // "01234565" is a printed UPC-E: a leading 0, six digits and check digit 5. Keeping the first
    // six would encode 012345, so 123456 is suggested. "000005" and "000050" both expand to
    // 00000000005 before the check digit, so that change is only Info. For ITF 14, 1234567890123
    // weighs 3*29 + 22 = 109, which gives the check digit 1 in the suggestion.
    const std::vector<Case> cases = {
        // An 8-digit UPC-E: the encoder keeps the first six digits.
        {u"UPC E", u"12345678", false, {{"reinterpreted", WARNING, Range{6, 8}, u"123456"}}},
        {u"UPC E", u"01234565", false, {{"reinterpreted", ERROR, Range{0, 8}, u"123456"}}},
        {u"UPC E", u"0123456", false, {{"reinterpreted", ERROR, Range{0, 7}, u"123456"}}},
        // Six digits that UPC-E draws in another, equivalent form.
        {u"UPC E", u"000005", false, {{"reinterpreted", INFO, Range{0, 6}, u"000050"}}},
        // An ISBN-10 in EAN 13: 978, its first nine digits, and a new check digit.
        {u"EAN 13", u"0-201-37962-7", false, {{"reinterpreted", ERROR, Range{0, 13}, u"978020137962"}}},
        {u"EAN 13", u"080442957X", false, {{"reinterpreted", ERROR, Range{0, 10}, u"978080442957"}}},
        // 13 digits in ITF 14 with the check box off: the last one would become the check digit.
        {u"ITF 14", u"1234567890123", false, {{"reinterpreted", ERROR, Range{0, 13}, u"12345678901231"}}},
        {u"ITF 14", u"12345678901231", true, {{"reinterpreted", ERROR, Range{13, 14}, u"1234567890123"}}},
        // The (01) that GS1 DataBar prints is not data.
        {u"GS1 Databar 14",
         u"(01)12345678901231",
         false,
         {{"reinterpreted", ERROR, Range{0, 4}, u"12345678901231"}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// Nothing left to encode, or a symbol that no reader would accept. When dropping characters is the
// cause, it is reported first and the result after it. GS1-128, and I2of5 with a check digit,
// report empty input as not-scannable instead of empty.
TEST(Advisor, EmptyAndNotScannable)
{
    // A Codabar suggestion keeps the letter that is there and fills in the other, A in front or B
    // behind: "123456D" becomes "A123456D". The ITF 14 suggestions for 12345678 mean one number:
    // 13 digits when the check digit is added, and the same 13 followed by 4 when it is not.
    const std::vector<Case> cases = {
        {u"Code 39", u"", false, {{"empty", ERROR}}},
        {u"Code 128 Auto", u"\u00E9", false, {{"dropped", WARNING, Range{0, 1}}, {"empty", ERROR}}},
        {u"EAN 13", u"", false, {{"empty", ERROR}}},
        {u"EXT 2", u"--", false, {{"dropped", INFO, Range{0, 2}}, {"empty", ERROR}}},
        {u"Codabar", u"123456", false, {{"not-scannable", ERROR, std::nullopt, u"A123456B"}}},
        {u"Codabar", u"A123456", false, {{"not-scannable", ERROR, std::nullopt, u"A123456B"}}},
        {u"Codabar", u"123456D", false, {{"not-scannable", ERROR, std::nullopt, u"A123456D"}}},
        {u"Codabar", u"A", false, {{"not-scannable", ERROR, std::nullopt, u"AB"}}},
        {u"Code 93", u"CODE 93", false, {{"not-scannable", ERROR}}},
        {u"UCCEAN (GS1 128)", u"12345", false, {{"not-scannable", ERROR, Range{0, 5}}}},
        {u"UCCEAN (GS1 128)", u"", false, {{"not-scannable", ERROR}}},
        {u"UCCEAN (GS1 128)", u"(10)123()", false, {{"not-scannable", ERROR, Range{0, 9}}}},
        {u"I2of5", u"", true, {{"not-scannable", ERROR}}},
        {u"I2of5", u"abc", false, {{"dropped", ERROR, Range{0, 3}}, {"not-scannable", ERROR}}},
        // An 8-digit ITF 14 is an 8-digit Interleaved 2 of 5 symbol, not an ITF-14.
        {u"ITF 14", u"12345678", false, {{"not-scannable", ERROR, std::nullopt, u"00000123456784"}}},
        {u"ITF 14", u"12345678", true, {{"not-scannable", ERROR, std::nullopt, u"0000012345678"}}},
        {u"ITF 14", u"123456789012345", false, {{"not-scannable", ERROR}}},
        {u"POSTNET", u"1234", false, {{"not-scannable", ERROR}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// With the check digit option off, a wrong last digit in ITF 14 is reported under "gs1", not
// "check-replaced" as in EAN and UPC. The first 13 digits call for 1, and 2 was typed.
TEST(Advisor, Itf14WrongCheckDigitBreaksGs1Rules)
{
    check({u"ITF 14", u"12345678901232", false, {{"gs1", WARNING, Range{13, 14}, u"12345678901231"}}});
}

// Messages name the characters; those a terminal would act on are written as U+XXXX.
TEST(Advisor, MessagesNameCharactersAndPositionsSafely)
{
    // The hex escape ends at "[", so the units are A, B, ESC, [, 2, J and c. Code 39 takes the 2
    // and the J, which splits the dropped ones into a run at positions 3-4 and the "c" at position
    // 7.
    const orvane::Result result = encode({u"Code 39", u"AB\x1B[2Jc", false, {}});
    ASSERT_FALSE(result.diagnostics.empty());
    const std::string& message = result.diagnostics[0].message;
    EXPECT_NE(message.find("U+001B"), std::string::npos) << message;
    // The raw escape character must not reach the message, or printing it would clear the
    // terminal.
    EXPECT_EQ(message.find('\x1B'), std::string::npos) << message;
    EXPECT_NE(message.find("positions 3-4"), std::string::npos) << message;
    EXPECT_NE(message.find("\"c\" at position 7"), std::string::npos) << message;
}

// Every symbology with its sample data, filter edges and seeded random texts: diagnostics are well formed,
// their ranges inside the input, and a second encode says the same.
TEST(Advisor, EverySymbologyGivesStableWellFormedDiagnostics)
{
    // Fixed edges first: nothing, an unpaired surrogate, a single digit, a mix of parentheses,
    // letters and other scripts' digits, and a text longer than the limits tested above.
    std::vector<std::u16string> inputs = {u"", u"\xD800", u"0", u"(01)1234 abc-\u0663\uFF10",
                                          repeat(u'7', 300)};
    // Seeded random texts over the units the rules look at: digits, start letters, parentheses,
    // separators, letters the filters drop, and units outside ASCII.
    constexpr std::u16string_view UNITS = u"0123456789000ABCDabcdXxOl()()-. /!\t\u00E9\u0663\xD800";
    // The fixed seed and the plain modulo keep the texts the same on every platform: the standard
    // fixes the output of mt19937, but not that of its distributions.
    std::mt19937 random(13);
    for (int i = 0; i < 300; ++i) {
        std::u16string text;
        // Lengths run from 0 to 23, so empty texts can come up here as well.
        const std::size_t length = random() % 24;
        for (std::size_t k = 0; k < length; ++k) {
            text += UNITS[random() % UNITS.size()];
        }
        inputs.push_back(text);
    }
    for (const orvane::Symbology& row : orvane::symbologies()) {
        // The list keeps growing, so a symbology is also tried with the samples of those before it
        // in the table: 306 inputs for the first one, 307 for the second.
        inputs.emplace_back(row.sampleData);
        for (const std::u16string& data : inputs) {
            for (const bool checkDigit : {false, true}) {
                SCOPED_TRACE(Show(row.name) + " | " + Show(data));
                const orvane::Options options{.checkDigit = checkDigit};
                const orvane::Result first = orvane::encode(row, data, options);
                // Same row, data and options again: a difference would mean that an encode leaves
                // state behind or depends on something besides its arguments.
                const orvane::Result second = orvane::encode(row, data, options);
                // Fatal, because the loop uses one index for both lists. Here it ends the whole
                // test, not just this input.
                ASSERT_EQ(first.diagnostics.size(), second.diagnostics.size());
                for (std::size_t i = 0; i < first.diagnostics.size(); ++i) {
                    const orvane::Diagnostic& d = first.diagnostics[i];
                    EXPECT_EQ(d.message, second.diagnostics[i].message);
                    EXPECT_FALSE(d.code.empty());
                    // No expected values exist for these inputs, so only the general rule is
                    // checked: a range is not empty and stays inside the typed text, also where
                    // characters were dropped or zeros added.
                    if (d.where) {
                        EXPECT_LT(d.where->start, d.where->end);
                        EXPECT_LE(d.where->end, data.size());
                    }
                }
            }
        }
    }
}

} // namespace
