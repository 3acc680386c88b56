#include "Patterns.h"

#include "MacRoman.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace orvane::patterns {
namespace {

// Every symbology with two element widths draws its wide elements three modules wide.
constexpr int NARROW = 1;
constexpr int WIDE = 3;

/// Adds one rectangle to a glyph.
constexpr void addRect(Glyph& g, int x, int width, Band band)
{
    g.rects[g.rectCount] = Rect{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(width), band};
    ++g.rectCount;
}

/// Adds alternating elements given as width digits ("212222"), the first a bar when firstIsBar, from
/// x on. Returns the x after the last element.
constexpr int addWidths(Glyph& g, int x, std::string_view widths, bool firstIsBar, Band band = Band::Bar)
{
    bool bar = firstIsBar;
    for (char w : widths) {
        const int width = w - '0';
        if (bar) {
            addRect(g, x, width, band);
        }
        x += width;
        bar = !bar;
    }
    return x;
}

/// Adds `count` alternating narrow and wide elements, bar first; bit count-1 of `wideBits` is the first
/// element and a set bit makes it wide. Returns the x after the last element.
constexpr int addNarrowWide(Glyph& g, int x, unsigned wideBits, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        const int width = ((wideBits >> i) & 1U) != 0 ? WIDE : NARROW;
        if ((count - 1 - i) % 2 == 0) {
            addRect(g, x, width, Band::Bar);
        }
        x += width;
    }
    return x;
}

/// Adds a pattern of `count` modules, the first module in bit count-1 (1 = bar).
constexpr int addModules(Glyph& g, int x, unsigned modules, int count)
{
    int runStart = -1;
    for (int i = 0; i <= count; ++i) {
        const bool bar = i < count && ((modules >> (count - 1 - i)) & 1U) != 0;
        if (bar && runStart < 0) {
            runStart = i;
        } else if (!bar && runStart >= 0) {
            addRect(g, x + runStart, i - runStart, Band::Bar);
            runStart = -1;
        }
    }
    return x + count;
}

constexpr void setText(Glyph& g, char16_t digit, int left, int width)
{
    g.text = digit;
    g.textLeft = static_cast<std::uint8_t>(left);
    g.textWidth = static_cast<std::uint8_t>(width);
}

using Table = std::array<Glyph, 256>;

constexpr Glyph& at(Table& t, int code)
{
    return t[static_cast<std::size_t>(code)];
}

// ---- Code 39: nine elements, three of them wide, then a narrow inter-character gap ----
constexpr std::string_view CODE39_CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// clang-format off
constexpr std::array<std::uint16_t, 44> CODE39_PATTERNS = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064, // 0-9
    0x109, 0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C, // A-J
    0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016, // K-T
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0, 0x085, 0x184, 0x0C4, 0x0A8, // U-Z - . space $
    0x0A2, 0x08A, 0x02A, 0x094,                                           // / + % *
};
// clang-format on
static_assert(std::ranges::all_of(CODE39_PATTERNS, [](unsigned p) { return std::popcount(p) == 3; }));

constexpr Table code39()
{
    Table t{};
    for (std::size_t i = 0; i < CODE39_CHARACTERS.size(); ++i) {
        Glyph& g = at(t, CODE39_CHARACTERS[i]);
        g.advance = static_cast<std::uint8_t>(addNarrowWide(g, 0, CODE39_PATTERNS[i], 9) + NARROW);
    }
    return t;
}

// ---- Code 128: three bars and three spaces in 11 modules; the stop adds its termination bar ----
// clang-format off
constexpr std::array<std::string_view, 107> CODE128_PATTERNS = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", // 0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", // 10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", // 20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313", // 30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331", // 40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111", // 50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", // 60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", // 70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141", // 80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141", // 90
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",                             // 100
};
// clang-format on

constexpr int widthSum(std::string_view widths)
{
    int sum = 0;
    for (char w : widths) {
        sum += w - '0';
    }
    return sum;
}
static_assert(std::ranges::all_of(CODE128_PATTERNS.begin(), CODE128_PATTERNS.end() - 1,
                                  [](std::string_view p) { return p.size() == 6 && widthSum(p) == 11; }));
static_assert(widthSum(CODE128_PATTERNS[106]) == 13);

constexpr Table code128()
{
    Table t{};
    for (int v = 0; v < 107; ++v) {
        // Values 0-94 are the ASCII characters from the space on; 95-106 the font codes 227-238.
        Glyph& g = at(t, v < 95 ? v + 32 : v + 132);
        g.advance =
            static_cast<std::uint8_t>(addWidths(g, 0, CODE128_PATTERNS[static_cast<std::size_t>(v)], true));
    }
    return t;
}

