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
    bool checkDigit = false;
    bool extended = false;
    std::string bearer = "top-bottom";
    std::string addOn; // --addon: the digits of an EXT 2 or EXT 5 add-on, UTF-8
    std::string isbn;  // --isbn: isbn, isbn13, issn or empty

    /// The library's options for these choices.
    Options options() const;
    /// The book or serial number text --isbn asks for (IsbnMode::None without it).
    IsbnMode isbnMode() const;
};

void addSymbologyOptions(CLI::App& command, SymbologyOptions& options);

/// Adds --addon DIGITS and --isbn isbn|isbn13|issn; `isbnHelp` says what the command does with the text.
void addAddOnOptions(CLI::App& command, SymbologyOptions& options, const std::string& isbnHelp);

/// Whether the symbology takes the --addon and --isbn given; false after saying why (exit code 2).
bool checkAddOnOptions(const Symbology& row, const SymbologyOptions& options);

/// The row of the chosen symbology, after notes on flags it ignores; or nullptr after telling which
/// symbologies there are.
const Symbology* resolveSymbology(const SymbologyOptions& options);

std::string utf8(std::u16string_view text);

} // namespace orvane::cli
