#include "Commands.h"
#include "Csv.h"
#include "CsvEncode.h"
#include "EAN13.h"
#include "FastEncode.h"
#include "Output.h"
#include "Reporting.h"
#include "SymbologyOptions.h"
#include "TextCodec.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orvane::cli {
namespace {

struct EncodeArguments
{
    SymbologyOptions symbology;
    bool json = false;
    std::string input = "lines";
    std::vector<std::string> data;
    std::string rowSeparator = "\\n";
    CsvArguments csv;
    ReportingArguments reporting;
};

struct EncodeJob
{
    const Symbology* row = nullptr;
    Options options;
    bool json = false;
    bool jsonInput = false;
    /// EAN 13 only: the book or serial number text that the JSON output also carries.
    std::u16string (*isbnText)(const std::u16string&) = nullptr;
    /// The batch path for the plain text output of clean data, which has no diagnostics.
    std::optional<detail::FastEncoder> fast;
    const Reporter* reporter = nullptr; // read only while blocks are encoded
    std::string rowSeparator;           // between the rows of a 2D string in the plain output
};

/// A block of input lines (or the DATA arguments) and all that encoding them gave: standard output's
/// bytes, the diagnostics for standard error and the reason the run stops there, if it does. Blocks are
/// encoded on worker threads and written in their order by the main thread, which numbers the lines.
struct Block
{
    std::vector<std::string_view> arguments; // the DATA arguments; empty for a block of lines
    std::string input;                       // whole lines, each ending in '\n' but perhaps the last
    std::string output;
    /// The diagnostics, by the datum's number counted from 1 within the block.
    Notes notes;
    std::size_t data = 0; // lines or arguments encoded
    std::string stop;     // the message of the datum after the encoded ones that stops the run, or empty
    bool done = false;

