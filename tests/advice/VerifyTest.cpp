// liborvane-verify: whether each symbology's symbol, drawn from its bar patterns, reads back as the data
// it carries.
#include "orvane/Verify.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using orvane::ScanStatus;
using orvane::test::Show;

namespace {

// Names have to match the symbology table exactly. The lookup hands back a reference, so a call
// can stand directly inside an encode call.
const orvane::Symbology& row(std::u16string_view name)
{
    const orvane::Symbology* found = orvane::findSymbology(name);
    EXPECT_NE(found, nullptr) << Show(name);
    return *found;
}

// Covers the cases that vary nothing but the check digit; add-ons and extended text go through
// orvane::encode with their own options.
orvane::Result encode(std::u16string_view symbology, const std::u16string& data, bool checkDigit = false)
{
    return orvane::encode(row(symbology), data, orvane::Options{.checkDigit = checkDigit});
}

// One row of expectations, shared by the two table tests that compare a status and a text.
struct VerifyCase
{
    std::u16string_view symbology;
    std::u16string data;
    bool checkDigit;
    ScanStatus status;
    std::string text; // read back, or the data libzint drew; empty for NotScannable
};

TEST(Verify, EverySymbologyReadsBackOrMatchesZint)
{
    // The same symbology can land in different groups depending on its data: I2of5 is read back
    // with eight digits but only matched against libzint with two. Industrial 2 of 5 and Modified
    // Plessy are matched with their check digit in the text: for 12345678 the first adds 4
    // (weights 3 and 1 from the right sum to 76), the second 2.
    const std::vector<VerifyCase> cases = {
        {u"Code 39", u"CODE 39", false, ScanStatus::Verified, "CODE 39"},
        {u"Code 39 ASCII", u"Code 39", false, ScanStatus::Verified, "Code 39"},
        {u"Code 128 Auto", u"Orvane 2024", false, ScanStatus::Verified, "Orvane 2024"},
        {u"Code 128 A", u"ABC\t1", false, ScanStatus::Verified, "ABC\t1"},
        {u"Code 128 B", u"abc", false, ScanStatus::Verified, "abc"},
        {u"Code 128 C", u"123456", false, ScanStatus::Verified, "123456"},
        {u"UCCEAN (GS1 128)", u"(10)123456", false, ScanStatus::Verified, "10123456"},
        {u"GS1 Databar 14", u"1240123456789", false, ScanStatus::Verified, "12401234567898"},
        {u"Code 93", u"TEST93", true, ScanStatus::Verified, "TEST93"},
        {u"Codabar", u"A123456B", false, ScanStatus::Verified, "A123456B"},
        {u"Codabar", u"A1B", false, ScanStatus::MatchesZint, "A1B"}, // short: zxing-cpp wants five
        {u"EAN 13", u"590123412345", false, ScanStatus::Verified, "5901234123457"},
        {u"EAN 13", u"590123412345", true, ScanStatus::Verified, "5901234123457"},
        {u"EAN 8", u"9638507", false, ScanStatus::Verified, "96385074"},
        {u"UPC A", u"03600029145", false, ScanStatus::Verified, "036000291452"},
        {u"UPC E", u"123456", false, ScanStatus::Verified, "01234565"},
        {u"EXT 2", u"12", false, ScanStatus::MatchesZint, "12"},
        {u"EXT 5", u"52495", false, ScanStatus::MatchesZint, "52495"},
        {u"I2of5", u"12345678", false, ScanStatus::Verified, "12345678"},
        {u"I2of5", u"12", false, ScanStatus::MatchesZint, "12"},
        {u"ITF 14", u"1234567890123", true, ScanStatus::Verified, "12345678901231"},
        {u"Industrial 2 of 5", u"12345678", true, ScanStatus::MatchesZint, "123456784"},
        {u"Modified Plessy", u"12345678", true, ScanStatus::MatchesZint, "123456782"},
        {u"POSTNET", u"12345", false, ScanStatus::MatchesZint, "12345"},
        // Not symbols a reader decodes: the advisor's not-scannable cases.
        {u"Codabar", u"123456", false, ScanStatus::NotScannable, ""},
        {u"Code 93", u"TEST93", false, ScanStatus::NotScannable, ""},
        {u"Code 39", u"", false, ScanStatus::NotScannable, ""},
    };
    for (const VerifyCase& c : cases) {
        SCOPED_TRACE(Show(c.symbology) + " | " + Show(c.data));
        const orvane::Verification v = orvane::verify(encode(c.symbology, c.data, c.checkDigit));
        EXPECT_EQ(orvane::statusName(v.status), orvane::statusName(c.status)) << v.reason;
        EXPECT_EQ(v.text, c.text);
        // Ties the reason to the status in both directions: a failure without an explanation is
        // wrong, and so is an explanation beside a success.
        EXPECT_EQ(v.reason.empty(), c.status != ScanStatus::NotScannable);
    }
}

TEST(Verify, UpcEanReadsWithItsAddOnAsPrinted)
{
    // Printed and read text are kept apart because they differ when an EAN-13 starts with 0: 13
    // digits are printed and 12 are read.
    struct Case
    {
        std::u16string_view symbology;
        std::u16string data;
        std::u16string addOn;
        bool extended;
        std::string printed; // main symbol and add-on, as printed under the bars
        std::string read;    // what zxing-cpp reads
    };
    // Check digits worked out by hand: 590123412345 -> 7, UPC-A 03600029145 -> 2, 036000291452 -> 2 as
    // an EAN-13, 000001234565 -> 6, 9638507 -> 4, UPC-E 123456 -> 5.
    const std::vector<Case> cases = {
        {u"EAN 13", u"590123412345", u"05", false, "5901234123457 05", "5901234123457 05"},
        {u"EAN 13", u"590123412345", u"52495", false, "5901234123457 52495", "5901234123457 52495"},
        {u"EAN 13", u"590123412345", u"52495", true, "5901234123457 52495", "5901234123457 52495"},
        {u"UPC A", u"03600029145", u"52495", false, "036000291452 52495", "036000291452 52495"},
        {u"UPC A", u"03600029145", u"99", true, "036000291452 99", "036000291452 99"},
        {u"UPC E", u"123456", u"12", false, "01234565 12", "01234565 12"},
        {u"EAN 8", u"9638507", u"00000", false, "96385074 00000", "96385074 00000"},
        // An EAN-13 that starts with 0 is also a UPC-A, and reads as one: the same data.
        {u"EAN 13", u"036000291452", u"", false, "0360002914522", "360002914522"},
        {u"EAN 13", u"036000291452", u"", true, "0360002914522", "360002914522"},
        {u"EAN 13", u"036000291452", u"12", false, "0360002914522 12", "360002914522 12"},
        {u"EAN 13", u"000001234565", u"", false, "0000012345656", "000012345656"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.symbology) + " | " + Show(c.data) + " + " + Show(c.addOn));
        const orvane::Result result =
            orvane::encode(row(c.symbology), c.data, {.extended = c.extended, .addOn = c.addOn});
        // Guards the premise of the row. Verification is given the whole result, so a wrong
        // printed text would otherwise surface later as a puzzling status.
        ASSERT_EQ(result.humanText, std::u16string(c.printed.begin(), c.printed.end()));
        const orvane::Verification v = orvane::verify(result);
        EXPECT_EQ(orvane::statusName(v.status), "verified") << v.reason;
        // Dropping the leading 0 leaves the check digit valid, since a 0 adds nothing to the
        // weighted sum: 0360002914522 becomes 360002914522 with the same final 2.
        EXPECT_EQ(v.text, c.read);
    }
}

