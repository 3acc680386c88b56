// Print-size advice: module sizes, symbol sizes and dot fits worked out by hand from each family's module
// (30, 40 or 60 thousandths of an em; POSTNET 100 of 1100), and the `size` advice.
#include "orvane/PrintSize.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

orvane::Result encode(std::u16string_view symbology, std::u16string_view data, bool checkDigit = false)
{
    const orvane::Symbology* row = orvane::findSymbology(symbology);
    EXPECT_NE(row, nullptr);
    return orvane::encode(*row, std::u16string(data), {.checkDigit = checkDigit});
}

TEST(PrintSize, ModuleAndSymbolSizes)
{
    struct Case
    {
        std::u16string_view symbology;
        std::u16string_view data;
        double points;
        double xMm;
        double widthModules;  // with quiet zones
        double heightModules; // bars and digits
    };
    // 24 points is 1/3 inch: 30/1000 of it is 0.254 mm, 40/1000 0.33867 mm, 60/1000 0.508 mm.
    static constexpr Case CASES[] = {
        // Code 128: start, "12" "34" in set C, check, stop: 11 modules each, stop 13; quiet zones 10.
        {u"Code 128 C", u"1234", 24, 0.254, 10 + 11 * 4 + 13 + 10, 50},
        // EAN-13: 95 modules between quiet zones of 11 and 9 (the family's largest), bars 69 tall.
        {u"EAN 13", u"590123412345", 24, 0.33867, 11 + 95 + 9, 69},
        {u"EAN 13", u"590123412345", 12, 0.16933, 11 + 95 + 9, 69},
        // POSTNET at 9 points: a module of 1/88 inch; frame bars and five bars for each of the six digits
        // (check digit included), two modules wide at a pitch of four, quiet zones of 11.
        {u"POSTNET", u"12345", 9, 25.4 / 88, 11 + (2 + 6 * 5) * 4 - 2 + 11, 11},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(orvane::test::Show(c.symbology));
        const orvane::PrintSize size = orvane::printSize(encode(c.symbology, c.data), c.points, 300);
        EXPECT_NEAR(size.xMm, c.xMm, 1e-4);
        EXPECT_NEAR(size.xMil, c.xMm / 0.0254, 1e-2);
        EXPECT_NEAR(size.widthMm, c.widthModules * c.xMm, 1e-2);
        EXPECT_NEAR(size.heightMm, c.heightModules * c.xMm, 1e-2);
    }
}

TEST(PrintSize, MagnificationForEanAndUpcOnly)
{
    const orvane::PrintSize ean = orvane::printSize(encode(u"EAN 13", u"590123412345"), 24, 300);
    ASSERT_TRUE(ean.magnification.has_value());
    EXPECT_NEAR(*ean.magnification, 0.33867 / 0.330 * 100, 0.01); // 102.6 %
    EXPECT_FALSE(orvane::printSize(encode(u"Code 39", u"A"), 24, 300).magnification.has_value());
}

TEST(PrintSize, WholeDotsAndTheNearestSizesThatGiveThem)
{
    // Code 128 at 24 points: 3 dots at 300 dpi, 6 at 600, 2.03 at 203 (between 2 and 3 dots: 23.65 and
    // 35.47 points). At 10 and 12 points, 1.25 and 1.5 dots at 300 dpi: 8 or 16 points are whole.
    const orvane::PrintSize at24 = orvane::printSize(encode(u"Code 128 Auto", u"Orvane"), 24, 300);
    EXPECT_EQ(at24.dots[0].dpi, 203);
    EXPECT_FALSE(at24.dots[0].whole);
    EXPECT_NEAR(at24.dots[0].dotsPerModule, 2.03, 1e-9);
    EXPECT_NEAR(at24.dots[0].pointsBelow, 2 * 72 / (0.03 * 203), 1e-9);
    EXPECT_NEAR(at24.dots[0].pointsAbove, 3 * 72 / (0.03 * 203), 1e-9);
    EXPECT_TRUE(at24.dots[1].whole);
    EXPECT_DOUBLE_EQ(at24.dots[1].dotsPerModule, 3);
    EXPECT_TRUE(at24.dots[2].whole);
    EXPECT_TRUE(at24.diagnostics.empty());

    for (const double points : {10.0, 12.0}) {
        SCOPED_TRACE(points);
        const orvane::PrintSize size = orvane::printSize(encode(u"Code 128 Auto", u"Orvane"), points, 300);
        EXPECT_FALSE(size.atDpi.whole);
        EXPECT_NEAR(size.atDpi.pointsBelow, 8, 1e-9);
        EXPECT_NEAR(size.atDpi.pointsAbove, 16, 1e-9);
        ASSERT_EQ(size.diagnostics.size(), 1u);
        EXPECT_EQ(size.diagnostics[0].code, "size");
        EXPECT_NE(size.diagnostics[0].message.find("8 or 16 points"), std::string::npos)
            << size.diagnostics[0].message;
    }
    // Below one dot a module cannot print.
    const orvane::PrintSize tiny = orvane::printSize(encode(u"Code 128 Auto", u"Orvane"), 4, 203);
    ASSERT_FALSE(tiny.diagnostics.empty());
    EXPECT_EQ(tiny.diagnostics[0].severity, orvane::Severity::Error);
}

