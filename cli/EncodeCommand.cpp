#include "Commands.h"
#include "CsvEncode.h"
#include "EAN13.h"
#include "Output.h"
#include "SymbologyOptions.h"
#include "orvane/TextCodec.h"
#include "orvane/Verification.h"

#include <CLI/CLI.hpp>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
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
    bool verify = false;
    bool strict = false;
    bool quiet = false;
};

/// The most diagnostics written to standard error in one run: a batch of a million rows needs the
/// count and a few examples, not a million lines. --json carries every one.
constexpr std::size_t MAX_STDERR_DIAGNOSTICS = 100;

/// What a run says about the data besides the encoded strings.
struct Reporting
{
    bool toStderr = true; // text mode without --quiet
    bool verify = false;  // --verify
    /// The advice component, when a GS1-128 run or --verify needs it and it could be loaded.
    const AdviceFunctions* advice = nullptr;
    std::size_t written = 0;  // diagnostics written to standard error
    std::size_t withheld = 0; // and those left out over the bound
    bool warned = false;      // any warning or error: --strict exits 3
};

struct EncodeJob
{
    const Symbology* row = nullptr;
    Options options;
    bool json = false;
    bool jsonInput = false;
    /// EAN 13 only: the book or serial number text that the JSON output also carries.
    std::u16string (*isbnText)(const std::u16string&) = nullptr;
    Reporting* reporting = nullptr;
};

/// Where a datum came from, for messages: "line 3" or "argument 2".
struct Source
{
    std::string_view kind;
    std::size_t number;
};

std::string utf8Text(std::u16string_view text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

/// `orvane-cli: line N: warning: MESSAGE (suggestion: DATA)` on standard error, up to the bound.
void reportToStderr(Reporting& reporting, const Source& source, std::string_view severity,
                    const std::string& message, const std::optional<Suggestion>& suggestion)
{
    if (!reporting.toStderr) {
        return;
    }
    if (reporting.written == MAX_STDERR_DIAGNOSTICS) {
        ++reporting.withheld;
        return;
    }
    ++reporting.written;
    std::string line = "orvane-cli: " + std::string(source.kind) + " " + std::to_string(source.number) +
                       ": " + std::string(severity) + ": " + printable(message);
    if (suggestion) {
        line += " (suggestion: " + printable(utf8Text(suggestion->data));
        if (!suggestion->symbology.empty()) {
            line += " in " + utf8Text(suggestion->symbology);
        }
        line += ")";
    }
    std::cerr << line << '\n';
}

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
        out += "}";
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

void writeResult(Output& output, const EncodeJob& job, const std::u16string& datum, const Source& source)
{
    Result result = encode(*job.row, datum, job.options);
    Reporting& reporting = *job.reporting;
    if (reporting.advice != nullptr) {
        reporting.advice->checkGs1(*job.row, datum, result);
    }
    std::optional<Verification> verification;
    if (reporting.verify && reporting.advice != nullptr) {
        verification = reporting.advice->verify(result);
    }
    for (const Diagnostic& d : result.diagnostics) {
        if (d.severity != Severity::Info) {
            reporting.warned = true;
        }
        if (!job.json) {
            reportToStderr(reporting, source, severityName(d.severity), d.message, d.suggestion);
        }
    }
    if (verification && verification->status == ScanStatus::NotScannable) {
        reporting.warned = true;
        if (!job.json) {
            reportToStderr(reporting, source, "error", "will not scan: " + verification->reason,
                           std::nullopt);
        }
    }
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
        appendDiagnostics(out, result, *job.row);
        if (verification) {
            appendVerification(out, *verification);
        }
        out += "}\n";
    }
    output.lineDone();
}

/// Decodes one datum; on failure prints a message naming `where` and returns false.
bool decodeDatum(const EncodeJob& job, std::string_view bytes, std::u16string& datum,
                 const std::string& where)
{
    if (job.jsonInput ? parseJsonString(bytes, datum) : utf8ToUtf16(bytes, datum)) {
        return true;
    }
    std::cerr << "orvane-cli: " << where << ": "
              << (job.jsonInput ? "not a JSON string literal" : "not valid UTF-8") << '\n';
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
        writeResult(output, job, datum, {"line", lineNumber});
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

int encodeArguments(Output& output, const EncodeJob& job, const EncodeArguments& args)
{
    std::u16string datum;
    for (std::size_t i = 0; i < args.data.size(); ++i) {
        if (!decodeDatum(job, args.data[i], datum, "argument " + std::to_string(i + 1))) {
            return stopped(output);
        }
        writeResult(output, job, datum, {"argument", i + 1});
    }
    return output.finish() ? 0 : 1;
}

/// The advice component from orvane-cli's library folder, or nullptr with the cause in `error`.
const AdviceFunctions* loadAdvice(std::string& error)
{
    void* module = dlopen(ADVICE_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        error = dlerror();
        return nullptr;
    }
    using Entry = const AdviceFunctions* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, ADVICE_ENTRY_POINT));
    const AdviceFunctions* functions = entry == nullptr ? nullptr : entry();
    if (functions == nullptr || functions->version != ADVICE_FUNCTIONS_VERSION) {
        error = std::string(ADVICE_MODULE) + " is not the one this orvane-cli was built with";
        return nullptr;
    }
    return functions;
}

/// The data's encoded strings, then the diagnostics' verdict: 3 under --strict after any warning or error.
int encodeData(Output& output, const EncodeJob& job, const EncodeArguments& args)
{
    const int code =
        args.data.empty() ? encodeStandardInput(output, job) : encodeArguments(output, job, args);
    Reporting& reporting = *job.reporting;
    if (reporting.withheld > 0) {
        std::cerr << "orvane-cli: " << reporting.withheld
                  << " more diagnostics not shown (--json has them all)\n";
    }
    return code == 0 && args.strict && reporting.warned ? 3 : code;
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
    Reporting reporting;
    reporting.toStderr = !args.json && !args.quiet;
    reporting.verify = args.verify;
    job.reporting = &reporting;
    if (args.verify || row->name == u"UCCEAN (GS1 128)") {
        std::string error;
        reporting.advice = loadAdvice(error);
        if (reporting.advice == nullptr && args.verify) {
            std::cerr << "orvane-cli: --verify needs the advice component: " << error << '\n';
            return 1;
        }
        if (reporting.advice == nullptr && !args.quiet) {
            std::cerr << "orvane-cli: note: the GS1 rules are not checked without the advice component: "
                      << error << '\n';
        }
    }
    return encodeData(output, job, args);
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
    encode
        ->add_option("--isbn", args->isbn,
                     "EAN 13: add isbn_text to --json output: isbn (ISBN-10), isbn13 or issn")
        ->check(CLI::IsMember({"isbn", "isbn13", "issn"}));
    encode->add_option("DATA", args->data,
                       "Data to encode; without DATA, standard input is read line by line");
    encode->add_flag("--verify", args->verify,
                     "Read each symbol back (zxing-cpp, or libzint's modules); --json adds \"verified\"");
    encode->add_flag("--strict", args->strict, "Exit with 3 at the end if any warning or error was reported");
    encode->add_flag("--quiet", args->quiet, "Write no diagnostics to standard error");
    addCsvOptions(*encode, args->csv);
    encode->callback([args] { std::exit(runEncode(*args)); });
}

} // namespace orvane::cli
