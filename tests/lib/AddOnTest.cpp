// Add-ons through orvane::encode: the EXT 2 or EXT 5 string follows the main symbol's string after the
// blank modules it needs, humanText shows both, and what was done to the add-on's digits is said.
#include "TestSupport.h"
#include "TextCodec.h"
#include "orvane/Encode.h"
#include "orvane/orvane.h"

#include "EAN13.h"
#include "EAN8.h"
#include "EXT2.h"
#include "EXT5.h"
#include "UPCA.h"
#include "UPCE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using orvane::test::Show;

template <typename Encoder> std::u16string direct(std::u16string_view data, int flag, std::u16string* human)
{
    Encoder encoder;
    std::u16string encoded = encoder.encode(std::u16string(data), flag);
    *human = encoder.humanText;
    return encoded;
}

struct MainCase
{
    const char* symbology;
    std::u16string_view data;
    int extended;
    std::size_t gap; // blank modules the library adds: 9 after a bar, 2 after a trailing printed digit
    std::u16string (*encode)(std::u16string_view, int, std::u16string*);
};

// clang-format off
constexpr MainCase MAINS[] = {
    {"EAN 13", u"590123412345", 0, 9, &direct<EAN13>},
    {"EAN 13", u"590123412345", 1, 9, &direct<EAN13>}, // the leading digit is printed in front only
    {"UPC A",  u"03600029145",  0, 9, &direct<UPCA>},
    {"UPC A",  u"03600029145",  1, 2, &direct<UPCA>},  // ends with the check digit printed outside
    {"UPC E",  u"123456",       0, 9, &direct<UPCE>},
    {"UPC E",  u"123456",       1, 2, &direct<UPCE>},  // ends with the check digit printed outside
    {"EAN 8",  u"9638507",      0, 9, &direct<EAN8>},
    {"EAN 8",  u"9638507",      1, 9, &direct<EAN8>},
};
// clang-format on

TEST(AddOnTest, FollowsEachMainSymbolAfterItsGap)
{
    for (const MainCase& m : MAINS) {
        for (std::u16string_view addOn : {u"05", u"52495", u"00", u"99999"}) {
            SCOPED_TRACE(std::string(m.symbology) + (m.extended == 1 ? " extended + " : " + ") + Show(addOn));
            std::u16string mainHuman;
            const std::u16string main = m.encode(m.data, m.extended, &mainHuman);
            std::u16string addOnHuman;
            const std::u16string ext =
                addOn.size() == 2 ? direct<EXT2>(addOn, 0, &addOnHuman) : direct<EXT5>(addOn, 0, &addOnHuman);

            const orvane::Options options{.extended = m.extended == 1, .addOn = std::u16string(addOn)};
            const orvane::Result r =
                orvane::encode(*orvane::findSymbology(m.symbology), std::u16string(m.data), options);
            EXPECT_EQ(Show(r.encoded), Show(main + std::u16string(m.gap, u'_') + ext));
            EXPECT_EQ(Show(r.humanText), Show(mainHuman + u' ' + addOnHuman));
            EXPECT_EQ(r.fontFamily, m.extended == 1 ? u"KvelUPCEAN_HRBS3" : u"KvelUPCEAN_S3");
            EXPECT_TRUE(r.diagnostics.empty()) << r.diagnostics.front().message;
        }
    }
}

