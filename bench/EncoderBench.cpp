// How long one encode takes for every symbology, on data a user would typically type: each run goes
// through the symbology table, so it creates a fresh encoder, encodes and copies humanText, as the
// window and orvane-cli do.
#include "Encoders.h"
#include "orvane/Symbology.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

struct TypicalData
{
    std::u16string_view symbology;
    std::u16string_view data;
};

// clang-format off
constexpr TypicalData TYPICAL[] = {
    {u"Code 39",           u"ORDER-2024-000123"},
    {u"Code 39 ASCII",     u"Order 2024/000123"},
    {u"Code 128 Auto",     u"SHIP 0012345678 to Lisbon"},
    {u"Code 128 A",        u"PART-00123 REV B"},
    {u"Code 128 B",        u"Part 00123 rev b"},
    {u"Code 128 C",        u"12345678901234567890"},
    {u"UCCEAN (GS1 128)",  u"(01)09501101530003(17)250101(10)AB-123"},
    {u"GS1 Databar 14",    u"0950110153000"},
    {u"Code 93",           u"Code 93 item 42"},
    {u"Codabar",           u"A40156B"},
    {u"EAN 13",            u"400638133393"},
    {u"EAN 8",             u"9638507"},
    {u"UPC A",             u"03600029145"},
    {u"UPC E",             u"654321"},
    {u"EXT 2",             u"12"},
    {u"EXT 5",             u"52495"},
    {u"I2of5",             u"1234567890"},
    {u"ITF 14",            u"1234567890123"},
    {u"Industrial 2 of 5", u"1234567890"},
    {u"Modified Plessy",   u"1234567"},
    {u"POSTNET",           u"123456789"},
};
// clang-format on

void encodeOne(benchmark::State& state, const orvane::Symbology* row, std::u16string data)
{
    const orvane::EncodeFlags flags = orvane::flagsFor(*row, true, false, false);
    for (auto _ : state) {
        orvane::EncodeResult result = orvane::detail::encodeWith(row->id, data, flags);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    for (const TypicalData& typical : TYPICAL) {
        const orvane::Symbology* row = orvane::findSymbology(typical.symbology);
        if (row == nullptr) {
            return 1;
        }
        std::string name;
        for (char16_t c : typical.symbology) {
            name += static_cast<char>(c); // symbology names are ASCII
        }
        benchmark::RegisterBenchmark(name.c_str(), encodeOne, row, std::u16string(typical.data));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
