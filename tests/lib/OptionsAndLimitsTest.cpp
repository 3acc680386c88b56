// The option names every front end shares, the C interface's named options, and the bound on how much
// of one datum is read.
#include "orvane/Encode.h"
#include "orvane/orvane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks how option text becomes fields of orvane::Options, then how much of a long datum
// orvane::encode reads. The option tests start from default options, apply names and values
// through parseOptions or setOption, and take an empty returned string as success. The C interface
// is held to the same answers by comparing its results with each other or with the C++ call. The
// limit tests build data around inputLimit and compare what was encoded and which range was
// reported as cut. The helper here dereferences its lookup at once, so it must be given a name the
// library knows.
const orvane::Symbology& row(const char* name)
{
    return *orvane::findSymbology(std::string_view(name));
}

TEST(OptionsTest, NamesAndValuesAsPeopleWriteThem)
{
    orvane::Options options;
    // One list shows several spellings at once: a bare name switches its option on, a space after
    // the comma is skipped, and capitals in a name do not matter.
    EXPECT_EQ(orvane::parseOptions("check_digit, Bearer=rectangle,addon=51995,isbn=isbn13", options), "");
    EXPECT_TRUE(options.checkDigit);
    EXPECT_EQ(options.bearer, orvane::Bearer::Rectangle);
    EXPECT_EQ(options.addOn, u"51995");
    EXPECT_EQ(options.isbn, orvane::IsbnMode::Isbn13);
    // The same object is used again, so this also shows that a later value replaces the one the
    // list set, and that a hyphen in a name equals an underscore.
    EXPECT_EQ(orvane::setOption(options, "check-digit", "off"), "");
    EXPECT_FALSE(options.checkDigit);
    EXPECT_EQ(orvane::setOption(options, "EXTENDED", "yes"), "");
    EXPECT_TRUE(options.extended);
}

TEST(OptionsTest, EveryChoiceOfA2DOptionIsOneItTakes)
{
    // A menu of an option's choices: each sets the option, reads back as itself and makes a symbol;
    // the default is one of them.
    std::size_t menus = 0;
    for (const orvane::Symbology& symbology : orvane::allSymbologies()) {
        for (std::string_view name : symbology.matrix.options) {
            const std::vector<std::string> choices = orvane::optionChoices(name);
            // Options without a fixed set of choices return an empty list. They are skipped and do
            // not count as menus.
            if (choices.empty()) {
                continue;
            }
            ++menus;
            const std::string fallback = orvane::optionText(orvane::Options{}, name);
            EXPECT_NE(std::find(choices.begin(), choices.end(), fallback), choices.end()) << name;
            for (const std::string& choice : choices) {
                // Fresh options for each choice, so a value that failed to apply cannot be hidden
                // by the one before it.
                orvane::Options options;
                ASSERT_EQ(orvane::setOption(options, name, choice), "") << name << '=' << choice;
                EXPECT_EQ(orvane::optionText(options, name), choice) << name;
            }
            // Only the last choice of each menu is encoded. Its setOption result needs no check,
            // as the loop above has already asserted it.
            orvane::Options last;
            orvane::setOption(last, name, choices.back());
            const orvane::Result result =
                orvane::encode(symbology, std::u16string(symbology.sampleData), last);
            EXPECT_FALSE(result.encoded.empty()) << name << '=' << choices.back();
        }
    }
    // The count keeps the loops from passing without testing anything. It goes up once per
    // symbology and option, so an option listed by two symbologies would count twice.
    EXPECT_EQ(menus, 6u); // qr_ecc, qr_version, dm_shape, pdf417_columns, pdf417_security, aztec_ecc
    EXPECT_TRUE(orvane::optionChoices("gs1").empty());
    EXPECT_EQ(orvane::optionText(orvane::Options{}, "bearer"), "");
}

TEST(OptionsTest, ABadOptionChangesNothingAndSaysWhatIsWrongSafely)
{
    // Shared by all the cases on purpose: anything one refused list left behind would still be
    // there for the next.
    orvane::Options options;
    const struct
    {
        const char* text;
        const char* says;
    } cases[] = {
        {"bearer=round", "top-bottom or rectangle, not \"round\""},
        {"check_digit=maybe", "not \"maybe\""},
        {"isbn=isbn12", "not \"isbn12\""},
        {"colour=red", "no option \"colour\""},
        {"check_digit,bearer=\x1b[2J", "not \"\\x1B[2J\""}, // a terminal escape is shown, not sent
    };
    for (const auto& c : cases) {
        // In the last case check_digit is valid and comes first, yet the bad bearer after it must
        // keep checkDigit false, so a list is applied whole or not at all.
        const std::string error = orvane::parseOptions(c.text, options);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
        EXPECT_FALSE(options.checkDigit) << c.text; // nothing of a refused list is kept
    }
}