TEST(AddOnTest, OtherLengthsAreFittedAndSaidSo)
{
    struct Case
    {
        std::u16string_view addOn;
        std::u16string_view digits; // what the add-on carries; empty: no add-on
        std::vector<std::string_view> codes;
    };
    const Case cases[] = {
        {u"7", u"07", {"padded"}},                      // one digit: EXT 2 with a zero in front
        {u"123", u"00123", {"padded"}},                 // three or four: EXT 5
        {u"1234", u"01234", {"padded"}},                //
        {u"123456", u"12345", {"cut"}},                 // six or more: the first five
        {u"1-2", u"12", {"dropped"}},                   // a non-digit is left out
        {u"\u0663\uFF10", u"", {"dropped", "dropped"}}, // other scripts' digits are not digits
        {u"ab", u"", {"dropped", "dropped"}},
    };
    const orvane::Symbology& ean13 = *orvane::findSymbology("EAN 13");
    const orvane::Result plain = orvane::encode(ean13, u"590123412345");
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.addOn));
        const orvane::Result r = orvane::encode(ean13, u"590123412345", {.addOn = std::u16string(c.addOn)});
        std::vector<std::string_view> codes;
        for (const orvane::Diagnostic& d : r.diagnostics) {
            codes.push_back(d.code);
            EXPECT_FALSE(d.where.has_value()); // ranges are of the main data
            EXPECT_NE(d.message.find("add-on"), std::string::npos) << d.message;
        }
        EXPECT_EQ(codes, c.codes);
        if (c.digits.empty()) {
            EXPECT_EQ(r.encoded, plain.encoded);
            EXPECT_EQ(r.humanText, plain.humanText);
        } else {
            std::u16string human;
            const std::u16string ext =
                c.digits.size() == 2 ? direct<EXT2>(c.digits, 0, &human) : direct<EXT5>(c.digits, 0, &human);
            EXPECT_EQ(Show(r.encoded), Show(plain.encoded + std::u16string(9, u'_') + ext));
            EXPECT_EQ(Show(r.humanText), Show(plain.humanText + u' ' + std::u16string(c.digits)));
        }
    }
}

TEST(AddOnTest, SymbologiesWithoutAnAddOnLeaveItOutAndSaySo)
{
    for (const orvane::Symbology& row : orvane::symbologies()) {
        SCOPED_TRACE(Show(row.name));
        const orvane::Result without = orvane::encode(row, std::u16string(row.sampleData));
        const orvane::Result with = orvane::encode(row, std::u16string(row.sampleData), {.addOn = u"12"});
        const bool takesOne =
            row.name == u"EAN 13" || row.name == u"UPC A" || row.name == u"UPC E" || row.name == u"EAN 8";
        EXPECT_EQ(with.encoded.size() > without.encoded.size(), takesOne);
        EXPECT_EQ(with.encoded.starts_with(without.encoded), true);
        if (!takesOne) {
            EXPECT_EQ(with.encoded, without.encoded);
            ASSERT_EQ(with.diagnostics.size(), without.diagnostics.size() + 1);
            EXPECT_EQ(with.diagnostics.back().code, "dropped");
            EXPECT_EQ(with.diagnostics.back().severity, orvane::Severity::Warning);
        }
    }
}

} // namespace

namespace {

TEST(AddOnTest, CInterfaceCarriesTheAddOnAndTheIsbnText)
{
    const orvane::Result expected =
        orvane::encode(*orvane::findSymbology("EAN 13"), u"9780201379624", {.addOn = u"52495"});
    orvane_result* r = orvane_encode_with_addon("EAN 13", "9780201379624", 13, ORVANE_ISBN13, "52495", 5);
    ASSERT_NE(r, nullptr);
    std::u16string encoded;
    ASSERT_TRUE(orvane::utf8ToUtf16(orvane_result_encoded(r, nullptr), encoded));
    EXPECT_EQ(Show(encoded), Show(expected.encoded));
    EXPECT_STREQ(orvane_result_human_text(r, nullptr), "9780201379624 52495");
    EXPECT_STREQ(orvane_result_isbn_text(r), "ISBN 978-0-201-37962-4");
    orvane_result_free(r);

    // Without an add-on or ISBN flag, the old call and the new one agree.
    r = orvane_encode("EAN 13", "9780201379624", 13, 0);
    EXPECT_STREQ(orvane_result_isbn_text(r), "");
    orvane_result_free(r);
    EXPECT_EQ(orvane_encode_with_addon("EAN 13", "1", 1, 0, nullptr, 2), nullptr); // NULL with a length
}

} // namespace
