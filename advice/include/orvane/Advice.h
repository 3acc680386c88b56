#pragma once

#include "orvane/Encode.h"
#include "orvane/Verification.h"

#include <string>
#include <string_view>

// The optional advice component (orvane_advice): the GS1 rules checked by libzint, and each symbol read
// back by zxing-cpp or compared with libzint's. Built only when both libraries are found; the core
// library needs neither.
//
//     const orvane::Symbology& row = *orvane::findSymbology("UCCEAN (GS1 128)");
//     orvane::Result result = orvane::encode(row, "(17)991332");
//     orvane::checkGs1(row, u"(17)991332", result);    // `gs1`: invalid month '13'
//     orvane::Verification v = orvane::verify(result); // Verified, read as "17991332"
namespace orvane {

/// Appends `gs1` diagnostics for the element strings of a GS1-128 result (its humanText), as libzint's
/// GS1 verifier answers them: unknown AI, wrong length, invalid date, wrong check digit, and so on.
/// Does nothing for other symbologies.
void checkGs1(const Symbology& row, std::u16string_view data, Result& result);

/// Draws the symbol from the bar patterns of its font family at one pixel per module and reads it back
/// with zxing-cpp; where zxing-cpp has no reader (POSTNET, Modified Plessey, Industrial 2 of 5, a lone
/// add-on), compares the modules with libzint's. A UPC/EAN symbol is read with its EXT 2 or EXT 5 and
/// verifies only if that reading is the humanText (an EAN-13 with a leading 0 may read as its UPC-A).
/// No Qt, no files.
Verification verify(const Result& result);

} // namespace orvane
