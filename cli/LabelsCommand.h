#pragma once

namespace CLI {
class App;
}

namespace orvane::cli {

/// `labels`: a PDF sheet of labels, one per datum read from standard input (lines or CSV), drawn by the
/// library (no Qt).
void addLabelsCommand(CLI::App& app);
/// What `labels` is, as the list of commands shows it.
inline constexpr const char* LABELS_SUMMARY =
    "A PDF sheet of labels, one barcode per line of standard input (or per CSV row)";

} // namespace orvane::cli
