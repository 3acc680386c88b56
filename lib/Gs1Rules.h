#pragma once

#include "orvane/Encode.h"

#include <string_view>

namespace orvane::detail {

/// Appends a `gs1` diagnostic for each element string of a GS1-128 result (its humanText) that libzint's
/// GS1 verifier rejects: unknown AI, wrong length, invalid date, wrong check digit, and so on. `where`
/// is the element string's range in `data`, as typed. Does nothing for other symbologies.
void checkGs1(const Symbology& row, std::u16string_view data, Result& result);

/// The same for element strings "(AI)field(AI)field..." of any symbology (a 2D symbol in GS1 mode).
void checkGs1ElementStrings(std::u16string_view elements, std::u16string_view data, Result& result);

} // namespace orvane::detail
