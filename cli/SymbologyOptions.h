#pragma once

#include "orvane/Encode.h"

#include <string>

namespace CLI {
class App;
}

// The options every subcommand that encodes shares: -s, --check-digit, --extended, --bearer.
namespace orvane::cli {

struct SymbologyOptions
{
    std::string symbology;
    bool checkDigit = false;
    bool extended = false;
    std::string bearer = "top-bottom";

    /// The library's options for these choices.
    Options options() const;
};

void addSymbologyOptions(CLI::App& command, SymbologyOptions& options);

/// The row of the chosen symbology, after notes on flags it ignores; or nullptr after telling which
/// symbologies there are.
const Symbology* resolveSymbology(const SymbologyOptions& options);

std::string utf8(std::u16string_view text);

} // namespace orvane::cli