// ---- GS1 DataBar: one letter per element; lower case a space, upper case a bar, of 1 to 9 modules ----
constexpr Table gs1DataBar()
{
    Table t{};
    for (int w = 1; w <= 9; ++w) {
        at(t, 'a' + w - 1).advance = static_cast<std::uint8_t>(w);
        Glyph& bar = at(t, 'A' + w - 1);
        addRect(bar, 0, w, Band::Bar);
        bar.advance = static_cast<std::uint8_t>(w);
    }
    return t;
}

// ---- Code 93: nine modules, three bars; the stop adds its termination bar ----
constexpr std::string_view CODE93_CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// clang-format off
constexpr std::array<std::uint16_t, 48> CODE93_PATTERNS = {
    0x114, 0x148, 0x144, 0x142, 0x128, 0x124, 0x122, 0x150, 0x112, 0x10A, // 0-9
    0x1A8, 0x1A4, 0x1A2, 0x194, 0x192, 0x18A, 0x168, 0x164, 0x162, 0x134, // A-J
    0x11A, 0x158, 0x14C, 0x146, 0x12C, 0x116, 0x1B4, 0x1B2, 0x1AC, 0x1A6, // K-T
    0x196, 0x19A, 0x16C, 0x166, 0x136, 0x13A, 0x12E, 0x1D4, 0x1D2, 0x1CA, // U-Z - . space $
    0x16E, 0x176, 0x1AE, 0x126, 0x1DA, 0x1D6, 0x132, 0x15E,               // / + % ($) (%) (/) (+) start/stop
};
// clang-format on
static_assert(std::ranges::all_of(CODE93_PATTERNS,
                                  [](unsigned p) { return (p & 0x100U) != 0 && (p & 1U) == 0; }));

constexpr Table code93()
{
    Table t{};
    for (std::size_t i = 0; i < CODE93_CHARACTERS.size(); ++i) {
        Glyph& g = at(t, CODE93_CHARACTERS[i]);
        g.advance = static_cast<std::uint8_t>(addModules(g, 0, CODE93_PATTERNS[i], 9));
    }
    for (int shift = 0; shift < 4; ++shift) { // font codes 0xC1-0xC4: ($), (%), (/), (+)
        Glyph& g = at(t, 0xC1 + shift);
        g.advance = static_cast<std::uint8_t>(
            addModules(g, 0, CODE93_PATTERNS[43 + static_cast<std::size_t>(shift)], 9));
    }
    Glyph& start = at(t, 0xC5);
    start.advance = static_cast<std::uint8_t>(addModules(start, 0, CODE93_PATTERNS[47], 9));
    Glyph& stop = at(t, 0xC6);
    addModules(stop, 0, CODE93_PATTERNS[47], 9);
    addRect(stop, 9, 1, Band::Bar); // termination bar
    stop.advance = 10;
    return t;
}

// ---- Codabar: seven elements, two or three of them wide, then a narrow inter-character gap ----
constexpr std::string_view CODABAR_CHARACTERS = "0123456789-$:/.+ABCD";
// clang-format off
constexpr std::array<std::uint8_t, 20> CODABAR_PATTERNS = {
    0x03, 0x06, 0x09, 0x60, 0x12, 0x42, 0x21, 0x24, 0x30, 0x48, // 0-9
    0x0C, 0x18, 0x45, 0x51, 0x54, 0x15, 0x1A, 0x29, 0x0B, 0x0E, // - $ : / . + A B C D
};
// clang-format on

constexpr Table codabar()
{
    Table t{};
    for (std::size_t i = 0; i < CODABAR_CHARACTERS.size(); ++i) {
        Glyph& g = at(t, CODABAR_CHARACTERS[i]);
        g.advance = static_cast<std::uint8_t>(addNarrowWide(g, 0, CODABAR_PATTERNS[i], 7) + NARROW);
    }
    return t;
}

// ---- UPC/EAN: seven modules per digit; number set A from its widths, C mirrored in colour, B reversed ----
// clang-format off
constexpr std::array<std::string_view, 10> UPCEAN_SET_A = {
    "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112", // 0-9: space first
};
// clang-format on

enum class DigitText { None, OnDigits };

