#pragma once

#include "orvane/Encode.h"

#include <string>
#include <string_view>

// What reading a symbol back found, and the function table of the optional advice component
// (liborvane-advice.so) for programs that load it at run time. The component itself is declared in
// orvane/Advice.h; these types need neither libzint nor zxing-cpp.
namespace orvane {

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

/// The component's functions, as `orvane_advice_functions()` in liborvane-advice.so returns them.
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
