#include "Commands.h"
#include "FileOutput.h"
#include "Output.h"
#include "Patterns.h"
#include "Physical.h"
#include "PrintOutput.h"
#include "QtMessages.h"
#include "Render.h"
#include "Reporting.h"
#include "SymbologyOptions.h"
#include "TextCodec.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace orvane::cli {
namespace {

struct RenderArguments
{
    SymbologyOptions symbology;
    std::string data;
    int modulePx = 3;
    std::string output; // a file name ending in .svg, .png, .pdf or .eps; empty or "-" for SVG on stdout
    // The print options; any of them (or a PDF or EPS file) draws at a physical size.
    std::string xDimension;
    std::string magnification;
    int dpi = 0;
    std::string height;
    bool noText = false;
    std::string quietZones = "on";
    std::string bwr;
    std::string foreground;
    std::string background;
    int rotate = 0;
    bool physical = false;
    ReportingArguments reporting;
};

/// The print options from the command line, or none with a message on standard error.
std::optional<orvane::render::PrintOptions> printOptions(const RenderArguments& job)
{
    orvane::render::PrintOptions o;
    auto bad = [](const std::string& option, const std::string& value, const char* expected) {
        std::cerr << "orvane-cli: " << option << " " << printable(value) << ": " << expected << '\n';
        return std::nullopt;
    };
    if (!job.xDimension.empty()) {
        o.xDimensionMm = orvane::render::parseLengthMm(job.xDimension);
        if (!o.xDimensionMm) {
            return bad("--x-dimension", job.xDimension, "give a length such as 0.33mm or 13mil");
        }
    }
    if (!job.magnification.empty()) {
        std::string text = job.magnification;
        if (text.ends_with('%')) {
            text.pop_back();
        }
        const std::optional<double> percent = orvane::render::parseLengthMm(text);
        if (!percent || text.find_first_not_of("0123456789.") != std::string::npos) {
            return bad("--magnification", job.magnification, "give a percentage such as 100%");
        }
        o.magnification = percent;
    }
    if (job.dpi != 0) {
        o.dpi = job.dpi;
    }
    if (!job.height.empty()) {
        o.barHeightMm = orvane::render::parseLengthMm(job.height);
        if (!o.barHeightMm) {
            return bad("--height", job.height, "give the bar height such as 22.85 (mm) or 0.5in");
        }
    }
    o.text = !job.noText;
    o.quietZones = job.quietZones == "on";
    if (!job.bwr.empty()) {
        std::string text = job.bwr;
        const bool dots = text.find_first_not_of("0123456789.") == std::string::npos ||
                          text.ends_with("dots") || text.ends_with("dot");
        if (dots) {
            text.erase(text.find_last_not_of("dots") + 1);
            o.bwrDots = orvane::render::parseLengthMm(text);
        } else {
            o.bwrMm = orvane::render::parseLengthMm(text);
        }
        if (!o.bwrDots && !o.bwrMm) {
            return bad("--bwr", job.bwr, "give dots at the --dpi (such as 1) or a length (such as 0.02mm)");
        }
    }
    for (const auto& [option, text, colour] : {std::tuple{"--foreground", &job.foreground, &o.foreground},
                                               std::tuple{"--background", &job.background, &o.background}}) {
        if (text->empty()) {
            continue;
        }
        const QString name = QString::fromStdString(*text);
        const QColor parsed = name == QLatin1String("none") ? QColor(Qt::transparent) : QColor(name);
        if (!parsed.isValid()) {
            return bad(option, *text, "give a colour such as black, #1a1a1a or (background only) none");
        }
        *colour = parsed;
    }
    o.rotation = job.rotate;
    return o;
}

/// Draws at a physical size in any of the four formats.
int renderPrint(const RenderArguments& job, const Symbology& row, const std::u16string& datum,
                const std::optional<QString>& path, bool toStdout, Reporter& reporter)
{
    const std::optional<orvane::render::PrintOptions> options = printOptions(job);
    if (!options) {
        return 2;
    }
    const orvane::render::PrintFormat format =
        toStdout ? orvane::render::PrintFormat::Svg : *orvane::render::printFormatForPath(*path);
    Result result = orvane::render::encodeForPrint(row, datum, job.symbology.options(), options->text);
    reporter.report(row, datum, result, {}, 0);
    QString error;
    std::optional<orvane::render::Drawing> drawing = orvane::render::layOutSymbol(
        row, result, *options, format == orvane::render::PrintFormat::Png, &error);
    if (!drawing) {
        std::cerr << "orvane-cli: " << printable(error.toStdString()) << '\n';
        return 2;
    }
    const orvane::render::Drawing turned = orvane::render::rotated(*drawing, options->rotation);
    const QString title = QString::fromStdU16String(std::u16string(row.name)) + QStringLiteral(": ") +
                          QString::fromStdU16String(result.humanText);
    const std::optional<QByteArray> bytes = orvane::render::printBytes(turned, format, title, &error);
    if (!bytes) {
        std::cerr << "orvane-cli: " << printable(error.toStdString()) << '\n';
        return 1;
    }
    if (toStdout) {
        return writeAll(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))) ? 0
                                                                                                       : 1;
    }
    if (!orvane::render::writeFileAtomically(*path, *bytes, &error)) {
        std::cerr << "orvane-cli: " << printable(error.toStdString()) << '\n';
        return 1;
    }
    std::string pixels;
    if (format == orvane::render::PrintFormat::Png) {
        pixels = std::to_string(std::lround(turned.width * turned.dotsPerModule)) + " x " +
                 std::to_string(std::lround(turned.height * turned.dotsPerModule)) + " pixels, ";
    }
    std::string above;
    if (options->text && !result.isbnText.empty()) {
        above = "; above the bars: " + printable(utf8(result.isbnText));
    } else if (options->text && job.symbology.isbnMode() != IsbnMode::None) {
        std::cerr << "orvane-cli: note: " << printable(utf8(result.humanText)) << " is not a "
                  << (job.symbology.isbnMode() == IsbnMode::Issn     ? "serial number (977)"
                      : job.symbology.isbnMode() == IsbnMode::Isbn10 ? "book number with an ISBN-10 (978)"
                                                                     : "book number (978 or 979)")
                  << ", so nothing is printed above the bars\n";
    }
    return writeAll("wrote " + printable(job.output) + ": " + utf8(row.name) + " in " +
                    utf8(result.fontFamily) + ", " + pixels +
                    orvane::render::sizeSummary(turned).toStdString() +
                    "; human-readable text: " + printable(utf8(result.humanText)) + above + "\n")
               ? 0
               : 1;
}

