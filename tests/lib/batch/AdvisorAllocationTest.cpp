// The advisor runs on every encode, the batch path too: on valid, complete input it must cost no
// allocation beyond the encoder's own. Counted by replacing the global operator new in this binary.
#include "Encoders.h"
#include "TestSupport.h"
#include "orvane/Encode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<long> allocations{0};

} // namespace

// Once it inlines these replacements, GCC pairs a `new T` with the std::free below and warns of a
// mismatch that is not there: this operator delete is the one that operator new goes with.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

struct CleanCase
{
    std::u16string_view symbology;
    std::u16string_view data;
};

// Data long enough that no string fits in the small-string buffer.
constexpr CleanCase CLEAN[] = {
    {u"Code 39", u"ORDER 0000000-AA/0"},
    {u"Code 128 Auto", u"Order 0000000-Aa/0"},
    {u"EAN 13", u"5901234123457"},
    {u"UPC E", u"1234565"},
    {u"UCCEAN (GS1 128)", u"(01)09501101530003(10)ABC123"},
    {u"GS1 Databar 14", u"12401234567898"},
    {u"ITF 14", u"12345678901231"},
    {u"Codabar", u"A40156-$:/.+B"},
};

long countAllocations(const auto& call)
{
    const long before = allocations.load();
    call();
    return allocations.load() - before;
}

TEST(AdvisorCost, CleanInputAllocatesNothingBeyondTheEncoder)
{
    for (const CleanCase& c : CLEAN) {
        SCOPED_TRACE(orvane::test::Show(c.symbology));
        const orvane::Symbology* row = orvane::findSymbology(c.symbology);
        ASSERT_NE(row, nullptr);
        const std::u16string data(c.data);
        const orvane::EncodeFlags flags = orvane::flagsFor(*row, orvane::Options{});
        const long encoderOnly =
            countAllocations([&] { (void)orvane::detail::encodeWith(row->id, data, flags); });
        long withAdvice = 0;
        const long total = countAllocations([&] {
            const orvane::Result result = orvane::encode(*row, data);
            withAdvice = static_cast<long>(result.diagnostics.size());
        });
        EXPECT_EQ(withAdvice, 0);
        EXPECT_EQ(total, encoderOnly);
    }
}

} // namespace