TEST(PrintSize, SizeAdviceNamesTheSizesThatMeetTheApplication)
{
    struct Case
    {
        std::u16string_view symbology;
        std::u16string_view data;
        double points;
        std::string_view advice; // empty: the size meets it
    };
    static constexpr Case CASES[] = {
        // ITF-14 at 24 points: bars 32 x 0.508 = 16.3 mm; 32 mm needs a module of 1 mm: 48 points
        // (1.016 mm, the largest allowed).
        {u"ITF 14", u"1234567890123", 24, "48 points meets it"},
        {u"ITF 14", u"1234567890123", 48, ""},
        // GS1-128: 0.495 to 1.016 mm is 46.8 to 96 points.
        {u"UCCEAN (GS1 128)", u"(10)123456", 24, "47 to 96 points meet it"},
        {u"UCCEAN (GS1 128)", u"(10)123456", 48, ""},
        {u"Code 128 Auto", u"(10)123456", 24, ""}, // no application rule for plain Code 128
        // EAN and UPC: 0.264 to 0.660 mm is 18.7 to 46.8 points.
        {u"EAN 13", u"590123412345", 24, ""},
        {u"EAN 13", u"590123412345", 12, "19 to 46 points meet it"},
        {u"UPC E", u"123456", 48, "19 to 46 points meet it"},
        // POSTNET: full bars (one em) 0.115 to 0.135 inch are 8.3 to 9.7 points.
        {u"POSTNET", u"12345", 9, ""},
        {u"POSTNET", u"12345", 12, "9 points meets it"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(orvane::test::Show(c.symbology) + " at " + std::to_string(c.points));
        // 600 dpi puts each of these on whole dots or leaves it to the rule alone.
        const orvane::PrintSize size = orvane::printSize(encode(c.symbology, c.data, true), c.points, 0);
        if (c.advice.empty()) {
            EXPECT_TRUE(size.diagnostics.empty()) << size.diagnostics[0].message;
        } else {
            ASSERT_EQ(size.diagnostics.size(), 1u);
            EXPECT_EQ(size.diagnostics[0].code, "size");
            EXPECT_NE(size.diagnostics[0].message.find(c.advice), std::string::npos)
                << size.diagnostics[0].message;
        }
    }
}

TEST(PrintSize, DrawnSizeAdviceSaysWhatTheApplicationAsksAndWhatIsDrawn)
{
    struct Case
    {
        std::u16string_view symbology;
        double xMm;
        double barHeightMm;
        std::string_view advice; // empty: the size meets it
    };
    static constexpr Case CASES[] = {
        {u"ITF 14", 0.508, 16.3,
         "bars at least 32 mm tall, but the X-dimension is 0.508 mm and the bars 16.3 mm"},
        {u"ITF 14", 0.495, 32, ""}, // both at their least
        {u"ITF 14", 1.1, 40, "0.495 to 1.016 mm"},
        {u"UCCEAN (GS1 128)", 0.25, 10, "but the X-dimension is 0.25 mm."},
        {u"UCCEAN (GS1 128)", 0.6, 10, ""}, // no rule on the height
        {u"Code 128 Auto", 0.1, 1, ""},     // no application rule
        {u"EAN 13", 0.33, 22.85, ""},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(orvane::test::Show(c.symbology) + " at " + std::to_string(c.xMm) + " mm");
        const std::vector<orvane::Diagnostic> advice =
            orvane::drawnSizeAdvice(encode(c.symbology, u"12345678901231", true), c.xMm, c.barHeightMm);
        if (c.advice.empty()) {
            EXPECT_TRUE(advice.empty()) << advice[0].message;
        } else {
            ASSERT_EQ(advice.size(), 1u);
            EXPECT_EQ(advice[0].code, "size");
            EXPECT_EQ(advice[0].severity, orvane::Severity::Warning);
            EXPECT_NE(advice[0].message.find(c.advice), std::string::npos) << advice[0].message;
        }
    }
}

TEST(PrintSize, PlainEncodeOfValidDataSaysNothingAboutSize)
{
    const orvane::Result result = encode(u"ITF 14", u"1234567890123", true);
    EXPECT_TRUE(result.diagnostics.empty()); // size advice comes from printSize only
}

} // namespace
