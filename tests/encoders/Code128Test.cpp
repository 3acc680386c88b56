/*
 * Checks the Code 128 encoders for sets A, B and C and the automatic one against strings computed
 * by hand, then probes their static helpers and length limits. One template runs each table: it
 * makes a new encoder per row, calls encode, and only then reads humanText, which encode fills.
 * The expected strings have the form start, body, check, stop, so a size of n + 3 means n body
 * characters. The helper tests pin single values and set-switching steps directly, without going
 * through encode.
 */
#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using orvane::test::Show;

namespace {

using namespace std::string_view_literals;

// One table row: the input, the whole string encode must return and the humanText it must leave. A
// row holding NUL needs the sv suffix, since a view made from a plain literal ends at the first
// NUL and the row would test empty input instead.
struct Case
{
    std::u16string_view data;
    std::u16string_view encoded;
    std::u16string_view human;
};

// Expected values worked out by hand: check = (start + sum of value x position) mod 103. Start A, B, C are
// U+00CE, U+00CF, U+00CC; Stop is U+00D3; the values 95-102 are drawn by U+201E, U+2030, U+00C2, U+00CA,
// U+00C1, U+00CB, U+00C8, U+00CD.
// clang-format off
constexpr Case CODE128A_CASES[] = {
    {u"ABC",          u"\u00CE" u"ABC \u00D3",         u"ABC"},       // 103+33+68+105 = 309, check 0
    {u"A\tB",         u"\u00CE" u"AiBk\u00D3",         u"A[HT]B"},    // tab is value 73, check 75
    {u"\u0001\u001E", u"\u00CE" u"a~O\u00D3",          u"[SOH][RS]"}, // values 65, 94; check 47
    {u"\u001F",       u"\u00CE\u201E\u201E\u00D3",     u"[US]"},      // value 95 in the body and as check
    {u"\0"sv,         u"\u00CE``\u00D3",               u"[NUL]"},     // value 64
    {u"_",            u"\u00CE__\u00D3",               u"_"},         // value 63, the last of the range
    {u"abc",          u"\u00CE \u00D3",                u""},          // small letters are dropped
    {u"",             u"\u00CE \u00D3",                u""},
    {u"A\u00C9\u0141\u0663\uFF10\xD800\u007F`{B", u"\u00CE" u"AB\u00C8\u00D3", u"AB"}, // check 101
};

constexpr Case CODE128B_CASES[] = {
    {u"Ab1",     u"\u00CF" u"Ab1+\u00D3",       u"Ab1"},   // 104+33+132+51 = 320, check 11
    {u"",        u"\u00CF!\u00D3",              u""},
    {u"~",       u"\u00CF~\u201E\u00D3",        u"~"},     // check 95
    {u"\u007F",  u"\u00CF\u201E\u2030\u00D3",   u"[DEL]"}, // DEL is value 95, check 96
    {u" P",      u"\u00CF P\u00C2\u00D3",       u" P"},    // 104+0+96, check 97
    {u"!P",      u"\u00CF!P\u00CA\u00D3",       u"!P"},    // check 98
    {u"\"P",     u"\u00CF\"P\u00C1\u00D3",      u"\"P"},   // check 99
    {u"#P",      u"\u00CF#P\u00CB\u00D3",       u"#P"},    // check 100
    {u"$P",      u"\u00CF$P\u00C8\u00D3",       u"$P"},    // check 101
    {u"%P",      u"\u00CF%P\u00CD\u00D3",       u"%P"},    // check 102
    {u"a\tb\u00E9\u0141c\xD800", u"\u00CF" u"abcz\u00D3", u"abc"}, // 104+65+132+201, check 90
};

// Set C packs two digits into one value. Other characters, digits of other scripts included, are
// dropped before pairing, and an odd count gets a leading zero: "12345" becomes 01 23 45, and 105
// + 1 + 2 x 23 + 3 x 45 = 287 leaves 81, drawn as 81 + 32 = 113, q.
constexpr Case CODE128C_CASES[] = {
    {u"12345",      u"\u00CC!7Mq\u00D3",          u"012345"},   // leading "0"; check 81
    {u"12345678",   u"\u00CC,BXnO\u00D3",         u"12345678"},
    {u"7",          u"\u00CC')\u00D3",            u"07"},       // 105+7, check 9
    {u"",           u"\u00CC\"\u00D3",            u""},
    {u"9596979899", u"\u00CC\u201E\u2030\u00C2\u00CA\u00C1" u"9\u00D3", u"9596979899"}, // check 25
    {u"93",         u"\u00CC}\u201E\u00D3",       u"93"},       // check 95
    {u"94",         u"\u00CC~\u2030\u00D3",       u"94"},       // check 96
    {u"99",         u"\u00CC\u00C1\u00C8\u00D3",  u"99"},       // check 101
    {u"0050",       u"\u00CC R\u00CD\u00D3",      u"0050"},     // 105+0+100, check 102
    {u"1a2\u0663\uFF10" u"3\xD800 4", u"\u00CC,Br\u00D3", u"1234"}, // 105+12+68, check 82
};

// An even count of digits alone, or empty input, goes out in set C; the other rows start in set B.
// There a run of eight or more digits switches to set C for its even part, and CODE B follows even
// when no data is left. "123456789" gives Start B, CODE C, 12 34 56 78, CODE B, 9: 104 + 99 + 24 +
// 102 + 224 + 390 + 600 + 175 = 1718, check 70. A control character takes SHIFT before its set A
// character, and set B goes on after it.
constexpr Case CODE128AUTO_CASES[] = {
    {u"12345678",        u"\u00CC,BXnO\u00D3",                          u"12345678"},
    {u"1234567",         u"\u00CF" u"1234567j\u00D3",                   u"1234567"},
    {u"123456789",       u"\u00CF\u00C1,BXn\u00CB" u"9f\u00D3",         u"123456789"},
    {u"A12345678B",      u"\u00CF" u"A\u00C1,BXn\u00CB" u"B`\u00D3",    u"A12345678B"},
    {u"ab\tc",           u"\u00CF" u"ab\u00CAicy\u00D3",                u"ab[HT]c"},
    {u"\t",              u"\u00CF\u00CAiG\u00D3",                       u"[HT]"},
    {u"\u001F",          u"\u00CF\u00CA\u201Es\u00D3",                  u"[US]"},
    {u"A\u007F",         u"\u00CF" u"A\u201E" u"2\u00D3",               u"A[DEL]"},
    {u"1234567890",      u"\u00CC,BXnzu\u00D3",                         u"1234567890"},
    {u"AB1234567890123", u"\u00CF" u"AB\u00C1,BXnz,\u00CB" u"3B\u00D3", u"AB1234567890123"},
    {u"",                u"\u00CC\"\u00D3",                             u""},
    {u"\0"sv,            u"\u00CF\u00CA`5\u00D3",                       u"[NUL]"},     // 104+98+128: 21
    {u"A1234567B",       u"\u00CF" u"A1234567BF\u00D3",                 u"A1234567B"}, // 7 digits in B
    {u"A12345678",       u"\u00CF" u"A\u00C1,BXn\u00CB\u00C8\u00D3",    u"A12345678"}, // check 101
    {u"A\u0141B",        u"\u00CF" u"AB\u00CD\u00D3",                   u"AB"},        // check 102
    {u"!P",              u"\u00CF!P\u00CA\u00D3",                       u"!P"},        // check 98
    {u"~",               u"\u00CF~\u201E\u00D3",                        u"~"},         // check 95
    {u"93",              u"\u00CC}\u201E\u00D3",                        u"93"},        // set C, check 95
};
// clang-format on

template <typename Encoder, std::size_t N> void expectCases(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        const std::u16string data(c.data);
        // All rows share the same EXPECT lines, so only the traced input tells which row failed.
        SCOPED_TRACE(Show(data));
        // A new encoder per row keeps the humanText of an earlier row from passing for this one's.
        Encoder encoder;
        EXPECT_EQ(Show(encoder.encode(data)), Show(c.encoded));
        EXPECT_EQ(Show(encoder.humanText), Show(c.human));
    }
}

