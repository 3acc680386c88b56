// The table of encode cases (tests/cases/encode_cases.jsonl) through the library's C++ entry point and
// its C interface: the encoded string, the human-readable text, the diagnostics' codes and severities in
// order, and the book number text.
#include "TestSupport.h"
#include "cases/CaseTable.h"
#include "orvane/Encode.h"
#include "orvane/orvane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using orvane::test::Case;
using orvane::test::readCases;
using orvane::test::Show;
using orvane::test::utf8;

/// "dropped (warning), empty (error)": what the table lists, in the form a failure shows best.
std::string expectedDiagnostics(const Case& c)
{
    std::string out;
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
        // Codes and severities are read as parallel lists: the loop runs over the codes, so each
        // needs a severity at the same index. The separator depends on whether anything is written
        // yet, so the first entry gets none and an empty list gives an empty string.
        out += (out.empty() ? "" : ", ") + c.codes[i] + " (" + c.severities[i] + ")";
    }
    return out;
}

TEST(Cases, LibraryGivesTheTable)
{
    // A failed ASSERT leaves the whole test, so later cases do not run. A failed EXPECT lets the
    // case and the table go on.
    for (const Case& c : readCases()) {
        SCOPED_TRACE(c.describe());
        const orvane::Symbology* row = orvane::findSymbology(c.symbology);
        ASSERT_NE(row, nullptr);
        orvane::Options options;
        ASSERT_EQ(orvane::parseOptions(c.options, options), "");
        const orvane::Result result = orvane::encode(*row, c.data, options);
        EXPECT_EQ(Show(result.encoded), Show(c.encoded));
        EXPECT_EQ(Show(result.humanText), Show(c.humanText));
        std::string diagnostics;
        std::string messages;
        // Written in the same form as expectedDiagnostics, so one string comparison checks count,
        // order, codes and severities together. The messages are not compared, only printed when
        // that comparison fails.
        for (const orvane::Diagnostic& d : result.diagnostics) {
            diagnostics += (diagnostics.empty() ? "" : ", ") + std::string(d.code) + " (" +
                           std::string(orvane::severityName(d.severity)) + ")";
            messages += "\n  " + d.message;
        }
        EXPECT_EQ(diagnostics, expectedDiagnostics(c)) << messages;
        EXPECT_EQ(Show(result.isbnText), Show(c.isbnText));
    }
}

TEST(Cases, CInterfaceGivesTheTable)
{
    using Options = std::unique_ptr<orvane_options, decltype(&orvane_options_free)>;
    using Result = std::unique_ptr<orvane_result, decltype(&orvane_result_free)>;
    for (const Case& c : readCases()) {
        SCOPED_TRACE(c.describe());
        const Options options(orvane_options_new(), orvane_options_free);
        ASSERT_NE(options, nullptr);
        for (const auto& [name, value] : c.optionList()) {
            ASSERT_EQ(orvane_options_set(options.get(), name.c_str(), value.c_str()), 0)
                << orvane_options_error(options.get());
        }
        // Kept in a named string so that pointer and length come from the same object. The length
        // goes along explicitly, so a NUL inside the data does not cut it short.
        const std::string data = utf8(c.data);
        const Result result(
            orvane_encode_with_options(utf8(c.symbology).c_str(), data.data(), data.size(), options.get()),
            orvane_result_free);
        ASSERT_NE(result, nullptr);
        // Both calls below write their length here, so each text must be compared before the next
        // call overwrites it.
        std::size_t length = 0;
        const char* encoded = orvane_result_encoded(result.get(), &length);
        EXPECT_EQ(std::string(encoded, length), utf8(c.encoded));
        const char* humanText = orvane_result_human_text(result.get(), &length);
        EXPECT_EQ(std::string(humanText, length), utf8(c.humanText));
        // Indexed by the C severity value, so the order must match the constants: 0 reads as info,
        // 1 as warning, 2 as error. The range assertion in the loop has to come before the lookup,
        // or an unexpected value would read outside the array.
        static constexpr const char* SEVERITIES[] = {"info", "warning", "error"};
        std::string diagnostics;
        std::string messages;
        for (std::size_t i = 0; i < orvane_result_diagnostic_count(result.get()); ++i) {
            const int severity = orvane_result_diagnostic_severity(result.get(), i);
            ASSERT_TRUE(severity >= ORVANE_INFO && severity <= ORVANE_ERROR) << severity;
            diagnostics += (diagnostics.empty() ? "" : ", ") +
                           std::string(orvane_result_diagnostic_code(result.get(), i)) + " (" +
                           SEVERITIES[severity] + ")";
            messages += "\n  " + std::string(orvane_result_diagnostic_message(result.get(), i));
        }
        EXPECT_EQ(diagnostics, expectedDiagnostics(c)) << messages;
        EXPECT_EQ(orvane_result_isbn_text(result.get()), utf8(c.isbnText));
    }
}

} // namespace
