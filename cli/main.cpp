// orvane-cli: the scriptable front end over liborvane. `list`, `encode`, `render`, `labels` and `glyphs`
// need nothing but the library. `fonts` (fontconfig) and `--verify` (liborvane-verify, zxing-cpp) are in
// orvane-cli-full, the same commands built with those libraries as well: orvane-cli hands
// such a command line over to it whole (execv, the same arguments), so that encoding loads none of them.
//
// This file is the main of both programs; ORVANE_CLI_FULL builds the full one.
#include "Commands.h"
#ifdef ORVANE_WITH_FONTS
#include "FontsCommand.h"
#endif
#include "LabelsCommand.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#ifndef ORVANE_CLI_FULL
#include <unistd.h>
#endif

namespace {

#ifndef ORVANE_CLI_FULL

constexpr const char* FULL_PROGRAM = "orvane-cli-full";

bool isDesktopCommand(std::string_view name)
{
    return name == "fonts";
}

/// What the command line needs of the full program ("fonts", "--verify"), or nothing. An argument
/// "--verify" that is data (after "--") sends the run there too: the full program does the same work.
std::string_view fullProgramNeeded(int argc, char** argv)
{
    if (argc > 1 && isDesktopCommand(argv[1])) {
        return argv[1];
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            break;
        }
        if (argument == "--verify" || argument.starts_with("--verify=")) {
            return "--verify";
        }
    }
    return {};
}

/// Runs the full program in place of this one, with the same arguments. Installed, it lies in
/// ORVANE_FULL_PROGRAM_DIR (<libexecdir>/orvane, relative to orvane-cli's folder); in the build tree,
/// beside orvane-cli. Returns only if it cannot be run.
int runFullProgram(std::string_view needs, char** argv)
{
    std::error_code failed;
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe", failed).parent_path();
    if (failed) {
        std::cerr << "orvane-cli: " << needs << " needs " << FULL_PROGRAM
                  << ", but orvane-cli cannot find its own folder: " << failed.message() << '\n';
        return 1;
    }
    const std::filesystem::path installed = (folder / ORVANE_FULL_PROGRAM_DIR).lexically_normal();
    const std::filesystem::path& home =
        access((installed / FULL_PROGRAM).c_str(), X_OK) == 0 ? installed : folder;
    execv((home / FULL_PROGRAM).c_str(), argv);
    const int error = errno;
    std::cerr << "orvane-cli: " << needs << " needs " << FULL_PROGRAM << ", which is not in "
              << installed.string() << " nor in " << folder.string() << ": " << std::strerror(error) << '\n';
    return 1;
}

#else

/// A command that this build of orvane-cli-full lacks: listed, and it says why when run.
[[maybe_unused]] void addMissingCommand(CLI::App& app, const char* name, const char* description,
                                        const char* needs)
{
    app.add_subcommand(name, description)->allow_extras()->callback([name, needs] {
        std::cerr << "orvane-cli: " << name << " is not in this build: it needs " << needs << '\n';
        std::exit(1);
    });
}

#endif

[[maybe_unused]] constexpr const char* FONTS =
    "The barcode fonts: status (exit 1 unless every family is complete), install, uninstall";

/// The command a command line runs: its first argument that is not an option (the program's own
/// options take no values).
std::string_view commandOf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-') {
            return argv[i];
        }
    }
    return {};
}

/// Sets up a command of many options only when it is the one run (setting up render's would cost every
/// other command a third of its start-up); otherwise the command is listed.
void addWhenRun(CLI::App& app, std::string_view run, const char* name, const char* summary,
                void (*add)(CLI::App&))
{
    if (run == name) {
        add(app);
        return;
    }
    app.add_subcommand(name, summary)->allow_extras()->callback([name] {
        std::cerr << "orvane-cli: " << name
                  << " must be the first word of the command line that is not an option\n";
        std::exit(2);
    });
}

} // namespace

int main(int argc, char** argv)
{
#ifndef ORVANE_CLI_FULL
    if (const std::string_view needs = fullProgramNeeded(argc, argv); !needs.empty()) {
        return runFullProgram(needs, argv);
    }
#endif
    CLI::App app{"Orvane Barcode Encoder: turns data into the encoded strings of barcode fonts.",
                 "orvane-cli"};
    app.require_subcommand(1);
    orvane::cli::addListCommand(app);
    orvane::cli::addEncodeCommand(app);
    const std::string_view run = commandOf(argc, argv);
    addWhenRun(app, run, "render", orvane::cli::RENDER_SUMMARY, orvane::cli::addRenderCommand);
    addWhenRun(app, run, "labels", orvane::cli::LABELS_SUMMARY, orvane::cli::addLabelsCommand);
#ifndef ORVANE_CLI_FULL
    // Listed for help; orvane-cli-full parses its options.
    app.add_subcommand("fonts", FONTS)->allow_extras();
#else
#ifdef ORVANE_WITH_FONTS
    orvane::cli::addFontsCommand(app);
#else
    addMissingCommand(app, "fonts", FONTS, "fontconfig and the generated fonts");
#endif
#endif
    orvane::cli::addGlyphsCommand(app);
    return orvane::cli::parseAndRun(app, argc, argv);
}
