// Label sheets in the library (orvane/Labels.h): page sizes, the presets' geometry, text templates, and
// the PDF written page by page with a cross-reference table that points at its objects.
#include "orvane/Labels.h"
#include "orvane/PrintSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace orvane {
namespace {

TEST(LabelsTest, PageSizes)
{
    struct Case
    {
        const char* name;
        double widthMm; // 0: refused
        double heightMm;
    };
    constexpr Case CASES[] = {
        {"A4", 210, 297},
        {"letter", 215.9, 279.4},
        {"100x150mm", 100, 150},
        {"4x6in", 101.6, 152.4},
        {"62X29MM", 62, 29},
        {"2.5x1in", 63.5, 25.4},
        {"A5", 0, 0},
        {"100x150", 0, 0},
        {"0x10mm", 0, 0},
        {"100x150cm", 0, 0},
        {"2001x10mm", 0, 0},
        {"x10mm", 0, 0},
        {"-100x150mm", 0, 0},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const std::optional<PageSize> page = pageSizeNamed(c.name);
        ASSERT_EQ(page.has_value(), c.widthMm > 0);
        if (page) {
            EXPECT_NEAR(page->widthMm, c.widthMm, 1e-9);
            EXPECT_NEAR(page->heightMm, c.heightMm, 1e-9);
        }
    }
    // A size of its own is a roll: one label a page, until a grid is given.
    SheetOptions sheet;
    EXPECT_EQ(setSheetOption(sheet, "page", "4x6in"), "");
    EXPECT_EQ(labelsPerPage(sheet), 1);
    EXPECT_EQ(setSheetOption(sheet, "grid", "2x3"), "");
    EXPECT_EQ(labelsPerPage(sheet), 6);
    EXPECT_EQ(setSheetOption(sheet, "page", "Letter"), "");
    EXPECT_EQ(labelsPerPage(sheet), 6);
}

TEST(LabelsTest, PresetsLieOnTheirPages)
{
    // Each preset's labels by its published size and pitch, the last one inside the page with about the
    // same margin on the right as on the left.
    ASSERT_EQ(labelLayouts().size(), 5u);
    for (const LabelLayout& layout : labelLayouts()) {
        SCOPED_TRACE(std::string(layout.name));
        SheetOptions sheet;
        ASSERT_EQ(setSheetOption(sheet, "layout", layout.name), "");
        EXPECT_EQ(checkSheet(sheet), "");
        EXPECT_EQ(labelsPerPage(sheet), layout.columns * layout.rows);
        const LabelBox last = labelBox(sheet, labelsPerPage(sheet) - 1);
        EXPECT_LE(last.x + last.width, layout.page.widthMm);
        EXPECT_LE(last.y + last.height, layout.page.heightMm);
        EXPECT_NEAR(layout.page.widthMm - last.x - last.width, layout.marginLeftMm, 0.5);
        EXPECT_NEAR(labelBox(sheet, layout.columns).y - labelBox(sheet, 0).y, layout.pitchYMm, 1e-9);
        EXPECT_EQ(findLabelLayout(layout.name), &layout);
    }
    const LabelLayout* a4 = findLabelLayout("A4-3X7");
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->labelWidthMm, 63.5);
    EXPECT_EQ(a4->labelHeightMm, 38.1);
    EXPECT_EQ(findLabelLayout("a4-9x9"), nullptr);
}

