// orvane::encode against the encoder classes called directly: every symbology name reaches its encoder
// with the flags the window would pass, and the UTF-8 and C interfaces give the same bytes.
#include "orvane/Encode.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "WalkingData.h"
#include "orvane/orvane.h"

#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "Code39.h"
#include "Code39ASCII.h"
#include "Code93.h"
#include "CodeCodabar.h"
#include "EAN13.h"
#include "EAN8.h"
#include "EXT2.h"
#include "EXT5.h"
#include "GS1Databar14.h"
#include "I2of5.h"
#include "Industrial2of5.h"
#include "ModifiedPlessy.h"
#include "POSTNET.h"
#include "UCCEAN.h"
#include "UPCA.h"
#include "UPCE.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using orvane::test::Show;

/// The direct call a symbology stands for, with the check-digit, extended and rectangle flags as 0 or 1.
struct Direct
{
    // Passed to orvane::findSymbology, so the spelling must match a listed name exactly, or the
    // test stops at its null check.
    std::u16string_view name;
    std::u16string_view family;
    // The font expected when the extended flag is in force. Rows whose encoder call ignores that
    // flag repeat the plain family here.
    std::u16string_view extendedFamily;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    // Each row names just the flags its encoder takes and leaves the others unnamed.
    orvane::EncodeResult (*encode)(const std::u16string& d, int check, int extended, int rectangle);
};

// E is given by the caller and Call is deduced from the lambda. The lambda gets the encoder by
// reference, so it can set a member before encoding, as the UCCEAN row does with gs1Compliance.
template <typename E, typename Call> orvane::EncodeResult call(Call c)
{
    // A new encoder for each call, so no state from one datum can reach the next.
    E e;
    // The call stands in its own statement because humanText is read from the same encoder
    // afterwards and has to belong to this data.
    std::u16string encoded = c(e);
    return {encoded, e.humanText};
}

// clang-format off
const Direct DIRECT[] = {
    {u"Code 39", u"Kvel39_S3", u"Kvel39_S3", [](const std::u16string& d, int c, int, int) { return call<Code39>([&](Code39& e) { return e.encode(d, c); }); }},
    {u"Code 39 ASCII", u"Kvel39_S3", u"Kvel39_S3", [](const std::u16string& d, int c, int, int) { return call<Code39ASCII>([&](Code39ASCII& e) { return e.encode(d, c); }); }},
    {u"Code 128 Auto", u"Kvel128_S3", u"Kvel128_S3", [](const std::u16string& d, int, int, int) { return call<Code128Auto>([&](Code128Auto& e) { return e.encode(d); }); }},
    {u"Code 128 A", u"Kvel128_S3", u"Kvel128_S3", [](const std::u16string& d, int, int, int) { return call<Code128A>([&](Code128A& e) { return e.encode(d); }); }},
    {u"Code 128 B", u"Kvel128_S3", u"Kvel128_S3", [](const std::u16string& d, int, int, int) { return call<Code128B>([&](Code128B& e) { return e.encode(d); }); }},
    {u"Code 128 C", u"Kvel128_S3", u"Kvel128_S3", [](const std::u16string& d, int, int, int) { return call<Code128C>([&](Code128C& e) { return e.encode(d); }); }},
    {u"UCCEAN (GS1 128)", u"Kvel128_S3", u"Kvel128_S3", [](const std::u16string& d, int, int, int) { return call<UCCEAN>([&](UCCEAN& e) { e.gs1Compliance = 1; return e.encode(d); }); }},
    {u"GS1 Databar 14", u"KvelGS1D_S3", u"KvelGS1D_S3", [](const std::u16string& d, int, int, int) { return call<GS1Databar14>([&](GS1Databar14& e) { return e.encode(d, 0); }); }},
    {u"Code 93", u"Kvel93_S3", u"Kvel93_S3", [](const std::u16string& d, int c, int, int) { return call<Code93>([&](Code93& e) { return e.encode(d, c); }); }},
    {u"Codabar", u"KvelCodabar_S3", u"KvelCodabar_S3", [](const std::u16string& d, int, int, int) { return call<CodeCodabar>([&](CodeCodabar& e) { return e.encode(d); }); }},
    {u"EAN 13", u"KvelUPCEAN_S3", u"KvelUPCEAN_HRBS3", [](const std::u16string& d, int, int x, int) { return call<EAN13>([&](EAN13& e) { return e.encode(d, x); }); }},
    {u"EAN 8", u"KvelUPCEAN_S3", u"KvelUPCEAN_HRBS3", [](const std::u16string& d, int, int x, int) { return call<EAN8>([&](EAN8& e) { return e.encode(d, x); }); }},
    {u"UPC A", u"KvelUPCEAN_S3", u"KvelUPCEAN_HRBS3", [](const std::u16string& d, int, int x, int) { return call<UPCA>([&](UPCA& e) { return e.encode(d, x); }); }},
    {u"UPC E", u"KvelUPCEAN_S3", u"KvelUPCEAN_HRBS3", [](const std::u16string& d, int, int x, int) { return call<UPCE>([&](UPCE& e) { return e.encode(d, x); }); }},
    {u"EXT 2", u"KvelUPCEAN_S3", u"KvelUPCEAN_HRTS3", [](const std::u16string& d, int, int x, int) { return call<EXT2>([&](EXT2& e) { return e.encode(d, x); }); }},
    {u"EXT 5", u"KvelUPCEAN_S3", u"KvelUPCEAN_HRTS3", [](const std::u16string& d, int, int x, int) { return call<EXT5>([&](EXT5& e) { return e.encode(d, x); }); }},
    {u"I2of5", u"KvelI2of5_S3", u"KvelI2of5_S3", [](const std::u16string& d, int c, int, int) { return call<I2of5>([&](I2of5& e) { return e.encode(d, c, 0); }); }},
    {u"ITF 14", u"KvelITF_S3", u"KvelITF_S3", [](const std::u16string& d, int c, int, int r) { return call<I2of5>([&](I2of5& e) { return e.encode(d, c, r); }); }},
    {u"Industrial 2 of 5", u"KvelIND2of5_S3", u"KvelIND2of5_S3", [](const std::u16string& d, int c, int, int) { return call<Industrial2of5>([&](Industrial2of5& e) { return e.encode(d, c); }); }},
    {u"Modified Plessy", u"KvelMSI_S3", u"KvelMSI_S3", [](const std::u16string& d, int c, int, int) { return call<ModifiedPlessy>([&](ModifiedPlessy& e) { return e.encode(d, c); }); }},
    {u"POSTNET", u"KvelIPostnet", u"KvelIPostnet", [](const std::u16string& d, int, int, int) { return call<POSTNET>([&](POSTNET& e) { return e.encode(d, 1); }); }},
};
// clang-format on

