#include "Advisor.h"

#include "Code128A.h"
#include "Code128B.h"
#include "Code39.h"
#include "CodeCodabar.h"
#include "Patterns.h"
#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Each symbology has a rule that compares the input with what its encoder kept: the encoder's filter,
// its length limit, its padding and its check digit, and the shape a reader expects. A rule reads the
// input and the result in place and allocates only once it has something to say, so that the clean
// path of a batch run costs a few passes over the input and nothing more.
namespace orvane::detail {
namespace {

/// The display name of another symbology, for a suggestion.
std::u16string_view nameOf(SymbologyId id)
{
    return symbology(id).name;
}

bool isDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

bool isAscii(char16_t unit)
{
    return unit <= 0x7F;
}

bool isLower(char16_t unit)
{
    return unit >= u'a' && unit <= u'z';
}

bool isLetterOrDigit(char16_t unit)
{
    return isDigit(unit) || (unit >= u'A' && unit <= u'Z') || isLower(unit);
}

/// Characters people type to group the digits of a number; leaving them out changes nothing.
bool isGrouping(char16_t unit)
{
    return unit == u' ' || unit == u'-' || unit == u'.';
}

char16_t upper(char16_t unit)
{
    return isLower(unit) ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

bool isCodabarStartStop(char16_t unit)
{
    return unit >= u'A' && unit <= u'D';
}

/// The GTIN check digit (0-9) of a run of digits: weights 3, 1, 3, ... from the rightmost digit. EAN-13,
/// EAN-8, UPC-A, ITF-14 and GS1 DataBar all use it.
int gtinCheck(std::u16string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (std::size_t i = digits.size(); i-- > 0;) {
        sum = (sum + weight * (digits[i] - u'0')) % 10;
        weight = 4 - weight;
    }
    return (10 - sum) % 10;
}

// ---- Text for messages ----

std::string utf8(std::u16string_view text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

/// A text in quotes for a message: control characters, DEL, C1 controls and lone surrogates as U+XXXX,
/// so that nothing in a message drives a terminal or breaks its UTF-8.
std::string quoted(std::u16string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool pair = high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            appendUtf8(out, text.substr(i, 2));
            ++i;
        } else if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || (unit >= 0xD800 && unit <= 0xDFFF)) {
            out += "U+";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += HEX[(unit >> shift) & 0xF];
            }
        } else {
            appendUtf8(out, text.substr(i, 1));
        }
    }
    out += '"';
    return out;
}

/// "position 5" or "positions 5-9" of a half-open range, counted from 1 for people.
std::string positions(Range range)
{
    if (range.end == range.start + 1) {
        return "position " + std::to_string(range.start + 1);
    }
    return "positions " + std::to_string(range.start + 1) + "-" + std::to_string(range.end);
}

std::string count(std::size_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// ---- The advice of one encode ----

struct Advice
{
    const Symbology& row;
    std::u16string_view data;
    const EncodeFlags& flags;
    Result& result;

    std::string name() const { return utf8(row.name); }

    void add(std::string_view code, Severity severity, std::string message, std::optional<Range> where = {},
             std::optional<Suggestion> suggestion = {})
    {
        result.diagnostics.push_back({.code = code,
                                      .severity = severity,
                                      .message = std::move(message),
                                      .where = where,
                                      .suggestion = std::move(suggestion)});
    }

    Range all() const { return {0, data.size()}; }
};

/// Which units a symbology leaves out: either a filter on each unit or, for GS1-128, a walk that
/// knows the structure of the data. `forEach(visit)` calls visit(index) for each dropped unit in order.
template <typename Keep> struct FilterWalk
{
    std::u16string_view data;
    Keep keep;
    std::size_t end; // units from here on are cut, not dropped

    template <typename Visit> void forEach(Visit visit) const
    {
        for (std::size_t i = 0; i < end; ++i) {
            if (!keep(data[i])) {
                visit(i);
            }
        }
    }
};

/// How many units a filter keeps in the whole input, and the index just past the `limit`-th kept one
/// (the input's size when it keeps no more than limit).
template <typename Keep>
std::pair<std::size_t, std::size_t> keptAndCut(std::u16string_view data, Keep keep, std::size_t limit)
{
    std::size_t kept = 0;
    std::size_t cutAt = data.size();
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (keep(data[i])) {
            ++kept;
            if (kept == limit + 1) {
                cutAt = i;
            }
        }
    }
    return {kept, cutAt};
}

/// The index of the k-th (from 0) unit the filter keeps, or the input's size.
template <typename Keep> std::size_t keptIndex(std::u16string_view data, Keep keep, std::size_t k)
{
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (keep(data[i]) && k-- == 0) {
            return i;
        }
    }
    return data.size();
}

