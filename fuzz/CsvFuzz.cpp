// libFuzzer target for the CSV reader and writer of `orvane-cli encode --csv`. The first two bytes pick
// the chunk size the input arrives in and the bound on a record; the rest is the CSV.
// Invariants: the records (or the error, its row and line) do not depend on how the input is chunked;
// no record goes over the bound; text without quotes or CRs reads as a plain split on LF and comma;
// written records read back to the same fields and line ends, and writing what was read back gives the
// same bytes again.
#include "Csv.h"
#include "CsvReadAll.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Read = orvane::test::CsvRead;

void require(bool holds, const char* invariant, std::string_view csv)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n  CSV of %zu bytes:", invariant, csv.size());
        for (unsigned char c : csv.substr(0, 64)) {
            std::fprintf(stderr, " %02X", c);
        }
        std::fprintf(stderr, "\n");
        std::abort();
    }
}

#define REQUIRE(condition) require((condition), #condition, csv)

Read readAll(std::string_view csv, std::size_t chunk, std::size_t maxRecordBytes)
{
    return orvane::test::readCsv(csv, chunk, maxRecordBytes);
}

/// Each record's fields joined by commas, ended by its line end (LF where it had none).
std::string writeAll(const Read& read)
{
    std::string out;
    for (std::size_t r = 0; r < read.records.size(); ++r) {
        for (std::size_t i = 0; i < read.records[r].size(); ++i) {
            if (i > 0) {
                out.push_back(',');
            }
            orvane::cli::appendCsvField(out, read.records[r][i]);
        }
        out += read.lineEnds[r].empty() ? "\n" : read.lineEnds[r];
    }
    return out;
}

/// What a reader that knows no quotes makes of text without quotes and CRs: lines, split at commas.
std::vector<std::vector<std::string>> plainSplit(std::string_view csv)
{
    std::vector<std::vector<std::string>> records;
    while (!csv.empty()) {
        const std::size_t newline = csv.find('\n');
        std::string_view line = csv.substr(0, newline);
        csv.remove_prefix(newline == std::string_view::npos ? csv.size() : newline + 1);
        std::vector<std::string> fields;
        for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos;
             line.remove_prefix(comma + 1)) {
            fields.emplace_back(line.substr(0, comma));
        }
        fields.emplace_back(line);
        records.push_back(std::move(fields));
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::size_t chunk = data[0] % 16 + 1;
    const std::size_t maxRecordBytes = 8 + std::size_t{data[1]} * 4;
    const std::string_view csv(reinterpret_cast<const char*>(data) + 2, size - 2);

    const Read whole = readAll(csv, csv.size() + 1, maxRecordBytes);
    REQUIRE(readAll(csv, chunk, maxRecordBytes) == whole);
    for (const std::vector<std::string>& fields : whole.records) {
        std::size_t bytes = fields.size() - 1; // the commas
        for (const std::string& field : fields) {
            bytes += field.size();
        }
        REQUIRE(bytes <= maxRecordBytes);
    }
    if (whole.failed) {
        REQUIRE(whole.row >= 1 && whole.row == whole.records.size() + 1);
        REQUIRE(whole.line >= whole.row && !whole.error.empty());
    }
    if (csv.find_first_of("\"\r") == std::string_view::npos && !whole.failed) {
        REQUIRE(whole.records == plainSplit(csv));
    }

    // Written back with quotes where needed, the records read the same, with no bound in the way.
    const std::string written = writeAll(whole);
    const std::size_t unbounded = written.size() + 1;
    const Read back = readAll(written, chunk, unbounded);
    REQUIRE(!back.failed);
    REQUIRE(back.records == whole.records);
    for (std::size_t r = 0; r < back.records.size(); ++r) {
        REQUIRE(back.lineEnds[r] == (whole.lineEnds[r].empty() ? "\n" : whole.lineEnds[r]));
    }
    REQUIRE(writeAll(back) == written);
    return 0;
}
