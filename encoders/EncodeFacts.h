#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What one encode did to its input, as the encoder saw it: the units its filter dropped, where its
// length limit cut the input, the zeros it put in front, a typed check digit it replaced and a form it
// read the data in. Indices are UTF-16 units of the input as given to encode. An encode of clean data
// records nothing and allocates nothing here.
namespace orvane {

/// A half-open range [start, end) of input indices.
struct UnitRange
{
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const UnitRange&, const UnitRange&) = default;
};

/// A form the encoder read the data in that differs from the data as typed.
enum class Reinterpretation : std::uint8_t {
    None,
    Redrawn,   // UPC-E: the six digits typed are drawn in the one compressed form of their number
    EmptyPair, // GS1-128: an empty pair "()" emptied the symbol
    NoElements // GS1-128: no element strings, so the text was taken as it is
};

/// GS1-128: an element string of AI 00 or 01 whose data was completed with zeros or cut.
struct ElementFact
{
    UnitRange ai;         // the AI, between its parentheses
    UnitRange data;       // the element's data, up to the next element string
    std::size_t digits;   // letters and digits in that data
    std::size_t complete; // the digits it is completed to before its check digit (17 or 13)
};

/// The facts of one encode; each encoder class holds those of its last encode in its `facts` member.
struct EncodeFacts
{
    static constexpr std::size_t NONE = SIZE_MAX;
    /// Dropped runs kept in full; of the rest only the units are counted.
    static constexpr std::size_t RUNS_KEPT = 4;

    // Units the filter dropped before the cut, in runs of adjacent units.
    std::array<UnitRange, RUNS_KEPT> droppedRuns{}; // the first runs
    std::size_t droppedRunCount = 0;
    std::size_t droppedUnits = 0;
    std::size_t droppedEnd = 0; // just past the last dropped unit

    std::size_t read = 0;   // units that passed the filter and count against the limit, at most `limit`
    std::size_t limit = 0;  // the most units the encoder reads of this input (check digit on or off)
    std::size_t cut = NONE; // the first unit past the limit: it and all after it were cut off

    std::size_t padding = 0;  // zeros put in front of the units read
    std::size_t extra = NONE; // the first unit read that is not drawn as data (UPC-E's seventh digit)

    // A check digit typed at `checkAt` that the encoder replaced by the one it computed.
    std::size_t checkAt = NONE;
    char16_t checkGiven = 0;
    char16_t checkRight = 0;

    Reinterpretation reinterpreted = Reinterpretation::None;

    // GS1-128: the element strings read (up to an empty pair, which counts), and those of AI 00 and 01
    // whose data was completed with zeros or cut.
    std::size_t elements = 0;
    std::vector<ElementFact> completed;

    /// Records that the unit at `index` was dropped; indices come in increasing order.
    void drop(std::size_t index)
    {
        if (droppedRunCount > 0 && droppedEnd == index) {
            if (droppedRunCount <= RUNS_KEPT) {
                ++droppedRuns[droppedRunCount - 1].end;
            }
        } else {
            if (droppedRunCount < RUNS_KEPT) {
                droppedRuns[droppedRunCount] = {index, index + 1};
            }
            ++droppedRunCount;
        }
        ++droppedUnits;
        droppedEnd = index + 1;
    }

    /// Forgets the dropped units, for an encoder that records them again in a second reading.
    void clearDropped()
    {
        droppedRuns = {};
        droppedRunCount = 0;
        droppedUnits = 0;
        droppedEnd = 0;
    }

    /// The span from the first dropped unit to the last; empty when none was dropped.
    UnitRange droppedSpan() const { return {droppedRunCount == 0 ? 0 : droppedRuns[0].start, droppedEnd}; }

    /// Records a typed check digit `given` at `index` that the encoder computes as `right`, when they differ.
    void replaceCheck(std::size_t index, char16_t given, char16_t right)
    {
        if (given != right) {
            checkAt = index;
            checkGiven = given;
            checkRight = right;
        }
    }
};

} // namespace orvane
