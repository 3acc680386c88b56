// The print options by name (setPrintOption), as the C interface and Python pass them, and orvane_draw's
// answers to what it cannot draw.
#include "orvane/Draw.h"
#include "orvane/orvane.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Checks print options set by name and what drawing does with them. Text goes through
// setPrintOption into a PrintOptions object, where an empty returned string means success and any
// other string is the reason for refusal. Later tests hand such options to orvane::draw, or to
// orvane_draw through a C options object that carries encode and print options together. A drawing
// that is refused must give its reason, and the C interface gives that through a separate call
// with the same arguments.
TEST(PrintOptionsTest, ValuesAreReadInTheirUnits)
{
    struct Row
    {
        std::string_view name;
        std::string_view value;
        double expected; // the option's value in its unit: mm, percent, dots, degrees
    };
    // Lengths: 1 mil = 0.0254 mm, 1 in = 25.4 mm, 1 pt = 25.4 / 72 mm.
    static constexpr std::array<Row, 11> ROWS = {{
        {"x_dimension", "0.33mm", 0.33},
        {"x_dimension", "13mil", 0.3302},
        {"X-Dimension", "0.013in", 0.3302}, // names as setOption compares them
        {"x_dimension", "0.5", 0.5},        // mm when no unit is given
        {"height", "72pt", 25.4},
        {"magnification", "100%", 100},
        {"magnification", "80", 80},
        {"bwr", "2", 2},        // dots at the dpi
        {"bwr", "1dots", 1},    //
        {"dpi", "4800", 4800},  // the top of the range
        {"rotate", "270", 270}, //
    }};
    for (const Row& row : ROWS) {
        SCOPED_TRACE(std::string(row.name) + "=" + std::string(row.value));
        orvane::PrintOptions print;
        ASSERT_EQ(orvane::setPrintOption(print, row.name, row.value), "");
        // Picks the field that the row's option fills. Both spellings of the x dimension fall
        // through to the last branch. An unset optional reads as -1, which no row expects, so a
        // value accepted but not stored fails. For example, 13mil is 13 * 0.0254 = 0.3302 mm, the
        // same as 0.013in.
        const double got = row.name == "height"          ? print.barHeightMm.value_or(-1)
                           : row.name == "magnification" ? print.magnification.value_or(-1)
                           : row.name == "bwr"           ? print.bwrDots.value_or(-1)
                           : row.name == "dpi"           ? print.dpi.value_or(-1)
                           : row.name == "rotate"        ? print.rotation
                                                         : print.xDimensionMm.value_or(-1);
        EXPECT_NEAR(got, row.expected, 1e-9);
    }

    orvane::PrintOptions print;
    // With a length unit the value goes to bwrMm and bwrDots stays empty; a bare number or one in
    // dots goes to bwrDots, as in the rows above.
    ASSERT_EQ(orvane::setPrintOption(print, "bwr", "0.02mm"), "");
    EXPECT_EQ(print.bwrMm, 0.02);
    EXPECT_FALSE(print.bwrDots); // the later of the two ways wins
    // Six hex digits give an opaque colour with alpha 255. Eight digits carry the alpha in the
    // last pair, so 80 below becomes 128.
    ASSERT_EQ(orvane::setPrintOption(print, "foreground", "#1A4480"), "");
    EXPECT_EQ(print.foreground, (orvane::Rgba{0x1A, 0x44, 0x80, 255}));
    ASSERT_EQ(orvane::setPrintOption(print, "background", "#ffffff80"), "");
    EXPECT_EQ(print.background, (orvane::Rgba{255, 255, 255, 0x80}));
    ASSERT_EQ(orvane::setPrintOption(print, "background", "none"), "");
    // Only the alpha is checked, as it alone makes the background transparent.
    EXPECT_EQ(print.background.a, 0);
    ASSERT_EQ(orvane::setPrintOption(print, "text", "off"), "");
    ASSERT_EQ(orvane::setPrintOption(print, "quiet_zones", "0"), "");
    EXPECT_FALSE(print.text);
    EXPECT_FALSE(print.quietZones);
}

