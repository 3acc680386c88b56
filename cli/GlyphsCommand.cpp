#include "Commands.h"
#include "MacRoman.h"
#include "Output.h"
#include "Patterns.h"
#include "SymbologyOptions.h"
#include "orvane/TextCodec.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace orvane::cli {
namespace {

const char* bandName(orvane::patterns::Band band)
{
    using orvane::patterns::Band;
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

void appendSpan(std::string& out, const char* name, orvane::patterns::VSpan span)
{
    out += ",\"";
    out += name;
    out += "\":[" + std::to_string(span.top) + "," + std::to_string(span.bottom) + "]";
}

/// The bar patterns of a family as one JSON object: its heights and quiet zones, then every glyph by
/// font code with its advance, rectangles and human-readable digit. All numbers are modules.
int printGlyphs(const std::string& familyName)
{
    std::u16string name;
    const orvane::patterns::Family* family =
        utf8ToUtf16(familyName, name) ? orvane::patterns::findFamily(name) : nullptr;
    if (family == nullptr) {
        std::cerr << "orvane-cli: no bar patterns for the family \"" << printable(familyName)
                  << "\"; the families are:\n";
        for (const orvane::patterns::Family& known : orvane::patterns::families()) {
            std::cerr << "  " << utf8(known.name) << '\n';
        }
        return 2;
    }
    const orvane::patterns::Metrics& m = family->metrics;
    std::string out = "{\"family\":";
    appendJsonString(out, family->name);
    out += ",\"metrics\":{\"quiet_left\":" + std::to_string(m.quietLeft) +
           ",\"quiet_right\":" + std::to_string(m.quietRight) + ",\"margin\":" + std::to_string(m.margin);
    appendSpan(out, "bar", m.bar);
    appendSpan(out, "guard", m.guard);
    appendSpan(out, "half", m.half);
    appendSpan(out, "bearer_top", m.bearerTop);
    appendSpan(out, "bearer_bottom", m.bearerBottom);
    appendSpan(out, "text", m.text);
    out += "},\"glyphs\":[";
    bool first = true;
    for (int code = 0; code < 256; ++code) {
        const char16_t c = orvane::fromMacRoman(static_cast<std::uint8_t>(code));
        const orvane::patterns::Glyph* glyph = orvane::patterns::glyphFor(*family, c);
        if (glyph == nullptr) {
            continue;
        }
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"code\":" + std::to_string(code) + ",\"char\":";
        appendJsonString(out, std::u16string_view(&c, 1));
        out += ",\"advance\":" + std::to_string(glyph->advance) + ",\"rects\":[";
        for (std::size_t i = 0; i < glyph->bars().size(); ++i) {
            const orvane::patterns::Rect& r = glyph->bars()[i];
            out += i == 0 ? "" : ",";
            out += "{\"x\":" + std::to_string(r.x) + ",\"width\":" + std::to_string(r.width) +
                   ",\"band\":\"" + bandName(r.band) + "\"}";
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
    out += "\n]}\n";
    return writeAll(out) ? 0 : 1;
}

} // namespace

void addGlyphsCommand(CLI::App& app)
{
    auto family = std::make_shared<std::string>();
    CLI::App* glyphs = app.add_subcommand("glyphs", "The bar patterns of a font family, as JSON");
    glyphs->group(""); // hidden: for the font generator
    glyphs->add_option("FAMILY", *family, "Font family name")->required();
    glyphs->callback([family] { std::exit(printGlyphs(*family)); });
}

} // namespace orvane::cli
