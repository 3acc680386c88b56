#include "Patterns.h"
#include "Encoders.h"
#include "TestSupport.h"
#include "WalkingData.h"
#include "orvane/Symbology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using orvane::patterns::Band;
using orvane::patterns::Family;
using orvane::patterns::Glyph;
using orvane::patterns::Layout;
using orvane::patterns::PlacedRect;
using orvane::test::Show;

namespace {

TEST(PatternsTest, EveryCharacterTheEncodersEmitHasAPattern)
{
    const std::vector<std::u16string> data = orvane::test::walkingData(7, 1);
    for (const orvane::Symbology& row : orvane::symbologies()) {
        for (int checkDigit : {0, 1}) {
            for (int extended : {0, 1}) {
                for (int rectangle : {0, 1}) {
                    const orvane::EncodeFlags flags{checkDigit, extended, rectangle};
                    const std::u16string_view family = orvane::fontFamilyFor(row, flags);
                    ASSERT_NE(orvane::patterns::findFamily(family), nullptr) << Show(family);
                    for (const std::u16string& datum : data) {
                        const std::u16string encoded =
                            orvane::detail::encodeWith(row.id, datum, flags).encoded;
                        for (char16_t c : encoded) {
                            ASSERT_NE(orvane::patterns::glyphFor(family, c), nullptr)
                                << Show(row.name) << " data " << Show(datum) << " flags " << checkDigit
                                << extended << rectangle << ": " << Show(std::u16string(1, c))
                                << " has no pattern in " << Show(family) << " (encoded " << Show(encoded)
                                << ")";
                        }
                    }
                }
            }
        }
    }
}

TEST(PatternsTest, GlyphsKeepTheirBarsApartAndInsideTheirAdvance)
{
    for (const Family& family : orvane::patterns::families()) {
        for (std::size_t code = 0; code < 256; ++code) {
            const Glyph& glyph = (*family.glyphs)[code];
            if (glyph.advance == 0) {
                EXPECT_EQ(glyph.rectCount, 0);
                continue;
            }
            SCOPED_TRACE(Show(family.name) + " code " + std::to_string(code));
            int end = -1;
            for (const orvane::patterns::Rect& r : glyph.bars()) {
                EXPECT_GT(r.width, 0);
                EXPECT_LE(r.x + r.width, glyph.advance);
                if (r.band == Band::Bar || r.band == Band::Guard || r.band == Band::Half) {
                    EXPECT_GT(r.x, end); // bars in order, a space between each two
                    end = r.x + r.width;
                }
            }
            EXPECT_TRUE(glyph.text == 0 || glyph.textLeft + glyph.textWidth <= glyph.advance);
        }
    }
}

TEST(PatternsTest, UnknownFamiliesAndCharactersHaveNoPattern)
{
    EXPECT_EQ(orvane::patterns::findFamily(u"Arial"), nullptr);
    EXPECT_EQ(orvane::patterns::glyphFor(u"Arial", u'A'), nullptr);
    EXPECT_EQ(orvane::patterns::glyphFor(u"Kvel39_S3", u'a'), nullptr);       // no small letters in Code 39
    EXPECT_EQ(orvane::patterns::glyphFor(u"Kvel128_S3", u'\u0141'), nullptr); // not Mac OS Roman
    EXPECT_EQ(orvane::patterns::glyphFor(u"KvelI2of5_S3", u'|'), nullptr);    // bearer box: ITF-14 only
    EXPECT_NE(orvane::patterns::glyphFor(u"Kvel128_S3", u'\u00D3'), nullptr); // Stop, font code 0xEE

    char16_t missing = 0;
    EXPECT_FALSE(orvane::patterns::layOut(*orvane::patterns::findFamily(u"Kvel39_S3"), u"*AbC*", &missing));
    EXPECT_EQ(missing, u'b');
}

/// The modules of a layout's row at module height y: '1' where a rectangle covers the module.
std::string rowAt(const Layout& layout, int y)
{
    std::string modules(static_cast<std::size_t>(layout.width), '0');
    for (const PlacedRect& r : layout.rects) {
        if (y >= r.y && y < r.y + r.height) {
            std::fill_n(modules.begin() + r.x, r.width, '1');
        }
    }
    return modules;
}

Layout layOut(std::u16string_view family, std::u16string_view encoded)
{
    return *orvane::patterns::layOut(*orvane::patterns::findFamily(family), encoded);
}

TEST(PatternsTest, LayoutKeepsTheQuietZonesClear)
{
    struct Case
    {
        std::u16string_view family;
        std::u16string_view encoded;
        std::string_view bars; // the middle row from the first bar to the last, worked out by hand
        int quiet;
    };
    // Code 39 "*" is bwbWBwBwb (3:1), then a one-module gap; EAN-8 guards 101 / 01010 / 101 with digits
    // of set A (space first) and C (bar first); the add-on start 1011 and separator 01.
    static constexpr Case CASES[] = {
        {u"Kvel39_S3", u"**",
         "1000101110111010"
         "1000101110111010",
         10},
        {u"KvelUPCEAN_S3", u"[0000-aaaa]",
         "101"
         "0001101000110100011010001101"
         "01010"
         "1110010111001011100101110010"
         "101",
         11},
        {u"KvelUPCEAN_S3", u"<0+0",
         "1011"
         "0001101"
         "01"
         "0001101",
         11},
        {u"KvelMSI_S3", u"{1}",
         "110"
         "100100100110"
         "1001",
         12},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(Show(c.encoded));
        const Layout layout = layOut(c.family, c.encoded);
        const std::string row = rowAt(layout, layout.height / 2);
        const std::size_t first = row.find('1');
        const std::size_t last = row.rfind('1');
        EXPECT_GE(first, static_cast<std::size_t>(c.quiet));
        EXPECT_GE(row.size() - 1 - last, static_cast<std::size_t>(std::min(c.quiet, 9)));
        std::string expected(c.bars);
        if (c.family == u"Kvel39_S3") {
            expected.pop_back(); // the last gap is quiet zone
        }
        EXPECT_EQ(row.substr(first, last - first + 1), expected);
    }
}

TEST(PatternsTest, ItfBearersRunAcrossTheQuietZones)
{
    for (std::u16string_view encoded : {std::u16string_view(u"{,B}"), std::u16string_view(u"|,B~")}) {
        SCOPED_TRACE(Show(encoded));
        const Layout layout = layOut(u"KvelITF_S3", encoded);
        const orvane::patterns::Metrics& m = orvane::patterns::findFamily(u"KvelITF_S3")->metrics;
        const std::string top = rowAt(layout, m.margin + m.bearerTop.top);
        const std::string middle = rowAt(layout, layout.height / 2);
        const std::size_t firstBar = middle.find('1');
        // The bearer starts at the edge of the drawing's margin and covers the whole width.
        EXPECT_EQ(top.find('1'), static_cast<std::size_t>(m.margin));
        EXPECT_EQ(top.find('0', top.find('1')), top.size() - static_cast<std::size_t>(m.margin));
        if (encoded[0] == u'|') { // box: the side bearer, then ten modules of quiet zone
            EXPECT_EQ(middle.substr(firstBar, 5 + 10 + 1), "11111" + std::string(10, '0') + "1");
        } else {
            EXPECT_GE(firstBar, static_cast<std::size_t>(m.margin + 10));
        }
    }
}

TEST(PatternsTest, ExtendedStylesPlaceTheirDigits)
{
    // UPC-A in the extended style: the number-system digit left of the start guard, the check digit right
    // of the end guard, the ten others under their bars; guards and outer digits' bars reach lower.
    const Layout upca = layOut(u"KvelUPCEAN_HRBS3", u"![\u00FB36000-cjbef\u2014]#");
    std::u16string digits;
    for (const orvane::patterns::PlacedText& t : upca.texts) {
        digits += t.digit;
    }
    EXPECT_EQ(digits, u"036000291452");
    const auto [minX, maxX] =
        std::minmax_element(upca.rects.begin(), upca.rects.end(),
                            [](const PlacedRect& a, const PlacedRect& b) { return a.x < b.x; });
    EXPECT_LE(upca.texts.front().x + upca.texts.front().width, minX->x);
    EXPECT_GE(upca.texts.back().x, maxX->x + maxX->width);
    EXPECT_GT(minX->height, upca.rects[4].height); // a guard bar is longer than a data bar

    // The add-on draws its digits above the bars.
    const Layout addOn = layOut(u"KvelUPCEAN_HRTS3", u"<p+2+r+4+5");
    ASSERT_EQ(addOn.texts.size(), 5u);
    for (const PlacedRect& r : addOn.rects) {
        EXPECT_GE(r.y, addOn.texts.front().y + addOn.texts.front().height);
    }
}

TEST(PatternsTest, PostnetDrawsFullAndHalfBars)
{
    // "{", then 1 (00011) and the check digit 9 (10100), then "}": full bars are F, half bars h.
    const Layout layout = layOut(u"KvelIPostnet", u"{19}");
    std::string heights;
    const int full = layout.rects.front().height;
    for (const PlacedRect& r : layout.rects) {
        heights += r.height == full ? 'F' : 'h';
        EXPECT_EQ(r.y + r.height, layout.rects.front().y + full); // all stand on one baseline
    }
    EXPECT_EQ(heights, "FhhhFFFhFhhF");
}

} // namespace
