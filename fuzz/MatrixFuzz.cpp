// libFuzzer target for the 2D symbologies: byte 0 picks QR Code, Data Matrix, PDF417 or Aztec Code and
// byte 1 its options, the rest is the data (UTF-8, invalid sequences included). Invariants: an encode
// either makes lines of blocks of one length with the quiet zone around the modules, or says why not
// with an error; every diagnostic is a sentence; a second encode gives the same string.
#include "MatrixBlocks.h"
#include "orvane/Encode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool holds, const char* invariant)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}

constexpr std::array<std::string_view, 6> OPTION_LISTS = {"",
                                                          "qr_ecc=H,qr_version=2",
                                                          "gs1",
                                                          "dm_shape=rectangular,dm_size=16x48",
                                                          "pdf417_columns=1",
                                                          "aztec_ecc=50"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const auto rows = orvane::allSymbologies().subspan(orvane::LINEAR_SYMBOLOGY_COUNT);
    const orvane::Symbology& row = rows[bytes[0] % rows.size()];
    orvane::Options options;
    require(orvane::parseOptions(OPTION_LISTS[bytes[1] % OPTION_LISTS.size()], options).empty(),
            "options parse");
    const std::string_view data(reinterpret_cast<const char*>(bytes + 2), size - 2);

    const orvane::Result result = orvane::encode(row, data, options);
    bool error = false;
    for (const orvane::Diagnostic& d : result.diagnostics) {
        require(!d.code.empty() && !d.message.empty() && d.message.back() == '.',
                "a diagnostic is a sentence");
        error = error || d.severity == orvane::Severity::Error;
    }
    if (result.encoded.empty()) {
        require(error, "no symbol without an error");
        return 0;
    }
    const std::optional<orvane::patterns::Layout> layout = orvane::patterns::layOutMatrix(result.encoded);
    require(layout.has_value() && !layout->rects.empty(), "lines of blocks of one length");
    for (const orvane::patterns::PlacedRect& r : layout->rects) {
        require(r.x >= row.matrix.quietZone && r.y >= row.matrix.quietZone &&
                    r.x + r.width <= layout->width - row.matrix.quietZone &&
                    r.y + r.height <= layout->height - row.matrix.quietZone,
                "the quiet zone is clear");
    }
    require(orvane::encode(row, data, options).encoded == result.encoded, "the same string again");
    return 0;
}
