// While orvane-cli render, labels and the window still draw through the Qt print renderer (render/),
// liborvane's own drawing must lay every symbol out as it does: the same size, module and bars, and the
// text in the same place (the outlines differ a little: the renderer takes them from Qt's fonts, kerned).
#include "Physical.h"
#include "orvane/Draw.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

struct Box
{
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();
};

/// The box of the outline's points (end points and control points alike, as both pipelines have them).
Box textBox(const std::vector<orvane::PathElement>& path)
{
    Box box;
    for (const orvane::PathElement& e : path) {
        if (e.kind != orvane::PathElement::Close) {
            box.left = std::min(box.left, e.x);
            box.right = std::max(box.right, e.x);
            box.top = std::min(box.top, e.y);
            box.bottom = std::max(box.bottom, e.y);
        }
    }
    return box;
}

struct Case
{
    const char* name;
    orvane::PrintOptions print;
    orvane::render::PrintOptions old;
};

TEST(DrawMatchesPrintRendererTest, EverySymbologyIsLaidOutAsTheRendererLaysItOut)
{
    orvane::PrintOptions rotated;
    rotated.rotation = 90;
    rotated.xDimensionMm = 0.4;
    orvane::render::PrintOptions oldRotated;
    oldRotated.rotation = 90;
    oldRotated.xDimensionMm = 0.4;
    orvane::PrintOptions bare;
    bare.text = false;
    bare.quietZones = false;
    bare.barHeightMm = 10;
    orvane::render::PrintOptions oldBare;
    oldBare.text = false;
    oldBare.quietZones = false;
    oldBare.barHeightMm = 10;
    orvane::PrintOptions snapped;
    snapped.snapToDots = true;
    snapped.dpi = 203;
    snapped.bwrDots = 1;
    orvane::render::PrintOptions oldSnapped;
    oldSnapped.dpi = 203;
    oldSnapped.bwrDots = 1;
    const Case cases[] = {
        {"defaults", {}, {}},
        {"rotated, 0.4 mm", rotated, oldRotated},
        {"no text, no quiet zones, 10 mm bars", bare, oldBare},
        {"on 203 dpi dots, 1 dot reduction", snapped, oldSnapped},
    };
    for (const Case& c : cases) {
        for (const orvane::Symbology& row : orvane::symbologies()) {
            const orvane::Options options{.checkDigit = true,
                                          .addOn = orvane::isUpcEan(row.id) ? u"12" : u"",
                                          .isbn = orvane::IsbnMode::Isbn13};
            SCOPED_TRACE(std::string(c.name) + ": " + orvane::toUtf8(row.name));
            const std::u16string data(row.sampleData);
            const orvane::Result result = orvane::encodeForPrint(row, data, options, c.print);
            const std::optional<orvane::Drawing> drawn = orvane::draw(result, c.print);
            std::optional<orvane::render::Drawing> old = orvane::render::layOutSymbol(
                row, orvane::render::encodeForPrint(row, data, options, c.old.text), c.old,
                c.print.snapToDots);
            ASSERT_TRUE(drawn && old);
            const orvane::render::Drawing oldTurned = orvane::render::rotated(*old, c.old.rotation);
            EXPECT_DOUBLE_EQ(drawn->moduleMm, oldTurned.moduleMm);
            // The text's height differs by a few thousandths of a module where it is made smaller to fit.
            EXPECT_NEAR(drawn->width, oldTurned.width, 0.01);
            EXPECT_NEAR(drawn->height, oldTurned.height, 0.01);
            ASSERT_EQ(drawn->bars.size(), oldTurned.bars.size());
            for (std::size_t i = 0; i < drawn->bars.size(); ++i) {
                const QRectF& o = oldTurned.bars[i];
                EXPECT_NEAR(drawn->bars[i].x, o.x(), 0.01) << "bar " << i;
                EXPECT_NEAR(drawn->bars[i].y, o.y(), 0.01) << "bar " << i;
                EXPECT_NEAR(drawn->bars[i].width, o.width(), 1e-9) << "bar " << i;
                EXPECT_NEAR(drawn->bars[i].height, o.height(), 1e-9) << "bar " << i;
            }
            ASSERT_EQ(drawn->text.empty(), oldTurned.text.isEmpty());
            if (!drawn->text.empty()) {
                const Box box = textBox(drawn->text);
                const QRectF o = oldTurned.text.controlPointRect();
                EXPECT_NEAR(box.left, o.left(), 0.5);
                EXPECT_NEAR(box.right, o.right(), 0.5);
                EXPECT_NEAR(box.top, o.top(), 0.5);
                EXPECT_NEAR(box.bottom, o.bottom(), 0.5);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The renderer takes its text outlines from Qt's fonts, on the offscreen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
