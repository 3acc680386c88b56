// orvane-cli labels: a PDF sheet of labels, one per line of standard input or per CSV row, drawn and
// laid out by the library (orvane/Labels.h), no Qt. Input is read as it comes and each page written once
// it is full, so memory stays flat however many labels there are.
#include "LabelsCommand.h"

#include "Csv.h"
#include "FileWrite.h"
#include "Output.h"
#include "PrintArguments.h"
#include "Reporting.h"
#include "SymbologyOptions.h"
#include "TextCodec.h"
#include "orvane/Labels.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane::cli {
namespace {

// Values stay as typed until makeLabels() and sheetOptions() read them. For the options that go
// through setSheetOption(), an empty string means "not given", so a new one of that kind needs no
// separate flag.
struct LabelsArguments
{
    SymbologyOptions symbology;
    std::string page;
    std::string layout;
    std::string grid;
    std::string margins;
    int start = 1;
    bool noText = false;
    PrintArguments print;
    std::string text; // the template
    std::string textPosition;
    std::string textAlign;
    std::string fontSize;
    std::string minFontSize;
    bool noWrap = false;
    bool shrinkAnyway = false;
    bool csv = false;
    // A string, not a number, because it may hold a header name: LabelInput::prepare() takes it as
    // a number only if it is all digits.
    std::string column = "1";
    bool header = false;
    std::string output; // empty or "-": standard output
    ReportingArguments reporting;
};

/// `labels --list-layouts`: the presets, with what a sheet's maker publishes of them.
void listLayouts()
{
    std::string out =
        "layout        page    grid  label (mm)     pitch (mm)     margins top, left (mm)  use\n";
    for (const LabelLayout& l : labelLayouts()) {
        std::array<char, 256> line{};
        // std::to_string() prints six decimals, and the cut to five characters keeps the columns
        // aligned: 63.5 becomes "63.500000" and then "63.50", while 210 becomes "210.0". The page
        // name rests on the width alone: exactly 210 mm is A4, anything else is shown as Letter,
        // so a preset on a third page size needs a case here.
        std::snprintf(
            line.data(), line.size(), "%-13s %-7s %-5s %-14s %-14s %-23s %s\n", std::string(l.name).c_str(),
            l.page.widthMm == 210 ? "A4" : "Letter",
            (std::to_string(l.columns) + "x" + std::to_string(l.rows)).c_str(),
            (std::to_string(l.labelWidthMm).substr(0, 5) + " x " +
             std::to_string(l.labelHeightMm).substr(0, 5))
                .c_str(),
            (std::to_string(l.pitchXMm).substr(0, 5) + " x " + std::to_string(l.pitchYMm).substr(0, 5))
                .c_str(),
            (std::to_string(l.marginTopMm).substr(0, 5) + ", " + std::to_string(l.marginLeftMm).substr(0, 5))
                .c_str(),
            std::string(l.use).c_str());
        out += line.data();
    }
    std::exit(writeAll(out) ? 0 : 1);
}

/// The sheet the options ask for, each read by the library (setSheetOption), or none after a message.
std::optional<SheetOptions> sheetOptions(const LabelsArguments& job)
{
    SheetOptions sheet;
    struct Given
    {
        const char* option;
        const char* name; // setSheetOption's
        std::string value;
        const char* expected;
    };
    // Applied from top to bottom: the preset goes first, and page, grid and margins are set on the
    // same sheet after it. Keep --layout ahead of them when adding an entry.
    const std::vector<Given> given = {
        {"--layout", "layout", job.layout, "see labels --list-layouts"},
        {"--page", "page", job.page, "give A4 or Letter, or a size such as 100x150mm or 4x6in"},
        {"--grid", "grid", job.grid, "give columns x rows, such as 3x8"},
        {"--margins", "margins", job.margins,
         "give mm as 10, as 10,5 (top and bottom, left and right) or as top,right,bottom,left"},
        {"--text-position", "text_position", job.textPosition, "give above or below"},
        {"--text-align", "text_align", job.textAlign, "give left, centre or right"},
        {"--font-size", "font_size", job.fontSize, "give points from 2 to 144, such as 9"},
        {"--min-font-size", "min_font_size", job.minFontSize, "give points from 2 to 144, such as 6"},
    };
    for (const Given& g : given) {
        // An empty value is skipped, which leaves the sheet's default in place. A non-empty return
        // means the value was refused; its text is dropped in favour of the hint in `expected`,
        // which speaks of the command line's own spelling.
        if (!g.value.empty() && !setSheetOption(sheet, g.name, g.value).empty()) {
            std::cerr << "orvane-cli: " << g.option << ' ' << printable(g.value) << ": " << g.expected
                      << '\n';
            return std::nullopt;
        }
    }
    if (!applyPrintArguments(job.print, sheet.symbol)) {
        return std::nullopt;
    }
    sheet.start = job.start;
    // Set after applyPrintArguments() has had the same symbol, so --no-text has the last word on
    // whether the text is drawn.
    sheet.symbol.text = !job.noText;
    sheet.text = job.text;
    sheet.wrap = !job.noWrap;
    sheet.shrinkAnyway = job.shrinkAnyway;
    return sheet;
}

/// "orvane-cli: 12,000 labels, 572 pages" on standard error, rewritten in place, when it is a terminal
/// and the run has lasted a while.
class Progress
{
public:
    explicit Progress(bool quiet) : shown_(!quiet && ::isatty(STDERR_FILENO) == 1) {}

