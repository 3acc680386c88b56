// Writes the bar patterns of every font family as JSON, for the font generator: patterns/ stays the one
// description of the glyphs, and the generator only turns rectangles in modules into outlines.
//
// A font carries exactly the characters that the encoders emit in its family: the table's encoders are
// run, with every flag, over data that walks each symbology's whole character set (tests/WalkingData.h,
// which the tests use too), and a pattern no encoder reaches in that family (the extended style's digit
// glyphs in the plain UPC/EAN font, say) is left out.
//
// {"families":[
// FAMILY,
// ...
// ]}
//
// where each FAMILY is the object that `orvane-cli glyphs FAMILY` prints (GlyphJson.h), with only the
// emitted characters.
//
// With `--characters FILE.cpp` it also writes the definition of orvane::fonts::familyCharacters()
// (FontCharacters.h): the same character sets, for the code that checks an installed font's coverage.
// With `--families A;B;...` it first checks that the build expects exactly the families of patterns/,
// in their order.
#include "EmittedCharacters.h"
#include "GlyphJson.h"
#include "MatrixBlocks.h"
#include "Patterns.h"
#include "WalkingData.h"
#include "orvane/Symbology.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace patterns = orvane::patterns;

using orvane::fonts::Emitted;

/// False, with a message, when the encoders emit a character in a family that has no pattern for it.
bool everyEmittedCharacterDrawn(const patterns::Family& family, const std::set<char16_t>& emitted)
{
    for (char16_t c : emitted) {
        if (patterns::glyphFor(family, c) == nullptr) {
            std::fprintf(stderr, "orvane-glyph-table: U+%04X is emitted in a family without its pattern\n",
                         static_cast<unsigned>(c));
            return false;
        }
    }
    return true;
}

/// The family names of patterns/, joined with ';' as CMake writes a list.
std::string familyList()
{
    std::string out;
    for (const patterns::Family& family : patterns::families()) {
        out += out.empty() ? "" : ";";
        for (char16_t c : family.name) {
            out += static_cast<char>(c); // family names are ASCII
        }
    }
    return out;
}

/// The C++ definition of familyCharacters(): every family's characters as \u escapes.
std::string charactersSource(const Emitted& emitted)
{
    std::string out = "// Written by orvane-glyph-table: the characters each barcode font carries.\n"
                      "#include \"FontCharacters.h\"\n\n"
                      "namespace orvane::fonts {\nnamespace {\n\nconstexpr FamilyCharacters FAMILIES[] = {\n";
    for (const patterns::Family& family : patterns::families()) {
        out += "    {u\"";
        for (char16_t c : family.name) {
            out += static_cast<char>(c);
        }
        out += "\",\n     u\"";
        for (char16_t c : emitted.at(family.name)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
        out += "\"},\n";
    }
    out += "    {u\"";
    for (char16_t c : patterns::MATRIX_FAMILY) {
        out += static_cast<char>(c);
    }
    out += "\",\n     u\"";
    for (unsigned bits = 0; bits < 256; ++bits) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X",
                      static_cast<unsigned>(patterns::blockCharacter(static_cast<std::uint8_t>(bits))));
        out += escape;
    }
    out += "\"},\n";
    out += "};\n\n} // namespace\n\nstd::span<const FamilyCharacters> familyCharacters()\n{\n"
           "    return FAMILIES;\n}\n\n} // namespace orvane::fonts\n";
    return out;
}

/// The matrix font's family: each block character with its dark modules as [x, y] from its top left.
std::string matrixJson()
{
    std::string out = "\"matrix\":{\"family\":\"";
    for (char16_t c : patterns::MATRIX_FAMILY) {
        out += static_cast<char>(c); // family names are ASCII
    }
    out += "\",\"unit\":" + std::to_string(patterns::MATRIX_SCALE.unit) +
           ",\"units_per_em\":" + std::to_string(patterns::MATRIX_SCALE.unitsPerEm) + ",\"block\":[" +
           std::to_string(patterns::BLOCK_WIDTH) + "," + std::to_string(patterns::BLOCK_HEIGHT) +
           "],\"glyphs\":[";
    for (unsigned bits = 0; bits < 256; ++bits) {
        out += bits == 0 ? "\n" : ",\n";
        out += "{\"unicode\":" + std::to_string(patterns::blockCharacter(static_cast<std::uint8_t>(bits))) +
               ",\"cells\":[";
        bool first = true;
        for (std::size_t i = 0; i < patterns::BLOCK_CELLS.size(); ++i) {
            if ((bits >> i & 1U) == 1) {
                out += first ? "" : ",";
                first = false;
                out += "[" + std::to_string(patterns::BLOCK_CELLS[i].x) + "," +
                       std::to_string(patterns::BLOCK_CELLS[i].y) + "]";
            }
        }
        out += "]}";
    }
    return out + "\n]}\n";
}

} // namespace

int main(int argc, char** argv)
{
    std::string charactersFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--characters") {
            charactersFile = argv[i + 1];
        } else if (option == "--families" && argv[i + 1] != familyList()) {
            std::fprintf(stderr,
                         "orvane-glyph-table: the build lists the font families %s, but patterns/ has %s; "
                         "run cmake again\n",
                         argv[i + 1], familyList().c_str());
            return 1;
        }
    }
    const Emitted emitted = orvane::fonts::emittedCharacters(orvane::test::walkingData(20240, 10));
    std::string out = "{\"families\":[";
    bool first = true;
    for (const patterns::Family& family : patterns::families()) {
        const auto found = emitted.find(family.name);
        if (found == emitted.end() || !everyEmittedCharacterDrawn(family, found->second)) {
            return 1;
        }
        out += first ? "\n" : ",\n";
        first = false;
        const std::set<char16_t>& chars = found->second;
        orvane::fonts::appendFamilyJson(out, family, [&chars](char16_t c) { return chars.contains(c); });
    }
    out += "\n],\n" + matrixJson() + "}\n";
    if (!charactersFile.empty()) {
        const std::string source = charactersSource(emitted);
        std::FILE* file = std::fopen(charactersFile.c_str(), "wb");
        if (file == nullptr || std::fwrite(source.data(), 1, source.size(), file) != source.size() ||
            std::fclose(file) != 0) {
            std::fprintf(stderr, "orvane-glyph-table: cannot write %s\n", charactersFile.c_str());
            return 1;
        }
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
