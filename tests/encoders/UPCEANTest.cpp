/*
 * Checks the EAN-13, EAN-8, UPC-A, UPC-E and two- and five-digit add-on encoders by comparing the
 * font characters and the human-readable digits of one encode with expected values. Tables of
 * fixed cases go through a shared checker, which calls each encoder class through one
 * function-pointer type, so the tables need no knowledge of the class. Seeded random inputs then
 * test properties instead of fixed outputs: lengths, guards, the digits read back from the bars,
 * and check digits. Those tests rely on two helpers that turn font characters back into digit
 * values and tell which characters belong to the font.
 */
#include "EAN13.h"
#include "EAN8.h"
#include "EXT2.h"
#include "EXT5.h"
#include "MacRoman.h"
#include "TestSupport.h"
#include "UPCA.h"
#include "UPCE.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

// The views point at string literals, which live for the whole program, so the constexpr tables
// below can hold them without owning any text.
struct Case
{
    std::u16string_view data;
    // Passed straight to encode. The tables use 0, 1 and 2 to show that 1 alone selects the
    // extended layout, and that 2 gives the same output as 0.
    int humanReadableText;
    std::u16string_view encoded;
    std::u16string_view human;
};

/// One encode with a fresh encoder: the encoded string, and humanText through human.
using EncodeFn = std::u16string (*)(const std::u16string& data, int humanReadableText, std::u16string& human);

// Each instantiation has the signature of EncodeFn, which lets encoders of unrelated classes share
// one table type. The encoder is local, so nothing from an earlier encode can reach the result.
template <typename Encoder>
std::u16string encodeWith(const std::u16string& data, int flag, std::u16string& human)
{
    Encoder encoder;
    std::u16string encoded = encoder.encode(data, flag);
    // humanText is a member that encode fills, so it has to be read after the call and before the
    // encoder goes out of scope.
    human = encoder.humanText;
    return encoded;
}

// Uses EXPECT rather than ASSERT, so one failing row does not hide the rows after it; the trace
// names the row by its data and flag.
void checkCases(EncodeFn encode, std::span<const Case> cases)
{
    for (const Case& c : cases) {
        std::u16string data(c.data);
        SCOPED_TRACE(Show(data) + " flag " + std::to_string(c.humanReadableText));
        std::u16string human;
        // This call also fills human, so the comparison of human has to come after it.
        EXPECT_EQ(Show(encode(data, c.humanReadableText, human)), Show(c.encoded));
        EXPECT_EQ(Show(human), Show(c.human));
    }
}

// Every unit here but the seven digits must be dropped: DEL, a Latin letter, an Arabic-Indic and a
// full-width digit, a lone surrogate, letters, space and hyphen.
const std::u16string NOISY = u"0\x7F"
                             u"1\u00C92\u06633\uFF104\xD800"
                             u"5a b-6";

TEST(UPCEANTest, EveryFilterKeepsOnlyAsciiDigits)
{
    using Filter = std::u16string (*)(const std::u16string&);
    for (Filter filter : {&UPCA::filterInput, &EAN13::filterInput, &EAN8::filterInput, &UPCE::filterInput,
                          &EXT2::filterInput, &EXT5::filterInput}) {
        // NOISY is written as adjacent literals because a \x escape takes in every hex digit that
        // follows: without the cut after \x7F, the digit 1 would become part of the escape.
        EXPECT_EQ(filter(NOISY), u"0123456");
        EXPECT_EQ(filter(u""), u"");
        EXPECT_EQ(filter(u"/:"), u""); // the units either side of the digits
    }
}