TEST(Code128ATest, EncodesTableOfCases)
{
    expectCases<Code128A>(CODE128A_CASES);
}

TEST(Code128BTest, EncodesTableOfCases)
{
    expectCases<Code128B>(CODE128B_CASES);
}

TEST(Code128CTest, EncodesTableOfCases)
{
    expectCases<Code128C>(CODE128C_CASES);
}

TEST(Code128AutoTest, EncodesTableOfCases)
{
    expectCases<Code128Auto>(CODE128AUTO_CASES);
}

// Set A gives space to underscore the values 0 to 63 (code - 32) and the control codes 64 to 95
// (code + 64); other characters get -1, or an empty string from translateCharacter. 0x1E is value
// 94, drawn as 94 + 32 = 126, ~. For 0x1F the same sum would be 127, DEL, so value 95 has U+201E
// instead.
TEST(Code128ATest, ValuesAndCharactersOfSetA)
{
    EXPECT_EQ(Code128A::getCode128AValue(u'\0'), 64);
    EXPECT_EQ(Code128A::getCode128AValue(u'\u001F'), 95);
    EXPECT_EQ(Code128A::getCode128AValue(u' '), 0);
    EXPECT_EQ(Code128A::getCode128AValue(u'_'), 63);
    EXPECT_EQ(Code128A::getCode128AValue(u'`'), -1);
    EXPECT_EQ(Code128A::getCode128AValue(u'\u0141'), -1);
    EXPECT_EQ(Code128A::translateCharacter(u"\u001F"), u"\u201E");
    EXPECT_EQ(Code128A::translateCharacter(u"\u001E"), u"~");
    EXPECT_EQ(Code128A::translateCharacter(u"Q"), u"Q");
    EXPECT_EQ(Code128A::translateCharacter(u"a"), u"");
    // In set B the same value 95 belongs to DEL, and US has no value.
    EXPECT_EQ(Code128B::getCode128BValue(u'\u001F'), -1);
    EXPECT_EQ(Code128B::getCode128BValue(u'\u007F'), 95);
    EXPECT_EQ(Code128B::getCode128BValue(u'\u0080'), -1);
}