    void update(std::size_t labels, std::size_t pages)
    {
        // The count is tested before the clock is read, so 99 labels in 100 cost one division and
        // no clock call.
        if (!shown_ || labels % 100 != 0) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        // Both limits must have passed: a run that ends within two seconds shows nothing, and a
        // longer one redraws at most four times a second.
        if (now - start_ < std::chrono::seconds(2) || now - last_ < std::chrono::milliseconds(250)) {
            return;
        }
        last_ = now;
        written_ = true;
        std::cerr << "\rorvane-cli: " << labels << " labels, " << pages << " page" << (pages == 1 ? "" : "s")
                  << std::flush;
    }

    void done()
    {
        // Returns to the start of the line and erases it, so that a message printed next does not
        // run into the count. Clearing `written_` makes a second call do nothing until update()
        // has drawn again.
        if (written_) {
            std::cerr << "\r\033[K" << std::flush;
        }
        written_ = false;
    }

private:
    bool shown_;
    bool written_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
};

/// Standard input, one line at a time (LF or CRLF), in bounded memory.
class LineReader
{
public:
    enum class Status { Line, End, TooLong };

    // Bytes before `at_` have been handed out, and the rest wait for a newline or more input. For
    // "a\r\nb" the first call returns "a" and leaves `at_` at 3; the second finds no newline,
    // drops the used bytes, reads until the input ends and returns "b"; the third returns End.
    // After TooLong the caller must stop, since the rest of an unfinished line is not skipped.
    Status next(std::string& line)
    {
        while (true) {
            const std::size_t newline = buffer_.find('\n', at_);
            // The second condition returns a last line that has no newline. Testing `at_` against
            // the size keeps input that does end in a newline from giving one more, empty line.
            if (newline != std::string::npos || (end_ && at_ < buffer_.size())) {
                const std::size_t stop = newline == std::string::npos ? buffer_.size() : newline;
                line.assign(buffer_, at_, stop - at_);
                at_ = newline == std::string::npos ? buffer_.size() : newline + 1;
                ++number_;
                if (line.size() > MAX_LINE_BYTES + 1) { // + a CR
                    return Status::TooLong;
                }
                if (line.ends_with('\r')) {
                    line.pop_back();
                }
                return Status::Line;
            }
            if (end_) {
                return Status::End;
            }
            // Checked before each read, this is what bounds the memory: the unread part is at most
            // MAX_LINE_BYTES + 1 when a block is added, so input without a single newline cannot
            // grow the buffer further than that plus BLOCK_BYTES.
            if (buffer_.size() - at_ > MAX_LINE_BYTES + 1) {
                ++number_;
                return Status::TooLong; // nothing after it is read
            }
            // The used bytes go before the buffer grows; `at_` must return to 0 with them, as it
            // is an index into this buffer.
            buffer_.erase(0, at_);
            at_ = 0;
            const std::size_t had = buffer_.size();
            buffer_.resize(had + BLOCK_BYTES);
            const std::size_t got = std::fread(buffer_.data() + had, 1, BLOCK_BYTES, stdin);
            buffer_.resize(had + got);
            // Only a read of nothing sets the end. A short block is searched for newlines first
            // like any other, and the next read settles whether more follows.
            end_ = got == 0;
        }
    }

