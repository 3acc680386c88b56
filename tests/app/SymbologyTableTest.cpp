#include "orvane/Symbology.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SymbologyTableTest, NamesAreUniqueAndFoundExactly)
{
    std::set<std::u16string_view> names;
    for (const orvane::Symbology& row : orvane::symbologies()) {
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_EQ(orvane::findSymbology(row.name), &row);
    }
    EXPECT_EQ(orvane::findSymbology(u"code 39"), nullptr); // case-sensitive
    EXPECT_EQ(orvane::findSymbology(u""), nullptr);
}

TEST(SymbologyTableTest, FlagsFollowWhatTheWindowLetsTheUserChange)
{
    const orvane::Symbology* code39 = orvane::findSymbology(u"Code 39");
    ASSERT_NE(code39, nullptr);
    EXPECT_EQ(orvane::flagsFor(*code39, true, true, false).checkDigit, 1);
    EXPECT_EQ(orvane::flagsFor(*code39, false, false, false).checkDigit, 0);
    EXPECT_EQ(orvane::flagsFor(*code39, true, true, false).extended, 0); // no extended style
    EXPECT_EQ(orvane::fontFamilyFor(*code39, {.extended = 1}), u"Kvel39_S3");
}

TEST(SymbologyTableTest, SampleDataEncodesThroughEachRow)
{
    for (const orvane::Symbology& row : orvane::symbologies()) {
        const orvane::EncodeResult result = row.encode(std::u16string(row.sampleData), {});
        EXPECT_FALSE(result.encoded.empty()) << std::string(row.name.begin(), row.name.end());
    }
}

} // namespace
