#pragma once

#include "orvane/Encode.h"
#include "orvane/Verify.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

// What every command that encodes says about its data besides its output, in one place: each datum's
// diagnostics on standard error (escaped, numbered by where the datum came from, at most
// MAX_STDERR_DIAGNOSTICS in a run, none under --quiet), reading back under --verify (orvane-cli-full
// only: orvane-cli hands a run with --verify over to it), and the --strict verdict.
//
// A command makes one Reporter, calls prepare() once it knows the symbology, check() on each Result,
// gathers what check() found in Notes (on any thread), hands the Notes to write() in the order of the
// data, and ends with finish() once its output is complete.
namespace orvane::cli {

/// The most diagnostics written to standard error in one run: a batch of a million rows needs the
/// count and a few examples, not a million lines.
constexpr std::size_t MAX_STDERR_DIAGNOSTICS = 100;

/// --strict, --verify and --quiet.
struct ReportingArguments
{
    bool strict = false;
    bool verify = false;
    bool quiet = false;
};

/// Adds --strict, --verify and --quiet to a command; `verifyHelp` says what --verify adds to its output.
void addReportingOptions(CLI::App& command, ReportingArguments& args, const std::string& verifyHelp);

/// The diagnostics of some data, gathered where they are encoded and written in order by a Reporter.
/// Each keeps its standard error text only up to the run's bound.
class Notes
{
public:
    /// Notes the diagnostics of datum `number` and, when it did not read back, the reason; their text
    /// only with `text` (Reporter::toStderr()), their verdict always.
    void add(std::size_t number, const Result& result, const std::optional<Verification>& verification,
             bool text);
    void clear();

    /// Any warning or error: --strict exits 3.
    bool warned() const { return warned_; }

private:
    friend class Reporter;
    void note(std::size_t number, bool text, std::string_view severity, const std::string& message,
              const std::optional<Suggestion>& suggestion);

    /// "SEVERITY: MESSAGE (suggestion: DATA in SYMBOLOGY)" by datum number, the first
    /// MAX_STDERR_DIAGNOSTICS of them.
    std::vector<std::pair<std::size_t, std::string>> messages_;
    std::size_t count_ = 0; // all of them, kept or not
    bool warned_ = false;
};

class Reporter
{
public:
    /// `toStderr`: whether the command writes diagnostics to standard error at all (--json carries
    /// them instead), which --quiet turns off too. `withheldHint`, when not empty, says where the
    /// diagnostics over the bound can be read ("--json has them all").
    Reporter(const ReportingArguments& args, bool toStderr, std::string withheldHint = {});

    /// False, after a message, when --verify is asked and this program cannot read back (exit 1).
    bool prepare(const Symbology& row);

    /// Whether check() does anything: then every datum must go through orvane::encode and check() (not
    /// the batch path), and on one thread (zxing-cpp is not known to be safe on several).
    bool checksEachDatum() const { return args_.verify; }
    /// Whether diagnostics go to standard error: Notes are worth gathering.
    bool toStderr() const { return toStderr_; }

    /// Under --verify, what reading the symbol back found. Safe on several threads only when
    /// !checksEachDatum().
    std::optional<Verification> check(const Symbology& row, std::u16string_view data, Result& result) const;

    /// Writes notes to standard error as "orvane-cli: KIND N: ..." with N = `offset` + the datum's
    /// number (just "orvane-cli: ..." for an empty `kind`), within the run's bound; takes their verdict.
    void write(const Notes& notes, std::string_view kind, std::size_t offset = 0);

    /// check() and write() for one datum: the usual step of a command that encodes data one by one.
    std::optional<Verification> report(const Symbology& row, std::u16string_view data, Result& result,
                                       std::string_view kind, std::size_t number);

    /// A warning about the run rather than a datum ("orvane-cli: warning: MESSAGE"), escaped here; counts
    /// for --strict like any other.
    void warn(std::string_view message);

    /// Any warning or error so far.
    bool warned() const { return warned_; }

    /// Call once the output is complete: says how many diagnostics were left out, and returns the exit
    /// code, `code` or, under --strict, 3 in place of 0 when a warning or error was reported.
    int finish(int code);

private:
    ReportingArguments args_;
    bool toStderr_;
    std::string withheldHint_;
    std::size_t written_ = 0;  // diagnostics written to standard error
    std::size_t withheld_ = 0; // and those left out over the bound
    bool warned_ = false;
    Notes single_; // report()'s
};

} // namespace orvane::cli