TEST(Verify, AddOnThatSaysOtherwiseDoesNotVerify)
{
    const orvane::Symbology& ean13 = row(u"EAN 13");
    // Each call encodes afresh, so the cases below can alter their own copy without affecting one
    // another.
    const auto withAddOn = [&ean13](std::u16string_view addOn) {
        return orvane::encode(ean13, u"590123412345", {.addOn = std::u16string(addOn)});
    };
    // A result whose bars and printed text disagree, with the number the reason must report as
    // read.
    struct Case
    {
        const char* what;
        orvane::Result result;
        std::string_view readAs; // in the reason
    };
    std::vector<Case> cases;
    // The bars of EXT 2 09 under the printed 05: both have the same parity pattern, so 09 reads.
    orvane::Result swapped = withAddOn(u"05");
    // Takes the bars from one result and leaves the printed text of the other, so the two no
    // longer agree. As 05 and 09 are equal modulo 4, the add-on is well formed and only the
    // comparison with the print can catch it.
    swapped.encoded = withAddOn(u"09").encoded;
    cases.push_back({"EXT 2 09 drawn, 05 printed", swapped, "5901234123457 09,"});
    // The last digit of EXT 5 52495 made a 6: its parity pattern no longer fits, so no add-on reads.
    orvane::Result badDigit = withAddOn(u"52495");
    // The change below makes sense only if the encoded string ends in that digit, so this stops
    // the test if the encoding ever ends differently. With 5 the weighted sum is 141, with 6 it is
    // 144, and its last digit selects the parity pattern.
    ASSERT_EQ(badDigit.encoded.back(), u'5');
    badDigit.encoded.back() = u'6';
    cases.push_back({"EXT 5 with a wrong digit", badDigit, "5901234123457,"});
    // The add-on printed but not drawn.
    orvane::Result missing = withAddOn(u"52495");
    // Here the bars are those of a plain EAN-13, while humanText still promises 52495.
    missing.encoded = orvane::encode(ean13, u"590123412345").encoded;
    cases.push_back({"EXT 5 printed, none drawn", missing, "5901234123457,"});
    // A main symbol read as UPC-A whose number is not the one printed after its 0.
    orvane::Result other = orvane::encode(ean13, u"036000291452");
    // Only the printed check digit is altered, from 2 to 9. The bars stay valid, which shows that
    // the allowance for a dropped leading 0 does not let other differences through.
    other.humanText = u"0360002914529";
    cases.push_back({"EAN-13 with a leading 0, another number printed", other, "360002914522,"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const orvane::Verification v = orvane::verify(c.result);
        EXPECT_EQ(orvane::statusName(v.status), "not-scannable") << v.text;
        // Each fragment ends in a comma to pin where the number read stops: a reading of
        // 5901234123457 followed by an add-on would not contain it.
        EXPECT_NE(v.reason.find(c.readAs), std::string::npos) << v.reason;
    }
}

TEST(Verify, ReadingsOfOtherDataThanPrintedDoNotVerify)
{
    // The bars of one datum under the humanText of another: the reading is not what the result says
    // the symbol carries. Readings of the data itself, the control characters, GS separators and the
    // DataBar AI included, still verify.
    struct Case
    {
        std::u16string_view symbology;
        std::u16string drawn;
        std::u16string printed;
        std::string readAs; // the reading, verified when `printed` is `drawn`
    };
    const std::vector<Case> cases = {
        {u"Code 128 B", u"Hello", u"Hallo", "Hello"},
        {u"Code 128 B", u"A\u007FB", u"AB",
         "A\x7F"
         "B"},
        {u"Code 128 A", u"AB\tC", u"ABC", "AB\tC"},
        {u"Code 128 Auto", u"ORDER 1234567", u"ORDER 1234568", "ORDER 1234567"},
        {u"UCCEAN (GS1 128)", u"(10)AB(21)XY", u"(10)AB(21)XZ",
         "10AB\x1D"
         "21XY"},
        {u"GS1 Databar 14", u"1240123456789", u"1240123456780", "12401234567898"},
        {u"Codabar", u"A123456B", u"A123465B", "A123456B"},
        {u"I2of5", u"12345678", u"12345687", "12345678"},
        {u"ITF 14", u"1234567890123", u"1234567890124", "01234567890123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.symbology) + " | " + Show(c.drawn));
        const orvane::Result drawn = encode(c.symbology, c.drawn);
        const orvane::Verification same = orvane::verify(drawn);
        EXPECT_EQ(orvane::statusName(same.status), "verified") << same.reason;
        EXPECT_EQ(same.text, c.readAs);
        orvane::Result other = drawn;
        other.humanText = encode(c.symbology, c.printed).humanText;
        ASSERT_NE(other.humanText, drawn.humanText);
        const orvane::Verification v = orvane::verify(other);
        EXPECT_EQ(orvane::statusName(v.status), "not-scannable") << v.text;
        EXPECT_NE(v.reason.find(c.readAs), std::string::npos) << v.reason;
    }
}

TEST(Verify, EverySampleOfTheTableScansOrMatches)
{
    // Walks the table itself, so a symbology added there is tested without a change here. Check
    // digits are on, since Code 93 does not scan without them.
    for (const orvane::Symbology& r : orvane::symbologies()) {
        SCOPED_TRACE(Show(r.name));
        const orvane::Result result = orvane::encode(r, std::u16string(r.sampleData), {.checkDigit = true});
        const orvane::Verification v = orvane::verify(result);
        EXPECT_NE(v.status, ScanStatus::NotScannable) << v.reason;
    }
}

} // namespace

namespace {

/// The check character of a Code 39 result: the last character before its stop '*'.
std::string code39Check(const orvane::Result& result)
{
    // The check character is second from the end. Three units are the least that can hold a start,
    // a check character and a stop; anything shorter gives an empty string instead of an index out
    // of range.
    const std::u16string& human = result.humanText;
    return human.size() >= 3 ? std::string(1, static_cast<char>(human[human.size() - 2])) : std::string();
}

TEST(Verify, Code39AndCode93ReadAsTheDataTheyCarry)
{
    // Check characters are the sum of the character values modulo 43. A$B is 10 + 39 + 11 = 60,
    // which leaves 17, or H. In Code 39 ASCII, a b! is drawn as +A, space, +B, /A, whose values
    // sum to 191 and leave 19, or J.
    const std::vector<VerifyCase> cases = {
        // $ / + % are characters of Code 39 itself: no full-ASCII pairs there.
        {u"Code 39", u"$045", false, ScanStatus::Verified, "$045"},
        {u"Code 39", u"A$B", false, ScanStatus::Verified, "A$B"},
        {u"Code 39", u"+A/B%C $", false, ScanStatus::Verified, "+A/B%C $"},
        {u"Code 39", u"A$B", true, ScanStatus::Verified, "A$BH"}, // the check character is read too
        // Code 39 ASCII: the pairs decoded, the check character after them as it is.
        {u"Code 39 ASCII", u"A$B", false, ScanStatus::Verified, "A$B"},
        {u"Code 39 ASCII", u"a b!", true, ScanStatus::Verified, "a b!J"},
        {u"Code 39 ASCII", u"\t@`\x7f{", false, ScanStatus::Verified, "\t@`\x7f{"},
        // Code 93 without its check characters: a reader takes "91" for them and reads 272D33.
        {u"Code 93", u"272D3391", false, ScanStatus::NotScannable, ""},
        // ... which is what the same bars carry when 272D33 is encoded with them.
        {u"Code 93", u"272D33", true, ScanStatus::Verified, "272D33"},
        {u"Code 93", u"a$b%", true, ScanStatus::Verified, "a$b%"},
    };
    for (const VerifyCase& c : cases) {
        SCOPED_TRACE(Show(c.symbology) + " | " + Show(c.data) + (c.checkDigit ? " | check digit" : ""));
        const orvane::Verification v = orvane::verify(encode(c.symbology, c.data, c.checkDigit));
        EXPECT_EQ(orvane::statusName(v.status), orvane::statusName(c.status)) << v.reason;
        EXPECT_EQ(v.text, c.text);
    }
    const orvane::Result code93 = encode(u"Code 93", u"272D3391");
    // The two check characters of 272D33 are 9 and 1: its weighted sums are 103 and 142, which
    // leave 9 and 1 modulo 47. Data that spells out 91 and asks for no check characters therefore
    // gives identical bars.
    EXPECT_EQ(code93.encoded, encode(u"Code 93", u"272D33", true).encoded) << "the same bars";
    const orvane::Verification v = orvane::verify(code93);
    // The reason has to show the shorter number, that is, what a reader makes of these bars after
    // taking 91 as the check.
    EXPECT_NE(v.reason.find("272D33,"), std::string::npos) << v.reason;
}

TEST(Verify, SeededRandomCode39DataReadsAsTheSymbolCarriesIt)
{
    // All 43 characters, listed in the order of their check values, so an index here is also the
    // value used in the modulo 43 sum.
    constexpr std::u16string_view CODE39 = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    // The fixed seed makes a failure repeatable with the same standard library; another library's
    // distributions may turn the same seed into other texts.
    std::mt19937 random(39);
    std::size_t checked = 0;
    for (const bool ascii : {false, true}) {
        for (const bool checkDigit : {false, true}) {
            for (int n = 0; n < 800; ++n) {
                // The zeros only set the length, 1 to 24 units; each is overwritten below.
                std::u16string data(std::uniform_int_distribution<std::size_t>(1, 24)(random), u'0');
                for (char16_t& unit : data) {
                    unit = ascii ? static_cast<char16_t>(std::uniform_int_distribution<int>(0, 127)(random))
                                 : CODE39[std::uniform_int_distribution<std::size_t>(0, CODE39.size() -
                                                                                            1)(random)];
                }
                const orvane::Result result = encode(ascii ? u"Code 39 ASCII" : u"Code 39", data, checkDigit);
                // Any diagnostic stops the test here, before the expected text is built from the
                // full data.
                ASSERT_TRUE(result.diagnostics.empty()) << Show(data);
                std::string expected;
                orvane::appendUtf8(expected, data);
                if (checkDigit) {
                    // The reader does not strip a Code 39 check character, so it belongs at the
                    // end of the expected text. It is taken from the printed text, not computed
                    // again.
                    expected += code39Check(result);
                }
                const orvane::Verification v = orvane::verify(result);
                // An assertion ends the whole test at the first mismatch, and the message carries
                // the data in readable form, since the ASCII runs include control characters.
                ASSERT_EQ(orvane::statusName(v.status), "verified")
                    << Show(data) << (checkDigit ? " | check digit: " : ": ") << v.reason;
                ASSERT_EQ(v.text, expected) << Show(data);
                ++checked;
            }
        }
    }
    // Two alphabets, check digit off and on, 800 texts each: 2 x 2 x 800 = 3200. This catches a
    // loop that was cut short or never ran.
    EXPECT_EQ(checked, 3200u);
}

} // namespace
