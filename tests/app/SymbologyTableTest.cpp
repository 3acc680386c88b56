/*
 * Checks the table behind orvane::symbologies() from several sides: names and aliases lead to a
 * single row, typed variants are found, misspellings get suggestions, and sample data encodes.
 * Some tests walk the table itself, so a new row is covered as soon as it is added; the others
 * hold their own lists of typed names. Rows are compared by address, so a lookup has to return a
 * pointer into the same table and not an equal copy.
 */
#include "Encoders.h"
#include "orvane/Symbology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(SymbologyTableTest, NamesAreUniqueAndFoundExactly)
{
    std::set<std::u16string_view> names;
    for (const orvane::Symbology& row : orvane::symbologies()) {
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_EQ(orvane::findSymbology(row.name), &row);
    }
    EXPECT_EQ(orvane::findSymbology(u""), nullptr);
    // Space and hyphen are neither letters nor digits, so under the comparison folded in the next
    // test this is an empty name too and must not match a row.
    EXPECT_EQ(orvane::findSymbology(u" - "), nullptr);
}

TEST(SymbologyTableTest, EachRowIsItsIdAndEveryNameLeadsToOneRow)
{
    std::set<std::u16string> folded; // a name as it is compared: letters and digits, lower case
    // "UCC/EAN-128" folds to "uccean128": capitals are lowered, and whatever is not an ASCII
    // letter or digit is dropped.
    const auto fold = [](std::u16string_view name) {
        std::u16string out;
        for (char16_t c : name) {
            if (c >= u'A' && c <= u'Z') {
                out += static_cast<char16_t>(c - u'A' + u'a');
            } else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
                out += c;
            }
        }
        return out;
    };
    for (const orvane::Symbology& row : orvane::symbologies()) {
        EXPECT_EQ(&orvane::symbology(row.id), &row);
        // Names and aliases go into one set, so an alias also fails when it folds to its own row's
        // name: "EAN-13" as an alias of "EAN 13" would be "ean13" twice.
        EXPECT_TRUE(folded.insert(fold(row.name)).second);
        for (std::u16string_view alias : row.aliases) {
            EXPECT_TRUE(folded.insert(fold(alias)).second) << std::string(alias.begin(), alias.end());
            EXPECT_EQ(orvane::findSymbology(alias), &row);
        }
    }
}

TEST(SymbologyTableTest, NamesPeopleTypeAreFound)
{
    const struct
    {
        const char* typed;
        const char* name;
    } cases[] = {
        {"ean-13", "EAN 13"},
        {"EAN13", "EAN 13"},
        {"ean 13", "EAN 13"},
        {"GS1-128", "UCCEAN (GS1 128)"},
        {"UCC/EAN-128", "UCCEAN (GS1 128)"},
        {"EAN-128", "UCCEAN (GS1 128)"},
        {"ucc ean (gs1-128)", "UCCEAN (GS1 128)"},
        {"Code 3 of 9", "Code 39"},
        {"Code 39 Extended", "Code 39 ASCII"},
        {"Code 39 Full ASCII", "Code 39 ASCII"},
        {"Interleaved 2 of 5", "I2of5"},
        {"ITF-14", "ITF 14"},
        {"Modified Plessey", "Modified Plessy"},
        {"MSI", "Modified Plessy"},
        {"USPS POSTNET", "POSTNET"},
        {"industrial 2 of 5", "Industrial 2 of 5"},
        {"GS1 DataBar Omnidirectional", "GS1 Databar 14"},
        {"UPC-A", "UPC A"},
        {"upc-e", "UPC E"},
        {"EAN-8", "EAN 8"},
        {"EAN-2", "EXT 2"},
        {"EAN-5", "EXT 5"},
        {"code 128", "Code 128 Auto"},
    };
    for (const auto& c : cases) {
        const orvane::Symbology* row = orvane::findSymbology(std::string_view(c.typed));
        // A null row ends the whole test here, so the cases after it are not tried.
        ASSERT_NE(row, nullptr) << c.typed;
        // Both columns go through findSymbology; since row is not null, a misspelt name in the
        // right-hand column fails as well.
        EXPECT_EQ(row, orvane::findSymbology(std::string_view(c.name))) << c.typed;
    }
}

TEST(SymbologyTableTest, AnUnknownNameGetsTheClosestNames)
{
    const struct
    {
        const char* typed;
        const char* meant; // among the suggestions, or nullptr for none
    } cases[] = {
        {"EAN 31", "EAN 13"},   {"Code39 ASCI", "Code 39 ASCII"},
        {"Codebar", "Codabar"}, {"Postnett", "POSTNET"},
        {"UPCA+", "UPC A"},     {"Maxicode", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::vector<std::u16string_view> names = orvane::closestSymbologies(c.typed);
        EXPECT_LE(names.size(), 3u);
        const std::string text = orvane::didYouMean(c.typed);
        if (c.meant == nullptr) {
            EXPECT_TRUE(names.empty()) << c.typed;
            EXPECT_EQ(text, "") << c.typed;
        } else {
            // Widens char by char, which is right only while the names in this list are ASCII.
            const std::u16string meant(c.meant, c.meant + std::char_traits<char>::length(c.meant));
            EXPECT_NE(std::find(names.begin(), names.end(), meant), names.end()) << c.typed;
            // The quotes keep a longer name from passing for a shorter one: "Code 39" is not found
            // inside "Code 39 ASCII".
            EXPECT_NE(text.find(std::string("\"") + c.meant + "\""), std::string::npos) << text;
            EXPECT_TRUE(text.starts_with("did you mean ")) << text;
        }
        // The bindings' errors: the question (or none), then every name, the 2D ones too.
        const std::string choices = orvane::symbologyChoices(c.typed);
        EXPECT_TRUE(choices.starts_with(c.meant == nullptr ? "; the symbologies are: "
                                                           : "; " + text + " The symbologies are: "))
            << choices;
        EXPECT_TRUE(choices.ends_with(", PDF417, Aztec Code")) << choices;
        // The colon before and the comma after pin the order: Code 39 opens the list and Code 39
        // ASCII follows it.
        EXPECT_NE(choices.find(": Code 39, Code 39 ASCII, "), std::string::npos) << choices;
    }
}

TEST(SymbologyTableTest, FlagsFollowWhatTheWindowLetsTheUserChange)
{
    const orvane::Symbology* code39 = orvane::findSymbology(u"Code 39");
    ASSERT_NE(code39, nullptr);
    // The same row gives 1 here and 0 below, so the check digit follows the arguments and not the
    // row alone.
    EXPECT_EQ(orvane::flagsFor(*code39, true, true, false).checkDigit, 1);
    EXPECT_EQ(orvane::flagsFor(*code39, false, false, false).checkDigit, 0);
    EXPECT_EQ(orvane::flagsFor(*code39, true, true, false).extended, 0); // no extended style
    EXPECT_EQ(orvane::fontFamilyFor(*code39, {.extended = 1}), u"Kvel39_S3");
}

TEST(SymbologyTableTest, SampleDataEncodesThroughEachRow)
{
    for (const orvane::Symbology& row : orvane::symbologies()) {
        const orvane::EncodeResult result =
            orvane::detail::encodeWith(row.id, std::u16string(row.sampleData), {});
        // Only asks for some output with default options; whether the encoding is correct is not
        // tested here.
        EXPECT_FALSE(result.encoded.empty()) << std::string(row.name.begin(), row.name.end());
    }
}

} // namespace
