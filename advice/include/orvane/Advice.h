#pragma once

#include "orvane/Encode.h"

#include <string>
#include <string_view>

// The optional advice component (orvane_advice): the GS1 rules checked by libzint, and each symbol read
// back by zxing-cpp or compared with libzint's. Built only when both libraries are found; the core
// library needs neither.
//
//     orvane::Result result = orvane::encode(*orvane::findSymbology("EAN 13"), "590123412345");
//     orvane::checkGs1(*row, result);                         // GS1-128 only: `gs1` diagnostics
//     orvane::Verification v = orvane::verify(result);        // "Scans as 5901234123457"
namespace orvane {

/// Appends `gs1` diagnostics for the element strings of a GS1-128 result (its humanText), as libzint's
/// GS1 verifier answers them: unknown AI, wrong length, invalid date, wrong check digit, and so on.
/// Does nothing for other symbologies.
void checkGs1(const Symbology& row, std::u16string_view data, Result& result);

enum class ScanStatus {
    Verified,     // zxing-cpp read the drawn symbol; `text` is what it read
    MatchesZint,  // no zxing-cpp reader: the modules are those libzint draws for the same data
    NotScannable, // neither: `reason` says why
};

struct Verification
{
    ScanStatus status = ScanStatus::NotScannable;
    std::string text;   // UTF-8: what zxing-cpp read, or the data libzint drew
    std::string reason; // for NotScannable: one plain English sentence
};

/// Draws the symbol from the bar patterns of its font family at one pixel per module and reads it back
/// with zxing-cpp; where zxing-cpp has no reader (POSTNET, Modified Plessey, Industrial 2 of 5, a lone
/// add-on), compares the modules with libzint's. No Qt, no files.
Verification verify(const Result& result);

/// "verified", "matches zint" or "not-scannable".
std::string_view statusName(ScanStatus status);

/// The table of the component for programs that load it at run time (liborvane-advice.so): the
/// function `orvane_advice_functions` returns it.
struct AdviceFunctions
{
    int version; // ADVICE_FUNCTIONS_VERSION of the component that filled it
    void (*checkGs1)(const Symbology& row, std::u16string_view data, Result& result);
    Verification (*verify)(const Result& result);
};

inline constexpr int ADVICE_FUNCTIONS_VERSION = 1;
inline constexpr const char* ADVICE_MODULE = "liborvane-advice.so";
inline constexpr const char* ADVICE_ENTRY_POINT = "orvane_advice_functions";

} // namespace orvane
