// The advice component: what libzint's GS1 verifier says about GS1-128 element strings, and whether each
// symbology's symbol, drawn from its bar patterns, reads back.
#include "orvane/Advice.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvane::ScanStatus;
using orvane::test::Show;

namespace {

// Looks a symbology up by its exact table name; a name that is not found is reported by the
// expectation together with its text.
const orvane::Symbology& row(std::u16string_view name)
{
    const orvane::Symbology* found = orvane::findSymbology(name);
    EXPECT_NE(found, nullptr) << Show(name);
    return *found;
}

// Shortens the calls below to a name, the data and one flag. The other options keep their
// defaults, so tests that need an add-on or extended text call orvane::encode directly.
orvane::Result encode(std::u16string_view symbology, const std::u16string& data, bool checkDigit = false)
{
    return orvane::encode(row(symbology), data, orvane::Options{.checkDigit = checkDigit});
}

/// The gs1 diagnostics of a GS1-128 encode after the component's check.
std::vector<orvane::Diagnostic> gs1Diagnostics(const std::u16string& data)
{
    orvane::Result result = encode(u"UCCEAN (GS1 128)", data);
    // The encoder may have left diagnostics of its own. Counting them first lets the return value
    // hold only what checkGs1 appended, which relies on it adding at the end.
    const std::size_t before = result.diagnostics.size();
    orvane::checkGs1(row(u"UCCEAN (GS1 128)"), data, result);
    return {result.diagnostics.begin() + static_cast<std::ptrdiff_t>(before), result.diagnostics.end()};
}

TEST(Gs1Rules, ValidElementStringsGiveNothing)
{
    // The third string has 13 digits after (01), so its check digit is left out, and that must
    // pass as quietly as the full 14 digits before it. There the digit 3 is right: weights 3 and 1
    // in turn over 0950110153000 sum to 47, and 3 more make 50.
    for (const std::u16string data :
         {u"(10)123456", u"(01)09501101530003(17)251231(10)ABC123", u"(01)0950110153000",
          u"(00)106141411234567897", u"(21)abc(3103)000189"}) {
        SCOPED_TRACE(Show(data));
        EXPECT_TRUE(gs1Diagnostics(data).empty());
    }
}

TEST(Gs1Rules, LibzintAnswersBecomeGs1DiagnosticsOnTheElementString)
{
    // One faulty element string: the data, a fragment its message must contain, and the part of
    // the data it must point at.
    struct Case
    {
        std::u16string data;
        std::string_view mentions; // in the message
        orvane::Range where;
    };
    // Ranges count UTF-16 units from 0 and leave out the end. In the second row (10)AB takes units
    // 0 to 5, so (17)991332 covers 6 up to 16, brackets included. Its date reads as year 99, month
    // 13, day 32, and the message is expected to speak of the month.
    const std::vector<Case> cases = {
        {u"(17)991332", "month", {0, 10}},         // invalid date
        {u"(10)AB(17)991332", "month", {6, 16}},   // the second element string
        {u"(01)09501101530004", "check", {0, 18}}, // GTIN with a wrong check digit kept
        {u"(99)1(89)12", "(89)", {5, 11}},         // no such AI
        {u"(11)1234", "(11)", {0, 8}},             // a date of four digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.data));
        const std::vector<orvane::Diagnostic> found = gs1Diagnostics(c.data);
        // Asserted rather than expected, because found[0] below needs an element. It also means
        // that one fault must not give a second diagnostic.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].code, "gs1");
        // Warning or error is left open here; only a mere note would be wrong.
        EXPECT_NE(found[0].severity, orvane::Severity::Info);
        EXPECT_NE(found[0].message.find(c.mentions), std::string::npos) << found[0].message;
        // Has to stop the test when the range is absent, since the next lines dereference it.
        ASSERT_TRUE(found[0].where.has_value()) << found[0].message;
        EXPECT_EQ(found[0].where->start, c.where.start);
        EXPECT_EQ(found[0].where->end, c.where.end);
    }
}

TEST(Gs1Rules, OtherSymbologiesAreLeftAlone)
{
    // The same string draws a month complaint as GS1-128 in the test above, so an empty list here
    // shows that the symbology decides, not the brackets in the data.
    orvane::Result result = encode(u"Code 128 Auto", u"(17)991332");
    orvane::checkGs1(row(u"Code 128 Auto"), u"(17)991332", result);
    EXPECT_TRUE(result.diagnostics.empty());
}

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
    // Several texts carry a check digit that the input lacks. For ITF 14, weights 3 and 1 over
    // 1234567890123 sum to 109, so 1 is added. EAN 13 appears with the flag off and on and must
    // give the same 13 digits both times. UPC E gains a leading 0 and a final 5.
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
        // Compared by name so that a failure prints words instead of enum numbers.
        EXPECT_EQ(orvane::statusName(v.status), orvane::statusName(c.status)) << v.reason;
        EXPECT_EQ(v.text, c.text);
        // A reason must be there exactly when the symbol is not scannable: both other outcomes
        // leave it empty.
        EXPECT_EQ(v.reason.empty(), c.status != ScanStatus::NotScannable);
    }
}

