#pragma once

namespace CLI {
class App;
}

namespace orvane::cli {

/// `labels`: a PDF sheet of labels, one per datum read from standard input (lines or CSV). Needs Qt:
/// in orvane-cli-full only.
void addLabelsCommand(CLI::App& app);

} // namespace orvane::cli
