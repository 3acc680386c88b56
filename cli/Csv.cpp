#include "Csv.h"

#include <utility>

namespace orvane::cli {

CsvReader::Status CsvReader::fail(std::string message)
{
    failed_ = true;
    error_ = std::move(message);
    return Status::Error;
}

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
        if (state_ == State::AfterRecord) {
            record_.clear();
            ++row_;
            recordLine_ = line_;
            recordBytes_ = 0;
            state_ = State::FieldStart;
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
            return fail("longer than " + std::to_string(maxRecordBytes_) + " bytes, the longest row taken");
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
            return endRecord("\r\n");
        case State::AfterRecord:
            break; // left above
        }
    }
    return Status::NeedMore;
}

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
        endField();
        return endRecord("");
    }
    return Status::End;
}

void appendCsvField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace orvane::cli
