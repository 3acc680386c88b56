/*
 * Prints the library's table of symbologies, one line each with its fonts, size and the options
 * that apply. The whole table is built in memory and written at once, and the result of that write
 * becomes the exit code.
 */
#include "Commands.h"
#include "Output.h"
#include "SymbologyOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace orvane::cli {
namespace {

// Joins the flags with commas, or gives "-" so that the last column is not blank. A check digit
// that is on but not selectable is shown as words, since no flag changes it.
std::string optionSummary(const Symbology& row)
{
    std::string options;
    auto add = [&options](std::string_view text) {
        if (!options.empty()) {
            options += ", ";
        }
        options += text;
    };
    if (row.checkDigitBox == Option::Enabled) {
        add("--check-digit");
    } else if (row.checkDigitOn) {
        add("check digit always");
    }
    if (row.extendedStyleBox == Option::Enabled) {
        add("--extended");
    }
    if (row.bearerSelector == Option::Enabled) {
        add("--bearer");
    }
    for (std::string_view name : row.matrix.options) {
        // The library's names use underscores, the command line hyphens: "some_name" is listed as
        // "--some-name".
        std::string flag = "--" + std::string(name);
        std::replace(flag.begin(), flag.end(), '_', '-');
        add(flag);
    }
    return options.empty() ? "-" : options;
}

int listSymbologies()
{
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "%-20s %-34s %-5s %s\n", "SYMBOLOGY", "FONT FAMILY (EXTENDED STYLE)",
                  "SIZE", "OPTIONS");
    out += line;
    for (const Symbology& row : allSymbologies()) {
        std::string fonts = utf8(row.fontFamily);
        if (!row.extendedFontFamily.empty()) {
            fonts += " (" + utf8(row.extendedFontFamily) + ")";
        }
        std::snprintf(line, sizeof line, "%-20s %-34s %-5d %s\n", utf8(row.name).c_str(), fonts.c_str(),
                      row.fontSize, optionSummary(row).c_str());
        out += line;
    }
    return writeAll(out) ? 0 : 1;
}

} // namespace

// The callback runs during parsing and ends the program.
void addListCommand(CLI::App& app)
{
    app.add_subcommand("list", "List the symbologies, their font families and options")->callback([] {
        std::exit(listSymbologies());
    });
}

} // namespace orvane::cli