TEST(OptionsTest, TheCInterfaceTakesOptionsByName)
{
    const std::unique_ptr<orvane_options, decltype(&orvane_options_free)> options(orvane_options_new(),
                                                                                  orvane_options_free);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(orvane_options_set(options.get(), "check_digit", "1"), 0);
    // The refused value returns -1 and leaves its message in the options object. The check_digit
    // set before it must survive, or the two encodes below would differ.
    EXPECT_EQ(orvane_options_set(options.get(), "bearer", "oval"), -1);
    EXPECT_NE(std::string(orvane_options_error(options.get())).find("oval"), std::string::npos);
    // The name is written with a hyphen here and with a space below; both must find the same
    // symbology.
    const std::unique_ptr<orvane_result, decltype(&orvane_result_free)> named(
        orvane_encode_with_options("ITF-14", "1234567890123", 13, options.get()), orvane_result_free);
    const std::unique_ptr<orvane_result, decltype(&orvane_result_free)> flags(
        orvane_encode("ITF 14", "1234567890123", 13, ORVANE_CHECK_DIGIT), orvane_result_free);
    ASSERT_NE(named, nullptr);
    ASSERT_NE(flags, nullptr);
    EXPECT_STREQ(orvane_result_encoded(named.get(), nullptr), orvane_result_encoded(flags.get(), nullptr));
    EXPECT_EQ(orvane_encode_with_options("ITF-41", "1", 1, nullptr), nullptr);
}

TEST(OptionsTest, TheCInterfaceSaysWhichNameWasMeant)
{
    char buffer[64];
    const size_t length = orvane_did_you_mean("EAN 31", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), orvane::didYouMean("EAN 31"));
    // The returned length leaves out the terminator.
    EXPECT_EQ(length, std::string(buffer).size());
    char small[8];
    // Eight bytes hold seven characters and the terminator. A caller can compare the returned
    // length with its buffer size to learn that the copy was cut.
    EXPECT_EQ(orvane_did_you_mean("EAN 31", small, sizeof small), length); // the whole length, cut copy
    EXPECT_EQ(std::string(small), std::string(buffer).substr(0, 7));
    EXPECT_EQ(orvane_did_you_mean("Maxicode", buffer, sizeof buffer), 0u);
    // Without a suggestion the buffer is still written, so the text of the earlier call does not
    // linger.
    EXPECT_STREQ(buffer, "");
}

TEST(InputLimitTest, AHugeDatumIsReadUpToTheLimitWithACut)
{
    for (const char* name : {"Code 39", "EAN 13", "Code 128 Auto"}) {
        const orvane::Symbology& symbology = row(name);
        const std::size_t limit = orvane::inputLimit(symbology);
        EXPECT_GE(limit, 100 * symbology.maxKept) << name;
        // Digits where the limit falls, then letters far past it: what is read is encoded as it stands.
        std::string data(limit + 100000, 'A');
        // Overwrites the first eight letters in place, so the length stays limit + 100000.
        data.replace(0, 8, "12345678");
        const orvane::Result whole = orvane::encode(symbology, std::string_view(data));
        const orvane::Result head = orvane::encode(symbology, std::string_view(data).substr(0, limit));
        // The head is exactly limit characters long, so equal symbols mean that nothing past the
        // limit took part.
        EXPECT_EQ(whole.encoded, head.encoded) << name;
        // Must stop the test when empty, since front() on an empty vector is undefined.
        ASSERT_FALSE(whole.diagnostics.empty());
        EXPECT_EQ(whole.diagnostics.front().code, "cut") << name;
        EXPECT_EQ(whole.diagnostics.front().where, (orvane::Range{limit, data.size()})) << name;
        // The same through UTF-16, and for text of two-, three- and four-byte characters.
        const orvane::Result units = orvane::encode(symbology, std::u16string(limit + 5, u'\u00E9'));
        EXPECT_EQ(units.diagnostics.front().where, (orvane::Range{limit, limit + 5})) << name;
        std::string wide;
        for (std::size_t i = 0; i < limit; ++i) {
            wide += "\xF0\x9F\x98\x80"; // U+1F600: two units each
        }
        // There are limit characters here, but 2 * limit UTF-16 units and 4 * limit bytes. The
        // expected range shows that the limit and the positions count units.
        const orvane::Result pairs = orvane::encode(symbology, std::string_view(wide));
        EXPECT_EQ(pairs.diagnostics.front().where, (orvane::Range{limit, 2 * limit})) << name;
    }
}

TEST(InputLimitTest, DataUpToTheLimitIsReadWhole)
{
    const orvane::Symbology& code39 = row("Code 39");
    const std::size_t limit = orvane::inputLimit(code39);
    // Code 39 here drops the lower-case letters, so the symbol can hold XYZ only if reading goes
    // right up to the limit: limit - 3 letters and three more.
    std::string data(limit - 3, 'a');
    data += "XYZ"; // the last three characters, at the limit
    EXPECT_EQ(orvane::encode(code39, std::string_view(data)).encoded, u"*XYZ*");
    std::string threeByte;
    // Runs limit - 1 times, so Q is unit number limit, though it lies about three times as far in
    // bytes. A limit counted in bytes would lose it.
    for (std::size_t i = 0; i + 1 < limit; ++i) {
        threeByte += "\xE2\x82\xAC"; // the euro sign, three bytes, one unit
    }
    threeByte += "Q";
    EXPECT_EQ(orvane::encode(code39, std::string_view(threeByte)).encoded, u"*Q*");
}

} // namespace
