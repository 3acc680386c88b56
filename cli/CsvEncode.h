#pragma once

#include "orvane/Encode.h"

#include <string>

namespace CLI {
class App;
}

// `orvane-cli encode --csv`: a CSV file in, the same file out with three columns added to every row.
namespace orvane::cli {

class Output;
class Reporter;

struct CsvArguments
{
    bool csv = false;
    std::string column = "1"; // a number from 1, or a header name
    bool header = false;
    bool noFormulaGuard = false; // --no-formula-guard: the added cells as they are
};

/// Adds --csv, --column, --header and --no-formula-guard to `encode`. Call it after --json, --input, --isbn
/// and DATA exist:
/// --csv excludes them.
void addCsvOptions(CLI::App& encode, CsvArguments& args);

/// Reads CSV on standard input and writes each row, its fields unchanged, followed by `encoded`,
/// `human_text` and `advice` for the chosen column; each row's diagnostics go to `reporter` as "row N".
/// A `human_text` or `advice` cell that a spreadsheet would take for a formula starts with a quote
/// unless --no-formula-guard. Returns the exit code before --strict: 0, 1 after a malformed row (the
/// rows before it written), 2 for a column that cannot be chosen.
int encodeCsv(Output& output, const Symbology& row, const Options& options, const CsvArguments& args,
              Reporter& reporter);

} // namespace orvane::cli
