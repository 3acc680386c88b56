#include "Commands.h"
#include "Output.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace orvane::cli {
namespace {

/// Help or version text, written and checked as any output is: exit 1 when it could not be written.
int writeRequested(const CLI::App& app, const CLI::Error& e)
{
    std::ostringstream text;
    const int code = app.exit(e, text, std::cerr);
    return writeAll(text.str()) ? code : 1;
}

/// A parse error's message, which may quote what was typed, with each line made safe for a terminal.
std::string printableLines(std::string_view message)
{
    std::string out;
    for (;;) {
        const std::size_t end = message.find('\n');
        out += printable(message.substr(0, end));
        if (end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        message.remove_prefix(end + 1);
    }
}

} // namespace

int parseAndRun(CLI::App& app, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return writeRequested(app, e);
    } catch (const CLI::CallForAllHelp& e) {
        return writeRequested(app, e);
    } catch (const CLI::CallForVersion& e) {
        return writeRequested(app, e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "orvane-cli: " << printableLines(e.what()) << "\n\n"
                  << app.help("", CLI::AppFormatMode::All);
        return 2;
    }
    return 0;
}

} // namespace orvane::cli
