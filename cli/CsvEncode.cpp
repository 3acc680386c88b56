#include "CsvEncode.h"

#include "Csv.h"
#include "FastEncode.h"
#include "Output.h"
#include "Reporting.h"
#include "TextCodec.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace orvane::cli {
namespace {

/// The column number of a --column value made only of digits (saturating), or nothing for a name.
std::optional<std::size_t> columnNumber(std::string_view value)
{
    if (value.empty()) {
        return std::nullopt;
    }
    std::size_t number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::size_t>(c - '0');
        number = number > (SIZE_MAX - digit) / 10 ? SIZE_MAX : number * 10 + digit;
    }
    return number;
}

class CsvEncoder
{
public:
    CsvEncoder(Output& output, const Symbology& row, const Options& options, const CsvArguments& args,
               Reporter& reporter)
        : output_(output), row_(row), options_(options), args_(args), reporter_(reporter)
    {
        if (!reporter.checksEachDatum()) {
            fast_.emplace(row, options);
        }
        if (const std::optional<std::size_t> number = columnNumber(args.column)) {
            column_ = *number - 1;
            columnLabel_ = "column " + args.column;
        } else {
            columnLabel_ = "column \"" + printable(args.column) + '"';
        }
    }

    /// Encodes standard input; returns the exit code.
    int run()
    {
        std::vector<char> chunk(1 << 16);
        bool first = true;
        std::size_t got = 0;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
            std::string_view input(chunk.data(), got);
            if (first && input.starts_with(UTF8_BOM)) {
                output_.buffer() += UTF8_BOM;
                input.remove_prefix(UTF8_BOM.size());
            }
            first = false;
            for (;;) {
                const CsvReader::Status status = reader_.next(input);
                if (status == CsvReader::Status::NeedMore) {
                    break;
                }
                if (status != CsvReader::Status::Record) {
                    return stop(reader_.error());
                }
                if (!writeRow()) {
                    return 1;
                }
            }
        }
        if (std::ferror(stdin)) {
            std::cerr << "orvane-cli: error reading standard input\n";
            output_.finish();
            return 1;
        }
        for (;;) {
            const CsvReader::Status status = reader_.finish();
            if (status == CsvReader::Status::End) {
                return output_.finish() ? 0 : 1;
            }
            if (status != CsvReader::Status::Record) {
                return stop(reader_.error());
            }
            if (!writeRow()) {
                return 1;
            }
        }
    }

private:
    /// Reports a problem with the current row; what came before it is written. Returns 1.
    int stop(const std::string& message)
    {
        std::cerr << "orvane-cli: row " << reader_.row();
        if (reader_.line() != reader_.row()) {
            std::cerr << " (line " << reader_.line() << ')';
        }
        std::cerr << ": " << message << '\n';
        output_.finish();
        return 1;
    }

    /// Finds the column of a header name, the first of several; false after reporting that there is none.
    bool findColumn(const CsvRecord& header)
    {
        const NamedColumn named = findNamedColumn(header, args_.column);
        if (!named.first) {
            stop("no " + columnLabel_ + " in the header");
            return false;
        }
        if (named.count > 1) {
            reporter_.warn(repeatedColumnNote(args_.column, named));
        }
        column_ = *named.first;
        return true;
    }

    /// Writes the current record with its three added columns; false after reporting a row that cannot be.
    bool writeRow()
    {
        const CsvRecord& record = reader_.record();
        const bool isHeader = args_.header && reader_.row() == 1;
        if (isHeader && !column_ && !findColumn(record)) {
            return false;
        }
        if (*column_ >= record.size()) {
            stop("no " + columnLabel_ + ", the row has " + std::to_string(record.size()));
            return false;
        }
        // Clean data takes the batch path, which reads the bytes as they are and has no advice to give.
        const bool fast = !isHeader && encodeFast(record.field(*column_));
        if (!isHeader && !fast && !utf8ToUtf16(record.field(*column_), datum_)) {
            stop(columnLabel_ + " is not valid UTF-8");
            return false;
        }
        std::string& out = output_.buffer();
        for (std::size_t i = 0; i < record.size(); ++i) {
            appendCsvField(out, record.field(i));
            out.push_back(',');
        }
        if (isHeader) {
            out += "encoded,human_text,advice";
        } else if (fast) {
            appendCsvField(out, encoded_);
            out.push_back(',');
            appendCell(out, human_);
            out.push_back(','); // and no advice
        } else {
            Result result = encode(row_, datum_, options_);
            const std::optional<Verification> verification =
                reporter_.report(row_, datum_, result, "row", reader_.row());
            scratch_.clear();
            appendUtf8(scratch_, result.encoded);
            appendCsvField(out, scratch_);
            out.push_back(',');
            scratch_.clear();
            appendUtf8(scratch_, result.humanText);
            appendCell(out, scratch_);
            out.push_back(',');
            scratch_.clear();
            for (const Diagnostic& diagnostic : result.diagnostics) {
                if (!scratch_.empty()) {
                    scratch_ += "; ";
                }
                scratch_ += diagnostic.message;
            }
            if (verification && verification->status == ScanStatus::NotScannable) {
                scratch_ +=
                    (scratch_.empty() ? "will not scan: " : "; will not scan: ") + verification->reason;
            }
            appendCell(out, scratch_);
        }
        // A last row without a line end gets the one of the row before it.
        if (!record.lineEnd().empty()) {
            lineEnd_ = record.lineEnd();
        }
        out += lineEnd_;
        output_.lineDone();
        return true;
    }

    /// The batch path's encoded string and human-readable text of a field, if it takes the field.
    bool encodeFast(std::string_view field)
    {
        encoded_.clear();
        human_.clear();
        return fast_ && fast_->encode(field, encoded_, &human_);
    }

    /// Appends one of the cells we write from text a spreadsheet might take for a formula, with a
    /// quote in front when it would (unless --no-formula-guard).
    void appendCell(std::string& out, std::string_view text)
    {
        if (!args_.noFormulaGuard && startsLikeFormula(text)) {
            guarded_.assign(1, '\'');
            guarded_ += text;
            appendCsvField(out, guarded_);
        } else {
            appendCsvField(out, text);
        }
    }

    Output& output_;
    const Symbology& row_;
    const Options& options_;
    const CsvArguments& args_;
    Reporter& reporter_;
    CsvReader reader_;
    std::optional<std::size_t> column_; // from 0; a named column is found in the header
    std::string columnLabel_;           // "column 2" or "column "sku"", for messages
    std::string_view lineEnd_ = "\n";
    std::u16string datum_;
    std::string scratch_;
    std::string guarded_;
    std::optional<detail::FastEncoder> fast_; // none when each datum needs the reporter's checks
    std::string encoded_;                     // the batch path's results for the current row
    std::string human_;
};

} // namespace

int encodeCsv(Output& output, const Symbology& row, const Options& options, const CsvArguments& args,
              Reporter& reporter)
{
    const std::optional<std::size_t> number = columnNumber(args.column);
    if (number == std::size_t{0}) {
        std::cerr << "orvane-cli: --column counts from 1\n";
        return 2;
    }
    if (!number && !args.header) {
        std::cerr << "orvane-cli: --column " << printable(args.column)
                  << ": a column name needs --header (a number counts columns from 1)\n";
        return 2;
    }
    return CsvEncoder(output, row, options, args, reporter).run();
}

} // namespace orvane::cli
