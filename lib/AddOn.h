#pragma once

#include "orvane/Encode.h"

// Add-on symbols: the EXT 2 or EXT 5 symbol that follows an EAN 13, UPC A, UPC E or EAN 8 symbol.
namespace orvane::detail {

/// Appends Options::addOn's symbol to a main symbol's result: the blank modules the add-on needs, the
/// EXT 2 or EXT 5 string, and a space and the add-on's digits in humanText. Says in diagnostics what
/// it did to the add-on's digits. Does nothing when options.addOn is empty.
void attachAddOn(const Symbology& row, const Options& options, const EncodeFlags& flags, Result& result);

} // namespace orvane::detail