/// The units of the input a filter keeps.
template <typename Keep> std::u16string keptUnits(std::u16string_view data, Keep keep)
{
    std::u16string kept;
    for (char16_t unit : data) {
        if (keep(unit)) {
            kept += unit;
        }
    }
    return kept;
}

/// What a `dropped` diagnostic says about the units left out.
struct DroppedNote
{
    Severity severity = Severity::Warning;
    std::string why; // ends the sentence: "it has no lower case letters"
    std::optional<Suggestion> suggestion;
};

/// Reports the units a walk drops, if any: their runs with positions, the reason and a suggestion.
/// `note` is asked only when something was dropped, so a clean input builds no text.
template <typename Walk, typename Note> void adviseDropped(Advice& a, const Walk& walk, Note note)
{
    std::size_t dropped = 0;
    walk.forEach([&](std::size_t) { ++dropped; });
    if (dropped == 0) {
        return;
    }
    std::vector<Range> runs;
    walk.forEach([&](std::size_t i) {
        if (!runs.empty() && runs.back().end == i) {
            ++runs.back().end;
        } else {
            runs.push_back({i, i + 1});
        }
    });
    constexpr std::size_t SHOWN = 4;
    std::string listed;
    for (std::size_t r = 0; r < runs.size() && r < SHOWN; ++r) {
        listed += r == 0 ? "" : (r + 1 == runs.size() ? " and " : ", ");
        listed +=
            quoted(a.data.substr(runs[r].start, runs[r].end - runs[r].start)) + " at " + positions(runs[r]);
    }
    if (runs.size() > SHOWN) {
        std::size_t more = 0;
        for (std::size_t r = SHOWN; r < runs.size(); ++r) {
            more += runs[r].end - runs[r].start;
        }
        listed += " and " + count(more, "more character", "more characters");
    }
    DroppedNote n = note();
    a.add("dropped", n.severity,
          a.name() + " left out " + count(dropped, "character", "characters") + ", " + listed + ": " + n.why +
              ".",
          Range{runs.front().start, runs.back().end}, std::move(n.suggestion));
}

/// Reports input over a symbology's limit, cut from index `cutAt` on.
void adviseCut(Advice& a, std::size_t cutAt, std::size_t limit, std::string_view what,
               std::optional<Suggestion> suggestion = {})
{
    if (cutAt >= a.data.size()) {
        return;
    }
    const Range where{cutAt, a.data.size()};
    a.add("cut", Severity::Warning,
          a.name() + " holds at most " + std::to_string(limit) + " " + std::string(what) + ", so " +
              positions(where) + " " + (where.end == where.start + 1 ? "was" : "were") + " cut off.",
          where, std::move(suggestion));
}

void adviseEmpty(Advice& a)
{
    a.add("empty", Severity::Error,
          a.data.empty() ? "There is no data: the " + a.name() + " symbol carries nothing."
                         : "Nothing typed is left to encode: the " + a.name() + " symbol carries no data.");
}

/// A symbology that carries text: the dropped units, the limit, and emptiness.
template <typename Keep, typename Note>
void adviseText(Advice& a, Keep keep, std::size_t limit, std::string_view what, Note note)
{
    const auto [kept, cutAt] = keptAndCut(a.data, keep, limit);
    adviseDropped(a, FilterWalk<Keep>{a.data, keep, cutAt}, note);
    adviseCut(a, cutAt, limit, what);
    if (kept == 0) {
        adviseEmpty(a);
    }
}

/// The limit of a symbology whose check character counts against it.
std::size_t dataLimit(std::size_t limit, const EncodeFlags& flags)
{
    return flags.checkDigit == 1 ? limit - 1 : limit;
}

/// The data with its lower case letters as capitals, when the symbology then carries all of it.
std::optional<std::u16string> inCapitals(std::u16string_view data, bool (*carried)(char16_t))
{
    std::u16string capitals;
    capitals.reserve(data.size());
    for (char16_t unit : data) {
        const char16_t u = upper(unit);
        if (!carried(u)) {
            return std::nullopt;
        }
        capitals += u;
    }
    return capitals;
}

bool anyLower(std::u16string_view data)
{
    for (char16_t unit : data) {
        if (isLower(unit)) {
            return true;
        }
    }
    return false;
}

bool allAscii(std::u16string_view data)
{
    for (char16_t unit : data) {
        if (!isAscii(unit)) {
            return false;
        }
    }
    return true;
}

/// A note for ASCII-only symbologies.
DroppedNote asciiOnly()
{
    return {Severity::Warning, "it carries ASCII characters only", std::nullopt};
}