TEST(LabelsTest, TextTemplates)
{
    const std::vector<std::string> header = {"sku", "name", "price", "name"};
    struct Case
    {
        const char* text;
        const char* filled; // nullptr: refused, with this in the message
        const char* error;
    };
    constexpr Case CASES[] = {
        {"{name}\\n{sku}  {price}", "Tea\nT-1  4.20", nullptr},
        {"{2} costs {3}", "Tea costs 4.20", nullptr},
        {"{{{name}}} \\\\ {9}", "{Tea} \\ ", nullptr}, // braces, a backslash, a column the row lacks
        {"plain", "plain", nullptr},
        {"", "", nullptr},
        {"{colour}", nullptr, "{colour}"},
        {"{0}", nullptr, "counted from 1"},
        {"{name", nullptr, "not closed"},
        {"name}", nullptr, "closes nothing"},
    };
    const std::vector<std::string_view> row = {"T-1", "Tea", "4.20", "Second"};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<LabelText> text = LabelText::parse(c.text, header, &error);
        ASSERT_EQ(text.has_value(), c.filled != nullptr) << error;
        if (text) {
            EXPECT_EQ(text->fill(row), c.filled);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

/// The PDF's objects at the offsets its cross-reference table gives, and its page count.
void expectWellFormed(const std::string& pdf, std::size_t pages)
{
    const std::size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    const std::size_t objects = std::stoul(pdf.substr(xref + 7)) - 1;
    EXPECT_GE(objects, 4 + 2 * pages); // and a form for each character of the text
    std::size_t at = pdf.find("65535 f \n", xref) + 9;
    for (std::size_t n = 1; n <= objects; ++n, at += 20) {
        const std::size_t offset = std::stoul(pdf.substr(at, 10));
        EXPECT_EQ(pdf.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0) << n;
    }
    EXPECT_NE(pdf.find("/Count " + std::to_string(pages) + " >>"), std::string::npos);
    std::size_t pageObjects = 0;
    for (std::size_t page = pdf.find("/Type /Page "); page != std::string::npos;
         page = pdf.find("/Type /Page ", page + 1)) {
        ++pageObjects;
    }
    EXPECT_EQ(pageObjects, pages);
}

TEST(LabelsTest, SheetsStreamPageByPage)
{
    SheetOptions sheet;
    ASSERT_EQ(setSheetOption(sheet, "layout", "a4-3x7"), "");
    ASSERT_EQ(setSheetOption(sheet, "start", "20"), "");
    std::string pdf;
    std::vector<std::size_t> handed; // the bytes handed on after each label
    auto writer = LabelSheetWriter::open(sheet, [&pdf](std::string_view bytes) {
        pdf += bytes;
        return true;
    });
    ASSERT_NE(writer, nullptr);
    const Symbology& ean13 = *findSymbology("EAN 13");
    for (int i = 0; i < 20; ++i) {
        std::string error;
        ASSERT_TRUE(writer->add(encodeForPrint(ean13, u"590123412345", {}, sheet.symbol),
                                "Green tea\n4.20 EUR", &error))
            << error;
        handed.push_back(pdf.size());
    }
    // Labels 1 and 2 fill page 1 from its 20th place; it is written once label 3 starts page 2, which
    // waits for the end.
    EXPECT_EQ(writer->pages(), 2u);
    EXPECT_EQ(handed[0], handed[1]);
    EXPECT_LT(handed[1], handed[2]);
    EXPECT_EQ(handed[2], handed[19]);
    // The page being filled, as the preview shows it: the page's size in dots, with its 18 labels' bars.
    const Drawing page = writer->currentPage(100);
    EXPECT_EQ(page.width, std::round(210 / 25.4 * 100));
    EXPECT_EQ(page.height, std::round(297 / 25.4 * 100));
    EXPECT_EQ(page.bars.size() % 18, 0u);
    EXPECT_FALSE(page.bars.empty());
    std::string error;
    ASSERT_TRUE(writer->finish(&error)) << error;
    expectWellFormed(pdf, 2);
    EXPECT_NE(pdf.find("/MediaBox [0 0 595.2756 841.8898]"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Helvetica"), std::string::npos);

    // A sink that fails stops the run; a sheet without labels is refused.
    auto failing = LabelSheetWriter::open(sheet, [](std::string_view) { return false; });
    EXPECT_TRUE(failing->add(encodeForPrint(ean13, u"590123412345", {}, sheet.symbol), ""));
    EXPECT_FALSE(failing->finish(&error));
    EXPECT_EQ(error, "the sheet could not be written");
    auto empty = LabelSheetWriter::open(sheet, [](std::string_view) { return true; });
    EXPECT_FALSE(empty->finish(&error));
    EXPECT_NE(error.find("no data"), std::string::npos);
}

TEST(LabelsTest, ShrinkingStopsAtWhatReads)
{
    // Roll labels 30 mm tall: EAN-13 at 100 % (37.29 mm wide with its quiet zones) is shrunk to fit, to no
    // less than 80 % magnification (0.264 mm), the smallest its standard allows: 29.83 mm and the padding.
    const Symbology& ean13 = *findSymbology("EAN 13");
    const Result ean = encodeForPrint(ean13, u"590123412345", {}, {});
    EXPECT_NEAR(smallestReadableXmm(ean, 300), 0.264, 1e-9);
    EXPECT_NEAR(smallestReadableXmm(encode(*findSymbology("Code 39"), u"A", {}), 300), 0.19, 1e-9);
    EXPECT_NEAR(smallestReadableXmm(encode(*findSymbology("Code 39"), u"A", {}), 100), 0.508, 1e-9);
    struct Case
    {
        const char* page;
        bool fits;
    };
    for (const Case c : {Case{"45x30mm", true}, Case{"35x30mm", true}, Case{"30x30mm", false}}) {
        SCOPED_TRACE(c.page);
        for (const char* anyway : {"off", "on"}) {
            SheetOptions sheet;
            ASSERT_EQ(setSheetOption(sheet, "page", c.page), "");
            ASSERT_EQ(setSheetOption(sheet, "shrink_anyway", anyway), "");
            auto writer = LabelSheetWriter::open(sheet, [](std::string_view) { return true; });
            std::string error;
            std::vector<std::string> warnings;
            const bool added = writer->add(ean, "", &error, &warnings);
            EXPECT_EQ(added, c.fits || std::string(anyway) == "on") << error;
            EXPECT_EQ(warnings.size(), c.fits || !added ? 0u : 1u);
            if (!c.fits) {
                const std::string& message = added ? warnings.front() : error;
                EXPECT_NE(message.find("below the 0.264 mm that reads; it needs a label of at least 33"),
                          std::string::npos)
                    << message;
            }
        }
    }
}

} // namespace
} // namespace orvane
