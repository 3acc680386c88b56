// libFuzzer target for the library's entry point: arbitrary bytes pick a symbology and options and give
// the data (UTF-8, invalid sequences included). Invariants: orvane::encode gives the table row's encoder
// output; every diagnostic is well formed (a known code, a sentence, a range inside the data); a
// suggestion encodes without harm; the C interface gives the same bytes.
#include "Encoders.h"
#include "TextCodec.h"
#include "orvane/Encode.h"
#include "orvane/orvane.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Aborting makes libFuzzer report the input as a crash and save it; unlike assert, the check also
// stays active in builds that define NDEBUG.
void require(bool holds, const char* invariant)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}

// A new diagnostic code must be added here, or the first input that triggers it aborts. Keep the
// array size equal to the entry count: a spare slot would be an empty view, and knownCode would
// then accept an empty code.
constexpr std::array<std::string_view, 9> CODES = {
    "dropped", "cut", "padded", "check-replaced", "reinterpreted", "empty", "not-scannable", "gs1", "size"};

bool knownCode(std::string_view code)
{
    for (std::string_view known : CODES) {
        if (code == known) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Two bytes choose the row and the options; an input of exactly two bytes goes on and tests
    // empty data.
    if (size < 2) {
        return 0;
    }
    const auto rows = orvane::symbologies();
    const orvane::Symbology& row = rows[bytes[0] % rows.size()];
    const unsigned bits = bytes[1];
    // Only the low three bits count: 5 asks for a check digit and a rectangular bearer. The add-on
    // and ISBN options keep their defaults.
    const orvane::Options options{.checkDigit = (bits & 1) != 0,
                                  .extended = (bits & 2) != 0,
                                  .bearer = (bits & 4) != 0 ? orvane::Bearer::Rectangle
                                                            : orvane::Bearer::TopBottom};
    const std::string_view utf8(reinterpret_cast<const char*>(bytes + 2), size - 2);
    std::u16string data;
    orvane::utf8ToUtf16Lossy(utf8, data);

    const orvane::Result result = orvane::encode(row, utf8, options);
    // Calls the row's encoder directly with the flags from flagsFor, so a mismatch points at what
    // orvane::encode does around it.
    const orvane::EncodeResult direct =
        orvane::detail::encodeWith(row.id, data, orvane::flagsFor(row, options));
    require(result.encoded == direct.encoded && result.humanText == direct.humanText,
            "the row's encoder output");
    require(result.fontSize == row.fontSize, "the row's size");

    for (const orvane::Diagnostic& d : result.diagnostics) {
        require(knownCode(d.code), "a known diagnostic code");
        require(!d.message.empty() && d.message.find('\n') == std::string::npos, "a one-line message");
        // Ranges are half-open and count UTF-16 units, hence the bound from data, not utf8. With
        // three units, 3 to 3 passes and 2 to 4 fails.
        require(!d.where || (d.where->start <= d.where->end && d.where->end <= data.size()),
                "a range inside the data");
        if (d.suggestion) {
            const orvane::Symbology* other =
                d.suggestion->symbology.empty() ? &row : orvane::findSymbology(d.suggestion->symbology);
            require(other != nullptr, "a suggested symbology that exists");
            (void)orvane::encode(*other, d.suggestion->data, options);
        }
    }

    // The row's offset in the table serves as the C index, so both interfaces must list
    // symbologies in the same order. The temporary string lives until the call returns, and the
    // three flag bits must mean the same as in options above.
    orvane_result* c = orvane_encode(
        std::string(orvane_symbology_name(static_cast<std::size_t>(&row - rows.data()))).c_str(), utf8.data(),
        utf8.size(), bits & 7u);
    require(c != nullptr, "the C interface encodes every listed symbology");
    std::string encoded;
    orvane::appendUtf8(encoded, result.encoded);
    std::size_t length = 0;
    const char* cEncoded = orvane_result_encoded(c, &length);
    require(std::string_view(cEncoded, length) == encoded, "the C interface's bytes");
    require(orvane_result_diagnostic_count(c) == result.diagnostics.size(), "the C interface's diagnostics");
    // Freed only after the last use of c and cEncoded.
    orvane_result_free(c);
    return 0;
}
