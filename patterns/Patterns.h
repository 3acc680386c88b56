#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// How each character of each barcode font family looks: its bars (and bearer rectangles), its advance
// width and the human-readable digit it draws, all in modules. This is the one description of the bar
// patterns; the renderer and the font generator read it.
namespace orvane::patterns {

/// The vertical place of a rectangle. Each family's Metrics gives the top and bottom of every band.
enum class Band : std::uint8_t {
    Bar,          // an ordinary bar
    Guard,        // a guard bar, longer than an ordinary bar in the extended UPC/EAN style
    Half,         // POSTNET's half bar, standing on the baseline of the full bars
    BearerTop,    // ITF-14's bearer bar above the bars
    BearerBottom, // ITF-14's bearer bar below the bars
    BearerSide,   // a side of ITF-14's bearer rectangle: from the top bearer to the bottom bearer
};

/// Whether a band holds the symbol's bars (the bearers frame them but carry no data).
constexpr bool drawsBars(Band band)
{
    return band == Band::Bar || band == Band::Guard || band == Band::Half;
}

/// One rectangle of a glyph; x and width in modules from the glyph's origin.
struct Rect
{
    std::uint8_t x = 0;
    std::uint8_t width = 0;
    Band band = Band::Bar;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// A vertical extent in modules, from the top of the family's drawing.
struct VSpan
{
    int top = 0;
    int bottom = 0;
};

inline constexpr std::size_t MAX_RECTS = 8;

/// The picture of one character.
struct Glyph
{
    std::uint8_t advance = 0; // in modules; 0 marks a character the family has no pattern for
    std::uint8_t rectCount = 0;
    std::array<Rect, MAX_RECTS> rects{};
    char16_t text = 0;          // the human-readable digit the glyph draws, or 0
    std::uint8_t textLeft = 0;  // the digit stands centred in this box of the text band
    std::uint8_t textWidth = 0; //   (x and width in modules)

    std::span<const Rect> bars() const { return {rects.data(), rectCount}; }
};

/// Heights and quiet zones of a family, in modules.
struct Metrics
{
    VSpan bar;
    VSpan guard;
    VSpan half;
    VSpan bearerTop;
    VSpan bearerBottom;
    VSpan text;     // band of the human-readable digits
    int quietLeft;  // clear space the standard asks for before the first bar
    int quietRight; // and after the last bar
    int margin;     // least margin around the whole drawing (also above and below)

    VSpan span(Band band) const;
};

/// The size of a module in the family's font: `unit` font units of an em of `unitsPerEm`.
struct FontScale
{
    int unit;
    int unitsPerEm;
};

struct Family
{
    std::u16string_view name;
    Metrics metrics;
    const std::array<Glyph, 256>* glyphs; // indexed by 8-bit font code
    FontScale scale;
};

/// The UPC/EAN families' blank character of one module, which spaces an add-on from its main symbol.
inline constexpr char16_t UPCEAN_ADDON_GAP = u'_';
/// The space between the last bar of a main symbol and the first bar of its add-on, in modules: the
/// 7 to 12 that EAN and UPC allow, at least the 9 that UPC asks for.
inline constexpr int UPCEAN_ADDON_GAP_MODULES = 9;

/// Every family, in the order of the symbology table.
std::span<const Family> families();

/// The family of a name (compared exactly), or nullptr.
const Family* findFamily(std::u16string_view name);

/// The 8-bit font code of a character (ASCII, or Mac OS Roman above 127), or -1.
int fontCode(char16_t c);

/// The glyph of a character in a family, or nullptr when the family (or the character) has none.
const Glyph* glyphFor(std::u16string_view family, char16_t c);
const Glyph* glyphFor(const Family& family, char16_t c);

/// A rectangle or a digit placed in a whole picture, in modules from its top left corner.
struct PlacedRect
{
    int x, y, width, height;
};
struct PlacedText
{
    char16_t digit;
    int x, y, width, height; // the box the digit stands centred in
};

/// An encoded string laid out in a family: quiet zones and margins included.
struct Layout
{
    int width = 0;
    int height = 0;
    std::vector<PlacedRect> rects;
    std::vector<PlacedText> texts;
};

/// Lays out an encoded string. When a character has no glyph, returns nothing and stores the first
/// such character in `missing` (when given).
std::optional<Layout> layOut(const Family& family, std::u16string_view encoded, char16_t* missing = nullptr);

} // namespace orvane::patterns