    void clear()
    {
        arguments.clear();
        input.clear();
        output.clear();
        notes.clear();
        data = 0;
        stop.clear();
        done = false;
    }
};

/// What one thread reuses from datum to datum.
struct Scratch
{
    std::u16string datum;
    std::string line;
};

void appendDiagnostics(std::string& out, const Result& result, const Symbology& row)
{
    out += ",\"diagnostics\":[";
    for (std::size_t i = 0; i < result.diagnostics.size(); ++i) {
        const Diagnostic& d = result.diagnostics[i];
        out += i == 0 ? "{\"code\":\"" : ",{\"code\":\"";
        out += d.code;
        out += "\",\"severity\":\"";
        out += severityName(d.severity);
        out += "\",\"message\":";
        std::u16string message;
        utf8ToUtf16Lossy(d.message, message);
        appendJsonString(out, message);
        out += ",\"where\":";
        out += d.where ? "[" + std::to_string(d.where->start) + "," + std::to_string(d.where->end) + "]"
                       : "null";
        out += ",\"suggestion\":";
        if (d.suggestion) {
            out += "{\"data\":";
            appendJsonString(out, d.suggestion->data);
            out += ",\"symbology\":";
            appendJsonString(out, d.suggestion->symbology.empty() ? row.name : d.suggestion->symbology);
            out += "}";
        } else {
            out += "null";
        }
        out += changesData(d) ? ",\"changes_data\":true}" : ",\"changes_data\":false}";
    }
    out += "]";
}

void appendVerification(std::string& out, const Verification& v)
{
    std::u16string text;
    out += ",\"verified\":{\"status\":\"";
    out += statusName(v.status);
    out += "\",\"text\":";
    utf8ToUtf16Lossy(v.text, text);
    appendJsonString(out, text);
    out += ",\"reason\":";
    utf8ToUtf16Lossy(v.reason, text);
    appendJsonString(out, text);
    out += "}";
}

/// The library's whole encode of one decoded datum, with its diagnostics, into the block.
void writeResult(Block& block, const EncodeJob& job, const std::u16string& datum)
{
    Result result = encode(*job.row, datum, job.options);
    const std::optional<Verification> verification = job.reporter->check(*job.row, datum, result);
    block.notes.add(block.data + 1, result, verification, job.reporter->toStderr());
    std::string& out = block.output;
    if (!job.json) {
        if (job.row->dimension == Dimension::Matrix) {
            // One output line per datum: the symbol's rows joined by the separator.
            std::u16string_view rows = result.encoded;
            if (rows.ends_with(u'\n')) {
                rows.remove_suffix(1);
            }
            for (std::size_t start = 0; start <= rows.size();) {
                const std::size_t end = std::min(rows.find(u'\n', start), rows.size());
                out += start == 0 ? "" : job.rowSeparator;
                appendUtf8(out, rows.substr(start, end - start));
                start = end + 1;
            }
        } else {
            appendUtf8(out, result.encoded);
        }
        out.push_back('\n');
    } else {
        out += "{\"symbology\":";
        appendJsonString(out, job.row->name);
        out += ",\"data\":";
        appendJsonString(out, datum);
        out += ",\"encoded\":";
        appendJsonString(out, result.encoded);
        out += ",\"human_text\":";
        appendJsonString(out, result.humanText);
        if (job.isbnText != nullptr) {
            out += ",\"isbn_text\":";
            appendJsonString(out, job.isbnText(datum));
            out += ",\"isbn_hyphenated\":";
            appendJsonString(out, result.isbnText);
        }
        out += ",\"font_family\":";
        appendJsonString(out, result.fontFamily);
        out += ",\"font_size\":";
        out += std::to_string(result.fontSize);
        appendDiagnostics(out, result, *job.row);
        if (verification) {
            appendVerification(out, *verification);
        }
        out += "}\n";
    }
}

/// Encodes one datum into the block; false, with the block's stop message set, when it is not
/// valid UTF-8 (or not a JSON string literal under --input jsonl).
bool encodeDatum(Block& block, const EncodeJob& job, std::string_view bytes, Scratch& scratch)
{
    // Clean data in plain text output: straight from the bytes, no decoding, no diagnostics to find.
    if (job.fast && job.fast->encode(bytes, block.output, nullptr)) {
        block.output.push_back('\n');
        ++block.data;
        return true;
    }
    if (!(job.jsonInput ? parseJsonString(bytes, scratch.datum) : utf8ToUtf16(bytes, scratch.datum))) {
        block.stop = job.jsonInput ? "not a JSON string literal" : "not valid UTF-8";
        return false;
    }
    writeResult(block, job, scratch.datum);
    ++block.data;
    return true;
}

/// Encodes a block's lines, or its arguments, up to the end or the datum that stops the run.
void encodeBlock(Block& block, const EncodeJob& job, Scratch& scratch)
{
    for (const std::string_view argument : block.arguments) {
        if (!encodeDatum(block, job, argument, scratch)) {
            return;
        }
    }
    std::string_view rest = block.input;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        std::string_view bytes = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (bytes.size() > MAX_LINE_BYTES + 1) { // + a CR
            block.stop = "longer than " + std::to_string(MAX_LINE_BYTES) + " bytes, the longest line taken";
            return;
        }
        if (!bytes.empty() && bytes.back() == '\r') {
            bytes.remove_suffix(1);
        }
        if (!encodeDatum(block, job, bytes, scratch)) {
            return;
        }
    }
}

/// Writes an encoded block: its output, its diagnostics within the run's bound, and the message of
/// the datum that stops the run. `numbered` counts the data written before it. False when it stops.
bool writeBlock(Block& block, Output& output, Reporter& reporter, std::string_view kind,
                std::size_t& numbered)
{
    std::string& out = output.buffer();
    if (out.empty()) {
        out.swap(block.output);
    } else {
        out += block.output;
    }
    output.lineDone();
    reporter.write(block.notes, kind, numbered);
    numbered += block.data;
    if (!block.stop.empty()) {
        std::cerr << "orvane-cli: " << kind << ' ' << numbered + 1 << ": " << block.stop << '\n';
        return false;
    }
    return true;
}

/// Ends a run that stopped at a bad line: what came before it is written, the exit code is 1.
int stopped(Output& output)
{
    output.finish();
    return 1;
}

