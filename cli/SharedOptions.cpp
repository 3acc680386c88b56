// The command-line options of the CSV encoder and of reporting, set up with CLI11 here, apart from the
// code that runs them: Reporting.cpp and CsvEncode.cpp are compiled without CLI11, for each program and
// for the WebAssembly module of js/.
#include "CsvEncode.h"
#include "Reporting.h"

#include <CLI/CLI.hpp>

namespace orvane::cli {

void addReportingOptions(CLI::App& command, ReportingArguments& args, const std::string& verifyHelp)
{
    command.add_flag("--verify", args.verify, verifyHelp);
    command.add_flag("--strict", args.strict,
                     "Exit with 3 after the complete output if any warning or error was reported");
    command.add_flag("--quiet", args.quiet, "Write no diagnostics to standard error");
}

void addCsvOptions(CLI::App& encode, CsvArguments& args)
{
    CLI::Option* csv = encode.add_flag(
        "--csv", args.csv,
        "Read CSV (RFC 4180) on standard input; write each row with encoded, human_text and advice added "
        "(see --no-formula-guard)");
    for (const char* other : {"--json", "--input", "--isbn", "DATA"}) {
        if (CLI::Option* option = encode.get_option_no_throw(other)) {
            csv->excludes(option);
        }
    }
    encode
        .add_option("--column", args.column,
                    "With --csv: the column to encode, a number from 1 (default 1) or, with --header, a name")
        ->needs(csv);
    encode
        .add_flag("--header", args.header, "With --csv: the first row names the columns and is not encoded")
        ->needs(csv);
    encode
        .add_flag("--no-formula-guard", args.noFormulaGuard,
                  "With --csv: write human_text and advice as they are. Without it, a cell of those two that "
                  "starts with =, +, -, @, a tab or a carriage return gets a ' in front, so that a "
                  "spreadsheet shows it as text instead of running it as a formula. The input's columns are "
                  "always written as they were read, and encoded, the font's text, is never changed")
        ->needs(csv);
}

} // namespace orvane::cli
