#pragma once

#include "orvane/Encode.h"

namespace orvane {
struct EncodeFacts;
}

// The advisor: what an encode did to the data (dropped, cut, padded, replaced, reinterpreted), as its
// encoder recorded it, and whether the symbol will scan, as diagnostics on the result.
namespace orvane::detail {

/// Appends to result.diagnostics what encoding `data` with these flags did, from the facts its encoder
/// recorded.
void advise(const Symbology& row, const std::u16string& data, const EncodeFlags& flags,
            const EncodeFacts& facts, Result& result);

} // namespace orvane::detail