// The direction of the weights matters when the length is even. For 123456, UPC-A weighs from the
// left: 3 * (1 + 3 + 5) + 2 + 4 + 6 = 39, check 1. EAN-8 weighs from the right: 3 * (6 + 4 + 2) +
// 5 + 3 + 1 = 45, check 5.
TEST(UPCEANTest, CheckDigitsUseEachSymbologysWeights)
{
    using Check = std::u16string (*)(const std::u16string&);
    struct Row
    {
        Check check;
        std::u16string_view digits;
        std::u16string_view expected;
    };
    // Worked by hand: UPC-A and UPC-E weigh 3, 1, ... from the left, EAN-13 1, 3, ... from the left,
    // EAN-8 3, 1, ... from the right.
    const Row rows[] = {
        {&UPCA::generateCheckDigit, u"03600029145", u"2"},
        {&UPCA::generateCheckDigit, u"", u"0"},
        {&UPCA::generateCheckDigit, u"123456", u"1"},
        {&EAN13::generateCheckDigit, u"400638133393", u"1"},
        {&EAN13::generateCheckDigit, u"1234567", u"8"},
        {&EAN13::generateCheckDigit, u"", u"0"},
        {&EAN8::generateCheckDigit, u"1234567", u"0"},
        {&EAN8::generateCheckDigit, u"123456", u"5"},
        {&EAN8::generateCheckDigit, u"", u"0"},
        {&UPCE::generateCheckDigit, u"01234500006", u"5"},
        {&UPCE::generateCheckDigit, u"", u"0"},
        {&UPCE::generateCheckDigit, u"04210000526", u"4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Show(row.digits));
        EXPECT_EQ(row.check(std::u16string(row.digits)), row.expected);
    }
    // The values 0 to 9 must map to the ASCII digits in all four classes; the add-ons have no
    // check digit character and are left out.
    for (int v = 0; v < 10; ++v) {
        const std::u16string expected(1, static_cast<char16_t>(u'0' + v));
        EXPECT_EQ(UPCA::getCodeUPCACharacter(v), expected);
        EXPECT_EQ(EAN13::getCodeUPCACharacter(v), expected);
        EXPECT_EQ(EAN8::getCodeUPCACharacter(v), expected);
        EXPECT_EQ(UPCE::getCodeUPCECharacter(v), expected);
    }
}

// Plain layout: guard, six left digits as 0-9, the centre '-', six right digits as a-j, guard. For
// 036000291452 the right half 291452 becomes c j b e f c. The extended layout replaces the first
// and last digit inside the guards with special bar characters and puts the characters '!' + digit
// outside them, so check digit 2 ends in '#'.
constexpr Case UPCA_CASES[] = {
    {u"03600029145", 0, u"[036000-cjbefc]", u"036000291452"},
    {u"03600029145", 1, u"![\u00FB36000-cjbef\u2014]#", u"036000291452"},
    {u"03600029145", 2, u"[036000-cjbefc]", u"036000291452"},  // only exactly 1 is extended
    {u"036000291452", 0, u"[036000-cjbefc]", u"036000291452"}, // its own check digit
    {u"036000291459", 0, u"[036000-cjbefc]", u"036000291452"}, // a wrong one is replaced
    {u"0 36000-29145", 0, u"[036000-cjbefc]", u"036000291452"},
    {u"3600029145", 0, u"[036000-cjbefc]", u"036000291452"}, // ten digits get one zero
    {u"123456789", 0, u"[001234-fghijf]", u"001234567895"},
    {u"12345678901234", 0, u"[123456-hijabc]", u"123456789012"}, // cut after eleven
    {u"", 0, u"[000000-aaaaaa]", u"000000000000"},
    {u"abc", 0, u"[000000-aaaaaa]", u"000000000000"},
    {u"", 1, u"![\u00FB00000-aaaaa\u0153]!", u"000000000000"},
    {u"7\u0663\uFF10\xD800"
     u"9",
     0, u"[000000-aaahjg]", u"000000000796"}, // 79: 7 + 3 * 9 = 34
};

TEST(UPCATest, EncodesTableOfCases)
{
    checkCases(&encodeWith<UPCA>, UPCA_CASES);
}

// The extended style's bar characters, by digit: number-system bars, then check-digit bars.
constexpr std::array<char16_t, 10> NUMBER_SYSTEM_BARS = {u'\u00FB', u'\u00FC', u'\u2020', u'\u00B0',
                                                         u'\u00A2', u'\u00A3', u'\u00A7', u'\u2022',
                                                         u'\u00B6', u'\u00DF'};
// Indexed by check digit. Both bar tables are in Mac Roman order, each a run of ten consecutive
// codes, and inFamilySet depends on those same two runs.
constexpr std::array<char16_t, 10> CHECK_DIGIT_BARS = {u'\u0153', u'\u2013', u'\u2014', u'\u201C', u'\u201D',
                                                       u'\u2018', u'\u2019', u'\u00F7', u'\u25CA', u'\u00FF'};

// Covers all ten entries of both tables, which the fixed cases reach only in part.
TEST(UPCATest, ExtendedStyleEmitsEveryBarCharacter)
{
    for (int d = 0; d < 10; ++d) {
        SCOPED_TRACE(d);
        const auto index = static_cast<std::size_t>(d);
        EXPECT_EQ(orvane::toMacRoman(NUMBER_SYSTEM_BARS[index]), 0x9E + d);
        EXPECT_EQ(orvane::toMacRoman(CHECK_DIGIT_BARS[index]), 0xCF + d);

        // Number system d, then nine zeros and one digit of weight 3: check 10 - 3d mod 10.
        UPCA numberSystem;
        // Eleven digits: d and ten zeros. For d = 3 the string must start with '$', '[' and the
        // fourth number-system bar.
        const std::u16string first =
            numberSystem.encode(std::u16string(1, static_cast<char16_t>(u'0' + d)) + u"0000000000", 1);
        ASSERT_EQ(first.size(), 17u);
        EXPECT_EQ(Show(first.substr(0, 3)),
                  Show(std::u16string{static_cast<char16_t>(u'!' + d), u'[', NUMBER_SYSTEM_BARS[index]}));

        // A tenth digit y of weight 1 and zeros elsewhere give the check digit (10 - y) mod 10 = d.
        UPCA check;
        // The outer % 10 turns 10 into 0 for d = 0; without it the character would be ':', which
        // is no digit. For d = 3, y is 7, the weighted sum is 7 and the check digit is 3.
        const auto y = static_cast<char16_t>(u'0' + (10 - d) % 10);
        const std::u16string last = check.encode(u"000000000" + std::u16string(1, y) + u"0", 1);
        // Guards the next step: substr(14) throws when the string is shorter than 14, and 17 units
        // leave exactly the last three to compare.
        ASSERT_EQ(last.size(), 17u);
        EXPECT_EQ(Show(last.substr(14)),
                  Show(std::u16string{CHECK_DIGIT_BARS[index], u']', static_cast<char16_t>(u'!' + d)}));
    }
}

// The leading digit has no bars of its own; it is carried by the choice between 0-9 (set A) and
// o-x (set B) in the left half. For 4006381333931 the left digits 006381 are drawn 0 o 6 3 w p,
// the pattern ABAABB that stands for 4. The extended layout only adds '!' + leading digit in
// front, here '%'.
constexpr Case EAN13_CASES[] = {
    {u"400638133393", 0, u"[0o63wp-dddjdb]", u"4006381333931"},
    {u"400638133393", 1, u"%[0o63wp-dddjdb]", u"4006381333931"},
    {u"400638133393", 2, u"[0o63wp-dddjdb]", u"4006381333931"},
    {u"4006381333931", 0, u"[0o63wp-dddjdb]", u"4006381333931"},
    {u"5901234123457", 0, u"[9op23s-bcdefh]", u"5901234123457"},
    {u"5901234123450", 0, u"[9op23s-bcdefh]", u"5901234123457"}, // wrong check digit
    {u"5901234123457", 1, u"&[9op23s-bcdefh]", u"5901234123457"},
    {u"978-0-306-40615-7", 0, u"[7wo3o6-eagbfh]", u"9780306406157"},
    {u"12345678", 0, u"[000123-efghie]", u"0000123456784"},
    {u"12345678", 1, u"![000123-efghie]", u"0000123456784"},
    {u"12345678901", 0, u"[123456-hijabc]", u"0123456789012"}, // eleven digits get one zero
    {u"", 0, u"[000000-aaaaaa]", u"0000000000000"},
};

TEST(EAN13Test, EncodesTableOfCases)
{
    checkCases(&encodeWith<EAN13>, EAN13_CASES);
}

// These functions work from the twelve data digits, zero-filled on the left, and skip the first
// three. For 9780306406157 the ISBN digits are 030640615, with weighted sum 27 + 42 + 24 + 24 + 3
// + 10 = 130; 130 mod 11 is 9, so the check is 2. A check value of 10 is written X.
TEST(EAN13Test, BookAndSerialTexts)
{
    using Text = std::u16string (*)(const std::u16string&);
    struct Row
    {
        Text text;
        std::u16string_view input;
        std::u16string_view expected;
    };
    // Modulo-11 checks worked by hand (ISBN weights 10 to 2, ISSN 8 to 2).
    const Row rows[] = {
        {&EAN13::GetISBN, u"9780306406157", u"   ISBN 0306406152"},
        {&EAN13::GetISBN, u"978030640615", u"   ISBN 0306406152"},
        {&EAN13::GetISBN, u"ISBN 978-0-306-40615-7 / 99", u"   ISBN 0306406152"}, // cut after twelve
        {&EAN13::GetISBN, u"9781234567897", u"   ISBN 123456789X"},               // check value 10
        {&EAN13::GetISBN, u"978000000000", u"   ISBN 0000000000"},
        {&EAN13::GetISBN, u"0306406", u"   ISBN 0003064069"}, // 3*7 + 6*5 + 4*4 + 6*2 = 79
        {&EAN13::GetISBN13, u"978-0-306-40615", u"   ISBN 9780306406157"},
        {&EAN13::GetISBN13, u"", u"   ISBN 0000000000000"},
        {&EAN13::GetISSN, u"9770317847001", u"   ISSN 03178471"},
        {&EAN13::GetISSN, u"977031784799", u"   ISSN 03178471"}, // digits 11 and 12 play no part
        {&EAN13::GetISSN, u"977000000600", u"   ISSN 0000006X"},
        {&EAN13::GetISSN, u"", u"   ISSN 00000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Show(row.input));
        EXPECT_EQ(Show(row.text(std::u16string(row.input))), Show(row.expected));
    }
}

// Same scheme as EAN-13 with four digits a side. Input 7 is filled to 0000007, and 3 * 7 = 21
// gives check 9, hence the right half a a h j.
constexpr Case EAN8_CASES[] = {
    {u"1234567", 0, u"[1234-fgha]", u"12345670"},
    {u"1234567", 1, u"[1234-fgha]", u"12345670"}, // no extended layout
    {u"1234567", 2, u"[1234-fgha]", u"12345670"},
    {u"12345678", 0, u"[1234-fgha]", u"12345670"},
    {u"9638507", 0, u"[9638-fahe]", u"96385074"},
    {u"96385074", 0, u"[9638-fahe]", u"96385074"},
    {u"96385079", 0, u"[9638-fahe]", u"96385074"},
    {u"123456", 0, u"[0123-efgf]", u"01234565"},
    {u"7", 0, u"[0000-aahj]", u"00000079"},
    {u"", 0, u"[0000-aaaa]", u"00000000"},
};

TEST(EAN8Test, EncodesTableOfCases)
{
    checkCases(&encodeWith<EAN8>, EAN8_CASES);
    // Compares addresses, not contents: EAN8 must refer to the very table EAN13 holds, not to an
    // equal copy.
    EXPECT_EQ(&EAN8::EAN8PARITYMAP, &EAN13::EAN13PARITYMAP);
}

// Input is cut to six digits or zero-filled on the left, and number system 0 is put in front. The
// check digit is not drawn; the mix of 0-9 and o-x carries it. The digits may change too: 120453
// and 120450 both stand for 01200000045, and the second form is the one drawn.
constexpr Case UPCE_CASES[] = {
    {u"123456", 0, u"{p23st6}", u"01234565"},
    {u"123456", 1, u"!{p23st6}&", u"01234565"},
    {u"123456", 2, u"{p23st6}", u"01234565"},
    {u"12345678", 0, u"{p23st6}", u"01234565"},
    {u"01234565", 0, u"{o1q3s5}", u"00123457"},
    {u"654321", 0, u"{u5s3q1}", u"06543217"},
    {u"654321", 1, u"!{u5s3q1}(", u"06543217"},
    {u"425261", 0, u"{s2tq61}", u"04252614"},
    {u"123054", 0, u"{p23ot3}", u"01230535"}, // 01230000005 compresses by the "00" rule
    // Not canonical: each stands for a number that another rule compresses.
    {u"120453", 0, u"{p2os50}", u"01204504"},
    {u"120005", 0, u"{p2o05o}", u"01200508"},
    {u"123405", 0, u"{pq345s}", u"01234543"},
    {u"123454", 0, u"{pq345s}", u"01234543"},
    {u"100000", 0, u"{p00o0o}", u"01000009"},
    {u"", 0, u"{ooo000}", u"00000000"},
    {u"", 1, u"!{ooo000}!", u"00000000"},
};

TEST(UPCETest, EncodesTableOfCases)
{
    checkCases(&encodeWith<UPCE>, UPCE_CASES);
}

// The two-digit value modulo 4 picks the sets: 12 gives 0 (AA), 13 gives 1 (AB), 14 gives 2 (BA)
// and 99 gives 3 (BB). That is why 3 is drawn as 'r' in 13.
constexpr Case EXT2_CASES[] = {
    {u"12", 0, u"<1+2", u"12"}, {u"12", 1, u"<1+2", u"12"},  {u"12", 2, u"<1+2", u"12"},
    {u"13", 0, u"<1+r", u"13"}, {u"14", 0, u"<p+4", u"14"},  {u"99", 1, u"<x+x", u"99"},
    {u"5", 0, u"<0+t", u"05"},  {u"123", 0, u"<1+2", u"12"}, {u"", 0, u"<0+0", u"00"},
};

// The last digit of the weighted sum, taken as it is and not subtracted from 10, picks which two
// digits use set B. For 12345 it is 81, so 1, and the first and third digits become p and r.
constexpr Case EXT5_CASES[] = {
    {u"12345", 0, u"<p+2+r+4+5", u"12345"}, // 3 * 9 + 9 * 6 = 81
    {u"12345", 1, u"<p+2+r+4+5", u"12345"},  {u"12345", 2, u"<p+2+r+4+5", u"12345"},
    {u"123456", 0, u"<p+2+r+4+5", u"12345"}, {u"52495", 0, u"<t+2+s+9+5", u"52495"},
    {u"86104", 0, u"<w+6+1+0+s", u"86104"},  {u"00003", 0, u"<0+0+o+0+r", u"00003"}, // check value 9
    {u"1", 0, u"<o+0+0+0+p", u"00001"},      {u"", 0, u"<o+o+0+0+0", u"00000"},
};

TEST(EXT2Test, EncodesTableOfCases)
{
    checkCases(&encodeWith<EXT2>, EXT2_CASES);
}

TEST(EXT5Test, EncodesTableOfCases)
{
    checkCases(&encodeWith<EXT5>, EXT5_CASES);
}

// ---- Seeded random inputs ----

/// Up to 16 units, mostly digits, with units every filter must drop mixed in.
std::u16string randomInput(std::mt19937& rng)
{
    // Holds exactly eight units, one for each of the draws 10 to 17 in the loop below; adding or
    // removing one means changing those bounds too.
    static constexpr char16_t NOISE[] = {u'a',      u' ',      u'-',      u'\x7F',
                                         u'\u00C9', u'\u0663', u'\uFF10', u'\xD800'};
    // Length 0 is possible, so empty input is among the drawn cases, as is text with no digit at
    // all.
    std::uniform_int_distribution<int> length(0, 16);
    std::uniform_int_distribution<int> pick(0, 19);
    std::u16string text;
    for (int n = length(rng); n > 0; --n) {
        const int p = pick(rng);
        // Draws 18 and 19 add extra zeros, so 0 comes up three times as often as any other digit,
        // which gives the UPC-E zero rules more to work on.
        text += p < 10 ? static_cast<char16_t>(u'0' + p) : p < 18 ? NOISE[p - 10] : u'0';
    }
    return text;
}

/// Set A digit 0-9, set B digit 10-19, set C digit 20-29, or -1.
int barValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    // The tens carry the set and the units the digit: 's' gives 14, digit 4 in set B. Callers
    // split the value with % 10 and a comparison with 10.
    if (c >= u'o' && c <= u'x') {
        return 10 + (c - u'o');
    }
    if (c >= u'a' && c <= u'j') {
        return 20 + (c - u'a');
    }
    // Guards, separators and the extended bars end up here, so callers must test for a negative
    // value before taking the digit.
    return -1;
}

/// Whether a character belongs to the UPC/EAN font's set.
bool inFamilySet(char16_t c)
{
    const int code = orvane::toMacRoman(c);
    // The range '!' to '*' is exactly ten characters, one for each digit printed outside the
    // guards; the two Mac Roman ranges are the number-system bars and the check-digit bars.
    return barValue(c) >= 0 || (c >= u'!' && c <= u'*') ||
           std::u16string_view(u"[-]{}<+").find(c) != std::u16string_view::npos ||
           (code >= 0x9E && code <= 0xA7) || (code >= 0xCF && code <= 0xD8);
}

TEST(UPCEANTest, InvariantsHoldForRandomInput)
{
    struct Row
    {
        const char* name;
        EncodeFn encode;
        // Lengths include guards and separators: plain UPC-A is 2 guards, 12 digits and '-', 15 in
        // all, and EXT5 is '<', 5 digits and 4 '+'. Equal plain and extended lengths mark a
        // symbology without an extended layout.
        std::size_t plainLength, extendedLength, humanLength;
        char16_t start, end; // guards of the plain layout; the add-ons end with a digit (end 0)
    };
    const Row rows[] = {
        {"UPCA", &encodeWith<UPCA>, 15, 17, 12, u'[', u']'},
        {"EAN13", &encodeWith<EAN13>, 15, 16, 13, u'[', u']'},
        {"EAN8", &encodeWith<EAN8>, 11, 11, 8, u'[', u']'},
        {"UPCE", &encodeWith<UPCE>, 8, 10, 8, u'{', u'}'},
        {"EXT2", &encodeWith<EXT2>, 4, 4, 2, u'<', 0},
        {"EXT5", &encodeWith<EXT5>, 10, 10, 5, u'<', 0},
    };
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may map the same generator output differently in another one.
    std::mt19937 rng(4150);
    for (int i = 0; i < 2000; ++i) {
        const std::u16string data = randomInput(rng);
        const int flag = i % 3;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " " + Show(data) + " flag " + std::to_string(flag));
            std::u16string human;
            const std::u16string encoded = row.encode(data, flag, human);
            // ASSERT ends the whole test here, because the indexing below relies on this length.
            ASSERT_EQ(encoded.size(), flag == 1 ? row.extendedLength : row.plainLength);
            for (char16_t c : encoded) {
                ASSERT_TRUE(inFamilySet(c)) << Show(encoded);
            }
            ASSERT_EQ(human.size(), row.humanLength);
            for (char16_t c : human) {
                ASSERT_TRUE(c >= u'0' && c <= u'9');
            }
            // An extended layout puts one character before the start guard, which shifts both
            // guards by one. For UPC-E that places '}' at index 8, followed by the check character
            // at 9.
            const std::size_t offset = flag == 1 && row.extendedLength != row.plainLength ? 1 : 0;
            EXPECT_EQ(encoded[offset], row.start);
            if (row.end != 0) {
                EXPECT_EQ(encoded[row.plainLength - 1 + offset], row.end);
            } else {
                EXPECT_GE(barValue(encoded.back()), 0);
            }
            std::u16string again;
            // A second encode with another fresh encoder must agree, which would expose a result
            // that depends on state shared between encoders.
            EXPECT_EQ(row.encode(data, flag, again), encoded);
            EXPECT_EQ(again, human);
        }
    }
}

