#pragma once

namespace CLI {
class App;
}

namespace orvane::cli {

/// Adds `fonts status|install|uninstall`: which barcode font families are installed and whether each
/// has every character its encoders emit; installs our generated fonts for the current user, or removes
/// them. The subcommand runs while the command line is parsed and ends the program with its exit code.
void addFontsCommand(CLI::App& app);

} // namespace orvane::cli