/// Reads standard input in blocks of whole lines; a line longer than the limit is handed on unfinished
/// (the encoder stops at it), so that no block holds much more than BLOCK_BYTES.
class BlockReader
{
public:
    /// Fills `block` with the next lines; false at the end of the input (or after a read error).
    bool next(Block& block)
    {
        if (tooLong_) {
            return false;
        }
        block.input.swap(carry_);
        carry_.clear();
        while (!end_) {
            const std::size_t had = block.input.size();
            block.input.resize(had + BLOCK_BYTES);
            const std::size_t got = std::fread(block.input.data() + had, 1, BLOCK_BYTES, stdin);
            block.input.resize(had + got);
            if (got < BLOCK_BYTES) {
                end_ = true;
                error_ = std::ferror(stdin) != 0;
            }
            const std::size_t lastNewline = block.input.rfind('\n');
            if (lastNewline != std::string::npos) {
                // The partial line after the last newline waits for the next block.
                carry_.assign(block.input, lastNewline + 1);
                block.input.resize(lastNewline + 1);
                break;
            }
            if (block.input.size() > MAX_LINE_BYTES + 1) {
                tooLong_ = true; // the encoder stops at this line; nothing after it is read
                break;
            }
        }
        return !block.input.empty();
    }

    bool error() const { return error_; }
    /// Whether the whole input has been read.
    bool atEnd() const { return tooLong_ || (end_ && carry_.empty()); }

private:
    static constexpr std::size_t BLOCK_BYTES = 1 << 17;
    std::string carry_;
    bool end_ = false;
    bool error_ = false;
    bool tooLong_ = false;
};

/// Blocks encoded by worker threads, written in order by the calling thread. With no workers, each
/// block is encoded where it is read.
class Pipeline
{
public:
    /// `threads`: whether blocks may be encoded on worker threads, which start once the input proves
    /// longer than one block.
    Pipeline(const EncodeJob& job, bool threads) : job_(job), threadsAllowed_(threads) {}

    ~Pipeline()
    {
        {
            const std::scoped_lock lock(mutex_);
            quit_ = true;
        }
        haveWork_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    /// Encodes standard input; returns the exit code before --strict.
    int run(BlockReader& reader, Output& output, Reporter& reporter)
    {
        std::size_t numbered = 0;
        Scratch scratch;
        for (;;) {
            // Keep the workers busy: read ahead as far as there are free blocks.
            while (!reader.atEnd() && submitted_ - written_ < blocks_.size()) {
                Block& block = blocks_[submitted_ % blocks_.size()];
                block.clear();
                if (!reader.next(block)) {
                    break;
                }
                if (threads_.empty() && threadsAllowed_ && !reader.atEnd()) {
                    startWorkers();
                }
                if (threads_.empty()) {
                    encodeBlock(block, job_, scratch);
                    block.done = true;
                }
                {
                    const std::scoped_lock lock(mutex_);
                    ++submitted_;
                }
                haveWork_.notify_one();
            }
            if (written_ == submitted_) {
                break;
            }
            Block& block = blocks_[written_ % blocks_.size()];
            {
                std::unique_lock lock(mutex_);
                blockDone_.wait(lock, [&block] { return block.done; });
            }
            if (!writeBlock(block, output, reporter, "line", numbered)) {
                return stopped(output);
            }
            ++written_;
        }
        if (reader.error()) {
            std::cerr << "orvane-cli: error reading standard input\n";
            return stopped(output);
        }
        return output.finish() ? 0 : 1;
    }

private:
    void startWorkers()
    {
        const unsigned workers = std::max(1U, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < workers; ++i) {
            threads_.emplace_back([this] { work(); });
        }
    }

    void work()
    {
        Scratch scratch;
        for (;;) {
            Block* block = nullptr;
            {
                std::unique_lock lock(mutex_);
                haveWork_.wait(lock, [this] { return quit_ || claimed_ < submitted_; });
                if (claimed_ == submitted_) {
                    return; // quit, and nothing left
                }
                block = &blocks_[claimed_++ % blocks_.size()];
            }
            encodeBlock(*block, job_, scratch);
            {
                const std::scoped_lock lock(mutex_);
                block->done = true;
            }
            blockDone_.notify_all();
        }
    }

    /// Blocks in flight: enough to keep two workers busy while one is written, few enough that the
    /// memory stays small whatever the input.
    static constexpr std::size_t BLOCKS = 8;

    const EncodeJob& job_;
    const bool threadsAllowed_;
    std::vector<Block> blocks_ = std::vector<Block>(BLOCKS);
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable haveWork_;
    std::condition_variable blockDone_;
    std::size_t submitted_ = 0; // blocks read, guarded by mutex_
    std::size_t claimed_ = 0;   // blocks a worker took, guarded by mutex_
    std::size_t written_ = 0;   // blocks written; the main thread's own
    bool quit_ = false;
};

int encodeStandardInput(Output& output, const EncodeJob& job, Reporter& reporter)
{
    BlockReader reader;
    Pipeline pipeline(job, !reporter.checksEachDatum());
    return pipeline.run(reader, output, reporter);
}

int encodeArguments(Output& output, const EncodeJob& job, Reporter& reporter, const EncodeArguments& args)
{
    Block block;
    block.arguments.assign(args.data.begin(), args.data.end());
    Scratch scratch;
    encodeBlock(block, job, scratch);
    std::size_t numbered = 0;
    if (!writeBlock(block, output, reporter, "argument", numbered)) {
        return stopped(output);
    }
    return output.finish() ? 0 : 1;
}

/// The data's encoded strings, then the diagnostics' verdict: 3 under --strict after any warning or error.
int encodeData(Output& output, const EncodeJob& job, Reporter& reporter, const EncodeArguments& args)
{
    const int code = args.data.empty() ? encodeStandardInput(output, job, reporter)
                                       : encodeArguments(output, job, reporter, args);
    return reporter.finish(code);
}

int runEncode(const EncodeArguments& args)
{
    const Symbology* row = resolveSymbology(args.symbology);
    if (row == nullptr) {
        return 2;
    }
    if (!checkAddOnOptions(*row, args.symbology)) {
        return 2;
    }
    if (args.symbology.isbnMode() != IsbnMode::None && !args.json) {
        std::cerr
            << "orvane-cli: note: the --isbn text is written in --json output (isbn_text, isbn_hyphenated)\n";
    }

    EncodeJob job;
    job.row = row;
    job.options = args.symbology.options();
    job.json = args.json;
    job.jsonInput = args.input == "jsonl";
    job.rowSeparator = args.rowSeparator;
    switch (job.options.isbn) {
    case IsbnMode::Isbn10:
        job.isbnText = &EAN13::GetISBN;
        break;
    case IsbnMode::Isbn13:
        job.isbnText = &EAN13::GetISBN13;
        break;
    case IsbnMode::Issn:
        job.isbnText = &EAN13::GetISSN;
        break;
    case IsbnMode::None:
        break;
    }

    Output output;
    if (args.csv.csv) {
        Reporter reporter(args.reporting, true, "the advice column has them all");
        if (!reporter.prepare(*row)) {
            return 1;
        }
        return reporter.finish(encodeCsv(output, *row, job.options, args.csv, reporter));
    }
    Reporter reporter(args.reporting, !args.json, "--json has them all");
    if (!reporter.prepare(*row)) {
        return 1;
    }
    job.reporter = &reporter;
    if (!job.json && !job.jsonInput && !reporter.checksEachDatum()) {
        job.fast.emplace(*row, job.options);
    }
    return encodeData(output, job, reporter, args);
}

} // namespace