/// A note for symbologies that carry digits only: grouping spaces and hyphens are harmless (info);
/// letters make a different number (error), and O and l typed for 0 and 1 are put right.
DroppedNote digitsOnly(std::u16string_view data)
{
    bool onlyGrouping = true;
    bool lookAlikes = false;
    std::u16string fixed;
    for (char16_t unit : data) {
        if (isDigit(unit)) {
            fixed += unit;
        } else if (unit == u'O' || unit == u'o') {
            fixed += u'0';
            lookAlikes = true;
            onlyGrouping = false;
        } else if (unit == u'I' || unit == u'l') {
            fixed += u'1';
            lookAlikes = true;
            onlyGrouping = false;
        } else if (!isGrouping(unit)) {
            onlyGrouping = false;
        }
    }
    if (onlyGrouping) {
        return {Severity::Info, "it carries digits only", std::nullopt};
    }
    if (lookAlikes) {
        return {Severity::Error,
                "it carries digits only, so a letter O or l typed for 0 or 1 makes a different number",
                Suggestion{std::move(fixed), {}}};
    }
    return {Severity::Error, "it carries digits only, so the number is not the one typed", std::nullopt};
}

// ---- Rules of the symbologies that carry text ----

bool code39Carries(char16_t unit)
{
    return Code39::getCode39Value(unit) >= 0;
}

void adviseCode39(Advice& a)
{
    adviseText(a, code39Carries, dataLimit(a.row.maxKept, a.flags), "characters", [&a] {
        DroppedNote note{Severity::Warning, "it carries only A-Z, 0-9, space and - . $ / + %", std::nullopt};
        if (anyLower(a.data)) {
            note.why = "it has no lower case letters; use capitals, or Code 39 ASCII for any ASCII text";
        }
        if (std::optional<std::u16string> capitals = inCapitals(a.data, code39Carries)) {
            note.suggestion = Suggestion{std::move(*capitals), {}};
        } else if (allAscii(a.data)) {
            note.suggestion = Suggestion{std::u16string(a.data), nameOf(SymbologyId::Code39Ascii)};
        }
        return note;
    });
}

void adviseCode39Ascii(Advice& a)
{
    adviseText(a, isAscii, dataLimit(a.row.maxKept, a.flags), "characters", asciiOnly);
}

void adviseCode128Auto(Advice& a)
{
    adviseText(a, isAscii, a.row.maxKept, "characters", asciiOnly);
}

bool code128ACarries(char16_t unit)
{
    return Code128A::getCode128AValue(unit) >= 0;
}

bool code128BCarries(char16_t unit)
{
    return Code128B::getCode128BValue(unit) >= 0;
}

/// Code 128 A and B: what the set lacks is in Code 128 Auto, which switches sets as the data needs.
template <bool (*Carries)(char16_t)> void adviseCode128Set(Advice& a, std::string_view why)
{
    adviseText(a, Carries, a.row.maxKept, "characters", [&a, why] {
        DroppedNote note{Severity::Warning, std::string(why), std::nullopt};
        if (allAscii(a.data)) {
            note.suggestion = Suggestion{std::u16string(a.data), nameOf(SymbologyId::Code128Auto)};
        }
        return note;
    });
}

void adviseCode128A(Advice& a)
{
    adviseCode128Set<code128ACarries>(
        a, "set A has no lower case letters; Code 128 Auto carries any ASCII text");
}

void adviseCode128B(Advice& a)
{
    adviseCode128Set<code128BCarries>(
        a, "set B has no control characters; Code 128 Auto carries any ASCII text");
}

void adviseCode128C(Advice& a)
{
    const std::size_t LIMIT = a.row.maxKept;
    const auto [kept, cutAt] = keptAndCut(a.data, isDigit, LIMIT);
    adviseDropped(a, FilterWalk<decltype(&isDigit)>{a.data, isDigit, cutAt}, [&a] {
        DroppedNote note{Severity::Warning, "set C carries digits only; Code 128 Auto carries any ASCII text",
                         std::nullopt};
        if (allAscii(a.data)) {
            note.suggestion = Suggestion{std::u16string(a.data), nameOf(SymbologyId::Code128Auto)};
        }
        return note;
    });
    adviseCut(a, cutAt, LIMIT, "digits");
    if (kept == 0) {
        adviseEmpty(a);
    } else if (std::min(kept, LIMIT) % 2 == 1) {
        a.add("padded", Severity::Info,
              "Code 128 C draws digits in pairs, so a zero was put in front of the " +
                  count(std::min(kept, LIMIT), "digit", "digits") + ".");
    }
}

