#pragma once

#include "orvane/Symbology.h"

#include <string>

namespace orvane {
struct EncodeFacts;
}

// The encoder call of each symbology: a fresh encoder object, its call with the flags, and what it
// gives. Inside the library only; the public entry point is orvane::encode.
namespace orvane::detail {

/// The encoded string and humanText of `data` in symbology `id`, as its encoder class gives them,
/// without advice.
EncodeResult encodeWith(SymbologyId id, const std::u16string& data, const EncodeFlags& flags);

/// The same, and in `facts` what the encoder did to the data: what it dropped, cut, padded, replaced.
EncodeResult encodeWith(SymbologyId id, const std::u16string& data, const EncodeFlags& flags,
                        EncodeFacts& facts);

} // namespace orvane::detail
