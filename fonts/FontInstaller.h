#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Finds our generated barcode fonts next to the program, installs them for the current user (or
// removes them), and tells which barcode font families fontconfig can find and whether each has every
// character its encoders emit. Plain C++ over fontconfig, shared by orvane-cli and the window.
namespace orvane::fonts {

/// One family as fontconfig sees it.
struct FamilyStatus
{
    std::u16string family;
    std::string file;         // the font file fontconfig gives for the family; empty when none is installed
    std::u16string missing;   // characters of the family that the installed font lacks
    std::size_t required = 0; // how many characters the family needs
};

/// Every family, in the order of the symbology table, from a fresh look at fontconfig's configuration.
std::vector<FamilyStatus> familyStatus();

/// The folder of the fonts built or installed with this program (the build tree's fonts/ beside the
/// program's folder, or the installed share/fonts/orvane), or empty when neither has every font.
std::filesystem::path bundledFontDir();

/// The .ttf files in bundledFontDir(), one per family; empty when it is not found.
std::vector<std::filesystem::path> bundledFontFiles();

/// Where the fonts go for the current user: $XDG_DATA_HOME/fonts/orvane, else ~/.local/share/fonts/orvane.
std::filesystem::path userFontDir();

struct Outcome
{
    bool ok = false;
    std::string message;
};

/// Copies the bundled fonts (and their licence) into userFontDir() and refreshes fontconfig's cache.
Outcome installForUser();

/// Removes our fonts from userFontDir() (nothing else there) and refreshes fontconfig's cache.
Outcome uninstallForUser();

} // namespace orvane::fonts