void adviseCode93(Advice& a)
{
    adviseText(a, isAscii, dataLimit(a.row.maxKept, a.flags), "characters", asciiOnly);
    if (a.flags.checkDigit != 1) {
        a.add("not-scannable", Severity::Error,
              "Readers accept Code 93 only with its two check characters C and K: turn the check digit on.");
    }
}

bool codabarCarries(char16_t unit)
{
    return CodeCodabar::getCodabarValue(unit) >= 0;
}

void adviseCodabar(Advice& a)
{
    const std::size_t LIMIT = a.row.maxKept;
    const auto [kept, cutAt] = keptAndCut(a.data, codabarCarries, LIMIT);
    adviseDropped(a, FilterWalk<decltype(&codabarCarries)>{a.data, codabarCarries, cutAt}, [&a] {
        DroppedNote note{Severity::Warning,
                         "it carries only 0-9, - $ : / . + and the start and stop letters A-D", std::nullopt};
        if (std::optional<std::u16string> capitals = inCapitals(a.data, codabarCarries)) {
            note.suggestion = Suggestion{std::move(*capitals), {}};
        }
        return note;
    });
    adviseCut(a, cutAt, LIMIT, "characters");
    if (kept == 0) {
        adviseEmpty(a);
        return;
    }
    const std::size_t first = keptIndex(a.data, codabarCarries, 0);
    const std::size_t last = keptIndex(a.data, codabarCarries, std::min(kept, LIMIT) - 1);
    const bool hasStart = isCodabarStartStop(a.data[first]);
    const bool hasStop = last != first && isCodabarStartStop(a.data[last]);
    if (hasStart && hasStop) {
        return;
    }
    std::u16string fixed = hasStart ? u"" : u"A";
    fixed += keptUnits(a.data.substr(0, cutAt), codabarCarries);
    if (!hasStop) {
        fixed.resize(std::min(fixed.size(), LIMIT - 1)); // room for the stop letter
        fixed += u'B';
    }
    a.add(
        "not-scannable", Severity::Error,
        std::string("Readers decode Codabar only between a start and a stop letter A-D, and this data has ") +
            (hasStart  ? "no stop letter at the end."
             : hasStop ? "no start letter in front."
                       : "neither."),
        std::nullopt, Suggestion{std::move(fixed), {}});
}

// ---- GS1-128 ----

/// The structure of GS1-128 data as its encoder reads it: every "(" with a ")" after it opens an
/// element string whose AI ends at that ")"; the element's data runs to the next such "(".
struct Gs1Walk
{
    std::u16string_view data; // already cut to the limit

    /// Calls element(open, close, dataEnd) for each element string; stops early when it returns false.
    template <typename Element> void elements(Element element) const
    {
        std::size_t open = data.find(u'(');
        while (open != std::u16string_view::npos) {
            const std::size_t close = data.find(u')', open + 1);
            if (close == std::u16string_view::npos) {
                return;
            }
            std::size_t next = data.find(u'(', close + 1);
            const bool nextOpens =
                next != std::u16string_view::npos && data.find(u')', next + 1) != std::u16string_view::npos;
            if (!nextOpens) {
                next = std::u16string_view::npos;
            }
            if (!element(open, close, nextOpens ? next : data.size())) {
                return;
            }
            open = next;
        }
    }

    /// Units outside ASCII anywhere, text in front of the first element string, and whatever is not a
    /// letter or digit inside AIs and their data.
    template <typename Visit> void forEach(Visit visit) const
    {
        std::size_t from = 0;
        elements([&](std::size_t open, std::size_t close, std::size_t end) {
            for (std::size_t i = from; i < end; ++i) {
                const bool syntax = i == open || i == close;
                if (!syntax && (i < open || !isLetterOrDigit(data[i]))) {
                    visit(i);
                }
            }
            from = end;
            return true;
        });
        if (from == 0) { // no element strings: the text is taken as it is, less what is not ASCII
            for (std::size_t i = 0; i < data.size(); ++i) {
                if (!isAscii(data[i])) {
                    visit(i);
                }
            }
        }
    }
};