    // Counts empty lines too, although LabelInput skips them, so the number in a message is the
    // line's place in the input.
    std::size_t number() const { return number_; }

private:
    static constexpr std::size_t BLOCK_BYTES = 1 << 16;
    std::string buffer_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
    bool end_ = false;
};

/// The data of the labels, one at a time: each line, or each CSV row's chosen column, with its text.
class LabelInput
{
public:
    // Keeps references to both arguments, which must outlive this object. Call prepare() once, and
    // next() only if it returned true.
    LabelInput(const LabelsArguments& job, Reporter& reporter) : job_(job), reporter_(reporter) {}

    /// Reads the header (CSV) and the text template; false after a message (exit code in `code`).
    bool prepare(int& code)
    {
        std::vector<std::string> header;
        if (job_.csv) {
            // All digits means a position, anything else a header name, so a column whose header
            // is "2024" can be chosen only by its position. For a name, `column_` stays 0 until
            // the header row has been searched.
            const bool numbered =
                !job_.column.empty() && job_.column.find_first_not_of("0123456789") == std::string::npos;
            column_ = numbered ? std::strtoul(job_.column.c_str(), nullptr, 10) : 0;
            if (numbered && column_ == 0) {
                std::cerr << "orvane-cli: --column counts from 1\n";
                code = 2;
                return false;
            }
            // A column or a template field named rather than numbered implies a header row.
            if (job_.header || !numbered || templateNames()) {
                if (!readRecord(code)) {
                    // False with `code` still 0 means the input ended before a header row, which
                    // is why the caller must pass `code` as 0. The template's error is not asked
                    // for: with no header its names cannot be matched, and next() will find no row
                    // to fill it with.
                    if (code == 0) {
                        text_ = LabelText::parse(job_.text, header);
                        return true; // no rows at all: "no data" at the end
                    }
                    return false;
                }
                const CsvRecord& record = reader_.record();
                for (std::size_t i = 0; i < record.size(); ++i) {
                    header.emplace_back(record.field(i));
                }
                // With a numbered column the header row is still consumed, so it does not become a
                // label, and its names still serve the template.
                if (!numbered) {
                    const NamedColumn named = findNamedColumn(record, job_.column);
                    if (!named.first) {
                        std::cerr << "orvane-cli: the header has no column " << printable(job_.column)
                                  << '\n';
                        code = 1;
                        return false;
                    }
                    if (named.count > 1) {
                        reporter_.warn(repeatedColumnNote(job_.column, named));
                    }
                    // `first` counts from 0 and `column_` from 1: for "sku" in the header
                    // name,sku,price, `first` is 1 and `column_` becomes 2.
                    column_ = *named.first + 1;
                }
                warnRepeatedTemplateNames(record);
            }
        }
        std::string error;
        // Parsed once here, so that a faulty template stops the run before a label is drawn.
        // `header` is empty unless a header row was read above.
        text_ = LabelText::parse(job_.text, header, &error);
        if (!text_) {
            std::cerr << "orvane-cli: --text: " << printable(error) << '\n';
            code = 2;
            return false;
        }
        return true;
    }

