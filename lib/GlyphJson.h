#pragma once

#include "MacRoman.h"
#include "Patterns.h"
#include "TextCodec.h"

#include <cstdint>
#include <functional>
#include <string>

// The bar patterns of a font family as JSON: the one format that `orvane-cli glyphs FAMILY` prints and
// that the font generator reads (a list of these objects, written by orvane-glyph-table).
//
//   {"family":"Kvel39_S3","metrics":{"quiet_left":10,"quiet_right":10,"margin":2,"unit":30,
//    "units_per_em":1000,"bar":[0,50],"guard":[0,50],"half":[0,0],"bearer_top":[0,0],
//    "bearer_bottom":[0,0],"text":[0,0]},"glyphs":[
//   {"code":42,"char":"*","advance":16,"rects":[{"x":0,"width":1,"band":"bar"},...]},
//   ...
//   ]}
//
// Glyphs come in font-code order (ASCII, Mac OS Roman above 127). A module is "unit" font units of an em
// of "units_per_em"; all other numbers are modules. A band's [top, bottom] counts down from the top of
// the family's drawing, and "bearer_side" reaches from the top of bearer_top to the bottom of
// bearer_bottom. A glyph that draws a human-readable digit also has
// "text", "text_left" and "text_width": the digit stands centred in that box of the text band.
//
// Header-only and beside the library, which it uses for UTF-8, so that the command line has it whether
// or not the fonts are built.
namespace orvane::fonts {

namespace glyph_json_detail {

inline const char* bandName(patterns::Band band)
{
    using patterns::Band;
    switch (band) {
    case Band::Bar:
        return "bar";
    case Band::Guard:
        return "guard";
    case Band::Half:
        return "half";
    case Band::BearerTop:
        return "bearer_top";
    case Band::BearerBottom:
        return "bearer_bottom";
    case Band::BearerSide:
        return "bearer_side";
    }
    return "bar";
}

inline void appendSpan(std::string& out, const char* name, patterns::VSpan span)
{
    out += ",\"";
    out += name;
    out += "\":[" + std::to_string(span.top) + "," + std::to_string(span.bottom) + "]";
}

} // namespace glyph_json_detail

/// Appends one family as a JSON object; `keep` picks the characters written (every glyph when empty).
inline void appendFamilyJson(std::string& out, const patterns::Family& family,
                             const std::function<bool(char16_t)>& keep = {})
{
    using glyph_json_detail::appendSpan;
    const patterns::Metrics& m = family.metrics;
    out += "{\"family\":";
    appendJsonString(out, family.name);
    out += ",\"metrics\":{\"quiet_left\":" + std::to_string(m.quietLeft) +
           ",\"quiet_right\":" + std::to_string(m.quietRight) + ",\"margin\":" + std::to_string(m.margin) +
           ",\"unit\":" + std::to_string(family.scale.unit) +
           ",\"units_per_em\":" + std::to_string(family.scale.unitsPerEm);
    appendSpan(out, "bar", m.bar);
    appendSpan(out, "guard", m.guard);
    appendSpan(out, "half", m.half);
    appendSpan(out, "bearer_top", m.bearerTop);
    appendSpan(out, "bearer_bottom", m.bearerBottom);
    appendSpan(out, "text", m.text);
    out += "},\"glyphs\":[";
    bool first = true;
    for (int code = 0; code < 256; ++code) {
        const char16_t c = fromMacRoman(static_cast<std::uint8_t>(code));
        const patterns::Glyph* glyph = patterns::glyphFor(family, c);
        if (glyph == nullptr || (keep && !keep(c))) {
            continue;
        }
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"code\":" + std::to_string(code) + ",\"char\":";
        appendJsonString(out, std::u16string_view(&c, 1));
        out += ",\"advance\":" + std::to_string(glyph->advance) + ",\"rects\":[";
        for (std::size_t i = 0; i < glyph->bars().size(); ++i) {
            const patterns::Rect& r = glyph->bars()[i];
            out += i == 0 ? "" : ",";
            out += "{\"x\":" + std::to_string(r.x) + ",\"width\":" + std::to_string(r.width) +
                   ",\"band\":\"" + glyph_json_detail::bandName(r.band) + "\"}";
        }
        out += "]";
        if (glyph->text != 0) {
            out += ",\"text\":";
            appendJsonString(out, std::u16string_view(&glyph->text, 1));
            out += ",\"text_left\":" + std::to_string(glyph->textLeft) +
                   ",\"text_width\":" + std::to_string(glyph->textWidth);
        }
        out += "}";
    }
    out += "\n]}";
}

} // namespace orvane::fonts
