#pragma once

#include "orvane/Draw.h"

#include <string>

// What the front ends say about a drawing's size, in one wording: orvane-cli render's summary and the
// window's Export dialog.
namespace orvane {

/// One line about the size drawn: "X-dimension 0.339 mm (4 dots at 300 dpi; 0.330 mm asked, deviation
/// +2.6 %), 38.31 x 26.33 mm".
std::string sizeSummary(const Drawing& drawing);

} // namespace orvane
