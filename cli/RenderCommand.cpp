#include "Commands.h"
#include "FileOutput.h"
#include "Output.h"
#include "Patterns.h"
#include "Render.h"
#include "SymbologyOptions.h"
#include "orvane/TextCodec.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace orvane::cli {
namespace {

/// Drops Qt's note that it made its own runtime directory, which a headless run always gets.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    std::cerr << (type == QtDebugMsg || type == QtInfoMsg ? "" : "orvane-cli: Qt: ") << message.toStdString()
              << '\n';
}

struct RenderArguments
{
    SymbologyOptions symbology;
    std::string data;
    int modulePx = 3;
    std::string output; // a file name ending in .svg or .png; empty or "-" for SVG on standard output
};

/// Encodes one datum and draws it. Text needs a QGuiApplication, made here only and always on the
/// offscreen platform, so that encoding alone never needs Qt and drawing never needs a display.
int renderBarcode(const RenderArguments& job)
{
    const Symbology* row = resolveSymbology(job.symbology);
    if (row == nullptr) {
        return 2;
    }
    const bool toStdout = job.output.empty() || job.output == "-";
    const std::optional<QString> path = orvane::render::fileNameFromBytes(job.output);
    if (!toStdout && !path) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": the output file name is not valid UTF-8; give it in UTF-8\n";
        return 2;
    }
    if (!toStdout && !orvane::render::formatForPath(*path)) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": the output file name must end in .svg or .png\n";
        return 2;
    }
    std::u16string datum;
    if (!utf8ToUtf16(job.data, datum)) {
        std::cerr << "orvane-cli: DATA is not valid UTF-8\n";
        return 1;
    }
    qInstallMessageHandler(quietQtMessages);
    const orvane::render::OffscreenApplication application("orvane-cli");

    const Result result = encode(*row, datum, job.symbology.options());
    const std::u16string_view family = result.fontFamily;
    QString error;
    if (toStdout) {
        const std::optional<QByteArray> svg =
            orvane::render::render(family, result.encoded, orvane::render::Format::Svg, job.modulePx, &error);
        if (!svg) {
            std::cerr << "orvane-cli: " << printable(error.toStdString()) << '\n';
            return 1;
        }
        return writeAll(std::string_view(svg->constData(), static_cast<std::size_t>(svg->size()))) ? 0 : 1;
    }
    if (!orvane::render::saveImage(family, result.encoded, *path, job.modulePx, &error)) {
        std::cerr << "orvane-cli: " << printable(error.toStdString()) << '\n';
        return 1;
    }
    const std::optional<orvane::patterns::Layout> layout =
        orvane::patterns::layOut(*orvane::patterns::findFamily(family), result.encoded);
    return writeAll("wrote " + printable(job.output) + ": " + utf8(row->name) + " in " + utf8(family) + ", " +
                    std::to_string(layout->width * job.modulePx) + " x " +
                    std::to_string(layout->height * job.modulePx) + " pixels (" +
                    std::to_string(job.modulePx) +
                    " per module); human-readable text: " + printable(utf8(result.humanText)) + "\n")
               ? 0
               : 1;
}
} // namespace

void addRenderCommand(CLI::App& app)
{
    auto args = std::make_shared<RenderArguments>();
    CLI::App* render = app.add_subcommand(
        "render", "Draw one barcode as an image: SVG (vector) or PNG (whole pixels per module)");
    addSymbologyOptions(*render, args->symbology);
    render
        ->add_option("--module-px", args->modulePx, "Pixels per module (narrowest bar), 1 to 100; default 3")
        ->check(CLI::Range(1, 100));
    render->add_option("-o,--output", args->output,
                       "Image file to write, FILE.svg or FILE.png; without it, SVG goes to standard output");
    render->add_option("DATA", args->data, "Data to encode")->required();
    render->callback([args] { std::exit(renderBarcode(*args)); });
}

} // namespace orvane::cli