void adviseGs1128(Advice& a)
{
    const std::size_t LIMIT = a.row.maxKept;
    const std::size_t cutAt = keptAndCut(a.data, isAscii, LIMIT).second;
    const Gs1Walk walk{a.data.substr(0, cutAt)};
    adviseDropped(a, walk, [] {
        return DroppedNote{Severity::Warning,
                           "GS1-128 keeps only the letters and digits of element strings typed as (AI)data",
                           std::nullopt};
    });
    adviseCut(a, cutAt, LIMIT, "ASCII characters");

    std::size_t elements = 0;
    bool emptyPair = false;
    walk.elements([&](std::size_t open, std::size_t close, std::size_t end) {
        ++elements;
        if (close == open + 1) {
            emptyPair = true;
            return false;
        }
        // AI 00 (SSCC) and 01 (GTIN) are completed with zeros in front and their check digit.
        const std::u16string_view ai = walk.data.substr(open + 1, close - open - 1);
        const std::size_t length = ai == u"00" ? 17 : ai == u"01" ? 13 : 0;
        if (length == 0) {
            return true;
        }
        std::size_t digits = 0;
        for (char16_t unit : walk.data.substr(close + 1, end - close - 1)) {
            if (isLetterOrDigit(unit)) {
                ++digits;
            }
        }
        auto label = [ai] { return "(" + utf8(ai) + ")"; };
        if (digits < length) {
            a.add("padded", Severity::Info,
                  "The data of " + label() + " was completed to " + std::to_string(length) +
                      " digits with zeros in front, and its check digit added.",
                  Range{close + 1, end});
        } else if (digits > length + 1) {
            a.add("cut", Severity::Warning,
                  "The data of " + label() + " holds " + std::to_string(length + 1) +
                      " digits with its check digit; the rest of its " + std::to_string(digits) +
                      " was cut off.",
                  Range{close + 1, end});
        }
        return true;
    });
    if (emptyPair) {
        a.add("not-scannable", Severity::Error,
              "An empty pair \"()\" empties the GS1-128 symbol: it carries no element strings.", a.all());
    } else if (elements == 0) {
        a.add("not-scannable", Severity::Error,
              "GS1-128 data is element strings, each an application identifier in parentheses and its data, "
              "such as (10)ABC123; this data has none.",
              a.data.empty() ? std::nullopt : std::optional<Range>(a.all()));
    }
}

// ---- Symbologies of digits ----

/// The digits of a number symbology: how many, where each one is, and where the input is cut.
struct Digits
{
    std::u16string_view data;
    std::size_t count = 0;

    explicit Digits(std::u16string_view d) : data(d)
    {
        for (char16_t unit : d) {
            if (isDigit(unit)) {
                ++count;
            }
        }
    }
    /// Index of the k-th digit (from 0).
    std::size_t at(std::size_t k) const { return keptIndex(data, isDigit, k); }
    char16_t digit(std::size_t k) const { return data[at(k)]; }
    /// The first n digits (all when fewer).
    std::u16string first(std::size_t n) const
    {
        std::u16string out;
        for (char16_t unit : data) {
            if (out.size() == n) {
                break;
            }
            if (isDigit(unit)) {
                out += unit;
            }
        }
        return out;
    }
    std::u16string all() const { return first(count); }
    /// Whether the first digits are `expected`.
    bool startsWith(std::u16string_view expected) const
    {
        std::size_t k = 0;
        for (char16_t unit : data) {
            if (k == expected.size()) {
                break;
            }
            if (isDigit(unit) && unit != expected[k++]) {
                return false;
            }
        }
        return k == expected.size();
    }
};

/// The dropped non-digits of a digit symbology, up to the index where the input is cut.
void adviseNonDigits(Advice& a, std::size_t cutAt)
{
    adviseDropped(a, FilterWalk<decltype(&isDigit)>{a.data, isDigit, cutAt},
                  [&a] { return digitsOnly(a.data); });
}

std::string digitText(char16_t digit)
{
    return std::string(1, static_cast<char>(digit));
}

/// A typed check digit (the digit at `index` of the input) that the encoder replaced by `right`.
void adviseCheck(Advice& a, std::size_t index, char16_t right, std::u16string_view corrected)
{
    if (a.data[index] == right) {
        return;
    }
    a.add("check-replaced", Severity::Warning,
          "The check digit typed at " + positions({index, index + 1}) + " is " + digitText(a.data[index]) +
              ", but the right one is " + digitText(right) + ", so " + digitText(right) + " was encoded.",
          Range{index, index + 1}, Suggestion{std::u16string(corrected), {}});
}

/// "12345678" padded with zeros in front to `length` digits, or the input's digits taken otherwise.
void advisePadded(Advice& a, const Digits& d, std::size_t length, std::u16string_view encodedNumber,
                  std::optional<Suggestion> suggestion = {})
{
    const std::size_t zeros = length - d.count;
    a.add("padded", Severity::Info,
          a.name() + " takes " + std::to_string(length) + " digits, so " +
              count(zeros, "zero was", "zeros were") + " put in front of the " +
              count(d.count, "digit", "digits") + " typed: the number is " + utf8(encodedNumber) + ".",
          std::nullopt, std::move(suggestion));
}

