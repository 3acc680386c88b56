// The WebAssembly module of the JavaScript package: liborvane's C++ API through embind. Texts cross as
// UTF-16, which is what both JavaScript and the library hold, so a lone surrogate reaches the encoders
// as it is and a diagnostic's range is an index of the JavaScript string. Options go through the
// library's parser by name; a failure comes back as {error} and js/src/index.js throws it, so that the
// module is built without C++ exception support.

#include "Csv.h"
#include "CsvEncode.h"
#include "FastEncode.h"
#include "Output.h"
#include "Reporting.h"
#include "RichTextWriter.h"
#include "TextCodec.h"
#include "orvane/Draw.h"
#include "orvane/Encode.h"
#include "orvane/Symbology.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using emscripten::val;

val text(std::u16string_view units)
{
    return val(std::u16string(units));
}

val text(std::string_view utf8)
{
    return val(std::string(utf8));
}

val failure(const std::string& message)
{
    val out = val::object();
    out.set("error", message);
    return out;
}

/// The row a name stands for, or the message that `orvane-cli` and Python give for an unknown one.
const orvane::Symbology* rowOf(const std::u16string& name, std::string& error)
{
    if (const orvane::Symbology* row = orvane::findSymbology(std::u16string_view(name))) {
        return row;
    }
    std::string utf8Name;
    orvane::appendUtf8(utf8Name, name);
    error = "unknown symbology \"" + utf8Name + "\"" + orvane::symbologyChoices(utf8Name);
    return nullptr;
}