void addEncodeCommand(CLI::App& app)
{
    auto args = std::make_shared<EncodeArguments>();
    CLI::App* encode = app.add_subcommand(
        "encode", "Encode each DATA argument, or else each line of standard input, one output line each");
    addSymbologyOptions(*encode, args->symbology);
    encode->add_flag(
        "--json", args->json,
        "One JSON object per line: symbology, data, encoded, human_text, font_family, font_size, "
        "diagnostics");
    encode
        ->add_option("--input", args->input,
                     "How data is read: lines (UTF-8 text, default) or jsonl (JSON strings)")
        ->check(CLI::IsMember({"lines", "jsonl"}));
    addAddOnOptions(*encode, args->symbology,
                    "EAN 13: add isbn_text and isbn_hyphenated (as books print it) to --json output: isbn "
                    "(ISBN-10), isbn13 or issn");
    encode->add_option("--row-separator", args->rowSeparator,
                       "2D symbologies without --json: what joins the rows of a symbol on its output line, "
                       "as written (default \\n, the two characters); $'\\n' in a shell writes each row on "
                       "a line of its own");
    encode->add_option("DATA", args->data,
                       "Data to encode; without DATA, standard input is read line by line");
    addReportingOptions(
        *encode, args->reporting,
        "Read each symbol back (zxing-cpp, or libzint's modules); --json adds \"verified\", "
        "--csv puts \"will not scan: WHY\" in the advice of a symbol that does not read back");
    addCsvOptions(*encode, args->csv);
    encode->callback([args] { std::exit(runEncode(*args)); });
}

} // namespace orvane::cli
