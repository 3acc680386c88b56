#include "LabelsCommand.h"

#include "Csv.h"
#include "FileOutput.h"
#include "FileWrite.h"
#include "LabelSheet.h"
#include "Output.h"
#include "QtMessages.h"
#include "Render.h"
#include "Reporting.h"
#include "SymbologyOptions.h"
#include "TextCodec.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace orvane::cli {
namespace {

/// A sheet holds at most this many labels: 400 full A4 pages of 3 x 8.
constexpr std::size_t MAX_LABELS = 10'000;

struct LabelsArguments
{
    SymbologyOptions symbology;
    std::string page = "A4";
    std::string grid = "3x8";
    std::string margins;
    int start = 1;
    bool text = true;
    std::string xDimension;
    std::string magnification;
    std::string height;
    bool csv = false;
    std::string column = "1";
    bool header = false;
    std::string output; // empty or "-": standard output
    ReportingArguments reporting;
};

/// One label's datum as read, and the number of its line (or CSV row) in the input, from 1.
struct Datum
{
    std::string text;
    std::size_t number = 0;
};

std::string readStandardInput()
{
    std::string input;
    char block[65536];
    std::size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, stdin)) > 0) {
        input.append(block, n);
    }
    return input;
}

/// One datum per line (LF or CRLF); empty lines make no label.
std::vector<Datum> lines(std::string_view input)
{
    std::vector<Datum> out;
    std::size_t number = 0;
    while (!input.empty()) {
        ++number;
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            out.push_back(Datum{std::string(line), number});
        }
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return out;
}

/// The chosen column of every CSV row, or none with a message. A column named rather than numbered
/// implies a header row.
std::optional<std::vector<Datum>> csvColumn(std::string_view input, const LabelsArguments& job,
                                            Reporter& reporter)
{
    if (input.starts_with(UTF8_BOM)) {
        input.remove_prefix(UTF8_BOM.size());
    }
    const bool numbered =
        !job.column.empty() && job.column.find_first_not_of("0123456789") == std::string::npos;
    const bool header = job.header || !numbered;
    std::size_t column = numbered ? std::strtoul(job.column.c_str(), nullptr, 10) : 0;
    if (numbered && column == 0) {
        std::cerr << "orvane-cli: --column counts from 1\n";
        return std::nullopt;
    }
    CsvReader reader;
    std::vector<Datum> out;
    bool first = true;
    while (true) {
        CsvReader::Status status = reader.next(input);
        if (status == CsvReader::Status::NeedMore) {
            status = reader.finish();
        }
        if (status == CsvReader::Status::End) {
            break;
        }
        if (status == CsvReader::Status::Error) {
            std::cerr << "orvane-cli: CSV row " << reader.row() << " (line " << reader.line()
                      << "): " << reader.error() << '\n';
            return std::nullopt;
        }
        const CsvRecord& record = reader.record();
        if (first && header) {
            first = false;
            if (!numbered) {
                const NamedColumn named = findNamedColumn(record, job.column);
                if (!named.first) {
                    std::cerr << "orvane-cli: the header has no column " << printable(job.column) << '\n';
                    return std::nullopt;
                }
                if (named.count > 1) {
                    reporter.warn(repeatedColumnNote(job.column, named));
                }
                column = *named.first + 1;
            }
            continue;
        }
        first = false;
        if (record.size() < column) {
            std::cerr << "orvane-cli: CSV row " << reader.row() << " has no column " << column << '\n';
            return std::nullopt;
        }
        if (!record.field(column - 1).empty()) {
            out.push_back(Datum{std::string(record.field(column - 1)), reader.row()});
        }
    }
    return out;
}

