// The entry of one encoder fuzz target: the build compiles this file once per encoder, with
// ORVANE_FUZZ_CHECK naming its check in EncoderFuzz.cpp.
#include "EncoderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    orvane::fuzz::ORVANE_FUZZ_CHECK(orvane::fuzz::readInput(bytes, size));
    return 0;
}
