#include "Commands.h"
#include "GlyphJson.h"
#include "Output.h"
#include "Patterns.h"
#include "SymbologyOptions.h"
#include "TextCodec.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace orvane::cli {
namespace {

/// The bar patterns of a family as one JSON object (GlyphJson.h): its heights and quiet zones, then
/// every glyph by font code with its advance, rectangles and human-readable digit, in modules.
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
    std::string out;
    orvane::fonts::appendFamilyJson(out, *family);
    out += "\n";
    return writeAll(out) ? 0 : 1;
}

} // namespace

void addGlyphsCommand(CLI::App& app)
{
    auto family = std::make_shared<std::string>();
    CLI::App* glyphs = app.add_subcommand("glyphs", "The bar patterns of a font family, as JSON");
    glyphs->group(""); // hidden: a tool's view of the bar patterns, in the font generator's format
    glyphs->add_option("FAMILY", *family, "Font family name")->required();
    glyphs->callback([family] { std::exit(printGlyphs(*family)); });
}

} // namespace orvane::cli
