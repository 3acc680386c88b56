/*
 * Defines the options that choose a symbology and its variants, and turns them into what the
 * encoder takes. Parsing fills a SymbologyOptions; resolveSymbology then finds the row,
 * checkAddOnOptions tests the add-on choices against that row, and options() builds the encoder's
 * Options. That order matters, because options() reports no errors itself. Messages go straight to
 * standard error and do not count towards --strict.
 */
#include "SymbologyOptions.h"

#include "Output.h"
#include "TextCodec.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace orvane::cli {

Options SymbologyOptions::options() const
{
    Options out{.checkDigit = checkDigit,
                .extended = extended,
                .bearer = bearer == "rectangle" ? Bearer::Rectangle : Bearer::TopBottom,
                .isbn = isbnMode()};
    // A failed conversion is not reported here; the field is emptied so that no partly converted
    // digits reach the encoder.
    if (!utf8ToUtf16(addOn, out.addOn)) {
        out.addOn.clear(); // refused by checkAddOnOptions before any encode
    }
    return out;
}

IsbnMode SymbologyOptions::isbnMode() const
{
    // An empty string, meaning no --isbn, falls through to None. Note that plain "isbn" means the
    // ten-digit form.
    return isbn == "isbn"     ? IsbnMode::Isbn10
           : isbn == "isbn13" ? IsbnMode::Isbn13
           : isbn == "issn"   ? IsbnMode::Issn
                              : IsbnMode::None;
}

// CLI11 keeps references to the fields of options and fills them when the command line is parsed,
// so the object has to outlive this call.
void addSymbologyOptions(CLI::App& command, SymbologyOptions& options)
{
    command
        .add_option("-s,--symbology", options.symbology,
                    "Symbology name, as 'orvane-cli list' shows it (case, spaces and hyphens ignored; common "
                    "names such as EAN-13 or GS1-128 work)")
        ->required();
    command.add_flag("--check-digit", options.checkDigit,
                     "Add the check character (where the symbology offers it)");
    command.add_flag("--extended", options.extended,
                     "Extended style: human-readable digits in the font (UPC/EAN)");
    command.add_option("--bearer", options.bearer, "ITF 14 bearer bars: top-bottom (default) or rectangle")
        ->check(CLI::IsMember({"top-bottom", "rectangle"}));
}

void addAddOnOptions(CLI::App& command, SymbologyOptions& options, const std::string& isbnHelp)
{
    // Other spellings are refused while parsing, so isbnMode does not have to tell an unknown word
    // from a missing one.
    command.add_option("--isbn", options.isbn, isbnHelp)->check(CLI::IsMember({"isbn", "isbn13", "issn"}));
    command.add_option("--addon", options.addOn,
                       "EAN 13, EAN 8, UPC A, UPC E: attach an EXT 2 (two digits) or EXT 5 (five) add-on");
}

bool checkAddOnOptions(const Symbology& row, const SymbologyOptions& options)
{
    // An empty string means the option was not given, so a symbology without these fields passes
    // as long as neither is used.
    if (!options.isbn.empty() && row.isbnSelector != Option::Enabled) {
        std::cerr << "orvane-cli: --isbn is for \"EAN 13\" only\n";
        return false;
    }
    std::u16string addOn;
    // The conversion is tried only when the row takes an add-on, and its output is discarded: it
    // just proves the text is valid UTF-8. Whether it is two or five digits is not checked here.
    if (!options.addOn.empty() && (row.addOnField != Option::Enabled || !utf8ToUtf16(options.addOn, addOn))) {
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

const Symbology* resolveSymbology(const SymbologyOptions& options)
{
    const Symbology* row = findSymbology(std::string_view(options.symbology));
    if (row == nullptr) {
        // The guess may be empty; the full list of names follows either way.
        const std::string guess = didYouMean(options.symbology);
        std::cerr << "orvane-cli: unknown symbology \"" << printable(options.symbology) << "\""
                  << (guess.empty() ? "; the symbologies are:\n" : "; " + guess + " The symbologies are:\n");
        for (const Symbology& known : symbologies()) {
            std::cerr << "  " << utf8(known.name) << '\n';
        }
        return nullptr;
    }
    const std::string name = utf8(row->name);
    // An ignored flag gets a note and not a refusal, so the run goes on. The flag also stays set,
    // and options() still passes it to the encoder.
    if (options.checkDigit && row->checkDigitBox != Option::Enabled) {
        std::cerr << "orvane-cli: note: \"" << name << "\" "
                  << (row->checkDigitOn ? "always has its check digit" : "takes no check digit option")
                  << "; --check-digit changes nothing\n";
    }
    // Independent of the note above: a row that takes neither flag gets both notes.
    if (options.extended && row->extendedStyleBox != Option::Enabled) {
        std::cerr << "orvane-cli: note: \"" << name
                  << "\" has no extended style; --extended changes nothing\n";
    }
    return row;
}

} // namespace orvane::cli
