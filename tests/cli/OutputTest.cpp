// Data shown in a message never reaches the terminal as a control: what printable() lets through is
// printable text, and every other byte is named.
#include "Output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableTest, ControlsAndStrayBytesAreNamedAndCharactersKept)
{
    const struct
    {
        std::string in;
        std::string out;
    } CASES[] = {
        {"plain text, \"quoted\"", "plain text, \"quoted\""},
        {"bell\a esc\x1B[31m del\x7F", "bell\\x07 esc\\x1B[31m del\\x7F"},
        {"tab\tnewline\n", "tab\\x09newline\\x0A"},
        {"\xC3\xA9 \xE2\x89\x88 \xF0\x9F\x98\x80",
         "\xC3\xA9 \xE2\x89\x88 \xF0\x9F\x98\x80"}, // e acute, U+2248, emoji
        {"\xC2\x9B"
         "31m",
         "\\u009B31m"}, // C1 CSI as a character
        {"\x9B"
         "31m \xFF",
         "\\x9B31m \\xFF"}, // stray bytes, one a C1 CSI on 8-bit terminals
        {"\xC2", "\\xC2"},  // cut short
        {"\xE0\x80\x80 \xED\xA0\x80", "\\xE0\\x80\\x80 \\xED\\xA0\\x80"}, // overlong, surrogate
    };
    for (const auto& c : CASES) {
        EXPECT_EQ(orvane::cli::printable(c.in), c.out) << c.in;
    }
}

} // namespace
