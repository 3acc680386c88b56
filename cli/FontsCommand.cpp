#include "FontsCommand.h"

#include "FontInstaller.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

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

/// Prints one line per family; exit code 0 when every family is installed with every character.
int printStatus()
{
    bool complete = true;
    std::printf("%-18s %-10s %-26s %s\n", "FAMILY", "INSTALLED", "CHARACTERS", "FILE");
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
        std::printf("%-18s %-10s %-26s %s\n", ascii(family.family).c_str(),
                    family.file.empty() ? "no" : "yes", characters.c_str(),
                    family.file.empty() ? "-" : family.file.c_str());
    }
    std::fflush(stdout);
    return complete ? 0 : 1;
}

int report(const fonts::Outcome& outcome)
{
    if (outcome.ok) {
        std::cout << "orvane-cli: " << outcome.message << std::endl;
        return 0;
    }
    std::cerr << "orvane-cli: " << outcome.message << std::endl;
    return 1;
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
        ->callback([] { std::exit(printStatus()); });
    fontsCommand
        ->add_subcommand("install", "Install our barcode fonts for the current user (~/.local/share/fonts)")
        ->callback([] { std::exit(report(fonts::installForUser())); });
    fontsCommand->add_subcommand("uninstall", "Remove our barcode fonts from the current user's fonts")
        ->callback([] { std::exit(report(fonts::uninstallForUser())); });
}

} // namespace orvane::cli