constexpr void upcDigit(Table& t, int code, std::string_view widths, bool barFirst, DigitText text,
                        char16_t digit, Band band = Band::Bar)
{
    Glyph& g = at(t, code);
    g.advance = static_cast<std::uint8_t>(addWidths(g, 0, widths, barFirst, band));
    if (text == DigitText::OnDigits) {
        setText(g, digit, 0, 7);
    }
}

constexpr Table upcean(DigitText text)
{
    Table t{};
    for (int d = 0; d < 10; ++d) {
        const std::string_view a = UPCEAN_SET_A[static_cast<std::size_t>(d)];
        const char reversed[4] = {a[3], a[2], a[1], a[0]};
        const std::string_view b(reversed, 4);
        const auto digit = static_cast<char16_t>(u'0' + d);
        upcDigit(t, '0' + d, a, false, text, digit);                          // set A, left half
        upcDigit(t, 'o' + d, b, false, text, digit);                          // set B, left half
        upcDigit(t, 'a' + d, a, true, text, digit);                           // set C, right half
        upcDigit(t, 0x9E + d, a, false, DigitText::None, digit, Band::Guard); // UPC-A number-system bars
        upcDigit(t, 0xCF + d, a, true, DigitText::None, digit, Band::Guard);  // UPC-A check-digit bars
        Glyph& human = at(t, '!' + d); // a human-readable digit outside the guards
        human.advance = 7;
        setText(human, digit, 0, 7);
    }
    auto guard = [&t](int code, std::string_view widths, bool barFirst) {
        Glyph& g = at(t, code);
        g.advance = static_cast<std::uint8_t>(addWidths(g, 0, widths, barFirst, Band::Guard));
    };
    guard('[', "111", true);        // start guard 101
    guard('-', "11111", false);     // centre guard 01010
    guard(']', "111", true);        // end guard 101
    guard('{', "111", true);        // UPC-E start guard 101
    guard('}', "111111", false);    // UPC-E end guard 010101
    Glyph& addOnStart = at(t, '<'); // add-on start 1011
    addOnStart.advance = static_cast<std::uint8_t>(addWidths(addOnStart, 0, "112", true));
    Glyph& separator = at(t, '+'); // add-on separator 01
    separator.advance = static_cast<std::uint8_t>(addWidths(separator, 0, "11", false));
    // One blank module: the library repeats it between a main symbol and its add-on until the space
    // between their bars is the width the add-on needs.
    at(t, UPCEAN_ADDON_GAP).advance = 1;
    return t;
}

// ---- The 2 of 5 symbologies: digits of five elements, two of them wide ----
// clang-format off
constexpr std::array<unsigned, 10> TWO_OF_FIVE = {
    0b00110, 0b10001, 0b01001, 0b11000, 0b00101, 0b10100, 0b01100, 0b00011, 0b10010, 0b01010, // 0-9
};
// clang-format on

constexpr int elementWidth(unsigned digitBits, int k)
{
    return ((digitBits >> (4 - k)) & 1U) != 0 ? WIDE : NARROW;
}

/// The font code of an Interleaved 2 of 5 digit pair.
constexpr int pairCode(int value)
{
    return value <= 90 ? value + 32 : value + 100;
}

enum class Bearers { None, TopBottom };

constexpr void addBearers(Glyph& g, Bearers bearers)
{
    if (bearers == Bearers::TopBottom) {
        addRect(g, 0, g.advance, Band::BearerTop);
        addRect(g, 0, g.advance, Band::BearerBottom);
    }
}

constexpr int ITF_QUIET = 10; // quiet zone inside ITF-14's bearers
constexpr int ITF_BEARER = 5; // width of the side bearers