/// The UPC-A number (eleven digits, without check) that a number-system-0 UPC-E symbol's six digits
/// stand for, by the zero-suppression rules: the last digit says where the manufacturer number's
/// zeros were taken out.
std::u16string expandUPCE(std::u16string_view six)
{
    // Needs exactly six digits, since the last one is read by index and selects the rule; shorter
    // input has to be zero-filled first.
    const std::u16string d(six);
    std::u16string manufacturer;
    std::u16string item;
    switch (d[5]) {
    case u'0':
    case u'1':
    case u'2':
        // The last digit itself becomes the third manufacturer digit: 425261 gives 42100 and
        // 00526, so the number is 04210000526.
        manufacturer = d.substr(0, 2) + d[5] + u"00";
        item = u"00" + d.substr(2, 3);
        break;
    case u'3':
        // 123053 gives 12300 and 00005. Under the next rule 123054 gives the same number, so two
        // sets of six digits can name one product.
        manufacturer = d.substr(0, 3) + u"00";
        item = u"000" + d.substr(3, 2);
        break;
    case u'4':
        manufacturer = d.substr(0, 4) + u"0";
        item = u"0000" + d.substr(4, 1);
        break;
    default:
        // For 5 to 9 nothing was taken out of the manufacturer number, and the last digit is the
        // item: 123456 gives 12345 and 00006.
        manufacturer = d.substr(0, 5);
        item = u"0000" + d.substr(5, 1);
        break;
    }
    return u"0" + manufacturer + item;
}