    /// The next label's datum and text; false at the end or after a message (`code` 1).
    bool next(std::string& datum, std::string& text, int& code)
    {
        // Reset on each call, so that false with 0 can only mean the end of the input, and false
        // with 1 a message already printed.
        code = 0;
        if (!job_.csv) {
            while (true) {
                const LineReader::Status status = lines_.next(datum);
                if (status == LineReader::Status::End) {
                    return false;
                }
                if (status == LineReader::Status::TooLong) {
                    std::cerr << "orvane-cli: line " << lines_.number() << ": longer than " << MAX_LINE_BYTES
                              << " bytes, the longest line taken\n";
                    code = 1;
                    return false;
                }
                // An empty line gives no label and does not use up a place on the sheet; the loop
                // goes on to the next line.
                if (!datum.empty()) {
                    // The whole line is the only field, {1}. The view points into `datum`, so the
                    // text is filled before the caller can change it.
                    const std::array<std::string_view, 1> fields = {datum};
                    text = text_->fill(fields);
                    return true;
                }
            }
        }
        while (readRecord(code)) {
            const CsvRecord& record = reader_.record();
            // A row too short for the column stops the run, while a field that is there but empty
            // is passed over below. With --column 3, the row a,b is an error and the row a,b,""
            // makes no label.
            if (record.size() < column_) {
                std::cerr << "orvane-cli: CSV row " << reader_.row() << " has no column " << column_ << '\n';
                code = 1;
                return false;
            }
            if (record.field(column_ - 1).empty()) {
                continue;
            }
            datum.assign(record.field(column_ - 1));
            // A member only to reuse its memory from row to row. Its views belong to the current
            // record, so the text must be filled before the next readRecord().
            fields_.clear();
            for (std::size_t i = 0; i < record.size(); ++i) {
                fields_.push_back(record.field(i));
            }
            text = text_->fill(fields_);
            return true;
        }
        return false;
    }

