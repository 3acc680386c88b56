#include "SymbologyOptions.h"

#include "Output.h"
#include "orvane/TextCodec.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace orvane::cli {

Options SymbologyOptions::options() const
{
    return {.checkDigit = checkDigit,
            .extended = extended,
            .bearer = bearer == "rectangle" ? Bearer::Rectangle : Bearer::TopBottom};
}

void addSymbologyOptions(CLI::App& command, SymbologyOptions& options)
{
    command.add_option("-s,--symbology", options.symbology, "Symbology name, as 'orvane-cli list' shows it")
        ->required();
    command.add_flag("--check-digit", options.checkDigit,
                     "Add the check character (where the symbology offers it)");
    command.add_flag("--extended", options.extended,
                     "Extended style: human-readable digits in the font (UPC/EAN)");
    command.add_option("--bearer", options.bearer, "ITF 14 bearer bars: top-bottom (default) or rectangle")
        ->check(CLI::IsMember({"top-bottom", "rectangle"}));
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

const Symbology* resolveSymbology(const SymbologyOptions& options)
{
    const Symbology* row = findSymbology(std::string_view(options.symbology));
    if (row == nullptr) {
        std::cerr << "orvane-cli: unknown symbology \"" << printable(options.symbology)
                  << "\"; the symbologies are:\n";
        for (const Symbology& known : symbologies()) {
            std::cerr << "  " << utf8(known.name) << '\n';
        }
        return nullptr;
    }
    const std::string name = utf8(row->name);
    if (options.checkDigit && row->checkDigitBox != Option::Enabled) {
        std::cerr << "orvane-cli: note: \"" << name << "\" "
                  << (row->checkDigitOn ? "always has its check digit" : "takes no check digit option")
                  << "; --check-digit changes nothing\n";
    }
    if (options.extended && row->extendedStyleBox != Option::Enabled) {
        std::cerr << "orvane-cli: note: \"" << name
                  << "\" has no extended style; --extended changes nothing\n";
    }
    return row;
}

} // namespace orvane::cli
