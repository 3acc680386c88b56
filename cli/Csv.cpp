/*
 * Splits CSV bytes into records with a state machine that can stop at any byte, and writes single
 * fields back out as CSV. Calls to next() carry the state, the partly built record and the row,
 * line and byte counts from one chunk to the next; finish() then settles whatever the last chunk
 * left open. Field contents are copied into the record, so the caller may reuse its chunk buffer
 * between calls. Two helpers look up a column in a header record and word the note for a repeated
 * name.
 */
#include "Csv.h"

#include "Output.h"

#include <algorithm>
#include <utility>

namespace orvane::cli {
namespace {

/// The length of the run at the front of `input` that a field takes as it is: up to the next quote in
/// a quoted field, up to the next comma, quote, CR or LF in an unquoted one.
std::size_t plainRun(std::string_view input, bool quoted)
{
    if (quoted) {
        // find() gives npos when no quote is left; min() turns that into the whole rest of the
        // chunk.
        return std::min(input.find('"'), input.size());
    }
    std::size_t i = 0;
    while (i < input.size() && !needsQuotes(input[i])) {
        ++i;
    }
    return i;
}

} // namespace

std::string CsvReader::tooLong() const
{
    return "longer than " + std::to_string(maxRecordBytes_) + " bytes, the longest row taken";
}

// The failure is sticky: failed_ makes later next() and finish() calls return Error at once, with
// the first message kept.
CsvReader::Status CsvReader::fail(std::string message)
{
    failed_ = true;
    error_ = std::move(message);
    return Status::Error;
}

// Callers pass string literals, so the stored view outlives the input chunk. The last field must
// already have been closed with endField().
CsvReader::Status CsvReader::endRecord(std::string_view lineEnd)
{
    record_.lineEnd_ = lineEnd;
    state_ = State::AfterRecord;
    return Status::Record;
}

CsvReader::Status CsvReader::next(std::string_view& input)
{
    if (failed_) {
        return Status::Error;
    }
    while (!input.empty()) {
        // The old record is cleared only when a byte of the next one arrives. So record() stays
        // readable after Record is returned, and input that stops right after a line end starts no
        // extra empty row.
        if (state_ == State::AfterRecord) {
            record_.clear();
            ++row_;
            recordLine_ = line_;
            recordBytes_ = 0;
            state_ = State::FieldStart;
        }
        // Inside a field, a run of bytes that change nothing but the field's contents goes in at once.
        if (state_ == State::Unquoted || state_ == State::Quoted) {
            const std::string_view run = input.substr(0, plainRun(input, state_ == State::Quoted));
            if (!run.empty()) {
                // Subtracting cannot wrap, because recordBytes_ never exceeds the bound here;
                // adding the run's size first might.
                if (run.size() > maxRecordBytes_ - recordBytes_) {
                    return fail(tooLong());
                }
                recordBytes_ += run.size();
                // An unquoted run stops before any LF, so only quoted runs can contain lines to
                // count.
                if (state_ == State::Quoted) {
                    line_ += static_cast<std::size_t>(std::count(run.begin(), run.end(), '\n'));
                }
                record_.text_ += run;
                input.remove_prefix(run.size());
                continue;
            }
        }
        const char c = input.front();
        input.remove_prefix(1);
        if (c == '\n') {
            ++line_;
        }
        // Everything but the line end counts towards the bound on a record; inside quotes CR and LF are
        // the field's own.
        const bool endsLine = (c == '\n' || c == '\r') && state_ != State::Quoted;
        if (!endsLine && ++recordBytes_ > maxRecordBytes_) {
            return fail(tooLong());
        }
        switch (state_) {
        case State::FieldStart:
        case State::Unquoted:
            if (c == ',') {
                endField();
                state_ = State::FieldStart;
            } else if (c == '"') {
                if (state_ == State::Unquoted) {
                    return fail("a quote inside a field that does not start with one");
                }
                state_ = State::Quoted;
            } else if (c == '\r') {
                endField();
                state_ = State::CarriageReturn;
            } else if (c == '\n') {
                endField();
                return endRecord("\n");
            } else {
                record_.text_.push_back(c);
                state_ = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == '"') {
                // This quote either closes the field or is the first of a doubled pair. The next
                // byte decides, and it may come in a later chunk, so the question is kept as a
                // state.
                state_ = State::QuoteInQuoted;
            } else {
                record_.text_.push_back(c);
            }
            break;
        case State::QuoteInQuoted:
            if (c == '"') { // a doubled quote stands for one
                record_.text_.push_back('"');
                state_ = State::Quoted;
            } else if (c == ',') {
                endField();
                state_ = State::FieldStart;
            } else if (c == '\r') {
                endField();
                state_ = State::CarriageReturn;
            } else if (c == '\n') {
                endField();
                return endRecord("\n");
            } else {
                return fail("text after the closing quote of a quoted field");
            }
            break;
        case State::CarriageReturn:
            if (c != '\n') {
                return fail("a carriage return outside quotes without a line feed after it");
            }
            // The field was already closed when the CR was read; closing it again would add an
            // empty one.
            return endRecord("\r\n");
        case State::AfterRecord:
            break; // left above
        }
    }
    return Status::NeedMore;
}

// Call it until it returns End: a last record sets AfterRecord, so the following call finds
// nothing left.
CsvReader::Status CsvReader::finish()
{
    if (failed_) {
        return Status::Error;
    }
    switch (state_) {
    case State::AfterRecord:
        return Status::End;
    case State::Quoted:
        return fail("a quoted field without its closing quote");
    case State::CarriageReturn: // a CR right at the end of the input ends the last record
        return endRecord("");
    case State::FieldStart:
    case State::Unquoted:
    case State::QuoteInQuoted:
        // Input ending in "a," stops in FieldStart and gets a second, empty field here.
        endField();
        return endRecord("");
    }
    return Status::End;
}

void appendCsvField(std::string& out, std::string_view field)
{
    if (std::none_of(field.begin(), field.end(), needsQuotes)) {
        out += field;
        return;
    }
    out.push_back('"');
    // Each pass copies up to and including a quote, then adds its double: a"b,c becomes "a""b,c".
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;
         field.remove_prefix(quote + 1)) {
        out += field.substr(0, quote + 1);
        out.push_back('"');
    }
    out += field;
    out.push_back('"');
}

NamedColumn findNamedColumn(const CsvRecord& header, std::string_view name)
{
    NamedColumn column;
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Names match byte for byte, so case and surrounding spaces count.
        if (header.field(i) == name) {
            if (!column.first) {
                column.first = i;
            }
            ++column.count;
        }
    }
    return column;
}

std::string repeatedColumnNote(std::string_view name, const NamedColumn& column)
{
    return "the header names column \"" + printable(name) + "\" " + std::to_string(column.count) +
           " times; column " + std::to_string(column.first.value_or(0) + 1) + ", the first, is used";
}

} // namespace orvane::cli
