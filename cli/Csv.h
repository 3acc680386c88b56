#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Comma-separated values as RFC 4180 has them: fields in double quotes may hold commas, line breaks and
// quotes (doubled); records end with CRLF or LF. The reader takes its input in chunks of any size and
// keeps one record at a time, so a stream of any length is read in bounded memory.
//
// We read it ourselves rather than through Debian's CSV libraries: libcsv trims spaces around fields,
// ends records at a lone CR, skips empty lines and quotes every field it writes unless told otherwise,
// and bounds no record; libfccp fixes the column count at compile time and takes no line break inside
// a quoted field.
namespace orvane::cli {

/// The longest line of standard input taken, in bytes (encode's and labels' lines). Far above any
/// symbology's data, it keeps the memory of a run bounded whatever the input.
constexpr std::size_t MAX_LINE_BYTES = 1 << 20;

/// The default bound on one record: its CSV text, quotes and commas included, line end excluded.
constexpr std::size_t MAX_CSV_RECORD_BYTES = 1 << 20;

/// One record: its fields' contents (quotes removed, doubled quotes made single) and its line end.
class CsvRecord
{
public:
    std::size_t size() const { return ends_.size(); }
    std::string_view field(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    /// "\r\n", "\n", or "" for a last record that ends with the input.
    std::string_view lineEnd() const { return lineEnd_; }

private:
    friend class CsvReader;
    void clear()
    {
        text_.clear();
        ends_.clear();
        lineEnd_ = {};
    }

    std::string text_;              // every field's contents, one after another
    std::vector<std::size_t> ends_; // where each field ends in text_
    std::string_view lineEnd_;
};

class CsvReader
{
public:
    enum class Status {
        Record,   // record() holds a complete record
        NeedMore, // the input given is used up inside a record or between records
        End,      // finish(): no more records
        Error,    // malformed input: error(), row() and line() say what and where
    };

    explicit CsvReader(std::size_t maxRecordBytes = MAX_CSV_RECORD_BYTES) : maxRecordBytes_(maxRecordBytes) {}

    /// Reads from the front of `input`, removing what it used, until a record is complete (Record),
    /// `input` is used up (NeedMore) or the CSV is malformed (Error, and every later call too).
    Status next(std::string_view& input);
    /// At the end of the input: Record for a last record without a line end, then End; Error when a
    /// quoted field is still open.
    Status finish();

    const CsvRecord& record() const { return record_; }

    /// The number of the record being read or last returned, from 1 (a header counts as a record).
    std::size_t row() const { return row_; }
    /// The line of the input on which that record starts, from 1.
    std::size_t line() const { return recordLine_; }
    /// What is wrong, after Error: "a quote inside a field that does not start with one", ...
    const std::string& error() const { return error_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, CarriageReturn, AfterRecord };

    Status fail(std::string message);
    std::string tooLong() const;
    void endField() { record_.ends_.push_back(record_.text_.size()); }
    Status endRecord(std::string_view lineEnd);

    std::size_t maxRecordBytes_;
    CsvRecord record_;
    State state_ = State::AfterRecord;
    bool failed_ = false;
    std::size_t recordBytes_ = 0;
    std::size_t row_ = 0;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
    std::string error_;
};

/// Whether a field holding `c` must be quoted: a comma, a quote, a CR or an LF.
constexpr bool needsQuotes(char c)
{
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

/// Whether a spreadsheet opening a cell of `text` would run it as a formula: it starts with '=', '+',
/// '-', '@', a tab or a carriage return.
constexpr bool startsLikeFormula(std::string_view text)
{
    return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                             text[0] == '\t' || text[0] == '\r');
}

/// Appends `field` as one CSV field: as it is, or in double quotes with its quotes doubled when it
/// holds a comma, a quote, a CR or an LF.
void appendCsvField(std::string& out, std::string_view field);

/// Spreadsheets often start a UTF-8 CSV with a byte order mark; it is not part of the first field.
inline constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

/// Where a header row names a column: the first field that is the name (from 0), and how many are.
struct NamedColumn
{
    std::optional<std::size_t> first;
    std::size_t count = 0;
};

/// The column `name` of a header row. Every command that reads CSV takes the first of several.
NamedColumn findNamedColumn(const CsvRecord& header, std::string_view name);

/// For a name the header gives more than once: "the header names column "sku" 2 times; column 3, the
/// first, is used".
std::string repeatedColumnNote(std::string_view name, const NamedColumn& column);

} // namespace orvane::cli