/// An ISBN-10 ("0-201-37962-7", "020137962X"): nine digits and a modulo-11 check digit or X, with
/// nothing else but hyphens and spaces.
bool isIsbn10(std::u16string_view data)
{
    std::size_t n = 0;
    int sum = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char16_t unit = data[i];
        if (isDigit(unit) || ((unit == u'X' || unit == u'x') && n == 9)) {
            const int value = isDigit(unit) ? unit - u'0' : 10;
            sum += (10 - static_cast<int>(n)) * value;
            ++n;
            if (n > 10) {
                return false;
            }
        } else if (unit != u'-' && unit != u' ') {
            return false;
        }
    }
    return n == 10 && sum % 11 == 0;
}

/// EAN-13, EAN-8 and UPC-A: `length` data digits and a check digit, which the human-readable text
/// carries last.
void adviseGtin(Advice& a, std::size_t length)
{
    const Digits d(a.data);
    const std::size_t cutAt = d.count > length + 1 ? d.at(length + 1) : a.data.size();
    if (length == 12 && isIsbn10(a.data)) {
        a.add("reinterpreted", Severity::Error,
              "This is an ISBN-10, which EAN 13 would carry as the different number " +
                  utf8(a.result.humanText) +
                  "; a book's EAN-13 is 978, the first nine digits and a new check "
                  "digit.",
              a.all(), Suggestion{u"978" + d.first(9), {}});
        return;
    }
    adviseNonDigits(a, cutAt);
    if (d.count == 0) {
        adviseEmpty(a);
        return;
    }
    if (d.count < length) {
        std::optional<Suggestion> other;
        if (length == 12 && d.count == 8 && gtinCheck(d.first(7)) == d.digit(7) - u'0') {
            other = Suggestion{d.all(), nameOf(SymbologyId::Ean8)}; // a whole EAN-8 number
        }
        advisePadded(a, d, length, a.result.humanText, std::move(other));
        return;
    }
    if (d.count > length + 1) {
        // More digits than the number has: which of them was meant as the check digit is anyone's guess.
        std::optional<Suggestion> other;
        if (length < 12 && (d.count == 12 || d.count == 13)) {
            other = Suggestion{d.all(), nameOf(SymbologyId::Ean13)};
        }
        adviseCut(a, cutAt, length + 1, "digits with the check digit", std::move(other));
        return;
    }
    if (d.count == length + 1 && a.result.humanText.size() == length + 1) {
        adviseCheck(a, d.at(length), a.result.humanText[length], a.result.humanText);
    }
}

void adviseEan13(Advice& a)
{
    adviseGtin(a, 12);
}

void adviseEan8(Advice& a)
{
    adviseGtin(a, 7);
}

void adviseUpcA(Advice& a)
{
    // Twelve digits with the right check digit are complete; so are 13 with a leading 0 only as EAN-13.
    adviseGtin(a, 11);
}

void adviseUpcE(Advice& a)
{
    const Digits d(a.data);
    const std::u16string_view human = a.result.humanText; // number system, six digits, check digit
    const std::size_t cutAt = d.count > 8 ? d.at(8) : a.data.size();
    adviseNonDigits(a, cutAt);
    if (d.count == 0) {
        adviseEmpty(a);
        return;
    }
    if (human.size() != 8) {
        return;
    }
    const std::u16string_view drawn = human.substr(1, 6);
    if (d.count < 6) {
        advisePadded(a, d, 6, drawn);
        return;
    }
    if (d.count > 8) {
        std::optional<Suggestion> other;
        if (d.count == 11 || d.count == 12) {
            other = Suggestion{d.all(), nameOf(SymbologyId::UpcA)};
        }
        adviseCut(a, d.at(6), 6, "digits between its number system 0 and its check digit", std::move(other));
        return;
    }
    const bool asDrawn = d.startsWith(drawn); // the first six digits are the ones drawn
    if (d.count == 6) {
        if (!asDrawn) {
            const std::u16string six = d.first(6);
            a.add("reinterpreted", Severity::Info,
                  "UPC E draws " + utf8(six) + " in its one form for this number, " + utf8(drawn) +
                      "; a reader reads the same item.",
                  a.all(), Suggestion{std::u16string(drawn), {}});
        }
        return;
    }
    if (d.count == 7 && asDrawn && (d.digit(6) == human[7] || d.digit(0) != u'0')) {
        // The six digits and a check digit; a leading 0 with a wrong check digit is the printed form.
        adviseCheck(a, d.at(6), human[7], human.substr(1));
        return;
    }
    const std::u16string six = d.first(6);
    if (d.digit(0) == u'0') {
        // The printed form: number system 0, the six digits, the check digit.
        const std::u16string meant = d.all().substr(1, 6);
        a.add("reinterpreted", Severity::Error,
              "UPC E takes the six digits between the number system and the check digit, but the first six "
              "digits typed, " +
                  utf8(six) + ", were taken, making the different item " + utf8(human) + "; type " +
                  utf8(meant) + " for " + quoted(d.all()) + ".",
              a.all(), Suggestion{meant, {}});
        return;
    }
    a.add("reinterpreted", Severity::Warning,
          "UPC E takes six digits with number system 0: of the " + std::to_string(d.count) +
              " digits typed, the first six were taken, making " + utf8(human) + ", and the rest left out.",
          Range{d.at(6), a.data.size()}, Suggestion{six, {}});
}