constexpr Table interleaved(Bearers bearers)
{
    Table t{};
    for (int v = 0; v < 100; ++v) {
        Glyph& g = at(t, pairCode(v));
        const unsigned bars = TWO_OF_FIVE[static_cast<std::size_t>(v / 10)];
        const unsigned spaces = TWO_OF_FIVE[static_cast<std::size_t>(v % 10)];
        int x = 0;
        for (int k = 0; k < 5; ++k) {
            addRect(g, x, elementWidth(bars, k), Band::Bar);
            x += elementWidth(bars, k) + elementWidth(spaces, k);
        }
        g.advance = static_cast<std::uint8_t>(x);
        addBearers(g, bearers);
    }
    // ITF-14 carries its quiet zones inside the start and stop, so that the bearers run across them.
    const int quiet = bearers == Bearers::None ? 0 : ITF_QUIET;
    Glyph& start = at(t, '{');
    start.advance = static_cast<std::uint8_t>(addWidths(start, quiet, "1111", true));
    addBearers(start, bearers);
    Glyph& stop = at(t, '}');
    stop.advance = static_cast<std::uint8_t>(addWidths(stop, 0, "311", true) + quiet);
    addBearers(stop, bearers);
    if (bearers == Bearers::TopBottom) { // the bearer rectangle: sides left of "|" and right of "~"
        Glyph& boxStart = at(t, '|');
        addRect(boxStart, 0, ITF_BEARER, Band::BearerSide);
        boxStart.advance =
            static_cast<std::uint8_t>(addWidths(boxStart, ITF_BEARER + ITF_QUIET, "1111", true));
        addBearers(boxStart, bearers);
        Glyph& boxStop = at(t, '~');
        const int x = addWidths(boxStop, 0, "311", true) + ITF_QUIET;
        addRect(boxStop, x, ITF_BEARER, Band::BearerSide);
        boxStop.advance = static_cast<std::uint8_t>(x + ITF_BEARER);
        addBearers(boxStop, bearers);
    }
    return t;
}

constexpr Table industrial()
{
    Table t{};
    for (int d = 0; d < 10; ++d) {
        Glyph& g = at(t, '0' + d);
        int x = 0;
        for (int k = 0; k < 5; ++k) { // five bars, each followed by a narrow space
            addRect(g, x, elementWidth(TWO_OF_FIVE[static_cast<std::size_t>(d)], k), Band::Bar);
            x += elementWidth(TWO_OF_FIVE[static_cast<std::size_t>(d)], k) + NARROW;
        }
        g.advance = static_cast<std::uint8_t>(x);
    }
    Glyph& start = at(t, '{');
    start.advance = static_cast<std::uint8_t>(addWidths(start, 0, "313111", true));
    Glyph& stop = at(t, '}');
    stop.advance = static_cast<std::uint8_t>(addWidths(stop, 0, "31113", true));
    return t;
}

// ---- Modified Plessey: four bits per digit, most significant first; 0 is 100, 1 is 110 ----
constexpr Table msi()
{
    Table t{};
    for (int d = 0; d < 10; ++d) {
        Glyph& g = at(t, '0' + d);
        int x = 0;
        for (int bit = 3; bit >= 0; --bit) {
            x = addWidths(g, x, ((d >> bit) & 1) != 0 ? "21" : "12", true);
        }
        g.advance = static_cast<std::uint8_t>(x);
    }
    Glyph& start = at(t, '{');
    start.advance = static_cast<std::uint8_t>(addWidths(start, 0, "21", true));
    Glyph& stop = at(t, '}');
    stop.advance = static_cast<std::uint8_t>(addWidths(stop, 0, "121", true));
    return t;
}

// ---- POSTNET: five bars per digit, two of them full; bars two modules wide at a pitch of four ----
// clang-format off
constexpr std::array<unsigned, 10> POSTNET_PATTERNS = {
    0b11000, 0b00011, 0b00101, 0b00110, 0b01001, 0b01010, 0b01100, 0b10001, 0b10010, 0b10100, // 0-9
};
// clang-format on
static_assert(std::ranges::all_of(POSTNET_PATTERNS, [](unsigned p) { return std::popcount(p) == 2; }));

constexpr Table postnet()
{
    Table t{};
    for (int d = 0; d < 10; ++d) {
        Glyph& g = at(t, '0' + d);
        for (int k = 0; k < 5; ++k) {
            const bool full = ((POSTNET_PATTERNS[static_cast<std::size_t>(d)] >> (4 - k)) & 1U) != 0;
            addRect(g, 4 * k, 2, full ? Band::Bar : Band::Half);
        }
        g.advance = 20;
    }
    Glyph& start = at(t, '{'); // frame bar
    addRect(start, 0, 2, Band::Bar);
    start.advance = 4;
    Glyph& stop = at(t, '}'); // frame bar
    addRect(stop, 0, 2, Band::Bar);
    stop.advance = 2;
    return t;
}

constexpr Table CODE39 = code39();
constexpr Table CODE128 = code128();
constexpr Table GS1_DATABAR = gs1DataBar();
constexpr Table CODE93 = code93();
constexpr Table CODABAR = codabar();
constexpr Table UPCEAN_PLAIN = upcean(DigitText::None);
constexpr Table UPCEAN_DIGITS = upcean(DigitText::OnDigits);
constexpr Table I2OF5 = interleaved(Bearers::None);
constexpr Table ITF14 = interleaved(Bearers::TopBottom);
constexpr Table INDUSTRIAL = industrial();
constexpr Table MSI = msi();
constexpr Table POSTNET = postnet();