TEST(PrintOptionsTest, RefusedValuesLeaveTheOptionsAsTheyWere)
{
    struct Row
    {
        std::string_view name;
        std::string_view value;
    };
    static constexpr std::array<Row, 16> ROWS = {{
        {"x_dimension", ""},
        {"x_dimension", "-0.33mm"}, // no sign
        {"x_dimension", "1e3"},     // digits and a point only
        {"x_dimension", "0.33cm"},
        {"x_dimension", "mm"},
        {"magnification", "100%%"},
        {"dpi", "49"}, // both sides of 50 to 4800
        {"dpi", "4801"},
        {"dpi", "300.5"},
        {"rotate", "45"},
        {"text", "2"},
        {"bwr", "0.02cm"},
        {"foreground", "none"}, // bars need a colour
        {"foreground", "#12345"},
        {"background", "#gg0000"},
        {"colour", "black"},
    }};
    for (const Row& row : ROWS) {
        SCOPED_TRACE(std::string(row.name) + "=" + std::string(row.value));
        orvane::PrintOptions print;
        // A value that differs from the default, so a refused x_dimension that cleared or
        // overwrote the field would be noticed.
        print.xDimensionMm = 0.5;
        const std::string error = orvane::setPrintOption(print, row.name, row.value);
        // The message has to repeat the option's name as it was passed, also when the name itself
        // is unknown.
        EXPECT_NE(error.find(std::string(row.name)), std::string::npos) << error;
        EXPECT_EQ(print.xDimensionMm, 0.5);
        // From here on the fields must still hold their defaults, whichever option the row tried
        // to set.
        EXPECT_FALSE(print.dpi);
        EXPECT_EQ(print.rotation, 0);
        EXPECT_TRUE(print.text);
        EXPECT_EQ(print.foreground, (orvane::Rgba{0, 0, 0, 255}));
    }
    // Encode and print options in one list, as the C interface and Python take them.
    orvane::Options options;
    orvane::PrintOptions print;
    // One call serves both objects: check_digit lands in the encode options and dpi in the print
    // options.
    EXPECT_EQ(orvane::setEncodeOrPrintOption(options, print, "check_digit", "1"), "");
    EXPECT_EQ(orvane::setEncodeOrPrintOption(options, print, "dpi", "600"), "");
    EXPECT_TRUE(options.checkDigit);
    EXPECT_EQ(print.dpi, 600);
    // A name that neither set knows is answered with names from both, here checked by one of each.
    const std::string unknown = orvane::setEncodeOrPrintOption(options, print, "colour", "red");
    EXPECT_NE(unknown.find("check_digit"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("x_dimension"), std::string::npos) << unknown;
}

TEST(PrintOptionsTest, BarsThatWouldNotShowAreRefused)
{
    // Colours belong to the print options, so one encoded result serves every row.
    const orvane::Result result = orvane::encode(*orvane::findSymbology("Code 39"), u"ABC");
    constexpr orvane::Rgba WHITE{255, 255, 255, 255};
    struct Row
    {
        const char* what;
        orvane::Rgba foreground;
        orvane::Rgba background;
        bool draws;
    };
    // What counts is the colour that ends up on the page: white at half alpha over white is still
    // white, and a foreground with alpha 0 leaves only the background. With a transparent
    // background the page colour is unknown, so white bars are allowed.
    const std::array<Row, 5> rows = {{
        {"white on white", WHITE, WHITE, false},
        {"no colour at all", {0, 0, 0, 0}, WHITE, false},
        {"half-transparent white on white", {255, 255, 255, 128}, WHITE, false},
        {"white on no background: on whatever the page is", WHITE, {255, 255, 255, 0}, true},
        {"navy on white", {0, 0, 128, 255}, WHITE, true},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const orvane::PrintOptions print{.foreground = row.foreground, .background = row.background};
        std::string error;
        EXPECT_EQ(orvane::draw(result, print, &error).has_value(), row.draws) << error;
        // Ties the message to the outcome: a refused row must say this, and a drawn one must not.
        EXPECT_EQ(error.find("would not show") != std::string::npos, !row.draws) << error;
    }
}

TEST(PrintOptionsTest, TheCInterfaceSaysWhyItCannotDraw)
{
    orvane_options* options = orvane_options_new();
    ASSERT_NE(options, nullptr);
    // Has no effect on whether Code 39 encodes, but makes drawing it fail, which the first row
    // below relies on.
    ASSERT_EQ(orvane_options_set(options, "magnification", "100%"), 0);
    ASSERT_EQ(orvane_options_set(options, "extended", "1"), 0); // the UPC/EAN digits under the bars
    orvane_result* code39 = orvane_encode_with_options("Code 39", "ABC", 3, options);
    orvane_result* ean = orvane_encode_with_options("EAN 13", "590123412345", 12, options);
    ASSERT_TRUE(code39 != nullptr && ean != nullptr);

    struct Row
    {
        orvane_result* result;
        const char* format;
        const char* reason; // part of what orvane_draw_error says
    };
    const std::array<Row, 4> rows = {{
        {code39, "svg", "EAN and UPC only"},
        {ean, "gif", "svg, png, pdf or eps"},
        {ean, nullptr, "no format"},
        {nullptr, "svg", "no result"},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        // Starts at a value other than 0, so the check below proves that a failed draw sets the
        // size itself.
        size_t size = 99;
        EXPECT_EQ(orvane_draw(row.result, options, row.format, &size), nullptr);
        EXPECT_EQ(size, 0u);
        std::array<char, 8> cut{};
        // The return value is the full length even when the copy is cut: a reason of 20 characters
        // leaves 7 in these 8 bytes, plus the terminator.
        const size_t length = orvane_draw_error(row.result, options, row.format, cut.data(), cut.size());
        EXPECT_EQ(std::string(cut.data()).size(), std::min<size_t>(length, cut.size() - 1)); // cut, ended
        // Sized from the first call, with one more byte for the terminator, so the second call
        // gets the whole reason.
        std::string reason(length + 1, '\0');
        orvane_draw_error(row.result, options, row.format, reason.data(), reason.size());
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }

    size_t size = 0;
    // The format is given in capitals here and in lower case further down; both are accepted.
    unsigned char* pdf = orvane_draw(ean, options, "PDF", &size);
    ASSERT_NE(pdf, nullptr);
    // Built with the size, because PDF data may contain zero bytes that would end a C string
    // early.
    const std::string bytes(reinterpret_cast<const char*>(pdf), size);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(bytes.rfind("%PDF-1.4", 0), 0u);
    // In points: 37.29 / 25.4 * 72 = 105.7039 and 25.93 / 25.4 * 72 = 73.5024.
    EXPECT_NE(bytes.find("/MediaBox [0 0 105.7039 73.5024]"), std::string::npos); // 37.29 x 25.93 mm
    // The caller owns the drawn bytes and gives them back through the library's own function.
    orvane_draw_free(pdf);
    // Filled with a letter first, so the check below shows that the empty reason was written as a
    // terminator.
    std::array<char, 16> none{'x'};
    EXPECT_EQ(orvane_draw_error(ean, options, "pdf", none.data(), none.size()), 0u);
    EXPECT_EQ(none[0], '\0');

    orvane_result_free(code39);
    orvane_result_free(ean);
    orvane_options_free(options);
}

} // namespace
