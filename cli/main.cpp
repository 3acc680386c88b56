// orvane-cli: the scriptable front end over liborvane. `list`, `encode` and `glyphs` need nothing but
// the library; `render`, `labels` and `fonts` are in the desktop module, loaded only when asked for.
#include "Commands.h"
#include "Output.h"

#include <CLI/CLI.hpp>

#include <dlfcn.h>

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* DESKTOP_MODULE = "liborvane-cli-desktop.so";

bool isDesktopCommand(std::string_view name)
{
    return name == "render" || name == "labels" || name == "fonts";
}

/// Runs a desktop subcommand from the module, found in orvane-cli's own library folder (its run path).
int runDesktopCommand(int argc, char** argv)
{
    std::string error;
    void* module = orvane::cli::openModule(DESKTOP_MODULE, error);
    if (module == nullptr) {
        std::cerr << "orvane-cli: " << argv[1] << " needs the desktop module: " << error << '\n';
        return 1;
    }
    using Main = int (*)(int, char**);
    auto run = reinterpret_cast<Main>(dlsym(module, "orvane_cli_desktop_main"));
    if (run == nullptr) {
        std::cerr << "orvane-cli: " << DESKTOP_MODULE << " has no entry point: " << dlerror() << '\n';
        return 1;
    }
    return run(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && isDesktopCommand(argv[1])) {
        return runDesktopCommand(argc, argv);
    }
    CLI::App app{"Orvane Barcode Encoder: turns data into the encoded strings of barcode fonts.",
                 "orvane-cli"};
    app.require_subcommand(1);
    orvane::cli::addListCommand(app);
    orvane::cli::addEncodeCommand(app);
    // Listed for help; the desktop module parses their options.
    app.add_subcommand("render",
                       "Draw one barcode as an image: SVG (vector) or PNG (whole pixels per module)")
        ->allow_extras();
    app.add_subcommand("labels",
                       "A PDF sheet of labels, one barcode per line of standard input (or per CSV row)")
        ->allow_extras();
    app.add_subcommand(
           "fonts", "The barcode fonts: status (exit 1 unless every family is complete), install, uninstall")
        ->allow_extras();
    orvane::cli::addGlyphsCommand(app);
    return orvane::cli::parseAndRun(app, argc, argv);
}