static_assert(CODE39['*'].advance == 16 && CODE39['A'].rectCount == 5);
static_assert(CODE128[0xEE].advance == 13 && CODE128[0xEE].rectCount == 4); // Stop
static_assert(CODE93[0xC6].advance == 10 && CODABAR['A'].advance == 14 && CODABAR['0'].advance == 12);
static_assert(UPCEAN_PLAIN['o'].rects[0] == Rect{1, 1, Band::Bar}); // set B 0 is 0100111
static_assert(UPCEAN_PLAIN[UPCEAN_ADDON_GAP].advance == 1 && UPCEAN_DIGITS[UPCEAN_ADDON_GAP].rectCount == 0);
static_assert(I2OF5['{'].advance == 4 && I2OF5['}'].advance == 5 && I2OF5[' '].advance == 18);
static_assert(ITF14['|'].advance == 19 && ITF14['~'].advance == 20);

// Vertical bands. Plain families draw every bar to the same height; the extended UPC/EAN style lets the
// guard bars reach down between the digits below (HRBS3), or puts the digits above the bars (HRTS3).
constexpr VSpan NONE{0, 0};
constexpr Metrics linear(int height, int quiet)
{
    return {.bar = {0, height},
            .guard = {0, height},
            .half = NONE,
            .bearerTop = NONE,
            .bearerBottom = NONE,
            .text = NONE,
            .quietLeft = quiet,
            .quietRight = quiet,
            .margin = 2};
}

// UPC/EAN quiet zones: 11 modules left (EAN-13) and 9 right (UPC-A), the largest the family needs.
constexpr Metrics UPCEAN_PLAIN_METRICS{.bar = {0, 69},
                                       .guard = {0, 69},
                                       .half = NONE,
                                       .bearerTop = NONE,
                                       .bearerBottom = NONE,
                                       .text = {70, 79},
                                       .quietLeft = 11,
                                       .quietRight = 9,
                                       .margin = 2};
constexpr Metrics UPCEAN_BELOW_METRICS{.bar = {0, 64},
                                       .guard = {0, 69},
                                       .half = NONE,
                                       .bearerTop = NONE,
                                       .bearerBottom = NONE,
                                       .text = {66, 75},
                                       .quietLeft = 11,
                                       .quietRight = 9,
                                       .margin = 2};
constexpr Metrics UPCEAN_ABOVE_METRICS{.bar = {11, 75},
                                       .guard = {11, 75},
                                       .half = NONE,
                                       .bearerTop = NONE,
                                       .bearerBottom = NONE,
                                       .text = {0, 9},
                                       .quietLeft = 11,
                                       .quietRight = 9,
                                       .margin = 2};
// ITF-14: bars 32 modules tall between bearers 5 modules thick; the quiet zones are in the glyphs.
constexpr Metrics ITF_METRICS{.bar = {5, 37},
                              .guard = {5, 37},
                              .half = NONE,
                              .bearerTop = {0, 5},
                              .bearerBottom = {37, 42},
                              .text = NONE,
                              .quietLeft = 0,
                              .quietRight = 0,
                              .margin = 2};
// POSTNET: a module of 1/88 inch: full bars 0.125 inch, half bars 0.045 inch, quiet zones 1/8 inch.
constexpr Metrics POSTNET_METRICS{.bar = {0, 11},
                                  .guard = {0, 11},
                                  .half = {7, 11},
                                  .bearerTop = NONE,
                                  .bearerBottom = NONE,
                                  .text = NONE,
                                  .quietLeft = 11,
                                  .quietRight = 11,
                                  .margin = 4};

