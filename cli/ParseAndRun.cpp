#include "Commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace orvane::cli {

int parseAndRun(CLI::App& app, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "orvane-cli: " << e.what() << "\n\n" << app.help("", CLI::AppFormatMode::All);
        return 2;
    }
    return 0;
}

} // namespace orvane::cli
