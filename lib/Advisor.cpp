#include "Advisor.h"

#include "Code39.h"
#include "CodeCodabar.h"
#include "EAN8.h"
#include "EncodeFacts.h"
#include "I2of5.h"
#include "TextCodec.h"
#include "TextFilter.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Each symbology has a rule that turns what its encoder did to the input (the facts it recorded: the
// units its filter dropped, the cut at its length limit, its padding, a check digit it replaced, a form
// it read the data in) into diagnostics, and adds what only a reader knows: the shape a reader expects,
// and other data or another symbology that carries what was evidently meant. A rule allocates only once
// it has something to say, so that the clean path of a batch run costs nothing more.
namespace orvane::detail {
namespace {

/// The display name of another symbology, for a suggestion.
std::u16string_view nameOf(SymbologyId id)
{
    return symbology(id).name;
}

bool isLower(char16_t unit)
{
    return unit >= u'a' && unit <= u'z';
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
    const EncodeFacts& facts;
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

Range rangeOf(UnitRange range)
{
    return {range.start, range.end};
}

/// What a `dropped` diagnostic says about the units left out.
struct DroppedNote
{
    Severity severity = Severity::Warning;
    std::string why; // ends the sentence: "it has no lower case letters"
    std::optional<Suggestion> suggestion;
};

/// Reports the units the encoder dropped, if any: their runs with positions, the reason and a
/// suggestion. `note` is asked only when something was dropped, so a clean input builds no text.
template <typename Note> void adviseDropped(Advice& a, Note note)
{
    const EncodeFacts& f = a.facts;
    if (f.droppedUnits == 0) {
        return;
    }
    const std::size_t shown = std::min(f.droppedRunCount, EncodeFacts::RUNS_KEPT);
    std::string listed;
    std::size_t listedUnits = 0;
    for (std::size_t r = 0; r < shown; ++r) {
        const UnitRange run = f.droppedRuns[r];
        listed += r == 0 ? "" : (r + 1 == f.droppedRunCount ? " and " : ", ");
        listed += quoted(a.data.substr(run.start, run.end - run.start)) + " at " + positions(rangeOf(run));
        listedUnits += run.end - run.start;
    }
    if (f.droppedRunCount > shown) {
        listed += " and " + count(f.droppedUnits - listedUnits, "more character", "more characters");
    }
    DroppedNote n = note();
    a.add("dropped", n.severity,
          a.name() + " left out " + count(f.droppedUnits, "character", "characters") + ", " + listed + ": " +
              n.why + ".",
          rangeOf(f.droppedSpan()), std::move(n.suggestion));
}

/// Reports input over a symbology's limit, cut from index `cutAt` on (nothing when it is NONE).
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

/// Reports the cut the encoder made at its limit.
void adviseCut(Advice& a, std::string_view what, std::optional<Suggestion> suggestion = {})
{
    adviseCut(a, a.facts.cut, a.facts.limit, what, std::move(suggestion));
}

void adviseEmpty(Advice& a)
{
    a.add("empty", Severity::Error,
          a.data.empty() ? "There is no data: the " + a.name() + " symbol carries nothing."
                         : "Nothing typed is left to encode: the " + a.name() + " symbol carries no data.");
}

/// A symbology that carries text: the dropped units, the limit, and emptiness.
template <typename Note> void adviseText(Advice& a, std::string_view what, Note note)
{
    adviseDropped(a, note);
    adviseCut(a, what);
    if (a.facts.read == 0) {
        adviseEmpty(a);
    }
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
    adviseText(a, "characters", [&a] {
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

void adviseAsciiText(Advice& a)
{
    adviseText(a, "characters", asciiOnly);
}

/// Code 128 A, B and C: what the set lacks is in Code 128 Auto, which switches sets as the data needs.
DroppedNote code128SetNote(Advice& a, std::string_view why)
{
    DroppedNote note{Severity::Warning, std::string(why), std::nullopt};
    if (allAscii(a.data)) {
        note.suggestion = Suggestion{std::u16string(a.data), nameOf(SymbologyId::Code128Auto)};
    }
    return note;
}

void adviseCode128A(Advice& a)
{
    adviseText(a, "characters", [&a] {
        return code128SetNote(a, "set A has no lower case letters; Code 128 Auto carries any ASCII text");
    });
}

void adviseCode128B(Advice& a)
{
    adviseText(a, "characters", [&a] {
        return code128SetNote(a, "set B has no control characters; Code 128 Auto carries any ASCII text");
    });
}

void adviseCode128C(Advice& a)
{
    adviseText(a, "digits", [&a] {
        return code128SetNote(a, "set C carries digits only; Code 128 Auto carries any ASCII text");
    });
    if (a.facts.read != 0 && a.facts.padding != 0) {
        a.add("padded", Severity::Info,
              "Code 128 C draws digits in pairs, so a zero was put in front of the " +
                  count(a.facts.read, "digit", "digits") + ".");
    }
}

void adviseCode93(Advice& a)
{
    adviseAsciiText(a);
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
    adviseText(a, "characters", [&a] {
        DroppedNote note{Severity::Warning,
                         "it carries only 0-9, - $ : / . + and the start and stop letters A-D", std::nullopt};
        if (std::optional<std::u16string> capitals = inCapitals(a.data, codabarCarries)) {
            note.suggestion = Suggestion{std::move(*capitals), {}};
        }
        return note;
    });
    // Codabar draws the characters it kept as they are: the human-readable text.
    const std::u16string_view kept = a.result.humanText;
    if (kept.empty()) {
        return;
    }
    const bool hasStart = isCodabarStartStop(kept.front());
    const bool hasStop = kept.size() > 1 && isCodabarStartStop(kept.back());
    if (hasStart && hasStop) {
        return;
    }
    std::u16string fixed = hasStart ? u"" : u"A";
    fixed += kept;
    if (!hasStop) {
        fixed.resize(std::min(fixed.size(), a.facts.limit - 1)); // room for the stop letter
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

void adviseGs1128(Advice& a)
{
    adviseDropped(a, [] {
        return DroppedNote{Severity::Warning,
                           "GS1-128 keeps only the letters and digits of element strings typed as (AI)data",
                           std::nullopt};
    });
    adviseCut(a, "ASCII characters");
    for (const ElementFact& element : a.facts.completed) {
        // Only an AI typed as it stands, without units the encoder left out of it, gets a note.
        const std::u16string_view ai = a.data.substr(element.ai.start, element.ai.end - element.ai.start);
        if (ai != u"00" && ai != u"01") {
            continue;
        }
        const std::string label = "(" + utf8(ai) + ")";
        if (element.digits < element.complete) {
            a.add("padded", Severity::Info,
                  "The data of " + label + " was completed to " + std::to_string(element.complete) +
                      " digits with zeros in front, and its check digit added.",
                  rangeOf(element.data));
        } else {
            a.add("cut", Severity::Warning,
                  "The data of " + label + " holds " + std::to_string(element.complete + 1) +
                      " digits with its check digit; the rest of its " + std::to_string(element.digits) +
                      " was cut off.",
                  rangeOf(element.data));
        }
    }
    switch (a.facts.reinterpreted) {
    case Reinterpretation::EmptyPair:
        a.add("not-scannable", Severity::Error,
              "An empty pair \"()\" empties the GS1-128 symbol: it carries no element strings.", a.all());
        break;
    case Reinterpretation::NoElements:
        a.add("not-scannable", Severity::Error,
              "GS1-128 data is element strings, each an application identifier in parentheses and its data, "
              "such as (10)ABC123; this data has none.",
              a.data.empty() ? std::nullopt : std::optional<Range>(a.all()));
        break;
    case Reinterpretation::None:
    case Reinterpretation::Redrawn:
        break;
    }
}

// ---- Symbologies of digits ----

/// The digits typed, for the texts of messages and suggestions.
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
    /// Index of the k-th digit (from 0), or the input's size.
    std::size_t at(std::size_t k) const
    {
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (isDigit(data[i]) && k-- == 0) {
                return i;
            }
        }
        return data.size();
    }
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
};

/// The dropped non-digits of a digit symbology.
void adviseNonDigits(Advice& a)
{
    adviseDropped(a, [&a] { return digitsOnly(a.data); });
}

std::string digitText(char16_t digit)
{
    return std::string(1, static_cast<char>(digit));
}

/// The typed check digit that the encoder replaced, if it did; `corrected` is the number encoded.
void adviseCheck(Advice& a, std::u16string_view corrected)
{
    const std::size_t index = a.facts.checkAt;
    if (index == EncodeFacts::NONE) {
        return;
    }
    const char16_t right = a.facts.checkRight;
    a.add("check-replaced", Severity::Warning,
          "The check digit typed at " + positions({index, index + 1}) + " is " +
              digitText(a.facts.checkGiven) + ", but the right one is " + digitText(right) + ", so " +
              digitText(right) + " was encoded.",
          Range{index, index + 1}, Suggestion{std::u16string(corrected), {}});
}

/// The zeros the encoder put in front of the digits typed; `encodedNumber` is the number it made.
void advisePadded(Advice& a, std::u16string_view encodedNumber, std::optional<Suggestion> suggestion = {})
{
    const std::size_t zeros = a.facts.padding;
    const std::size_t typed = a.facts.read;
    a.add("padded", Severity::Info,
          a.name() + " takes " + std::to_string(typed + zeros) + " digits, so " +
              count(zeros, "zero was", "zeros were") + " put in front of the " +
              count(typed, "digit", "digits") + " typed: the number is " + utf8(encodedNumber) + ".",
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

/// The other symbology a GTIN of the wrong length may have been meant for.
enum class Alternative {
    Ean8,  // eight digits with their check digit, padded in EAN 13
    Ean13, // 12 or 13 digits, cut in EAN 8 or UPC A
};

/// EAN-13, EAN-8 and UPC-A: the data digits and a check digit, which the human-readable text carries
/// last.
void adviseGtin(Advice& a, Alternative alternative)
{
    adviseNonDigits(a);
    if (a.facts.read == 0) {
        adviseEmpty(a);
        return;
    }
    if (a.facts.padding != 0) {
        std::optional<Suggestion> other;
        if (alternative == Alternative::Ean8 && a.facts.read == 8) {
            const Digits d(a.data);
            const std::u16string eight = d.all();
            if (EAN8::generateCheckDigit(eight.substr(0, 7)) == eight.substr(7)) {
                other = Suggestion{eight, nameOf(SymbologyId::Ean8)}; // a whole EAN-8 number
            }
        }
        advisePadded(a, a.result.humanText, std::move(other));
        return;
    }
    if (a.facts.cut != EncodeFacts::NONE) {
        // More digits than the number has: which of them was meant as the check digit is anyone's guess.
        std::optional<Suggestion> other;
        if (alternative == Alternative::Ean13) {
            const Digits d(a.data);
            if (d.count == 12 || d.count == 13) {
                other = Suggestion{d.all(), nameOf(SymbologyId::Ean13)};
            }
        }
        adviseCut(a, "digits with the check digit", std::move(other));
        return;
    }
    adviseCheck(a, a.result.humanText);
}

void adviseEan13(Advice& a)
{
    if (isIsbn10(a.data)) {
        a.add("reinterpreted", Severity::Error,
              "This is an ISBN-10, which EAN 13 would carry as the different number " +
                  utf8(a.result.humanText) +
                  "; a book's EAN-13 is 978, the first nine digits and a new check "
                  "digit.",
              a.all(), Suggestion{u"978" + Digits(a.data).first(9), {}});
        return;
    }
    adviseGtin(a, Alternative::Ean8);
}

void adviseEan8UpcA(Advice& a)
{
    // Twelve UPC-A digits with the right check digit are complete; so are 13 with a leading 0 only as EAN-13.
    adviseGtin(a, Alternative::Ean13);
}

void adviseUpcE(Advice& a)
{
    const EncodeFacts& f = a.facts;
    const std::u16string_view human = a.result.humanText; // number system, six digits, check digit
    adviseNonDigits(a);
    if (f.read == 0) {
        adviseEmpty(a);
        return;
    }
    if (human.size() != 8) {
        return;
    }
    const std::u16string_view drawn = human.substr(1, 6);
    if (f.padding != 0) {
        advisePadded(a, drawn);
        return;
    }
    if (f.cut != EncodeFacts::NONE) {
        std::optional<Suggestion> other;
        const Digits d(a.data);
        if (d.count == 11 || d.count == 12) {
            other = Suggestion{d.all(), nameOf(SymbologyId::UpcA)};
        }
        adviseCut(a, f.extra, a.row.maxKept, "digits between its number system 0 and its check digit",
                  std::move(other));
        return;
    }
    const bool asDrawn = f.reinterpreted != Reinterpretation::Redrawn; // the six digits typed are drawn
    const Digits d(a.data);
    const std::u16string six = d.first(6);
    if (f.read == 6) {
        if (!asDrawn) {
            a.add("reinterpreted", Severity::Info,
                  "UPC E draws " + utf8(six) + " in its one form for this number, " + utf8(drawn) +
                      "; a reader reads the same item.",
                  a.all(), Suggestion{std::u16string(drawn), {}});
        }
        return;
    }
    if (f.read == 7 && asDrawn && (f.checkAt == EncodeFacts::NONE || drawn[0] != u'0')) {
        // The six digits and a check digit; a leading 0 with a wrong check digit is the printed form.
        adviseCheck(a, human.substr(1));
        return;
    }
    if (six[0] == u'0') {
        // The printed form: number system 0, the six digits, the check digit.
        const std::u16string typed = d.all();
        const std::u16string meant = typed.substr(1, 6);
        a.add("reinterpreted", Severity::Error,
              "UPC E takes the six digits between the number system and the check digit, but the first six "
              "digits typed, " +
                  utf8(six) + ", were taken, making the different item " + utf8(human) + "; type " +
                  utf8(meant) + " for " + quoted(typed) + ".",
              a.all(), Suggestion{meant, {}});
        return;
    }
    a.add("reinterpreted", Severity::Warning,
          "UPC E takes six digits with number system 0: of the " + std::to_string(f.read) +
              " digits typed, the first six were taken, making " + utf8(human) + ", and the rest left out.",
          Range{f.extra, a.data.size()}, Suggestion{six, {}});
}

/// EXT 2 and EXT 5: exactly as many digits as the add-on has.
void adviseAddOn(Advice& a)
{
    adviseNonDigits(a);
    if (a.facts.read == 0) {
        adviseEmpty(a);
    } else if (a.facts.padding != 0) {
        advisePadded(a, a.result.humanText);
    } else {
        adviseCut(a, "digits");
    }
}

void adviseGs1Databar(Advice& a)
{
    if (a.data.starts_with(u"(01)")) {
        const std::u16string meant = Digits(a.data.substr(4)).all();
        a.add("reinterpreted", Severity::Error,
              "GS1 Databar 14 adds the (01) itself: its 0 and 1 were taken as the first digits of the GTIN, "
              "making the different number " +
                  utf8(a.result.humanText) + ".",
              Range{0, 4}, Suggestion{meant, {}});
        return;
    }
    adviseNonDigits(a);
    if (a.facts.read == 0) {
        adviseEmpty(a);
        return;
    }
    const std::u16string_view gtin = std::u16string_view(a.result.humanText).substr(4);
    if (a.facts.padding != 0) {
        advisePadded(a, gtin);
        return;
    }
    adviseCut(a, "digits with the check digit");
    adviseCheck(a, gtin);
}

/// The digit symbologies with a length limit only.
void adviseDigitsUpTo(Advice& a)
{
    adviseNonDigits(a);
    adviseCut(a, "digits");
    if (a.facts.read == 0) {
        adviseEmpty(a);
    }
}

void adviseI2of5(Advice& a)
{
    adviseNonDigits(a);
    adviseCut(a, "digits");
    if (a.facts.read == 0) {
        a.add("not-scannable", Severity::Error,
              "Interleaved 2 of 5 needs digits, and there are none: the symbol carries no data.");
        return;
    }
    if (a.facts.padding != 0) {
        const bool checkOn = a.flags.checkDigit == 1;
        a.add("padded", Severity::Info,
              "Interleaved 2 of 5 draws digits in pairs, so a zero was put in front of the " +
                  std::to_string(a.facts.read + (checkOn ? 1 : 0)) +
                  (checkOn ? " digits with the check digit." : " digits."));
    }
}

/// The GTIN check digit of 13 digits, as Interleaved 2 of 5 computes it.
char16_t itf14Check(std::u16string_view thirteen)
{
    return static_cast<char16_t>(u'0' + I2of5::checkValue(thirteen));
}

void adviseItf14(Advice& a)
{
    // ITF-14 is Interleaved 2 of 5 of exactly 14 digits, which its encoder does not know: the shape a
    // reader expects is checked here, on the digits typed.
    const Digits d(a.data);
    adviseNonDigits(a);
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
            if (digits.size() == 14) {
                const char16_t right = itf14Check(digits.substr(0, 13));
                if (digits[13] != right) {
                    std::u16string corrected = std::u16string(digits.substr(0, 13)) + right;
                    a.add("gs1", Severity::Warning,
                          "The 14th digit " + digitText(digits[13]) +
                              " is not the check digit of the 13 before it, " + digitText(right) +
                              ", so the symbol is not a valid ITF-14.",
                          Range{d.at(13), d.at(13) + 1}, Suggestion{std::move(corrected), {}});
                }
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
        full += itf14Check(full);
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
            number += itf14Check(number);
        }
        padded = Suggestion{std::move(number), {}};
    }
    a.add("not-scannable", Severity::Error,
          "An ITF-14 has 14 digits, its check digit included; the " + count(d.count, "digit", "digits") +
              " typed make a " + std::to_string(drawn) +
              "-digit Interleaved 2 of 5 symbol that ITF-14 readers reject.",
          std::nullopt, std::move(padded));
}

void advisePostnet(Advice& a)
{
    adviseDigitsUpTo(a);
    // Readers take a ZIP code, ZIP+4 or a delivery point: 5, 9 or all the 11 digits POSTNET holds.
    const std::size_t digits = a.facts.read;
    if (digits != 0 && digits < a.facts.limit && digits != 5 && digits != 9) {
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
    case SymbologyId::Code128Auto:
        return adviseAsciiText;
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
    case SymbologyId::UpcA:
        return adviseEan8UpcA;
    case SymbologyId::UpcE:
        return adviseUpcE;
    case SymbologyId::Ext2:
    case SymbologyId::Ext5:
        return adviseAddOn;
    case SymbologyId::I2of5:
        return adviseI2of5;
    case SymbologyId::Itf14:
        return adviseItf14;
    case SymbologyId::Industrial2of5:
    case SymbologyId::ModifiedPlessey:
        return adviseDigitsUpTo;
    case SymbologyId::Postnet:
        return advisePostnet;
    case SymbologyId::QrCode: // libzint's encode advises the 2D symbologies (Matrix.cpp)
    case SymbologyId::DataMatrix:
    case SymbologyId::Pdf417:
    case SymbologyId::Aztec:
        break;
    }
    return nullptr;
}

} // namespace

void advise(const Symbology& row, const std::u16string& data, const EncodeFlags& flags,
            const EncodeFacts& facts, Result& result)
{
    if (auto rule = ruleOf(row.id)) {
        Advice a{row, data, flags, facts, result};
        rule(a);
    }
}

} // namespace orvane::detail