// A module is a whole number of font units, so that glyphs set one after another meet exactly. At the
// table's 24 points an em is 1/3 inch, 100 dots at 300 dpi: 30 units are 3 dots (0.254 mm), 40 units 4
// dots (0.339 mm), 60 units 6 dots (0.508 mm). POSTNET, at its 9-point default, makes its 11-module full
// bar one em tall: a module of 1/88 inch, full bars 0.125 inch, half bars 0.045 inch, 22 bars an inch.
// clang-format off
constexpr Family FAMILIES[] = {
    {u"Kvel39_S3",        linear(50, 10),       &CODE39,        { 30, 1000}},
    {u"Kvel128_S3",       linear(50, 10),       &CODE128,       { 30, 1000}},
    {u"KvelGS1D_S3",      linear(33, 1),        &GS1_DATABAR,   { 40, 1000}}, // DataBar needs no quiet zone
    {u"Kvel93_S3",        linear(50, 10),       &CODE93,        { 30, 1000}},
    {u"KvelCodabar_S3",   linear(50, 10),       &CODABAR,       { 30, 1000}},
    {u"KvelUPCEAN_S3",    UPCEAN_PLAIN_METRICS, &UPCEAN_PLAIN,  { 40, 1000}},
    {u"KvelUPCEAN_HRBS3", UPCEAN_BELOW_METRICS, &UPCEAN_DIGITS, { 40, 1000}},
    {u"KvelUPCEAN_HRTS3", UPCEAN_ABOVE_METRICS, &UPCEAN_DIGITS, { 40, 1000}},
    {u"KvelI2of5_S3",     linear(50, 10),       &I2OF5,         { 30, 1000}},
    {u"KvelITF_S3",       ITF_METRICS,          &ITF14,         { 60, 1000}},
    {u"KvelIND2of5_S3",   linear(50, 10),       &INDUSTRIAL,    { 30, 1000}},
    {u"KvelMSI_S3",       linear(50, 12),       &MSI,           { 30, 1000}},
    {u"KvelIPostnet",     POSTNET_METRICS,      &POSTNET,       {100, 1100}},
};
// clang-format on

} // namespace

VSpan Metrics::span(Band band) const
{
    switch (band) {
    case Band::Bar:
        return bar;
    case Band::Guard:
        return guard;
    case Band::Half:
        return half;
    case Band::BearerTop:
        return bearerTop;
    case Band::BearerBottom:
        return bearerBottom;
    case Band::BearerSide:
        return {bearerTop.top, bearerBottom.bottom};
    }
    return bar;
}

std::span<const Family> families()
{
    return FAMILIES;
}

const Family* findFamily(std::u16string_view name)
{
    for (const Family& family : FAMILIES) {
        if (family.name == name) {
            return &family;
        }
    }
    return nullptr;
}

int fontCode(char16_t c)
{
    return toMacRoman(c);
}

const Glyph* glyphFor(const Family& family, char16_t c)
{
    const int code = fontCode(c);
    if (code < 0) {
        return nullptr;
    }
    const Glyph& glyph = (*family.glyphs)[static_cast<std::size_t>(code)];
    return glyph.advance == 0 ? nullptr : &glyph;
}

const Glyph* glyphFor(std::u16string_view family, char16_t c)
{
    const Family* found = findFamily(family);
    return found == nullptr ? nullptr : glyphFor(*found, c);
}

std::optional<Layout> layOut(const Family& family, std::u16string_view encoded, char16_t* missing)
{
    const Metrics& m = family.metrics;
    Layout layout;
    int x = 0;
    int firstBar = -1;
    int lastBarEnd = 0;
    int top = m.bar.top;
    int bottom = m.bar.bottom;
    for (char16_t c : encoded) {
        const Glyph* glyph = glyphFor(family, c);
        if (glyph == nullptr) {
            if (missing != nullptr) {
                *missing = c;
            }
            return std::nullopt;
        }
        for (const Rect& r : glyph->bars()) {
            const VSpan v = m.span(r.band);
            layout.rects.push_back({x + r.x, v.top, r.width, v.bottom - v.top});
            top = std::min(top, v.top);
            bottom = std::max(bottom, v.bottom);
            if (drawsBars(r.band)) {
                if (firstBar < 0) {
                    firstBar = x + r.x;
                }
                lastBarEnd = std::max(lastBarEnd, x + r.x + r.width);
            }
        }
        if (glyph->text != 0) {
            layout.texts.push_back(
                {glyph->text, x + glyph->textLeft, m.text.top, glyph->textWidth, m.text.bottom - m.text.top});
            top = std::min(top, m.text.top);
            bottom = std::max(bottom, m.text.bottom);
        }
        x += glyph->advance;
    }
    int left = m.margin;
    int right = m.margin;
    if (firstBar >= 0) {
        left = std::max(m.margin, m.quietLeft - firstBar);
        right = std::max(m.margin, m.quietRight - (x - lastBarEnd));
    }
    const int dy = m.margin - top;
    for (PlacedRect& r : layout.rects) {
        r.x += left;
        r.y += dy;
    }
    for (PlacedText& t : layout.texts) {
        t.x += left;
        t.y += dy;
    }
    layout.width = left + x + right;
    layout.height = bottom - top + 2 * m.margin;
    return layout;
}

} // namespace orvane::patterns