TEST(Code128Test, ValuesAbove94HaveTheirFontCharacters)
{
    // The values without an ASCII character, with their font codes; the characters are those codes read
    // through Python's mac_roman codec. (LookupBoundsTest checks every value's character.)
    struct Row
    {
        int value;
        char16_t character;
        // The font code is value + 132 in each row: 95 gives 227 and 106 gives 238.
        int fontCode;
        const char* role;
    };
    // clang-format off
    constexpr Row ROWS[] = {
        {95,  u'\u201E', 227, "US in set A, DEL in set B"},
        {96,  u'\u2030', 228, "FNC3"},
        {97,  u'\u00C2', 229, "FNC2"},
        {98,  u'\u00CA', 230, "SHIFT"},
        {99,  u'\u00C1', 231, "CODE C"},
        {100, u'\u00CB', 232, "CODE B, FNC4 in set B"},
        {101, u'\u00C8', 233, "CODE A, FNC4 in set A"},
        {102, u'\u00CD', 234, "FNC1"},
        {103, u'\u00CE', 235, "Start A"},
        {104, u'\u00CF', 236, "Start B"},
        {105, u'\u00CC', 237, "Start C"},
        {106, u'\u00D3', 238, "Stop"},
    };
    // clang-format on
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.role);
        const std::u16string character(1, r.character);
        // A value must be drawn by the same character whichever set's getter is asked.
        EXPECT_EQ(Show(Code128A::getCode128ACharacter(r.value)), Show(character));
        EXPECT_EQ(Show(Code128B::getCode128BCharacter(r.value)), Show(character));
        EXPECT_EQ(Show(Code128C::getCode128CCharacter(r.value)), Show(character));
        EXPECT_EQ(Show(Code128Auto::getCode128ABCharacter(r.value)), Show(character));
        // The way back leads from the character to its font code, not to the Code 128 value.
        EXPECT_EQ(Code128Auto::getExtendedValue(character), r.fontCode);
    }
    // Characters outside the table give -1, among them ~, which is value 94 and so just below the
    // first row.
    EXPECT_EQ(Code128Auto::getExtendedValue(u""), -1);
    EXPECT_EQ(Code128Auto::getExtendedValue(u"~"), -1);
    EXPECT_EQ(Code128Auto::getExtendedValue(u"\u00C9"), -1); // a Mac OS Roman letter that is no font value
    EXPECT_EQ(Code128Auto::getExtendedValue(u"\u00D4"), -1); // font code 239, one past Stop
}