TEST(EncodeTest, EverySymbologyReachesItsEncoderWithTheWindowsFlags)
{
    // Ties the table to the library's list: a symbology added there without a row here fails at
    // once instead of going untested.
    ASSERT_EQ(std::size(DIRECT), orvane::symbologies().size());
    const std::vector<std::u16string> data = orvane::test::walkingData(18, 1);
    for (const Direct& direct : DIRECT) {
        const orvane::Symbology* row = orvane::findSymbology(direct.name);
        ASSERT_NE(row, nullptr) << Show(direct.name);
        // The counter's three bits are the three options: 1 is the check digit, 2 the extended
        // style, 4 the rectangle. So 5 asks for a check digit and a rectangle without the extended
        // style, and 0 to 7 covers each combination.
        for (int option = 0; option < 8; ++option) {
            const orvane::Options options{.checkDigit = (option & 1) != 0,
                                          .extended = (option & 2) != 0,
                                          .bearer = (option & 4) != 0 ? orvane::Bearer::Rectangle
                                                                      : orvane::Bearer::TopBottom};
            // A box the window disables keeps the state that picking the symbology gives it.
            const int check =
                row->checkDigitBox == orvane::Option::Enabled ? options.checkDigit : row->checkDigitOn;
            // Unlike the check digit, a disabled extended box counts as off whatever the option
            // says. The bool becomes 0 or 1, which the encoders take as their flag.
            const int extended = row->extendedStyleBox == orvane::Option::Enabled && options.extended;
            for (const std::u16string& datum : data) {
                // The assertions below end the test at the first mismatch, so this trace is what
                // tells which symbology, option bits and data caused it.
                SCOPED_TRACE(Show(direct.name) + " option " + std::to_string(option) + " data " +
                             Show(datum));
                const orvane::Result result = orvane::encode(*row, datum, options);
                // The rectangle bit goes to each row, but just the ITF 14 row hands it on. For the
                // others this checks that asking for a rectangle changes nothing.
                const orvane::EncodeResult expected =
                    direct.encode(datum, check, extended, (option & 4) != 0);
                ASSERT_EQ(Show(result.encoded), Show(expected.encoded));
                ASSERT_EQ(Show(result.humanText), Show(expected.humanText));
                // Compared with the effective flag, not the requested one: option 2 on a symbology
                // whose extended box is not enabled must still give the plain family.
                ASSERT_EQ(result.fontFamily, extended == 1 ? direct.extendedFamily : direct.family);
                ASSERT_EQ(result.fontSize, direct.name == u"POSTNET" ? 9 : 24);
            }
        }
    }
}

TEST(EncodeTest, Utf8InputReadsAsTheSameUnitsAndBadBytesCarryNothing)
{
    const orvane::Symbology* code128 = orvane::findSymbology("Code 128 B");
    ASSERT_NE(code128, nullptr);
    // C3 A9 is the UTF-8 form of U+00E9. The space after it also ends the hex escape; a digit
    // placed directly there would be read as part of the escape.
    EXPECT_EQ(orvane::encode(*code128, "ab\xC3\xA9 1").encoded,
              orvane::encode(*code128, u"ab\u00E9 1").encoded);
    // A stray byte reads as U+FFFD, which no symbology carries: the same as leaving it out.
    EXPECT_EQ(orvane::encode(*code128, "ab\xFF 1").encoded, orvane::encode(*code128, u"ab 1").encoded);
    // A bad byte in a name makes the lookup fail with null.
    EXPECT_EQ(orvane::findSymbology("EAN\xFF"), nullptr);
}

