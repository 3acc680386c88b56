/*
 * Formats the size line in steps through one reused buffer, with the dots and deviation included
 * only when dotsPerModule is positive.
 */
#include "DrawSummary.h"

#include <array>
#include <cstdio>

namespace orvane {

std::string sizeSummary(const Drawing& d)
{
    std::array<char, 256> text{};
    std::string out;
    std::snprintf(text.data(), text.size(), "X-dimension %.3f mm", d.moduleMm);
    out += text.data();
    if (d.dotsPerModule > 0) {
        // 0.33867 mm drawn for 0.33 asked gives +2.6; with nothing asked, 0 avoids dividing by
        // zero.
        const double deviation = d.requestedMm > 0 ? (d.moduleMm / d.requestedMm - 1) * 100 : 0;
        // The format writes a minus itself, so only the plus is supplied.
        std::snprintf(text.data(), text.size(), " (%d dots at %d dpi; %.3f mm asked, deviation %s%.1f %%)",
                      d.dotsPerModule, d.dpi, d.requestedMm, deviation >= 0 ? "+" : "", deviation);
        out += text.data();
    }
    std::snprintf(text.data(), text.size(), ", %.2f x %.2f mm", d.widthMm(), d.heightMm());
    return out + text.data();
}

} // namespace orvane
