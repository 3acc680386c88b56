// The GS1 rules inside orvane::encode: what libzint's GS1 verifier says about the element strings of a
// GS1-128 result, as `gs1` diagnostics, through the C++ and the C interface alike.
#include "TestSupport.h"
#include "orvane/Encode.h"
#include "orvane/orvane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using orvane::test::Show;

namespace {

const orvane::Symbology& gs1128()
{
    const orvane::Symbology* found = orvane::findSymbology(u"UCCEAN (GS1 128)");
    EXPECT_NE(found, nullptr);
    return *found;
}

/// The gs1 diagnostics of a GS1-128 encode.
std::vector<orvane::Diagnostic> gs1Diagnostics(const std::u16string& data)
{
    std::vector<orvane::Diagnostic> found;
    for (orvane::Diagnostic& d : orvane::encode(gs1128(), data).diagnostics) {
        if (d.code == "gs1") {
            found.push_back(std::move(d));
        }
    }
    return found;
}

TEST(Gs1Rules, ValidElementStringsGiveNothing)
{
    for (const std::u16string data :
         {u"(10)123456", u"(01)09501101530003(17)251231(10)ABC123", u"(01)0950110153000",
          u"(00)106141411234567897", u"(21)abc(3103)000189"}) {
        SCOPED_TRACE(Show(data));
        EXPECT_TRUE(gs1Diagnostics(data).empty());
    }
}

TEST(Gs1Rules, EachBrokenElementStringGetsItsDiagnostic)
{
    struct Expected
    {
        std::string_view mentions; // in the message
        orvane::Range where;
    };
    struct Case
    {
        std::u16string data;
        std::vector<Expected> expected;
    };
    const std::u16string longLot = u"(10)" + std::u16string(40, u'A'); // (10) takes 20 at most
    const std::vector<Case> cases = {
        {u"(17)991332", {{"month", {0, 10}}}},         // invalid date
        {u"(10)AB(17)991332", {{"month", {6, 16}}}},   // the second element string
        {u"(01)09501101530004", {{"check", {0, 18}}}}, // GTIN with a wrong check digit kept
        {u"(99)1(89)12", {{"(89)", {5, 11}}}},         // no such AI
        {u"(11)1234", {{"(11)", {0, 8}}}},             // a date of four digits
        // Both faults, each on its own element string (libzint names one fault per symbol).
        {u"(01)12345678901234(17)999999", {{"check", {0, 18}}, {"month", {18, 28}}}},
        // Past the 60 symbol characters of a GS1-128 symbol, where libzint gives up on the whole.
        {u"(21)12345678901234567890(240)ABCDEFGHIJKLMNOPQRSTUVWXYZ01(91)ABCDEFGHIJKLMNOPQRSTUVWXYZ(17)991332",
         {{"month", {87, 97}}}},
        // An element string longer than one symbol holds.
        {longLot + u"(17)251231", {{"(10)", {0, 44}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.data));
        const std::vector<orvane::Diagnostic> found = gs1Diagnostics(c.data);
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NE(found[i].severity, orvane::Severity::Info);
            EXPECT_NE(found[i].message.find(c.expected[i].mentions), std::string::npos) << found[i].message;
            ASSERT_TRUE(found[i].where.has_value()) << found[i].message;
            EXPECT_EQ(found[i].where->start, c.expected[i].where.start);
            EXPECT_EQ(found[i].where->end, c.expected[i].where.end);
        }
    }
}

TEST(Gs1Rules, EveryElementStringOfLongDataIsChecked)
{
    // 24 valid element strings (240 characters), then an invalid date: well past any one symbol.
    std::u16string data;
    for (int i = 0; i < 24; ++i) {
        data += u"(21)ABCDEF";
    }
    data += u"(17)991332";
    const std::vector<orvane::Diagnostic> found = gs1Diagnostics(data);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].message.find("month"), std::string::npos) << found[0].message;
    EXPECT_EQ(found[0].where, (orvane::Range{240, 250}));

    // Broken in every element string: the first few are named, not a page of them.
    std::u16string broken;
    for (int i = 0; i < 25; ++i) {
        broken += u"(17)991332";
    }
    const std::size_t named = gs1Diagnostics(broken).size();
    EXPECT_GE(named, 3u);
    EXPECT_LE(named, 10u);
}

TEST(Gs1Rules, OtherSymbologiesAreLeftAlone)
{
    const orvane::Result result = orvane::encode(*orvane::findSymbology(u"Code 128 Auto"), u"(17)991332");
    EXPECT_TRUE(result.diagnostics.empty());
}

TEST(Gs1Rules, TheCInterfaceGivesTheSameDiagnostics)
{
    const std::unique_ptr<orvane_result, void (*)(orvane_result*)> result(
        orvane_encode("UCCEAN (GS1 128)", "(01)12345678901234(17)999999", 28, 0), orvane_result_free);
    ASSERT_NE(result, nullptr);
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < orvane_result_diagnostic_count(result.get()); ++i) {
        if (std::string_view(orvane_result_diagnostic_code(result.get(), i)) == "gs1") {
            EXPECT_NE(orvane_result_diagnostic_severity(result.get(), i), ORVANE_INFO);
            messages.emplace_back(orvane_result_diagnostic_message(result.get(), i));
        }
    }
    const std::vector<orvane::Diagnostic> cpp = gs1Diagnostics(u"(01)12345678901234(17)999999");
    ASSERT_EQ(messages.size(), 2u);
    ASSERT_EQ(cpp.size(), 2u);
    EXPECT_EQ(messages[0], cpp[0].message);
    EXPECT_EQ(messages[1], cpp[1].message);
}

} // namespace
