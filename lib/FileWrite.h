#pragma once

#include "orvane/Draw.h"

#include <optional>
#include <string>
#include <string_view>

// Writing a whole file so that a failure is never reported as success and never leaves a half-written
// file: what orvane-cli and the window write their pictures with.
namespace orvane {

/// Writes `bytes` to `path` whole or not at all: into a temporary file in the same folder, renamed over
/// the target only once every byte is written, so a failure leaves any old file as it was and no partial
/// file. A target that is not a regular file (a device, a pipe) cannot be replaced and is written in
/// place. Returns false with `error` naming the file and the cause ("x.png: No space left on device").
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

/// The format a file name asks for by its suffix (.svg, .png, .pdf, .eps, any case), or none.
std::optional<DrawFormat> formatForPath(std::string_view path);

} // namespace orvane