/// Encode and print options from [name, value] pairs (js/src/index.js turns an options object into
/// them), each through the library's parser; `print` null takes encode options only.
std::string setOptions(const val& pairs, orvane::Options& options, orvane::PrintOptions* print)
{
    const auto count = pairs["length"].as<std::size_t>();
    for (std::size_t i = 0; i < count; ++i) {
        const auto name = pairs[i][0].as<std::string>();
        const auto value = pairs[i][1].as<std::string>();
        const std::string error = print == nullptr
                                      ? orvane::setOption(options, name, value)
                                      : orvane::setEncodeOrPrintOption(options, *print, name, value);
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

/// As Python and `orvane-cli encode --isbn`: a book number asked of another symbology is a mistake in the
/// call.
std::string checkIsbn(const orvane::Symbology& row, const orvane::Options& options)
{
    if (options.isbn != orvane::IsbnMode::None && row.isbnSelector != orvane::Option::Enabled) {
        return "isbn is for \"EAN 13\" only";
    }
    return {};
}

/// The row and the options of a call, or nullptr with `error` saying why: an unknown symbology, an
/// option the parser refuses, or (encode options alone, `print` null) a book number for another
/// symbology.
const orvane::Symbology* callOf(const std::u16string& symbology, const val& pairs, orvane::Options& options,
                                orvane::PrintOptions* print, std::string& error)
{
    const orvane::Symbology* row = rowOf(symbology, error);
    if (row == nullptr || !(error = setOptions(pairs, options, print)).empty() ||
        (print == nullptr && !(error = checkIsbn(*row, options)).empty())) {
        return nullptr;
    }
    return row;
}

val diagnosticOf(const orvane::Diagnostic& d)
{
    val out = val::object();
    out.set("code", text(d.code));
    out.set("severity", text(orvane::severityName(d.severity)));
    out.set("message", text(d.message));
    out.set("changesData", orvane::changesData(d));
    if (d.where) {
        val where = val::array();
        where.call<void>("push", d.where->start, d.where->end);
        out.set("where", where);
    } else {
        out.set("where", val::null());
    }
    if (d.suggestion) {
        val suggestion = val::object();
        suggestion.set("data", text(d.suggestion->data));
        suggestion.set("symbology",
                       d.suggestion->symbology.empty() ? val::null() : text(d.suggestion->symbology));
        out.set("suggestion", suggestion);
    } else {
        out.set("suggestion", val::null());
    }
    return out;
}

val resultOf(const orvane::Result& r)
{
    val out = val::object();
    out.set("encoded", text(r.encoded));
    out.set("humanText", text(r.humanText));
    out.set("fontFamily", text(r.fontFamily));
    out.set("fontSize", r.fontSize);
    out.set("isbnText", r.isbnText.empty() ? val::null() : text(r.isbnText));
    val diagnostics = val::array();
    for (const orvane::Diagnostic& d : r.diagnostics) {
        diagnostics.call<void>("push", diagnosticOf(d));
    }
    out.set("diagnostics", diagnostics);
    return out;
}

val symbologies()
{
    val out = val::array();
    for (const orvane::Symbology& row : orvane::allSymbologies()) {
        val s = val::object();
        s.set("name", text(row.name));
        s.set("fontFamily", text(row.fontFamily));
        s.set("extendedFontFamily",
              row.extendedFontFamily.empty() ? val::null() : text(row.extendedFontFamily));
        s.set("fontSize", row.fontSize);
        s.set("sampleData", text(row.sampleData));
        s.set("checkDigitDefault", row.checkDigitOn);
        s.set("dimension", val(row.dimension == orvane::Dimension::Matrix ? "matrix" : "linear"));
        val options = val::array();
        const std::pair<orvane::Option, const char*> boxes[] = {{row.checkDigitBox, "check_digit"},
                                                                {row.extendedStyleBox, "extended"},
                                                                {row.bearerSelector, "bearer"},
                                                                {row.addOnField, "addon"},
                                                                {row.isbnSelector, "isbn"}};
        for (const auto& [state, name] : boxes) {
            if (state == orvane::Option::Enabled) {
                options.call<void>("push", val(name));
            }
        }
        for (const std::string_view name : row.matrix.options) {
            options.call<void>("push", text(name));
        }
        s.set("options", options);
        out.call<void>("push", s);
    }
    return out;
}

val encode(const std::u16string& symbology, const std::u16string& data, const val& pairs)
{
    std::string error;
    orvane::Options options;
    const orvane::Symbology* row = callOf(symbology, pairs, options, nullptr, error);
    if (row == nullptr) {
        return failure(error);
    }
    return resultOf(orvane::encode(*row, data, options));
}

/// The whole result of every datum of an array of strings (encodeMany with results).
val encodeResults(const std::u16string& symbology, const val& data, const val& pairs)
{
    std::string error;
    orvane::Options options;
    const orvane::Symbology* row = callOf(symbology, pairs, options, nullptr, error);
    if (row == nullptr) {
        return failure(error);
    }
    const auto count = data["length"].as<std::size_t>();
    val out = val::array();
    for (std::size_t i = 0; i < count; ++i) {
        out.call<void>("push", resultOf(orvane::encode(*row, data[i].as<std::u16string>(), options)));
    }
    return out;
}

/// The buffers of encodeBatch: the data as UTF-8, one datum after another, with each datum's length in
/// UTF-16 units, written by JavaScript into the module's memory; then the encoded strings as UTF-8,
/// with where each ends in UTF-16 units of the whole.
struct Batch
{
    std::string input;
    std::vector<std::uint32_t> lengths;
    std::string output;
    std::vector<std::uint32_t> ends;
};
Batch batch;

/// Room for `count` data of `bytes` bytes of UTF-8 in all: {bytes, lengths}, views of the module's
/// memory for JavaScript to fill before it calls encodeBatch (valid until the module allocates again).
val batchInput(std::size_t bytes, std::size_t count)
{
    batch.input.assign(bytes, '\0');
    batch.lengths.assign(count, 0);
    val out = val::object();
    out.set("bytes", val(emscripten::typed_memory_view(batch.input.size(),
                                                       reinterpret_cast<std::uint8_t*>(batch.input.data()))));
    out.set("lengths", val(emscripten::typed_memory_view(batch.lengths.size(), batch.lengths.data())));
    return out;
}

/// The UTF-16 units of UTF-8 that is valid (the browser's TextEncoder wrote it, or the library).
std::size_t unitsOf(std::string_view utf8)
{
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80 ? 1 : 0;
        units += byte >= 0xF0 ? 1 : 0; // four bytes: a surrogate pair
    }
    return units;
}

/// encodeMany's encoded strings for the data of batchInput, in one pass without a JavaScript value per
/// datum: {bytes, ends}. Data that the library's batch path takes is encoded straight from its UTF-8,
/// as orvane-cli encodes a file; the rest goes through orvane::encode.
val encodeBatch(const std::u16string& symbology, const val& pairs)
{
    std::string error;
    orvane::Options options;
    const orvane::Symbology* row = callOf(symbology, pairs, options, nullptr, error);
    if (row == nullptr) {
        return failure(error);
    }
    options.isbn = orvane::IsbnMode::None;
    const orvane::detail::FastEncoder fast(*row, options);
    batch.output.clear();
    batch.ends.clear();
    batch.output.reserve(batch.input.size() + 8 * batch.lengths.size());
    batch.ends.reserve(batch.lengths.size());
    const std::string_view input(batch.input);
    std::size_t at = 0;
    std::size_t units = 0;
    std::u16string datum;
    for (const std::uint32_t length : batch.lengths) {
        // The datum's bytes: as many as make `length` units.
        std::size_t end = at;
        for (std::size_t counted = 0; counted < length && end < input.size();) {
            const auto lead = static_cast<unsigned char>(input[end]);
            const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            counted += size == 4 ? 2 : 1;
            end += size;
        }
        const std::string_view bytes = input.substr(at, end - at);
        at = end;
        const std::size_t before = batch.output.size();
        if (!fast.encode(bytes, batch.output, nullptr)) {
            orvane::utf8ToUtf16Lossy(bytes, datum);
            orvane::appendUtf8(batch.output, orvane::encode(*row, datum, options).encoded);
        }
        units += unitsOf(std::string_view(batch.output).substr(before));
        batch.ends.push_back(static_cast<std::uint32_t>(units));
    }
    val out = val::object();
    out.set("bytes", val(emscripten::typed_memory_view(
                         batch.output.size(), reinterpret_cast<std::uint8_t*>(batch.output.data()))));
    out.set("ends", val(emscripten::typed_memory_view(batch.ends.size(), batch.ends.data())));
    return out;
}

val render(const std::u16string& symbology, const std::u16string& data, const std::string& format,
           const val& pairs)
{
    std::string error;
    orvane::Options options;
    orvane::PrintOptions print;
    const orvane::Symbology* row = callOf(symbology, pairs, options, &print, error);
    if (row == nullptr) {
        return failure(error);
    }
    const std::optional<orvane::DrawFormat> drawFormat = orvane::drawFormatNamed(format);
    if (!drawFormat) {
        return failure("format is \"svg\", \"png\", \"pdf\" or \"eps\"");
    }
    const orvane::Result result = orvane::encodeForPrint(*row, data, options, print);
    const std::optional<std::string> bytes = orvane::drawBytes(result, print, *drawFormat, &error);
    if (!bytes) {
        return failure(error);
    }
    val out = val::object();
    out.set("bytes", val::global("Uint8Array")
                         .new_(emscripten::typed_memory_view(
                             bytes->size(), reinterpret_cast<const unsigned char*>(bytes->data()))));
    return out;
}

std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// `orvane-cli encode --csv` itself, over a CSV text: its standard input and output are files of the
/// module's own memory file system for the run. Returns {csv, status, messages}: the CSV written, the
/// command's exit status before --strict (0, 1 after a malformed row, 2 for a column that cannot be
/// chosen) and what it wrote on standard error.
val encodeCsv(const std::u16string& symbology, const val& pairs, const std::string& csv,
              const std::string& column, bool header, bool noFormulaGuard)
{
    std::string error;
    orvane::Options options;
    const orvane::Symbology* row = callOf(symbology, pairs, options, nullptr, error);
    if (row == nullptr) {
        return failure(error);
    }
    constexpr const char* IN = "/tmp/csv-in";
    constexpr const char* OUT = "/tmp/csv-out";
    constexpr const char* ERR = "/tmp/csv-err";
    {
        std::ofstream in(IN, std::ios::binary | std::ios::trunc);
        in.write(csv.data(), static_cast<std::streamsize>(csv.size()));
    }
    if (std::freopen(IN, "rb", stdin) == nullptr || std::freopen(OUT, "wb", stdout) == nullptr ||
        std::freopen(ERR, "wb", stderr) == nullptr) {
        return failure("the CSV could not be passed to the encoder");
    }
    orvane::cli::CsvArguments args;
    args.csv = true;
    args.column = column;
    args.header = header;
    args.noFormulaGuard = noFormulaGuard;
    orvane::cli::Output output;
    orvane::cli::Reporter reporter({}, true);
    int status = orvane::cli::encodeCsv(output, *row, options, args, reporter);
    status = reporter.finish(status);
    std::fflush(stdout);
    std::fflush(stderr);
    val out = val::object();
    out.set("csv", readFile(OUT));
    out.set("status", status);
    out.set("messages", readFile(ERR));
    std::remove(IN);
    return out;
}

/// The first `limit` records of a CSV text as arrays of fields, read by the command line's CSV reader
/// (a byte order mark before the first field left out); {error} for malformed CSV, with its row.
val csvRecords(const std::string& csv, std::size_t limit)
{
    std::string_view input(csv);
    if (input.starts_with(orvane::cli::UTF8_BOM)) {
        input.remove_prefix(orvane::cli::UTF8_BOM.size());
    }
    orvane::cli::CsvReader reader;
    val out = val::array();
    std::size_t count = 0;
    bool finishing = false;
    while (count < limit) {
        const orvane::cli::CsvReader::Status status = finishing ? reader.finish() : reader.next(input);
        if (status == orvane::cli::CsvReader::Status::NeedMore) {
            finishing = true;
            continue;
        }
        if (status == orvane::cli::CsvReader::Status::End) {
            break;
        }
        if (status == orvane::cli::CsvReader::Status::Error) {
            return failure("row " + std::to_string(reader.row()) + ": " + reader.error());
        }
        const orvane::cli::CsvRecord& record = reader.record();
        val fields = val::array();
        for (std::size_t i = 0; i < record.size(); ++i) {
            fields.call<void>("push", val(std::string(record.field(i))));
        }
        out.call<void>("push", fields);
        ++count;
    }
    return out;
}

/// Records (arrays of strings) as CSV, each field quoted as `orvane-cli encode --csv` writes one.
std::string csvText(const val& records)
{
    std::string out;
    const auto count = records["length"].as<std::size_t>();
    for (std::size_t r = 0; r < count; ++r) {
        const val record = records[r];
        const auto fields = record["length"].as<std::size_t>();
        for (std::size_t f = 0; f < fields; ++f) {
            if (f > 0) {
                out.push_back(',');
            }
            orvane::cli::appendCsvField(out, record[f].as<std::string>());
        }
        out.push_back('\n');
    }
    return out;
}

/// {values, default} of an option that takes one of a short list, as the option parser reads them:
/// "L" ... "H" and "M" for qr_ecc, "auto", "1" ... "40" and "auto" for qr_version; no values for any
/// other option.
val optionChoices(const std::string& name)
{
    val values = val::array();
    for (const std::string& choice : orvane::optionChoices(name)) {
        values.call<void>("push", val(choice));
    }
    val out = val::object();
    out.set("values", values);
    out.set("default", val(orvane::optionText(orvane::Options{}, name)));
    return out;
}

/// The HTML that the window's Copy puts on the clipboard for a string set in a font: a 2D symbol's rows
/// as one paragraph, single spaced, with no margins.
std::string richTextHtml(const std::u16string& text, const std::u16string& family, double pointSize)
{
    return orvane::toolkit::writeHtml(text, family, pointSize);
}

std::string version()
{
    return std::string(orvane::version());
}

} // namespace

EMSCRIPTEN_BINDINGS(orvane)
{
    emscripten::function("symbologies", &symbologies);
    emscripten::function("encode", &encode);
    emscripten::function("encodeResults", &encodeResults);
    emscripten::function("batchInput", &batchInput);
    emscripten::function("encodeBatch", &encodeBatch);
    emscripten::function("render", &render);
    emscripten::function("encodeCsv", &encodeCsv);
    emscripten::function("csvRecords", &csvRecords);
    emscripten::function("csvText", &csvText);
    emscripten::function("richTextHtml", &richTextHtml);
    emscripten::function("optionChoices", &optionChoices);
    emscripten::function("version", &version);
}
