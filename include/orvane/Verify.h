#pragma once

#include "orvane/Encode.h"

#include <string>
#include <string_view>

// liborvane-verify (CMake: orvane::verify, `find_package(orvane COMPONENTS verify)`): each symbol read
// back as a scanner would read it. The symbol is drawn from the bar patterns of its font family at one
// pixel per module and read with zxing-cpp; where zxing-cpp has no reader (POSTNET, Modified Plessey,
// Industrial 2 of 5, a lone add-on), its modules are compared with those libzint draws for the same data.
// No Qt, no files.
//
//     const orvane::Symbology& row = *orvane::findSymbology("Code 39");
//     orvane::Verification v = orvane::verify(orvane::encode(row, "A$B"));
//     // v.status == orvane::ScanStatus::Verified, v.text == "A$B"
#if defined(__GNUC__) || defined(__clang__)
#define ORVANE_VERIFY_API __attribute__((visibility("default")))
#else
#define ORVANE_VERIFY_API
#endif

namespace orvane {

enum class ScanStatus {
    Verified,     // zxing-cpp read the drawn symbol as the data it carries; `text` is what it read
    MatchesZint,  // no zxing-cpp reader: the modules are those libzint draws for the same data
    NotScannable, // neither: `reason` says why
};

struct Verification
{
    ScanStatus status = ScanStatus::NotScannable;
    std::string text;   // UTF-8: what zxing-cpp read, or the data libzint drew
    std::string reason; // for NotScannable: one plain English sentence
};

/// "verified", "matches zint" or "not-scannable".
constexpr std::string_view statusName(ScanStatus status)
{
    switch (status) {
    case ScanStatus::Verified:
        return "verified";
    case ScanStatus::MatchesZint:
        return "matches zint";
    case ScanStatus::NotScannable:
        return "not-scannable";
    }
    return "not-scannable";
}

/// Reads the result's symbol back. It verifies only when the reading is the data the symbol carries:
/// - a UPC/EAN symbol is read with its EXT 2 or EXT 5, and the reading must be the humanText (an EAN-13
///   with a leading 0 may read as its UPC-A);
/// - Code 39 is read character by character, its full-ASCII pairs and a check character included, and
///   the reading must be the symbol's characters; the text is the humanText's (pairs decoded for Code 39
///   ASCII);
/// - Code 93 must carry its check characters C and K (the encode reports a symbol without them as not
///   scannable), and the reading must be the humanText without them.
ORVANE_VERIFY_API Verification verify(const Result& result);

} // namespace orvane