int makeLabels(const LabelsArguments& job, Reporter& reporter)
{
    const Symbology* row = resolveSymbology(job.symbology);
    if (row == nullptr || !checkAddOnOptions(*row, job.symbology)) {
        return 2;
    }
    if (!reporter.prepare(*row)) {
        return 1;
    }
    render::SheetOptions sheet;
    const std::optional<QSizeF> page = render::pageSizeMm(job.page);
    if (!page) {
        std::cerr << "orvane-cli: --page " << printable(job.page) << ": give A4 or Letter\n";
        return 2;
    }
    sheet.pageMm = *page;
    if (!render::parseGrid(job.grid, sheet.columns, sheet.rows)) {
        std::cerr << "orvane-cli: --grid " << printable(job.grid) << ": give columns x rows, such as 3x8\n";
        return 2;
    }
    if (!job.margins.empty() && !render::parseMargins(job.margins, sheet)) {
        std::cerr
            << "orvane-cli: --margins " << printable(job.margins)
            << ": give mm as 10, as 10,5 (top and bottom, left and right) or as top,right,bottom,left\n";
        return 2;
    }
    sheet.start = job.start;
    sheet.symbol.text = job.text;
    for (const auto& [option, value, target] :
         {std::tuple{"--x-dimension", &job.xDimension, &sheet.symbol.xDimensionMm},
          std::tuple{"--height", &job.height, &sheet.symbol.barHeightMm}}) {
        if (!value->empty()) {
            *target = render::parseLengthMm(*value);
            if (!*target) {
                std::cerr << "orvane-cli: " << option << ' ' << printable(*value)
                          << ": give a length such as 0.33mm or 13mil\n";
                return 2;
            }
        }
    }
    if (!job.magnification.empty()) {
        std::string text = job.magnification;
        if (text.ends_with('%')) {
            text.pop_back();
        }
        sheet.symbol.magnification = render::parseLengthMm(text);
        if (!sheet.symbol.magnification || text.find_first_not_of("0123456789.") != std::string::npos) {
            std::cerr << "orvane-cli: --magnification " << printable(job.magnification)
                      << ": give a percentage such as 100%\n";
            return 2;
        }
    }
    const bool toStdout = job.output.empty() || job.output == "-";
    if (!toStdout && formatForPath(job.output) != DrawFormat::Pdf) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": labels writes a PDF sheet; give a file name ending in .pdf\n";
        return 2;
    }
    const std::optional<QString> path = render::fileNameFromBytes(job.output);
    if (!toStdout && !path) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": the output file name is not valid UTF-8; give it in UTF-8\n";
        return 2;
    }

    const std::string input = readStandardInput();
    std::optional<std::vector<Datum>> texts = job.csv ? csvColumn(input, job, reporter) : lines(input);
    if (!texts) {
        return 1;
    }
    if (texts->size() > MAX_LABELS) {
        std::cerr << "orvane-cli: " << texts->size() << " labels are more than the " << MAX_LABELS
                  << " a sheet may hold; split the data\n";
        return 1;
    }
    // Each datum as the sheet draws it, and what its encode said, named by its line (or row).
    const char* kind = job.csv ? "row" : "line";
    const Options options = job.symbology.options();
    std::vector<Result> results;
    Notes notes;
    std::u16string datum;
    for (const Datum& text : *texts) {
        if (!utf8ToUtf16(text.text, datum)) {
            std::cerr << "orvane-cli: " << kind << ' ' << text.number << ": not valid UTF-8\n";
            return 1;
        }
        results.push_back(render::encodeForPrint(*row, datum, options, sheet.symbol.text));
        notes.add(text.number, results.back(), reporter.check(*row, datum, results.back()),
                  reporter.toStderr());
    }

    installQtMessages();
    const render::OffscreenApplication application("orvane-cli");
    QString error;
    const std::optional<std::vector<render::PdfPage>> pages =
        render::labelPages(*row, results, sheet, &error);
    if (!pages) {
        std::cerr << "orvane-cli: " << printable(error.toStdString()) << '\n';
        return 1;
    }
    reporter.write(notes, kind);
    const QByteArray pdf = render::toPdf(*pages);
    if (toStdout) {
        return writeAll(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size()))) ? 0 : 1;
    }
    if (!render::writeFileAtomically(*path, pdf, &error)) {
        std::cerr << "orvane-cli: " << printable(error.toStdString()) << '\n';
        return 1;
    }
    return writeAll("wrote " + printable(job.output) + ": " + std::to_string(results.size()) + " labels of " +
                    utf8(row->name) + " on " + std::to_string(pages->size()) + " page" +
                    (pages->size() == 1 ? "" : "s") + "\n")
               ? 0
               : 1;
}

} // namespace

void addLabelsCommand(CLI::App& app)
{
    auto args = std::make_shared<LabelsArguments>();
    CLI::App* labels = app.add_subcommand(
        "labels", "A PDF sheet of labels, one barcode per line of standard input (or per CSV row)");
    addSymbologyOptions(*labels, args->symbology);
    addAddOnOptions(*labels, args->symbology,
                    "EAN 13: print each book or serial number above its bars, such as \"ISBN "
                    "978-0-201-37962-4\": isbn (ISBN-10), isbn13 or issn");
    labels->add_option("--page", args->page, "Page size: A4 (default) or Letter");
    labels->add_option("--grid", args->grid, "Labels across x down, such as 3x8 (default)");
    labels->add_option("--margins", args->margins,
                       "Page margins in mm: 10, or 10,5 (top/bottom, left/right), or top,right,bottom,left");
    labels->add_option("--start", args->start, "First label to use on the first page, from 1")
        ->check(CLI::Validator(
            [](const std::string& value) {
                const bool whole = !value.empty() && value.size() < 10 &&
                                   value.find_first_not_of("0123456789") == std::string::npos;
                return whole && std::stoi(value) >= 1 ? std::string()
                                                      : "labels are counted from 1, such as --start 5";
            },
            "N"));
    labels->add_flag("--text,!--no-text", args->text, "Human-readable text under each barcode (default on)");
    labels->add_option("--x-dimension", args->xDimension,
                       "Module width: 0.33mm, 13mil; shrunk to fit a label");
    labels->add_option("--magnification", args->magnification, "EAN and UPC: size in percent, such as 100%");
    labels->add_option("--height", args->height, "Bar height in mm");
    labels->add_flag("--csv", args->csv, "Read RFC 4180 CSV: one label per row, from --column");
    labels->add_option("--column", args->column, "With --csv: the column, a number from 1 or a header name");
    labels->add_flag("--header", args->header, "With --csv: the first row names the columns");
    labels->add_option("-o,--output", args->output, "PDF file to write; without it, standard output");
    addReportingOptions(
        *labels, args->reporting,
        "Read each symbol back (zxing-cpp, or libzint's modules); one that does not read back "
        "is an error on standard error");
    labels->callback([args] {
        Reporter reporter(args->reporting, true);
        const int code = makeLabels(*args, reporter);
        std::exit(reporter.finish(code));
    });
}

} // namespace orvane::cli