TEST(UPCETest, RandomInputKeepsItsUPCANumberAndCheckDigit)
{
    std::mt19937 rng(2718);
    for (int i = 0; i < 3000; ++i) {
        const std::u16string data = randomInput(rng);
        SCOPED_TRACE(Show(data));
        UPCE encoder;
        const std::u16string encoded = encoder.encode(data, 0);
        // A reference into encoder, valid while encoder lives and unchanged as long as it does not
        // encode again; the second encode below uses its own object for that reason.
        const std::u16string& human = encoder.humanText;
        ASSERT_EQ(human.size(), 8u);
        ASSERT_EQ(human[0], u'0');

        // The drawn digits stand for the same UPC-A number as the six digits typed.
        std::u16string six = UPCE::filterInput(data).substr(0, 6);
        // The cut to six digits above keeps 6 - six.size() from wrapping around; an empty input
        // becomes six zeros.
        six.insert(0, 6 - six.size(), u'0');
        const std::u16string number = expandUPCE(six);
        // Compares the expanded numbers, not the digits, because the encoder may draw a different
        // six-digit form of the same number.
        EXPECT_EQ(expandUPCE(human.substr(1, 6)), number);
        EXPECT_EQ(UPCA::generateCheckDigit(number), human.substr(7, 1));

        // Reading the bars back gives the six digits, and their sets name the check digit.
        std::array<char16_t, 6> sets{};
        for (std::size_t k = 0; k < 6; ++k) {
            // k + 1 skips the start guard in encoded, and the number system digit in human.
            const int v = barValue(encoded[k + 1]);
            // UPC-E draws its digits from sets A and B only, so a set C value of 20 or more is an
            // error here.
            ASSERT_TRUE(v >= 0 && v < 20);
            EXPECT_EQ(v % 10, human[k + 1] - u'0');
            sets[k] = v >= 10 ? u'1' : u'0';
        }
        // '1' marks a set B digit. For 123456 the bars p23st6 give 100110, which must be the map's
        // entry for check digit 5.
        EXPECT_EQ(sets, UPCE::UPCEPARITYMAP[static_cast<std::size_t>(human[7] - u'0')][0]);

        // The canonical form is a fixed point.
        UPCE again;
        EXPECT_EQ(again.encode(human.substr(1, 6), 0), encoded);
    }
}

