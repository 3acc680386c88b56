#pragma once

namespace CLI {
class App;
}

// The subcommands of orvane-cli, one file each. Each adds itself to the application; it runs while the
// command line is parsed and ends the program with its exit code.
namespace orvane::cli {

/// `list`: the symbologies, their font families, sizes and options.
void addListCommand(CLI::App& app);

/// `encode`: each DATA argument, or each line of standard input, to its encoded string.
void addEncodeCommand(CLI::App& app);

/// `glyphs FAMILY` (hidden): the bar patterns of a font family as JSON.
void addGlyphsCommand(CLI::App& app);

/// `fonts status|install|uninstall` (FontsCommand.h) and `labels` (LabelsCommand.h) need Qt and
/// fontconfig: they are built into orvane-cli-full only, which orvane-cli runs in its place when one of
/// them (or --verify) is asked for, so that encoding never loads either.

/// `render`: one barcode as an SVG, PNG, PDF or EPS file, drawn by the library (no Qt).
void addRenderCommand(CLI::App& app);
/// What `render` is, as the list of commands shows it.
inline constexpr const char* RENDER_SUMMARY =
    "Draw one barcode as an image: SVG, PDF or EPS (vector) or PNG (whole dots per module)";

/// Parses the command line and runs the chosen subcommand; returns the exit code of a parse error or
/// of help (a subcommand ends the program itself).
int parseAndRun(CLI::App& app, int argc, char** argv);

} // namespace orvane::cli
