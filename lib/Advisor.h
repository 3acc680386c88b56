#pragma once

#include "orvane/Encode.h"

// The advisor: what an encode did to the data (dropped, cut, padded, replaced, reinterpreted) and
// whether the symbol will scan, as diagnostics on the result.
namespace orvane::detail {

/// Appends to result.diagnostics what encoding `data` with these flags did.
void advise(const Symbology& row, const std::u16string& data, const EncodeFlags& flags, Result& result);

} // namespace orvane::detail
