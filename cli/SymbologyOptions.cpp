/*
 * Registers the symbology options with CLI11 and, once the command line is parsed, checks them
 * against the symbology chosen. Parsing writes straight into the caller's SymbologyOptions, so
 * that object has to outlive the parse. After it, resolveSymbology finds the row by name and
 * checkAddOnOptions tests the add-on options against that row. A check digit or extended style
 * that the symbology does not offer only gets a note, while an add-on or book number it does not
 * offer is refused.
 */
#include "SymbologyOptions.h"

#include "Output.h"
#include "TextCodec.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace orvane::cli {

namespace {

/// Adds `flag` VALUE, whose value the library's option parser reads as the option `name` into `chosen`.
/// A value it refuses is a parse error, as CLI11's own are: "--bearer: round: The option bearer is ...".
void addLibraryOption(CLI::App& command, const std::string& flag, std::string_view name, Options& chosen,
                      const std::string& typeName, const std::string& help)
{
    // CLI11 runs the lambda during the parse, after this function has returned, so `flag` is
    // captured by value. `name` is copied only as a view: its characters must last until then, as
    // the string literals passed in this file do. `chosen` is a reference to the caller's options.
    command
        .add_option_function<std::string>(
            flag,
            [flag, name, &chosen](const std::string& value) {
                const std::string error = setOption(chosen, name, value);
                if (!error.empty()) {
                    // ValidationError is a CLI::ParseError, so parseAndRun catches it, prints the
                    // message with the help and returns 2. For "--qr-ecc X" refused, the message
                    // starts "--qr-ecc: X: " and goes on with the parser's own text.
                    throw CLI::ValidationError(flag, value + ": " + error);
                }
            },
            help)
        ->type_name(typeName);
}

/// The options whose values the library's option parser reads, in the order --help lists them.
struct LibraryFlag
{
    const char* flag;
    std::string_view name;
    const char* typeName;
    const char* help;
};

// clang-format off
constexpr LibraryFlag LIBRARY_FLAGS[] = {
    {"--bearer",          "bearer",          "KIND",    "ITF 14 bearer bars: top-bottom (default) or rectangle"},
    {"--qr-ecc",          "qr_ecc",          "LEVEL",   "QR Code error correction: L, M (default), Q or H"},
    {"--qr-version",      "qr_version",      "N",       "QR Code version: auto (default) or 1 to 40"},
    {"--dm-size",         "dm_size",         "RxC",     "Data Matrix size: auto (default) or rows x columns, such as 16x16 or 12x36"},
    {"--dm-shape",        "dm_shape",        "SHAPE",   "Data Matrix automatic size: square (default) or rectangular (rectangles too)"},
    {"--pdf417-columns",  "pdf417_columns",  "N",       "PDF417 data columns: auto (default) or 1 to 30"}, // 6
    {"--pdf417-security", "pdf417_security", "N",       "PDF417 error-correction level: auto (default) or 0 to 8"},
    {"--aztec-ecc",       "aztec_ecc",       "PERCENT", "Aztec Code error correction: 10, 23 (default), 36 or 50 percent"},
};
// clang-format on

} // namespace

void addSymbologyOptions(CLI::App& command, SymbologyOptions& options)
{
    command
        .add_option("-s,--symbology", options.symbology,
                    "Symbology name, as 'orvane-cli list' shows it (case, spaces and hyphens ignored; common "
                    "names such as EAN-13 or GS1-128 work)")
        ->required();
    // Accepted here for any symbology, since the row is not known until the parse is over;
    // resolveSymbology reports when this flag or --extended has no effect.
    command.add_flag("--check-digit", options.chosen.checkDigit,
                     "Add the check character (where the symbology offers it)");
    command.add_flag("--extended", options.chosen.extended,
                     "Extended style: human-readable digits in the font (UPC/EAN)");
    for (const LibraryFlag& f : LIBRARY_FLAGS) {
        addLibraryOption(command, f.flag, f.name, options.chosen, f.typeName, f.help);
    }
    command.add_flag("--gs1", options.chosen.gs1,
                     "QR Code, Data Matrix, Aztec Code: the data is GS1 element strings, (01)...(17)...");
}

// A command that also takes the CSV options needs this call before addCsvOptions, which looks up
// --isbn by name and skips it when it is not there yet; --csv and --isbn would then be accepted
// together.
void addAddOnOptions(CLI::App& command, SymbologyOptions& options, const std::string& isbnHelp)
{
    addLibraryOption(command, "--isbn", "isbn", options.chosen, "MODE", isbnHelp);
    addLibraryOption(command, "--addon", "addon", options.chosen, "DIGITS",
                     "EAN 13, EAN 8, UPC A, UPC E: attach an EXT 2 (two digits) or EXT 5 (five) add-on");
}

// Needs the row that resolveSymbology returned, tested for null first as renderBarcode does.
bool checkAddOnOptions(const Symbology& row, const SymbologyOptions& options)
{
    if (options.chosen.isbn != IsbnMode::None && row.isbnSelector != Option::Enabled) {
        std::cerr << "orvane-cli: --isbn is for \"EAN 13\" only\n";
        return false;
    }
    // Looks only at whether the symbology offers the field; the digits themselves went through
    // setOption during the parse.
    if (!options.chosen.addOn.empty() && row.addOnField != Option::Enabled) {
        std::cerr
            << "orvane-cli: --addon takes the digits of an EXT 2 or EXT 5 add-on, for \"EAN 13\", \"EAN 8\", "
               "\"UPC A\" or \"UPC E\"\n";
        return false;
    }
    return true;
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

// Returns null after listing the known symbologies, which the caller takes as a usage error;
// renderBarcode returns 2.
const Symbology* resolveSymbology(const SymbologyOptions& options)
{
    const Symbology* row = findSymbology(std::string_view(options.symbology));
    if (row == nullptr) {
        const std::string guess = didYouMean(options.symbology);
        std::cerr << "orvane-cli: unknown symbology \"" << printable(options.symbology) << "\""
                  << (guess.empty() ? "; the symbologies are:\n" : "; " + guess + " The symbologies are:\n");
        for (const Symbology& known : allSymbologies()) {
            std::cerr << "  " << utf8(known.name) << '\n';
        }
        return nullptr;
    }
    const std::string name = utf8(row->name);
    // The row is still returned and `chosen` is left as it was, so the command goes on.
    // checkDigitOn only picks the wording: a symbology with a built-in check digit is told apart
    // from one that has no such option.
    if (options.chosen.checkDigit && row->checkDigitBox != Option::Enabled) {
        std::cerr << "orvane-cli: note: \"" << name << "\" "
                  << (row->checkDigitOn ? "always has its check digit" : "takes no check digit option")
                  << "; --check-digit changes nothing\n";
    }
    if (options.chosen.extended && row->extendedStyleBox != Option::Enabled) {
        std::cerr << "orvane-cli: note: \"" << name
                  << "\" has no extended style; --extended changes nothing\n";
    }
    return row;
}

} // namespace orvane::cli