// Lets unique_ptr release results through the library's own free function. unique_ptr skips the
// deleter for null, so a refused encode can be wrapped too.
struct FreeResult
{
    void operator()(orvane_result* r) const { orvane_result_free(r); }
};
using CResult = std::unique_ptr<orvane_result, FreeResult>;

TEST(EncodeTest, TheCInterfaceGivesTheLibrarysBytes)
{
    const orvane::Symbology* itf = orvane::findSymbology("ITF 14");
    // Options not named here keep their defaults, and the C call below must set the same two as
    // flag bits for the results to match.
    const orvane::Result expected =
        orvane::encode(*itf, u"1234567890123", {.checkDigit = true, .bearer = orvane::Bearer::Rectangle});
    const CResult r(
        orvane_encode("ITF 14", "1234567890123", 13, ORVANE_CHECK_DIGIT | ORVANE_BEARER_RECTANGLE));
    ASSERT_NE(r, nullptr);
    std::string encoded;
    // Appends to the string, so it has to start empty.
    orvane::appendUtf8(encoded, expected.encoded);
    size_t length = 0;
    // The call also fills length, so it must come before the next check. Building the string stops
    // at the first NUL; with both checks passing, the reported length is the full count of UTF-8
    // bytes, not of UTF-16 units.
    EXPECT_EQ(std::string(orvane_result_encoded(r.get(), &length)), encoded);
    EXPECT_EQ(length, encoded.size());
    EXPECT_STREQ(orvane_result_font_family(r.get()), "KvelITF_S3");
    EXPECT_EQ(orvane_result_font_size(r.get()), 24);

    // A NUL inside the data is a character like any other; the length says where the text ends.
    const CResult nul(orvane_encode("Code 39 ASCII", "A\0B", 3, 0));
    ASSERT_NE(nul, nullptr);
    EXPECT_STREQ(orvane_result_encoded(nul.get(), nullptr), "*A%UB*");

    // Every name the C interface lists is one it encodes, the 2D ones too; anything else is refused,
    // never a crash.
    ASSERT_EQ(orvane_symbology_count(), orvane::allSymbologies().size());
    // Pins the end of the list: the last valid index is one less than the count.
    EXPECT_STREQ(orvane_symbology_name(orvane::SYMBOLOGY_COUNT - 1), "Aztec Code");
    for (size_t i = 0; i < orvane_symbology_count(); ++i) {
        // Empty data with all 32 flag bits set, including bits that have no meaning for the
        // symbology, must still give a result. The temporary CResult frees it in each round.
        EXPECT_NE(CResult(orvane_encode(orvane_symbology_name(i), "", 0, 0xFFFFFFFFu)), nullptr);
    }
    // The index one past the last gives null, so a caller can also loop until null.
    EXPECT_EQ(orvane_symbology_name(orvane_symbology_count()), nullptr);
    EXPECT_EQ(orvane_encode("Code 40", "1", 1, 0), nullptr);
    EXPECT_EQ(orvane_encode(nullptr, "1", 1, 0), nullptr);
    // Null data is refused when a length claims there is something to read; with length 0, as in
    // the next line, it is simply empty data.
    EXPECT_EQ(orvane_encode("Code 39", nullptr, 5, 0), nullptr);
    EXPECT_NE(CResult(orvane_encode("Code 39", nullptr, 0, 0)), nullptr);
    EXPECT_EQ(orvane_result_encoded(nullptr, nullptr), nullptr);
    EXPECT_EQ(orvane_result_diagnostic_code(r.get(), 99), nullptr);
    // Out of range is -1 because 0 and 1 are both real answers.
    EXPECT_EQ(orvane_result_diagnostic_changes_data(r.get(), 99), -1);
    EXPECT_EQ(orvane_result_diagnostic_changes_data(nullptr, 0), -1);
    // Left out: the symbol carries other data than passed in. A size notice leaves the data as it is.
    const CResult dropped(orvane_encode("Code 39", "Hello", 5, 0));
    // The four lower-case letters are left out together and make one diagnostic, not four.
    // Asserted because the next line reads index 0.
    ASSERT_EQ(orvane_result_diagnostic_count(dropped.get()), 1u);
    EXPECT_EQ(orvane_result_diagnostic_changes_data(dropped.get(), 0), 1);
    const CResult sized(orvane_encode("QR Code", "Hello", 5, 0));
    ASSERT_EQ(orvane_result_diagnostic_count(sized.get()), 1u);
    EXPECT_STREQ(orvane_result_diagnostic_code(sized.get(), 0), "size");
    EXPECT_EQ(orvane_result_diagnostic_changes_data(sized.get(), 0), 0);
    // Freeing null must do nothing, as with free().
    orvane_result_free(nullptr);
}

} // namespace
