// libFuzzer target for the batch path (lib/FastEncode): arbitrary bytes pick a symbology and options and
// give the data. Invariants: whatever the fast path takes is valid UTF-8 that orvane::encode reports
// nothing about, and it gives orvane::encode's encoded string and human-readable text byte for byte;
// whatever it refuses leaves the output as it was.
#include "FastEncode.h"
#include "TextCodec.h"
#include "orvane/Encode.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool holds, const char* invariant)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const auto rows = orvane::symbologies();
    const orvane::Symbology& row = rows[bytes[0] % rows.size()];
    const unsigned bits = bytes[1];
    const orvane::Options options{.checkDigit = (bits & 1) != 0,
                                  .extended = (bits & 2) != 0,
                                  .bearer = (bits & 4) != 0 ? orvane::Bearer::Rectangle
                                                            : orvane::Bearer::TopBottom};
    const std::string_view data(reinterpret_cast<const char*>(bytes + 2), size - 2);

    const orvane::detail::FastEncoder fast(row, options);
    std::string encoded = "x";
    std::string human = "y";
    if (!fast.encode(data, encoded, &human)) {
        require(encoded == "x" && human == "y", "a refusal appends nothing");
        return 0;
    }
    std::u16string units;
    require(orvane::utf8ToUtf16(data, units), "the fast path takes valid UTF-8 only");
    const orvane::Result result = orvane::encode(row, units, options);
    std::string want = "x";
    orvane::appendUtf8(want, result.encoded);
    require(encoded == want, "encoded: the fast path gives orvane::encode's bytes");
    want = "y";
    orvane::appendUtf8(want, result.humanText);
    require(human == want, "humanText: the fast path gives orvane::encode's text");
    require(result.diagnostics.empty(), "the fast path takes only data without diagnostics");
    std::string alone;
    require(fast.encode(data, alone, nullptr) && "x" + alone == encoded, "the same bytes without the text");
    return 0;
}