/// EXT 2 and EXT 5: exactly `length` digits.
void adviseAddOn(Advice& a, std::size_t length)
{
    const Digits d(a.data);
    const std::size_t cutAt = d.count > length ? d.at(length) : a.data.size();
    adviseNonDigits(a, cutAt);
    if (d.count == 0) {
        adviseEmpty(a);
    } else if (d.count < length) {
        advisePadded(a, d, length, a.result.humanText);
    } else {
        adviseCut(a, cutAt, length, "digits");
    }
}

void adviseExt2(Advice& a)
{
    adviseAddOn(a, 2);
}

void adviseExt5(Advice& a)
{
    adviseAddOn(a, 5);
}

void adviseGs1Databar(Advice& a)
{
    const Digits d(a.data);
    if (a.data.starts_with(u"(01)")) {
        const std::u16string meant = Digits(a.data.substr(4)).all();
        a.add("reinterpreted", Severity::Error,
              "GS1 Databar 14 adds the (01) itself: its 0 and 1 were taken as the first digits of the GTIN, "
              "making the different number " +
                  utf8(a.result.humanText) + ".",
              Range{0, 4}, Suggestion{meant, {}});
        return;
    }
    const std::size_t cutAt = d.count > 14 ? d.at(14) : a.data.size();
    adviseNonDigits(a, cutAt);
    if (d.count == 0) {
        adviseEmpty(a);
        return;
    }
    const std::u16string_view gtin = std::u16string_view(a.result.humanText).substr(4);
    if (d.count < 13) {
        advisePadded(a, d, 13, gtin);
        return;
    }
    adviseCut(a, cutAt, 14, "digits with the check digit");
    if (d.count > 13 && gtin.size() == 14) {
        adviseCheck(a, d.at(13), gtin[13], gtin);
    }
}

/// The digit symbologies with a length limit only.
void adviseDigitsUpTo(Advice& a, std::size_t limit)
{
    const auto [kept, cutAt] = keptAndCut(a.data, isDigit, limit);
    adviseNonDigits(a, cutAt);
    adviseCut(a, cutAt, limit, "digits");
    if (kept == 0) {
        adviseEmpty(a);
    }
}

void adviseI2of5(Advice& a)
{
    const std::size_t limit = dataLimit(a.row.maxKept, a.flags);
    const auto [kept, cutAt] = keptAndCut(a.data, isDigit, limit);
    adviseNonDigits(a, cutAt);
    adviseCut(a, cutAt, limit, "digits");
    if (kept == 0) {
        a.add("not-scannable", Severity::Error,
              "Interleaved 2 of 5 needs digits, and there are none: the symbol carries no data.");
        return;
    }
    const std::size_t digits = std::min(kept, limit) + (a.flags.checkDigit == 1 ? 1 : 0);
    if (digits % 2 == 1) {
        a.add("padded", Severity::Info,
              "Interleaved 2 of 5 draws digits in pairs, so a zero was put in front of the " +
                  std::to_string(digits) +
                  (a.flags.checkDigit == 1 ? " digits with the check digit." : " digits."));
    }
}

