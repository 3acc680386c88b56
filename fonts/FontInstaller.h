#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Finds our generated barcode fonts, installs them for the current user (or removes them), and tells
// which barcode font families fontconfig can find and whether each has every character its encoders
// emit. Plain C++ over fontconfig and POSIX, shared by orvane-cli and the window.
//
// The fonts are copied only from the folders fixed when this program was built: the build tree's
// fonts folder and the installed share/fonts/orvane, and from either only when no other user owns or
// can write to it, to a folder above it (but a sticky one such as /tmp) or to the fonts in it. In the
// user's folder nothing is written through
// a symbolic link, and a file is replaced or removed only when its bytes are one of our fonts.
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

/// The folder of the fonts built or installed with this program (the build tree's fonts folder, else
/// the installed share/fonts/orvane), or empty when neither has every font where others cannot write.
std::filesystem::path bundledFontDir();

/// The .ttf files in bundledFontDir(), one per family; empty when it is not found.
std::vector<std::filesystem::path> bundledFontFiles();

/// Where the fonts go for the current user: $XDG_DATA_HOME/fonts/orvane, else ~/.local/share/fonts/orvane.
/// Empty when that is not an absolute path (HOME unset or relative, XDG_DATA_HOME relative).
std::filesystem::path userFontDir();

struct Outcome
{
    bool ok = false;
    std::string message;
};

/// Copies the bundled fonts (and their licence) into userFontDir() and refreshes fontconfig's cache.
/// A same-named file there that is not one of our fonts, or a symbolic link, is left as it is and named
/// in the message; the others are installed, and the outcome is not ok.
Outcome installForUser();

/// Removes from userFontDir() the files whose bytes are one of our fonts (or our licence), and refreshes
/// fontconfig's cache. Anything else with one of our names is kept, named in the message, and the
/// outcome is not ok.
Outcome uninstallForUser();

} // namespace orvane::fonts
