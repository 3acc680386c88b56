#include "Commands.h"
#include "CsvEncode.h"
#include "EAN13.h"
#include "Output.h"
#include "SymbologyOptions.h"
#include "orvane/TextCodec.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace orvane::cli {
namespace {

/// The longest line of standard input taken, in bytes. Far above any symbology's data, it keeps the
/// memory of a run bounded whatever the input.
constexpr std::size_t MAX_LINE_BYTES = 1 << 20;

struct EncodeArguments
{
    SymbologyOptions symbology;
    bool json = false;
    std::string input = "lines";
    std::string isbn;
    std::vector<std::string> data;
    CsvArguments csv;
};

struct EncodeJob
{
    const Symbology* row = nullptr;
    Options options;
    bool json = false;
    bool jsonInput = false;
    /// EAN 13 only: the book or serial number text that the JSON output also carries.
    std::u16string (*isbnText)(const std::u16string&) = nullptr;
};

void writeResult(Output& output, const EncodeJob& job, const std::u16string& datum)
{
    const Result result = encode(*job.row, datum, job.options);
    std::string& out = output.buffer();
    if (!job.json) {
        appendUtf8(out, result.encoded);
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
        }
        out += ",\"font_family\":";
        appendJsonString(out, result.fontFamily);
        out += ",\"font_size\":";
        out += std::to_string(result.fontSize);
        out += "}\n";
    }
    output.lineDone();
}

/// Decodes one datum; on failure prints a message naming `where` and returns false.
bool decodeDatum(const EncodeJob& job, std::string_view bytes, std::u16string& datum, const std::string& where)
{
    if (job.jsonInput ? parseJsonString(bytes, datum) : utf8ToUtf16(bytes, datum)) {
        return true;
    }
    std::cerr << "orvane-cli: " << where << ": " << (job.jsonInput ? "not a JSON string literal" : "not valid UTF-8")
              << '\n';
    return false;
}

/// Ends a run that stopped at a bad line: what came before it is written, the exit code is 1.
int stopped(Output& output)
{
    output.finish();
    return 1;
}

int encodeStandardInput(Output& output, const EncodeJob& job)
{
    std::vector<char> chunk(1 << 16);
    std::string line;
    std::u16string datum;
    std::size_t lineNumber = 0;

    auto processLine = [&]() {
        ++lineNumber;
        std::string_view bytes = line;
        if (!bytes.empty() && bytes.back() == '\r') {
            bytes.remove_suffix(1);
        }
        if (!decodeDatum(job, bytes, datum, "line " + std::to_string(lineNumber))) {
            return false;
        }
        writeResult(output, job, datum);
        line.clear();
        return true;
    };
    auto tooLong = [&]() {
        std::cerr << "orvane-cli: line " << lineNumber + 1 << ": longer than " << MAX_LINE_BYTES
                  << " bytes, the longest line taken\n";
        return stopped(output);
    };

    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
        const char* begin = chunk.data();
        const char* end = begin + got;
        while (begin < end) {
            const auto* newline =
                static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
            const char* stop = newline == nullptr ? end : newline;
            if (line.size() + static_cast<std::size_t>(stop - begin) > MAX_LINE_BYTES + 1) { // + a CR
                return tooLong();
            }
            line.append(begin, stop);
            if (newline == nullptr) {
                break;
            }
            begin = newline + 1;
            if (!processLine()) {
                return stopped(output);
            }
        }
    }
    if (std::ferror(stdin)) {
        std::cerr << "orvane-cli: error reading standard input\n";
        return stopped(output);
    }
    if (!line.empty() && !processLine()) { // a last line without a newline
        return stopped(output);
    }
    return output.finish() ? 0 : 1;
}

int runEncode(const EncodeArguments& args)
{
    const Symbology* row = resolveSymbology(args.symbology);
    if (row == nullptr) {
        return 2;
    }
    if (!args.isbn.empty() && row->isbnSelector != Option::Enabled) {
        std::cerr << "orvane-cli: --isbn is for \"EAN 13\" only\n";
        return 2;
    }
    if (!args.isbn.empty() && !args.json) {
        std::cerr << "orvane-cli: note: the --isbn text is written in --json output (isbn_text)\n";
    }

    EncodeJob job;
    job.row = row;
    job.options = args.symbology.options();
    job.json = args.json;
    job.jsonInput = args.input == "jsonl";
    if (args.isbn == "isbn") {
        job.isbnText = &EAN13::GetISBN;
    } else if (args.isbn == "isbn13") {
        job.isbnText = &EAN13::GetISBN13;
    } else if (args.isbn == "issn") {
        job.isbnText = &EAN13::GetISSN;
    }

    Output output;
    if (args.csv.csv) {
        return encodeCsv(output, *row, job.options, args.csv);
    }
    if (args.data.empty()) {
        return encodeStandardInput(output, job);
    }
    std::u16string datum;
    for (std::size_t i = 0; i < args.data.size(); ++i) {
        if (!decodeDatum(job, args.data[i], datum, "argument " + std::to_string(i + 1))) {
            return stopped(output);
        }
        writeResult(output, job, datum);
    }
    return output.finish() ? 0 : 1;
}

} // namespace

void addEncodeCommand(CLI::App& app)
{
    auto args = std::make_shared<EncodeArguments>();
    CLI::App* encode = app.add_subcommand(
        "encode", "Encode each DATA argument, or else each line of standard input, one output line each");
    addSymbologyOptions(*encode, args->symbology);
    encode->add_flag("--json", args->json,
                     "One JSON object per line: symbology, data, encoded, human_text, font_family, font_size");
    encode->add_option("--input", args->input, "How data is read: lines (UTF-8 text, default) or jsonl (JSON strings)")
        ->check(CLI::IsMember({"lines", "jsonl"}));
    encode->add_option("--isbn", args->isbn, "EAN 13: add isbn_text to --json output: isbn (ISBN-10), isbn13 or issn")
        ->check(CLI::IsMember({"isbn", "isbn13", "issn"}));
    encode->add_option("DATA", args->data, "Data to encode; without DATA, standard input is read line by line");
    addCsvOptions(*encode, args->csv);
    encode->callback([args] { std::exit(runEncode(*args)); });
}

} // namespace orvane::cli
