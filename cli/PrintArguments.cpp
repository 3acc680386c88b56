/*
 * Passes the print options given on the command line to the library's parser in a fixed order and
 * stops at the first value it refuses, with a message in the command line's own words.
 */
#include "PrintArguments.h"

#include "Output.h"

#include <array>
#include <iostream>

namespace orvane::cli {

bool applyPrintArguments(const PrintArguments& given, PrintOptions& options)
{
    struct Given
    {
        const char* option;
        const char* name; // setPrintOption's
        const std::string* value;
        const char* expected;
    };
    const std::array<Given, 6> all = {{
        {"--x-dimension", "x_dimension", &given.xDimension, "give a length such as 0.33mm or 13mil"},
        {"--magnification", "magnification", &given.magnification, "give a percentage such as 100%"},
        {"--height", "height", &given.height, "give the bar height such as 22.85 (mm) or 0.5in"},
        {"--bwr", "bwr", &given.bwr, "give dots at the --dpi (such as 1) or a length (such as 0.02mm)"},
        {"--foreground", "foreground", &given.foreground,
         "give a colour such as black, #1a1a1a or (background only) none"},
        {"--background", "background", &given.background,
         "give a colour such as black, #1a1a1a or (background only) none"},
    }};
    for (const Given& g : all) {
        // An empty value counts as not given and leaves `options` as it was. A non-empty answer
        // from setPrintOption means refusal.
        if (!g.value->empty() && !setPrintOption(options, g.name, *g.value).empty()) {
            std::cerr << "orvane-cli: " << g.option << " " << printable(*g.value) << ": " << g.expected
                      << '\n';
            // Entries earlier in the table are already set in `options` by now, so a caller drops
            // it on false, as printOptions does.
            return false;
        }
    }
    return true;
}

} // namespace orvane::cli
