/*
 * Turns the diagnostics of each datum into a bounded number of lines on standard error and into
 * the run's exit code. Notes gathers lines, a count and a verdict without writing anything;
 * Reporter::write prints them and adds them to the run's totals. finish reads those totals, so it
 * has to come after the last write or warn.
 */
#include "Reporting.h"

#include "Output.h"
#include "TextCodec.h"

#include <iostream>

namespace orvane::cli {
namespace {

std::string utf8Text(std::u16string_view text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

} // namespace

void Notes::note(std::size_t number, bool text, std::string_view severity, const std::string& message,
                 const std::optional<Suggestion>& suggestion)
{
    ++count_;
    // The count goes up before this test, so that write can tell how many were dropped: 130
    // diagnostics with `text` leave 100 lines and a count of 130.
    if (!text || messages_.size() == MAX_STDERR_DIAGNOSTICS) {
        return; // the run's bound is reached within these notes already
    }
    std::string line = std::string(severity) + ": " + printable(message);
    if (suggestion) {
        line += " (suggestion: " + printable(utf8Text(suggestion->data));
        if (!suggestion->symbology.empty()) {
            line += " in " + utf8Text(suggestion->symbology);
        }
        line += ")";
    }
    messages_.emplace_back(number, std::move(line));
}

void Notes::add(std::size_t number, const Result& result, const std::optional<Verification>& verification,
                bool text)
{
    for (const Diagnostic& d : result.diagnostics) {
        warned_ = warned_ || d.severity != Severity::Info;
        note(number, text, severityName(d.severity), d.message, d.suggestion);
    }
    // A symbol that does not read back counts as an error for --strict even when encoding gave no
    // diagnostics.
    if (verification && verification->status == ScanStatus::NotScannable) {
        warned_ = true;
        note(number, text, "error", "will not scan: " + verification->reason, std::nullopt);
    }
}

void Notes::clear()
{
    messages_.clear();
    count_ = 0;
    warned_ = false;
}

Reporter::Reporter(const ReportingArguments& args, bool toStderr, std::string withheldHint)
    : args_(args), toStderr_(toStderr && !args.quiet), withheldHint_(std::move(withheldHint))
{}

bool Reporter::prepare(const Symbology&)
{
#ifndef ORVANE_WITH_VERIFY
    if (args_.verify) {
        std::cerr << "orvane-cli: --verify is not in this build: it needs liborvane-verify (zxing-cpp)\n";
        return false;
    }
#endif
    return true;
}

std::optional<Verification> Reporter::check(const Symbology&, std::u16string_view, Result& result) const
{
#ifdef ORVANE_WITH_VERIFY
    if (args_.verify) {
        return verify(result);
    }
#else
    (void)result;
#endif
    return std::nullopt;
}

void Reporter::write(const Notes& notes, std::string_view kind, std::size_t offset)
{
    // Taken before the early return, so --strict still sees warnings under --quiet.
    warned_ = warned_ || notes.warned_;
    if (!toStderr_) {
        return;
    }
    for (const auto& [number, message] : notes.messages_) {
        // The bound is for the run, not for one Notes: with 90 written, 25 more lines print 10 and
        // withhold 15.
        if (written_ == MAX_STDERR_DIAGNOSTICS) {
            ++withheld_;
            continue;
        }
        ++written_;
        std::cerr << "orvane-cli: ";
        if (!kind.empty()) {
            std::cerr << kind << ' ' << offset + number << ": ";
        }
        std::cerr << message << '\n';
    }
    // Adds the diagnostics that were counted but have no line. Notes gathered without `text` would
    // all count as withheld here, so `text` must match toStderr().
    withheld_ += notes.count_ - notes.messages_.size();
}

std::optional<Verification> Reporter::report(const Symbology& row, std::u16string_view data, Result& result,
                                             std::string_view kind, std::size_t number)
{
    std::optional<Verification> verification = check(row, data, result);
    // single_ is reused, so without this the previous datum's lines would be written again.
    single_.clear();
    single_.add(number, result, verification, toStderr_);
    write(single_, kind);
    return verification;
}

void Reporter::warn(std::string_view message)
{
    warned_ = true;
    if (toStderr_) {
        std::cerr << "orvane-cli: warning: " << printable(message) << '\n';
    }
}

int Reporter::finish(int code)
{
    if (withheld_ > 0) {
        std::cerr << "orvane-cli: " << withheld_ << " more diagnostics not shown";
        if (!withheldHint_.empty()) {
            std::cerr << " (" << withheldHint_ << ')';
        }
        std::cerr << '\n';
    }
    // Only 0 gives way to 3; a failure code such as 1 or 2 is returned unchanged.
    return code == 0 && args_.strict && warned_ ? 3 : code;
}

} // namespace orvane::cli
