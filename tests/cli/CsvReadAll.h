#pragma once

#include "Csv.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The CSV reader driven to the end of its input as orvane-cli drives it, for the CSV tests and the
// fuzz target: every record's fields and line end, or the error with its row and line.
namespace orvane::test {

struct CsvRead
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> lineEnds;
    bool failed = false;
    std::size_t row = 0;
    std::size_t line = 0;
    std::string error;

    bool operator==(const CsvRead&) const = default;
};

/// Reads `csv` handed over in chunks of `chunk` bytes, as standard input arrives.
inline CsvRead readCsv(std::string_view csv, std::size_t chunk, std::size_t maxRecordBytes)
{
    using cli::CsvReader;
    CsvReader reader(maxRecordBytes);
    CsvRead read;
    auto take = [&] {
        const cli::CsvRecord& record = reader.record();
        std::vector<std::string> fields;
        for (std::size_t i = 0; i < record.size(); ++i) {
            fields.emplace_back(record.field(i));
        }
        read.records.push_back(std::move(fields));
        read.lineEnds.emplace_back(record.lineEnd());
    };
    auto failed = [&] {
        read.failed = true;
        read.row = reader.row();
        read.line = reader.line();
        read.error = reader.error();
        return read;
    };
    while (!csv.empty()) {
        std::string_view input = csv.substr(0, chunk);
        csv.remove_prefix(input.size());
        for (CsvReader::Status status; (status = reader.next(input)) != CsvReader::Status::NeedMore;) {
            if (status != CsvReader::Status::Record) {
                return failed();
            }
            take();
        }
    }
    for (CsvReader::Status status; (status = reader.finish()) != CsvReader::Status::End;) {
        if (status != CsvReader::Status::Record) {
            return failed();
        }
        take();
    }
    return read;
}

} // namespace orvane::test
