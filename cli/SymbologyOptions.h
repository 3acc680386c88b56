#pragma once

#include "orvane/Encode.h"

#include <string>

namespace CLI {
class App;
}

// The options every subcommand that encodes shares: -s, --check-digit, --extended, --bearer, and for the
// commands that take them, --addon and --isbn.
namespace orvane::cli {

struct SymbologyOptions
{
    std::string symbology;
    /// What the options typed ask for, each value read by the library's option parser (setOption); the
    /// library's defaults for those not typed.
    Options chosen;

    /// The library's options for these choices.
    Options options() const { return chosen; }
    /// The book or serial number text --isbn asks for (IsbnMode::None without it).
    IsbnMode isbnMode() const { return chosen.isbn; }
};

void addSymbologyOptions(CLI::App& command, SymbologyOptions& options);

/// Adds --addon DIGITS and --isbn MODE; `isbnHelp` says what the command does with the text.
void addAddOnOptions(CLI::App& command, SymbologyOptions& options, const std::string& isbnHelp);

/// Whether the symbology takes the --addon and --isbn given; false after saying why (exit code 2).
bool checkAddOnOptions(const Symbology& row, const SymbologyOptions& options);

/// The row of the chosen symbology, after notes on flags it ignores; or nullptr after telling which
/// symbologies there are.
const Symbology* resolveSymbology(const SymbologyOptions& options);

std::string utf8(std::u16string_view text);

} // namespace orvane::cli
