#pragma once

#include "orvane/Export.h"

#include <string>
#include <string_view>

// Text conversions inside the project: UTF-8 and JSON string literals in, UTF-8 and JSON out. Inside the
// library text is UTF-16, one unit per element, as the encoders read it. Not installed: programs outside
// the project use orvane::toUtf8 (orvane/Encode.h) or the C interface, which speaks UTF-8.
namespace orvane {

/// Decodes strict UTF-8 (no overlong forms, no encoded surrogates, nothing above U+10FFFF) into `out`.
/// Returns false, with `out` unspecified, when the bytes are not valid UTF-8.
ORVANE_API bool utf8ToUtf16(std::string_view in, std::u16string& out);

/// Decodes UTF-8 into `out`, each byte that starts no valid sequence read as U+FFFD.
ORVANE_API void utf8ToUtf16Lossy(std::string_view in, std::u16string& out);

/// Decodes one JSON string literal (surrounding spaces and tabs allowed) into `out`; `\uXXXX` escapes
/// give their unit as it is, lone surrogates included. Returns false when `in` is not exactly one.
ORVANE_API bool parseJsonString(std::string_view in, std::u16string& out);

/// Appends `in` as UTF-8; a lone surrogate, which UTF-8 cannot carry, becomes U+FFFD.
ORVANE_API void appendUtf8(std::string& out, std::u16string_view in);

/// Appends `in` as a JSON string literal in UTF-8, quotes included. Control characters, DEL and lone
/// surrogates are written as \u escapes, so the result is always valid JSON and valid UTF-8.
ORVANE_API void appendJsonString(std::string& out, std::u16string_view in);

} // namespace orvane
