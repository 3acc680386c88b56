// The desktop module of orvane-cli: the subcommands that need Qt or fontconfig. orvane-cli loads it with
// dlopen only when one of them is asked for.
#include "Commands.h"
#ifdef ORVANE_WITH_FONTS
#include "FontsCommand.h"
#endif
#ifdef ORVANE_WITH_RENDER
#include "LabelsCommand.h"
#endif

#include <CLI/CLI.hpp>

extern "C" __attribute__((visibility("default"))) int orvane_cli_desktop_main(int argc, char** argv)
{
    CLI::App app{"Orvane Barcode Encoder: turns data into the encoded strings of barcode fonts.",
                 "orvane-cli"};
    app.require_subcommand(1);
#ifdef ORVANE_WITH_RENDER
    orvane::cli::addRenderCommand(app);
    orvane::cli::addLabelsCommand(app);
#endif
#ifdef ORVANE_WITH_FONTS
    orvane::cli::addFontsCommand(app);
#endif
    return orvane::cli::parseAndRun(app, argc, argv);
}