// Data past 254 characters is cut without an error: the B is the 254th and stays, while the C must
// change neither the check nor humanText.
TEST(Code128ATest, LimitIs254Characters)
{
    const std::u16string head(253, u'A');
    Code128A at;
    Code128A over;
    EXPECT_EQ(over.encode(head + u"BC"), at.encode(head + u"B"));
    EXPECT_EQ(over.humanText, head + u"B");
    EXPECT_EQ(at.encode(head + u"B").size(), 254 + 3u);
    // The 254th character must make a difference; a cut one place earlier would leave both strings
    // equal.
    EXPECT_NE(Code128A().encode(head + u"B"), Code128A().encode(head));
}

TEST(Code128BTest, LimitIs254Characters)
{
    const std::u16string head(253, u'b');
    Code128B at;
    Code128B over;
    EXPECT_EQ(over.encode(head + u"cd"), at.encode(head + u"c"));
    EXPECT_EQ(over.humanText, head + u"c");
    EXPECT_EQ(at.encode(head + u"c").size(), 254 + 3u);
}

// The limit is odd, so input of full length gets a padding zero. It goes in front and moves the
// pairs: 0, 252 ones and 2 become 01, 125 times 11, and 12, which makes 127.
TEST(Code128CTest, KeepsAtMost253DigitsThenPadsToEven)
{
    const std::u16string ones(252, u'1');
    Code128C even;
    EXPECT_EQ(even.encode(ones).size(), 126 + 3u); // 252 digits: no padding
    EXPECT_EQ(even.humanText, ones);

    Code128C odd;
    const std::u16string padded = odd.encode(ones + u"2"); // 253 digits: padded to 254, 127 pairs
    EXPECT_EQ(padded.size(), 127 + 3u);
    EXPECT_EQ(odd.humanText, u"0" + ones + u"2");

    // 254 digits would pair up by themselves, but the cut comes before the padding, so the 3 is
    // lost and a zero leads.
    Code128C over;
    EXPECT_EQ(over.encode(ones + u"23"), padded); // 254 digits: the first 253, padded
    EXPECT_EQ(over.humanText, u"0" + ones + u"2");
}