/// Encodes one datum and draws it. Text needs a QGuiApplication, made here only and always on the
/// offscreen platform, so that encoding alone never needs Qt and drawing never needs a display.
int renderBarcode(const RenderArguments& job, Reporter& reporter)
{
    const Symbology* row = resolveSymbology(job.symbology);
    if (row == nullptr || !checkAddOnOptions(*row, job.symbology)) {
        return 2;
    }
    if (!reporter.prepare(*row)) {
        return 1;
    }
    const bool toStdout = job.output.empty() || job.output == "-";
    const std::optional<QString> path = orvane::render::fileNameFromBytes(job.output);
    if (!toStdout && !path) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": the output file name is not valid UTF-8; give it in UTF-8\n";
        return 2;
    }
    if (!toStdout && !orvane::render::printFormatForPath(*path)) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": the output file name must end in .svg, .png, .pdf or .eps\n";
        return 2;
    }
    std::u16string datum;
    if (!utf8ToUtf16(job.data, datum)) {
        std::cerr << "orvane-cli: DATA is not valid UTF-8\n";
        return 1;
    }
    installQtMessages();
    const orvane::render::OffscreenApplication application("orvane-cli");
    if (job.physical || (!toStdout && !orvane::render::formatForPath(*path))) {
        return renderPrint(job, *row, datum, path, toStdout, reporter);
    }

    Result result = encode(*row, datum, job.symbology.options());
    reporter.report(*row, datum, result, {}, 0);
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
        "render", "Draw one barcode as an image: SVG, PDF or EPS (vector) or PNG (whole dots per module)");
    addSymbologyOptions(*render, args->symbology);
    render
        ->add_option("--module-px", args->modulePx, "Pixels per module (narrowest bar), 1 to 100; default 3")
        ->check(CLI::Range(1, 100));
    render->add_option("-o,--output", args->output,
                       "Image file to write, FILE.svg, .png, .pdf or .eps; without it, SVG goes to standard "
                       "output");
    // The print options: any of them draws the symbol at a physical size.
    const std::vector<CLI::Option*> print = {
        render->add_option("--x-dimension", args->xDimension,
                           "Module width (narrowest bar): 0.33mm, 13mil; default: the font's at its size"),
        render->add_option("--magnification", args->magnification,
                           "EAN and UPC: size in percent of the 0.330 mm nominal module, such as 100%"),
        render->add_option("--dpi", args->dpi, "Printer resolution: PNG modules on whole dots (default 300)")
            ->check(CLI::Range(50, 4800)),
        render->add_option("--height", args->height, "Bar height in mm (or 0.5in)"),
        render->add_flag("--no-text", args->noText, "Leave out the human-readable text"),
        render->add_option("--quiet-zones", args->quietZones, "on (the standard's widths, default) or off")
            ->check(CLI::IsMember({"on", "off"})),
        render->add_option("--bwr", args->bwr,
                           "Bar-width reduction for ink spread: dots at the --dpi (2) or a length (0.02mm)"),
        render->add_option("--foreground", args->foreground, "Bar and text colour: a name or #rrggbb"),
        render->add_option("--background", args->background, "Background colour: a name, #rrggbb or none"),
        render->add_option("--rotate", args->rotate, "Turn clockwise by 0, 90, 180 or 270 degrees")
            ->check(CLI::IsMember({0, 90, 180, 270})),
    };
    // The add-on is part of the encoded string; the book number above the bars is drawn at a physical
    // size only, so --isbn asks for one as the print options do.
    addAddOnOptions(*render, args->symbology,
                    "EAN 13: print the book or serial number above the bars as books carry it, such as "
                    "\"ISBN 978-0-201-37962-4\" (at a physical size): isbn (ISBN-10), isbn13 or issn");
    addReportingOptions(*render, args->reporting,
                        "Read the symbol back (zxing-cpp, or libzint's modules); one that does not read back "
                        "is an error on standard error");
    render->add_option("DATA", args->data, "Data to encode")->required();
    render->callback([args, print] {
        args->physical = args->symbology.isbnMode() != IsbnMode::None;
        for (const CLI::Option* option : print) {
            args->physical = args->physical || option->count() > 0;
        }
        Reporter reporter(args->reporting, true);
        const int code = renderBarcode(*args, reporter);
        std::exit(reporter.finish(code));
    });
}

} // namespace orvane::cli
