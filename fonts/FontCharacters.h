#pragma once

#include <span>
#include <string_view>

// The characters each barcode font carries: exactly those the encoders emit in its family. The
// definition is written at build time by orvane-glyph-table, from the same run that feeds the font
// generator.
namespace orvane::fonts {

struct FamilyCharacters
{
    std::u16string_view family;
    std::u16string_view characters; // in ascending order
};

/// Every family, in the order of the symbology table.
std::span<const FamilyCharacters> familyCharacters();

} // namespace orvane::fonts