// The limit counts characters of data, not of output, so added shifts and set switches do not use
// it up.
TEST(Code128AutoTest, LimitIs254CharactersBeforeShifts)
{
    const std::u16string head(253, u'a');
    Code128Auto at;
    Code128Auto over;
    EXPECT_EQ(over.encode(head + u"bc"), at.encode(head + u"b"));
    EXPECT_EQ(over.humanText, head + u"b");

    // Each tab takes a SHIFT, so 254 tabs give a body of 508 characters.
    const std::u16string tabs = Code128Auto().encode(std::u16string(254, u'\t'));
    EXPECT_EQ(tabs.size(), 1 + 508 + 1 + 1u);
    EXPECT_EQ(Code128Auto().encode(std::u16string(255, u'\t')), tabs);

    const std::u16string digits254 = Code128Auto().encode(std::u16string(254, u'5'));
    EXPECT_EQ(digits254.size(), 127 + 3u);
    EXPECT_EQ(digits254[0], u'\u00CC');
    EXPECT_EQ(Code128Auto().encode(std::u16string(256, u'5')), digits254);
    // 253 digits: Start B, CODE C, 126 pairs, CODE B, the last digit in set B, check, Stop.
    const std::u16string digits253 = Code128Auto().encode(std::u16string(253, u'5'));
    // Stops the test on a wrong size, since substr throws when its start lies past the end. The
    // pairs fill places 2 to 127, which puts CODE B at 128.
    ASSERT_EQ(digits253.size(), 132u);
    EXPECT_EQ(Show(digits253.substr(0, 2)), Show(u"\u00CF\u00C1"));
    EXPECT_EQ(Show(digits253.substr(128, 2)), Show(u"\u00CB"
                                                   u"5"));
}

TEST(Code128AutoTest, SetSwitchingOperations)
{
    struct Scan
    {
        std::u16string_view text;
        int position;
        int length;
    };
    // A run of eight or more digits is rounded down to an even length, 9 to 8 and 11 to 10, while
    // the shorter run of 3 is reported as it is. Counting starts at position, gives 0 at or past
    // the end, and stops at a digit of another script.
    constexpr Scan SCANS[] = {
        {u"A123", 1, 3},
        {u"A123", 0, 0},
        {u"12345678", 0, 8},
        {u"123456789", 0, 8},
        {u"1234567890", 0, 10},
        {u"12345678901", 0, 10},
        {u"12", 2, 0},
        {u"12", 5, 0},
        {u"1\u0663"
         u"2",
         0, 1},
    };
    for (const Scan& s : SCANS) {
        SCOPED_TRACE(Show(s.text));
        EXPECT_EQ(Code128Auto::ScanAhead_8orMore_Numbers(std::u16string(s.text), s.position), s.length);
    }

    // OptimizeNumbers appends to the text it is given and moves position past the digits it used:
    // 1 + 8 = 9, the place of the Y, which is left to the caller.
    int position = 1;
    EXPECT_EQ(Show(Code128Auto::OptimizeNumbers(u"X12345678Y", position, u"ab", 8)),
              Show(u"ab\u00C1,BXn\u00CB"));
    EXPECT_EQ(position, 9);

    // The answer is 1 only for an even count of the digits 0 to 9. Empty input counts as even,
    // which agrees with the Start C expected for it in the table.
    EXPECT_EQ(Code128Auto::detectAllNumbers(u""), 1);
    EXPECT_EQ(Code128Auto::detectAllNumbers(u"12"), 1);
    EXPECT_EQ(Code128Auto::detectAllNumbers(u"123"), 0);
    EXPECT_EQ(Code128Auto::detectAllNumbers(u"1a"), 0);
    EXPECT_EQ(Code128Auto::detectAllNumbers(u"\u0661\u0662"), 0);

    // The argument is a character or font code, not a value: 31 and 127 both give 95, and 230, the
    // font code of SHIFT, gives 98. FNC1's 234 gives -1 although it has a value.
    constexpr int CODES[][2] = {{0, 64},   {31, 95},  {32, 0},   {127, 95},
                                {230, 98}, {128, -1}, {234, -1}, {-1, -1}};
    for (const auto& code : CODES) {
        EXPECT_EQ(Code128Auto::getCode128ABValue(code[0]), code[1]) << code[0];
    }

    // The NUL is appended as a single character because a literal passed as a pointer would end
    // there.
    std::u16string controls = u"a";
    controls += u'\0';
    controls += u"\u001F\u007F";
    // A control character becomes SHIFT and code + 96, so US turns into 0x7F, the same unit as the
    // DEL after it. Only the SHIFT in front tells them apart.
    EXPECT_EQ(Show(Code128Auto::addShift(controls)), Show(u"a\u00CA`\u00CA\u007F\u007F"));
}

} // namespace
