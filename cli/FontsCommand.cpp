#include "FontsCommand.h"

#include "FontInstaller.h"
#include "Output.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace orvane::cli {
namespace {

std::string ascii(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c); // family names are ASCII
    }
    return out;
}

/// The missing characters as U+XXXX, the first few of them.
std::string listMissing(std::u16string_view missing)
{
    constexpr std::size_t SHOWN = 6;
    std::string out;
    for (std::size_t i = 0; i < missing.size() && i < SHOWN; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing[i]));
        out += (i == 0 ? "" : " ") + std::string(code);
    }
    return missing.size() > SHOWN ? out + " ..." : out;
}

/// Appends `text` left-aligned in a column of `width` characters and the space after it.
void appendColumn(std::string& out, std::string_view text, std::size_t width)
{
    out += text;
    out.append(text.size() < width ? width - text.size() : 0, ' ');
    out += ' ';
}

/// Prints one line per family; exit code 0 when every family is installed with every character and the
/// table was written.
int printStatus()
{
    bool complete = true;
    std::string table;
    auto appendRow = [&table](std::string_view family, std::string_view installed,
                              std::string_view characters, std::string_view file) {
        appendColumn(table, family, 18);
        appendColumn(table, installed, 10);
        appendColumn(table, characters, 26);
        table += file;
        table += '\n';
    };
    appendRow("FAMILY", "INSTALLED", "CHARACTERS", "FILE");
    for (const fonts::FamilyStatus& family : fonts::familyStatus()) {
        std::string characters;
        if (family.file.empty()) {
            characters = "-";
        } else if (family.missing.empty()) {
            characters = "all " + std::to_string(family.required);
        } else {
            characters = std::to_string(family.missing.size()) + " of " + std::to_string(family.required) +
                         " missing: " + listMissing(family.missing);
        }
        complete = complete && !family.file.empty() && family.missing.empty();
        appendRow(ascii(family.family), family.file.empty() ? "no" : "yes", characters,
                  family.file.empty() ? "-" : printable(family.file));
    }
    return writeAll(table) && complete ? 0 : 1;
}

/// The outcome on standard output when it went well (exit 0 only if that was written), else on
/// standard error.
int report(const fonts::Outcome& outcome)
{
    // The message names folders, which may hold any byte.
    if (outcome.ok) {
        return writeAll("orvane-cli: " + printable(outcome.message) + "\n") ? 0 : 1;
    }
    std::cerr << "orvane-cli: " << printable(outcome.message) << std::endl;
    return 1;
}

/// Runs a subcommand only when standard output is open: what it reports must not be lost, and a file
/// the subcommand opens must not take the place of a closed standard output.
int withStandardOutput(int (*command)())
{
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::cerr << "orvane-cli: error writing standard output: " << std::strerror(errno) << '\n';
        return 1;
    }
    return command();
}

} // namespace

void addFontsCommand(CLI::App& app)
{
    CLI::App* fontsCommand = app.add_subcommand(
        "fonts", "The barcode fonts: status (exit 1 unless every family is complete), install, uninstall");
    fontsCommand->require_subcommand(1);
    fontsCommand
        ->add_subcommand("status",
                         "Which barcode font families are installed and whether each has every character")
        ->callback([] { std::exit(withStandardOutput(printStatus)); });
    fontsCommand
        ->add_subcommand("install", "Install our barcode fonts for the current user (~/.local/share/fonts)")
        ->callback([] { std::exit(withStandardOutput([] { return report(fonts::installForUser()); })); });
    fontsCommand->add_subcommand("uninstall", "Remove our barcode fonts from the current user's fonts")
        ->callback([] { std::exit(withStandardOutput([] { return report(fonts::uninstallForUser()); })); });
}

} // namespace orvane::cli