    /// The number of the last datum's line or row.
    std::size_t number() const { return job_.csv ? reader_.row() : lines_.number(); }

private:
    /// Whether the template names a column rather than numbering it.
    bool templateNames() const
    {
        // Decides before any row is read whether the template needs a header. In "{1} {price}" the
        // first field is all digits and is passed over, and "price" makes the answer true. A brace
        // that is never closed ends the search and is left for LabelText::parse() to judge.
        for (std::size_t open = job_.text.find('{'); open != std::string::npos;
             open = job_.text.find('{', open + 1)) {
            const std::size_t close = job_.text.find('}', open);
            if (close == std::string::npos) {
                return false;
            }
            const std::string name = job_.text.substr(open + 1, close - open - 1);
            if (!name.empty() && name != "{" && name.find_first_not_of("0123456789") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Walks the fields as templateNames() does and warns where the header has the name more than
    // once. The name given to --column is left out because prepare() has already warned about it.
    void warnRepeatedTemplateNames(const CsvRecord& header)
    {
        for (std::size_t open = job_.text.find('{'); open != std::string::npos;
             open = job_.text.find('{', open + 1)) {
            const std::size_t close = job_.text.find('}', open);
            if (close == std::string::npos) {
                return;
            }
            const std::string name = job_.text.substr(open + 1, close - open - 1);
            const NamedColumn named = findNamedColumn(header, name);
            if (named.count > 1 && name != job_.column) {
                reporter_.warn(repeatedColumnNote(name, named));
            }
        }
    }

    /// The next CSV record; false at the end (`code` 0) or after a message (`code` 1).
    bool readRecord(int& code)
    {
        while (true) {
            CsvReader::Status status = reader_.next(chunk_);
            if (status == CsvReader::Status::NeedMore) {
                // The reader asks for more when the chunk holds no complete record. Once the input
                // is used up, finish() settles what the bytes it still holds amount to, such as a
                // last row without a line break, and its status goes through the same checks
                // below.
                if (!fill()) {
                    status = reader_.finish();
                } else {
                    continue;
                }
            }
            if (status == CsvReader::Status::End) {
                return false;
            }
            if (status == CsvReader::Status::Error) {
                std::cerr << "orvane-cli: CSV row " << reader_.row() << " (line " << reader_.line()
                          << "): " << reader_.error() << '\n';
                code = 1;
                return false;
            }
            return true;
        }
    }

    /// More of standard input into the chunk the CSV reader reads; false at its end.
    bool fill()
    {
        // Remembers the end, so that standard input is not read again after it. On a terminal a
        // further read could wait for more typing.
        if (ended_) {
            return false;
        }
        block_.resize(1 << 16);
        const std::size_t got = std::fread(block_.data(), 1, block_.size(), stdin);
        block_.resize(got);
        // `chunk_` is a view into `block_`, which each call overwrites. Call this only when the
        // reader has asked for more, or unread bytes are lost.
        chunk_ = block_;
        // Only the very first block can hold the byte order mark. Left in, it would become part of
        // the first field, and a column of that name would not be found in the header.
        if (first_ && chunk_.starts_with(UTF8_BOM)) {
            chunk_.remove_prefix(UTF8_BOM.size());
        }
        first_ = false;
        ended_ = got == 0;
        return !ended_;
    }

    const LabelsArguments& job_;
    Reporter& reporter_;
    std::optional<LabelText> text_;
    LineReader lines_;
    CsvReader reader_;
    std::string block_;
    std::string_view chunk_;
    std::vector<std::string_view> fields_;
    // Counts from 1, as on the command line; record.field() counts from 0, hence the `column_ - 1`
    // in next().
    std::size_t column_ = 1;
    bool first_ = true;
    bool ended_ = false;
};

// Returns the exit code. The symbology, the sheet and the output name are checked before any input
// is read, so a mistake in them shows at once even when the input comes from a slow pipe. Then
// each datum is encoded, reported on and placed before the next is read. Any failure returns
// before commit(), so an unfinished sheet is not put in place.
int makeLabels(const LabelsArguments& job, Reporter& reporter)
{
    const Symbology* row = resolveSymbology(job.symbology);
    if (row == nullptr || !checkAddOnOptions(*row, job.symbology)) {
        return 2;
    }
    if (!reporter.prepare(*row)) {
        return 1;
    }
    const std::optional<SheetOptions> sheet = sheetOptions(job);
    if (!sheet) {
        return 2;
    }
    const bool toStdout = job.output.empty() || job.output == "-";
    if (!toStdout && formatForPath(job.output) != DrawFormat::Pdf) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": labels writes a PDF sheet; give a file name ending in .pdf\n";
        return 2;
    }
    // The converted name serves only to test the encoding; the file is opened with the bytes as
    // given.
    std::u16string name;
    if (!toStdout && !utf8ToUtf16(job.output, name)) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": the output file name is not valid UTF-8; give it in UTF-8\n";
        return 2;
    }
    if (const std::string why = checkSheet(*sheet); !why.empty()) {
        std::cerr << "orvane-cli: " << printable(why) << '\n';
        return 1;
    }
    LabelInput input(job, reporter);
    int code = 0;
    if (!input.prepare(code)) {
        return code;
    }

    // Pages go to the file (or standard output) as they are full; a file is put in place only once the
    // sheet is complete.
    Output out;
    AtomicFile file;
    std::string error;
    bool opened = false;
    // Called by the writer with finished bytes; false tells it that writing failed, with the cause
    // in `error`. Standard output always answers true, because Output keeps its first error and
    // reports it in finish(). The lambda refers to `out`, `file`, `opened` and `error`, so these
    // must stay declared before `writer`, which is destroyed first.
    auto sink = [&](std::string_view bytes) {
        if (toStdout) {
            out.buffer().append(bytes);
            out.lineDone();
            return true;
        }
        // The file is opened with the first bytes, not before, so a sheet the writer refuses
        // without sending any leaves the disk untouched.
        if (!opened) {
            opened = true;
            if (!file.open(job.output, &error)) {
                return false;
            }
        }
        return file.write(bytes);
    };
    const std::unique_ptr<LabelSheetWriter> writer = LabelSheetWriter::open(*sheet, sink, &error);
    if (!writer) {
        std::cerr << "orvane-cli: " << printable(error) << '\n';
        return 1;
    }

    const char* kind = job.csv ? "row" : "line";
    const Options options = job.symbology.options();
    Progress progress(job.reporting.quiet);
    // This and the variables below live outside the loop so that their memory is reused from label
    // to label; `notes` and `warnings` must therefore be cleared for each one.
    Notes notes;
    std::string datumText;
    std::string labelText;
    std::u16string datum;
    std::vector<std::string> warnings;
    while (input.next(datumText, labelText, code)) {
        const std::size_t number = input.number();
        if (!utf8ToUtf16(datumText, datum)) {
            // The progress line has to go before the message, here and at the other exits from the
            // loop, or the two share a line on the terminal.
            progress.done();
            std::cerr << "orvane-cli: " << kind << ' ' << number << ": not valid UTF-8\n";
            return 1;
        }
        Result result = encodeForPrint(*row, datum, options, sheet->symbol);
        notes.clear();
        // Notes on the symbol itself are written before it is placed, so they are not lost if the
        // writer then refuses the label.
        notes.add(number, result, reporter.check(*row, datum, result), reporter.toStderr());
        reporter.write(notes, kind);
        warnings.clear();
        if (!writer->add(result, labelText, &error, &warnings)) {
            progress.done();
            // The hint depends on the wording of the library's message. If that phrase changes
            // there, the error still prints but no longer mentions --shrink-anyway.
            std::cerr << "orvane-cli: " << kind << ' ' << number << ": " << printable(error)
                      << (error.find("needs a label of at least") != std::string::npos
                              ? " (--shrink-anyway prints it shrunk)"
                              : "")
                      << '\n';
            return 1;
        }
        for (const std::string& warning : warnings) {
            reporter.warn(std::string(kind) + ' ' + std::to_string(number) + ": " + warning);
        }
        progress.update(writer->labels(), writer->pages());
    }
    progress.done();
    // The loop also ends when the input failed, with the message already printed. Returning here
    // skips finish() and commit(), so a faulty row does not leave a shorter sheet that looks
    // complete.
    if (code != 0) {
        return code;
    }
    // May still send bytes through the sink, so it must come before both out.finish() and
    // file.commit().
    if (!writer->finish(&error)) {
        std::cerr << "orvane-cli: " << printable(error) << '\n';
        return 1;
    }
    // No summary in this case: standard output carries the PDF itself, and finish() has closed it.
    if (toStdout) {
        return out.finish() ? 0 : 1;
    }
    if (!file.commit(&error)) {
        std::cerr << "orvane-cli: " << printable(error) << '\n';
        return 1;
    }
    const std::size_t pages = writer->pages();
    const std::size_t labels = writer->labels();
    return writeAll("wrote " + printable(job.output) + ": " + std::to_string(labels) +
                    (labels == 1 ? " label of " : " labels of ") + utf8(row->name) + " on " +
                    std::to_string(pages) + (pages == 1 ? " page" : " pages") + "\n")
               ? 0
               : 1;
}

} // namespace

// The options are bound to fields of `args`, which are filled during parsing, after this function
// has returned. The callback's copy of the shared pointer keeps them alive until then.
void addLabelsCommand(CLI::App& app)
{
    auto args = std::make_shared<LabelsArguments>();
    CLI::App* labels = app.add_subcommand("labels", LABELS_SUMMARY);
    addSymbologyOptions(*labels, args->symbology);
    addAddOnOptions(*labels, args->symbology,
                    "EAN 13: print each book or serial number above its bars, such as \"ISBN "
                    "978-0-201-37962-4\": isbn (ISBN-10), isbn13 or issn");
    // Runs as soon as the flag is parsed and ends the program there, so the listing needs no other
    // option and reads no input.
    labels->add_flag_callback("--list-layouts", listLayouts, "List the preset sheet layouts and exit")
        ->trigger_on_parse();
    labels->add_option(
        "--layout", args->layout,
        "A preset sheet: a4-3x7, a4-3x8, a4-2x7, letter-3x10, letter-2x5 (see --list-layouts)");
    labels->add_option("--page", args->page,
                       "Page size: A4 (default), Letter, or a roll label such as 100x150mm or 4x6in (one "
                       "label a page)");
    labels->add_option("--grid", args->grid, "Labels across x down, such as 3x8 (default)");
    labels->add_option("--margins", args->margins,
                       "Page margins in mm: 10, or 10,5 (top/bottom, left/right), or top,right,bottom,left");
    labels->add_option("--start", args->start, "First label to use on the first page, from 1")
        ->check(CLI::Validator(
            [](const std::string& value) {
                // Fewer than ten digits means at most 999999999, which fits an int, so std::stoi()
                // cannot throw. "5" passes, while "0", "-1" and "1000000000" get the message; an
                // empty result means valid.
                const bool whole = !value.empty() && value.size() < 10 &&
                                   value.find_first_not_of("0123456789") == std::string::npos;
                return whole && std::stoi(value) >= 1 ? std::string()
                                                      : "labels are counted from 1, such as --start 5";
            },
            "N"));
    labels->add_flag("--no-text", args->noText, "Leave out the human-readable text of each barcode");
    labels->add_option("--text", args->text,
                       "Text on each label from CSV columns: \"{name}\\n{sku}  {price}\" (header names) or "
                       "{1}, {2}... (a line of plain input is {1})");
    labels->add_option("--text-position", args->textPosition,
                       "The text above or below (default) the barcode");
    labels->add_option("--text-align", args->textAlign, "left, centre (default) or right");
    labels->add_option("--font-size", args->fontSize, "The text's size in points (default 10)");
    labels->add_option("--min-font-size", args->minFontSize,
                       "Text that does not fit is shrunk down to this size (default 6), then the run stops");
    labels->add_flag("--no-wrap", args->noWrap, "Do not break lines of text that are too wide");
    labels->add_option("--x-dimension", args->print.xDimension,
                       "Module width: 0.33mm, 13mil; shrunk to fit a label");
    labels->add_option("--magnification", args->print.magnification,
                       "EAN and UPC: size in percent, such as 100%");
    labels->add_option("--height", args->print.height, "Bar height in mm (or 0.5in)");
    labels->add_option("--foreground", args->print.foreground, "Bar and text colour: a name or #rrggbb");
    labels->add_option("--background", args->print.background, "Background colour: a name, #rrggbb or none");
    labels->add_flag("--shrink-anyway", args->shrinkAnyway,
                     "A barcode that must shrink below the X-dimension that reads to fit its label: a "
                     "warning, not an error");
    labels->add_flag("--csv", args->csv, "Read RFC 4180 CSV: one label per row, from --column");
    labels->add_option("--column", args->column, "With --csv: the column, a number from 1 or a header name");
    labels->add_flag("--header", args->header, "With --csv: the first row names the columns");
    labels->add_option("-o,--output", args->output, "PDF file to write; without it, standard output");
    addReportingOptions(
        *labels, args->reporting,
        "Read each symbol back (zxing-cpp, or libzint's modules); one that does not read back "
        "is an error on standard error");
    // std::exit() does not destroy local objects. The sheet's writer and file are local to
    // makeLabels() and gone once it returns; the reporter is still alive, so finish() is called on
    // it explicitly and has the last word on the exit code.
    labels->callback([args] {
        Reporter reporter(args->reporting, true);
        const int code = makeLabels(*args, reporter);
        std::exit(reporter.finish(code));
    });
}

} // namespace orvane::cli