TEST(EAN13Test, RandomInputLeftHalfSetsMatchLeadingDigit)
{
    // Left-half number sets by leading digit, as printed in the EAN-13 standard.
    constexpr std::u16string_view SETS[] = {u"AAAAAA", u"AABABB", u"AABBAB", u"AABBBA", u"ABAABB",
                                            u"ABBAAB", u"ABBBAA", u"ABABAB", u"ABABBA", u"ABBABA"};
    std::mt19937 rng(1618);
    for (int i = 0; i < 3000; ++i) {
        const std::u16string data = randomInput(rng);
        // Alternates the two layouts; the flag also serves below as the index shift caused by the
        // extra leading character.
        const int flag = i % 2;
        SCOPED_TRACE(Show(data));
        EAN13 encoder;
        const std::u16string encoded = encoder.encode(data, flag);
        const std::u16string& human = encoder.humanText;
        ASSERT_EQ(human.size(), 13u);

        std::u16string sets;
        for (std::size_t k = 0; k < 6; ++k) {
            const int v = barValue(encoded[static_cast<std::size_t>(flag) + 1 + k]);
            ASSERT_TRUE(v >= 0 && v < 20);
            EXPECT_EQ(v % 10, human[k + 1] - u'0');
            sets += v >= 10 ? u'B' : u'A';
        }
        // The leading digit can be recovered only from this pattern, so a wrong set makes a
        // scanner read another number even when all six left digits are right.
        EXPECT_EQ(sets, SETS[human[0] - u'0']);

        // The check digit makes the weighted sum of all thirteen digits a multiple of 10.
        int sum = 0;
        // For 4006381333931 the digits of weight 1 add up to 21 and those of weight 3 to 23, so
        // the sum is 21 + 69 = 90.
        for (std::size_t k = 0; k < 13; ++k) {
            sum += (k % 2 == 0 ? 1 : 3) * (human[k] - u'0');
        }
        EXPECT_EQ(sum % 10, 0);
    }
}

} // namespace