void adviseItf14(Advice& a)
{
    const Digits d(a.data);
    adviseNonDigits(a, a.data.size());
    if (d.count == 0) {
        a.add("not-scannable", Severity::Error,
              "ITF 14 needs 13 digits and a check digit, and there are none: the symbol carries no data.");
        return;
    }
    const bool checkOn = a.flags.checkDigit == 1;
    const std::size_t typed = checkOn ? 13 : 14; // what makes exactly 14 digits
    if (d.count == typed) {
        if (!checkOn) {
            // 14 digits make 14 digits: the human-readable text is what was typed.
            const std::u16string_view digits = a.result.humanText;
            const char16_t right = static_cast<char16_t>(u'0' + gtinCheck(digits.substr(0, 13)));
            if (digits.size() == 14 && digits[13] != right) {
                std::u16string corrected = std::u16string(digits.substr(0, 13)) + right;
                a.add("gs1", Severity::Warning,
                      "The 14th digit " + digitText(digits[13]) +
                          " is not the check digit of the 13 before it, " + digitText(right) +
                          ", so the symbol is not a valid ITF-14.",
                      Range{d.at(13), d.at(13) + 1}, Suggestion{std::move(corrected), {}});
            }
        }
        return;
    }
    const std::size_t drawn = a.result.humanText.size();
    if (checkOn && d.count == 14) {
        a.add("reinterpreted", Severity::Error,
              "With the check digit on, ITF 14 takes 13 digits and adds the 14th, so the 14 typed became " +
                  std::to_string(drawn) + " digits; type the first 13.",
              Range{d.at(13), d.at(13) + 1}, Suggestion{d.first(13), {}});
        return;
    }
    if (!checkOn && d.count == 13) {
        std::u16string full = d.all();
        full += static_cast<char16_t>(u'0' + gtinCheck(full));
        a.add("reinterpreted", Severity::Error,
              "With the check digit off, ITF 14 takes all 14 digits as typed, so a zero was put in front of "
              "the "
              "13 typed and their last digit became the check digit; add the check digit, or turn it on.",
              a.all(), Suggestion{std::move(full), {}});
        return;
    }
    std::optional<Suggestion> padded;
    if (d.count < 13) {
        std::u16string number = std::u16string(13 - d.count, u'0') + d.all();
        if (!checkOn) {
            number += static_cast<char16_t>(u'0' + gtinCheck(number));
        }
        padded = Suggestion{std::move(number), {}};
    }
    a.add("not-scannable", Severity::Error,
          "An ITF-14 has 14 digits, its check digit included; the " + count(d.count, "digit", "digits") +
              " typed make a " + std::to_string(drawn) +
              "-digit Interleaved 2 of 5 symbol that ITF-14 readers reject.",
          std::nullopt, std::move(padded));
}

void adviseIndustrial2of5(Advice& a)
{
    adviseDigitsUpTo(a, dataLimit(a.row.maxKept, a.flags));
}

void adviseModifiedPlessey(Advice& a)
{
    adviseDigitsUpTo(a, dataLimit(a.row.maxKept, a.flags));
}

void advisePostnet(Advice& a)
{
    adviseDigitsUpTo(a, 11);
    const std::size_t digits = Digits(a.data).count;
    if (digits != 0 && digits < 11 && digits != 5 && digits != 9) {
        a.add("not-scannable", Severity::Error,
              "POSTNET carries a ZIP code of 5 digits, ZIP+4 of 9 or a delivery point of 11; readers reject "
              "the " +
                  count(digits, "digit", "digits") + " typed.");
    }
}

// ---- The rule of each symbology ----

void (*ruleOf(SymbologyId id))(Advice&)
{
    switch (id) {
    case SymbologyId::Code39:
        return adviseCode39;
    case SymbologyId::Code39Ascii:
        return adviseCode39Ascii;
    case SymbologyId::Code128Auto:
        return adviseCode128Auto;
    case SymbologyId::Code128A:
        return adviseCode128A;
    case SymbologyId::Code128B:
        return adviseCode128B;
    case SymbologyId::Code128C:
        return adviseCode128C;
    case SymbologyId::Gs1128:
        return adviseGs1128;
    case SymbologyId::Gs1DataBar14:
        return adviseGs1Databar;
    case SymbologyId::Code93:
        return adviseCode93;
    case SymbologyId::Codabar:
        return adviseCodabar;
    case SymbologyId::Ean13:
        return adviseEan13;
    case SymbologyId::Ean8:
        return adviseEan8;
    case SymbologyId::UpcA:
        return adviseUpcA;
    case SymbologyId::UpcE:
        return adviseUpcE;
    case SymbologyId::Ext2:
        return adviseExt2;
    case SymbologyId::Ext5:
        return adviseExt5;
    case SymbologyId::I2of5:
        return adviseI2of5;
    case SymbologyId::Itf14:
        return adviseItf14;
    case SymbologyId::Industrial2of5:
        return adviseIndustrial2of5;
    case SymbologyId::ModifiedPlessey:
        return adviseModifiedPlessey;
    case SymbologyId::Postnet:
        return advisePostnet;
    }
    return nullptr;
}

} // namespace

void advise(const Symbology& row, const std::u16string& data, const EncodeFlags& flags, Result& result)
{
    if (auto rule = ruleOf(row.id)) {
        Advice a{row, data, flags, result};
        rule(a);
    }
}

} // namespace orvane::detail
