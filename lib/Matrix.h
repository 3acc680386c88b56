#pragma once

#include "orvane/Encode.h"

#include <string>

namespace orvane::detail {

/// Encodes a datum in a 2D symbology through libzint, with its diagnostics: the encoded string is the
/// symbol's lines of matrix-font blocks, quiet zone included, each line ended by a line break.
Result encodeMatrix(const Symbology& row, const std::u16string& data, const Options& options);

} // namespace orvane::detail
