// Writes the bar patterns of every font family as JSON, for the font generator: patterns/ stays the one
// description of the glyphs, and the generator only turns rectangles in modules into outlines.
//
// A font carries exactly the characters that the encoders emit in its family: the table's encoders are
// run, with every flag, over data that walks each symbology's whole character set, and a pattern no
// encoder reaches in that family (the extended style's digit glyphs in the plain UPC/EAN font, say) is
// left out.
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
#include "Patterns.h"
#include "orvane/Symbology.h"

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace patterns = orvane::patterns;

using orvane::fonts::Emitted;

/// Data that walks every symbology's character set: every ASCII unit alone and all together, every
/// digit pair, digit strings of every length with every leading digit, element strings, long runs, and
/// seeded random texts of ASCII and of digits.
std::vector<std::u16string> walkingData()
{
    std::vector<std::u16string> data = {u"",
                                        u"(10)123456",
                                        u"(01)1234567890123(10)ABC",
                                        u"(10)12345(21)67",
                                        u"(00)1",
                                        std::u16string(300, u'7'),
                                        std::u16string(300, u'z')};
    std::u16string all;
    std::u16string pairs;
    for (char16_t c = 0; c < 0x80; ++c) {
        data.emplace_back(1, c);
        all += c;
    }
    for (int v = 0; v < 100; ++v) {
        pairs += static_cast<char16_t>(u'0' + v / 10);
        pairs += static_cast<char16_t>(u'0' + v % 10);
    }
    data.push_back(all);
    data.push_back(pairs);
    std::mt19937 rng(20240);
    for (int length = 1; length <= 20; ++length) {
        for (int first = 0; first < 10; ++first) {
            for (int i = 0; i < 10; ++i) {
                std::u16string text(1, static_cast<char16_t>(u'0' + first));
                while (static_cast<int>(text.size()) < length) {
                    text += static_cast<char16_t>(u'0' + rng() % 10);
                }
                data.push_back(text);
            }
        }
    }
    for (int i = 0; i < 2000; ++i) {
        std::u16string text;
        for (int n = 1 + static_cast<int>(rng() % 24); n > 0; --n) {
            text += static_cast<char16_t>(rng() % 0x80);
        }
        data.push_back(text);
    }
    return data;
}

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
    out += "};\n\n} // namespace\n\nstd::span<const FamilyCharacters> familyCharacters()\n{\n"
           "    return FAMILIES;\n}\n\n} // namespace orvane::fonts\n";
    return out;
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
    const Emitted emitted = orvane::fonts::emittedCharacters(walkingData());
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
    out += "\n]}\n";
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