TEST(Verify, UpcEanReadsWithItsAddOnAsPrinted)
{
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
        // Confirms what is printed before the symbol is read, so a fault in encoding is not
        // mistaken for one in reading. Widening char by char works because these texts hold only
        // ASCII digits and spaces.
        ASSERT_EQ(result.humanText, std::u16string(c.printed.begin(), c.printed.end()));
        const orvane::Verification v = orvane::verify(result);
        EXPECT_EQ(orvane::statusName(v.status), "verified") << v.reason;
        EXPECT_EQ(v.text, c.read);
    }
}

TEST(Verify, AddOnThatSaysOtherwiseDoesNotVerify)
{
    const orvane::Symbology& ean13 = row(u"EAN 13");
    // Fixes the main number, so the results built from it differ only in their add-on.
    const auto withAddOn = [&ean13](std::u16string_view addOn) {
        return orvane::encode(ean13, u"590123412345", {.addOn = std::u16string(addOn)});
    };
    struct Case
    {
        const char* what;
        orvane::Result result;
        std::string_view readAs; // in the reason
    };
    std::vector<Case> cases;
    // The bars of EXT 2 09 under the printed 05: both have the same parity pattern, so 09 reads.
    orvane::Result swapped = withAddOn(u"05");
    // Only the bars change; humanText still ends in 05. A two-digit add-on takes its parity
    // pattern from its value modulo 4, and 5 and 9 both leave 1, so the reader has no cause to
    // reject 09.
    swapped.encoded = withAddOn(u"09").encoded;
    cases.push_back({"EXT 2 09 drawn, 05 printed", swapped, "5901234123457 09,"});
    // The last digit of EXT 5 52495 made a 6: its parity pattern no longer fits, so no add-on reads.
    orvane::Result badDigit = withAddOn(u"52495");
    // Makes sure that the last encoded unit really is the add-on's final digit before it is
    // overwritten. The parity pattern follows from weights 3 and 9: 52495 gives 141, ending in 1,
    // while 52496 gives 144, ending in 4.
    ASSERT_EQ(badDigit.encoded.back(), u'5');
    badDigit.encoded.back() = u'6';
    cases.push_back({"EXT 5 with a wrong digit", badDigit, "5901234123457,"});
    // The add-on printed but not drawn.
    orvane::Result missing = withAddOn(u"52495");
    missing.encoded = orvane::encode(ean13, u"590123412345").encoded;
    cases.push_back({"EXT 5 printed, none drawn", missing, "5901234123457,"});
    // A main symbol read as UPC-A whose number is not the one printed after its 0.
    orvane::Result other = orvane::encode(ean13, u"036000291452");
    other.humanText = u"0360002914529";
    cases.push_back({"EAN-13 with a leading 0, another number printed", other, "360002914522,"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const orvane::Verification v = orvane::verify(c.result);
        EXPECT_EQ(orvane::statusName(v.status), "not-scannable") << v.text;
        // The comma in readAs marks the end of the number read. Without it, 5901234123457 would
        // also be found in a reason that names an add-on after it.
        EXPECT_NE(v.reason.find(c.readAs), std::string::npos) << v.reason;
    }
}

TEST(Verify, EverySampleOfTheTableScansOrMatches)
{
    for (const orvane::Symbology& r : orvane::symbologies()) {
        SCOPED_TRACE(Show(r.name));
        // The check digit is asked for because Code 93 without its check characters is not
        // scannable, as the table of cases above shows.
        const orvane::Result result = orvane::encode(r, std::u16string(r.sampleData), {.checkDigit = true});
        const orvane::Verification v = orvane::verify(result);
        EXPECT_NE(v.status, ScanStatus::NotScannable) << v.reason;
    }
}

} // namespace
