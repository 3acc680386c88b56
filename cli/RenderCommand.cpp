// orvane-cli render: one symbol drawn by the library (orvane/Draw.h), no Qt: at whole pixels per module as
// its font sets it, or at a physical size in SVG, PNG, PDF or EPS.
#include "Commands.h"
#include "DrawSummary.h"
#include "FileWrite.h"
#include "Output.h"
#include "PrintArguments.h"
#include "Reporting.h"
#include "SymbologyOptions.h"
#include "TextCodec.h"
#include "orvane/Draw.h"
#include "orvane/PrintSize.h"

#include <CLI/CLI.hpp>

#include <array>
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

using orvane::DrawFormat;
using orvane::Drawing;
using orvane::PrintOptions;

struct RenderArguments
{
    SymbologyOptions symbology;
    std::string data;
    int modulePx = 3;
    std::string output; // a file name ending in .svg, .png, .pdf or .eps; empty or "-" for SVG on stdout
    // The print options; any of them (or a PDF or EPS file) draws at a physical size.
    PrintArguments print;
    int dpi = 0;
    bool noText = false;
    std::string quietZones = "on";
    int rotate = 0;
    // No option of its own: the command's callback sets it after parsing, from which options were
    // given.
    bool physical = false;
    ReportingArguments reporting;
};

/// The print options from the command line, read by the library's parser, or none with a message on
/// standard error in the command line's own words.
std::optional<PrintOptions> printOptions(const RenderArguments& job)
{
    PrintOptions o;
    if (!applyPrintArguments(job.print, o)) {
        return std::nullopt;
    }
    if (job.dpi != 0) {
        o.dpi = job.dpi;
    }
    o.text = !job.noText;
    o.quietZones = job.quietZones == "on";
    o.rotation = job.rotate;
    return o;
}

/// Draws at a physical size in any of the four formats.
int renderPrint(const RenderArguments& job, const Symbology& row, const std::u16string& datum, bool toStdout,
                Reporter& reporter)
{
    std::optional<PrintOptions> options = printOptions(job);
    if (!options) {
        return 2;
    }
    const DrawFormat format = toStdout ? DrawFormat::Svg : *formatForPath(job.output);
    options->snapToDots = format == DrawFormat::Png;
    Result result = encodeForPrint(row, datum, job.symbology.options(), *options);
    std::string error;
    const std::optional<Drawing> drawing = draw(result, *options, &error);
    if (drawing) {
        // What the usual application of the symbology asks of the size it is drawn at.
        for (Diagnostic& advice : drawnSizeAdvice(result, drawing->moduleMm, drawing->barHeightMm)) {
            result.diagnostics.push_back(std::move(advice));
        }
    }
    reporter.report(row, datum, result, {}, 0);
    if (!drawing) {
        std::cerr << "orvane-cli: " << printable(error) << '\n';
        return 2;
    }
    const std::optional<std::string> bytes = writeDrawing(*drawing, format, &error);
    if (!bytes) {
        std::cerr << "orvane-cli: " << printable(error) << '\n';
        return 1;
    }
    if (toStdout) {
        return writeAll(*bytes) ? 0 : 1;
    }
    if (!writeFileAtomically(job.output, *bytes, &error)) {
        std::cerr << "orvane-cli: " << printable(error) << '\n';
        return 1;
    }
    std::string pixels;
    if (format == DrawFormat::Png) {
        pixels = std::to_string(std::lround(drawing->width * drawing->dotsPerModule)) + " x " +
                 std::to_string(std::lround(drawing->height * drawing->dotsPerModule)) + " pixels, ";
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
                    utf8(result.fontFamily) + ", " + pixels + sizeSummary(*drawing) +
                    "; human-readable text: " + printable(utf8(result.humanText)) + above + "\n")
               ? 0
               : 1;
}

/// Encodes one datum and draws it.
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
    std::u16string name;
    if (!toStdout && !utf8ToUtf16(job.output, name)) {
        // The name is kept as given; it is refused so that the summary and messages can show it.
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": the output file name is not valid UTF-8; give it in UTF-8\n";
        return 2;
    }
    const std::optional<DrawFormat> format = toStdout ? DrawFormat::Svg : formatForPath(job.output);
    if (!format) {
        std::cerr << "orvane-cli: " << printable(job.output)
                  << ": the output file name must end in .svg, .png, .pdf or .eps\n";
        return 2;
    }
    std::u16string datum;
    if (!utf8ToUtf16(job.data, datum)) {
        std::cerr << "orvane-cli: DATA is not valid UTF-8\n";
        return 1;
    }
    if (job.physical || (*format != DrawFormat::Svg && *format != DrawFormat::Png)) {
        return renderPrint(job, *row, datum, toStdout, reporter);
    }

    // At whole pixels per module, as the font sets the symbol.
    Result result = encode(*row, datum, job.symbology.options());
    reporter.report(*row, datum, result, {}, 0);
    std::string error;
    const std::optional<Drawing> drawing = drawAsFont(result, job.modulePx, &error);
    const std::optional<std::string> bytes =
        drawing ? writeDrawing(*drawing, *format, &error) : std::optional<std::string>();
    if (!bytes) {
        std::cerr << "orvane-cli: " << printable(error) << '\n';
        return 1;
    }
    if (toStdout) {
        return writeAll(*bytes) ? 0 : 1;
    }
    if (!writeFileAtomically(job.output, *bytes, &error)) {
        std::cerr << "orvane-cli: " << printable(error) << '\n';
        return 1;
    }
    return writeAll("wrote " + printable(job.output) + ": " + utf8(row->name) + " in " +
                    utf8(result.fontFamily) + ", " +
                    std::to_string(std::lround(drawing->width) * job.modulePx) + " x " +
                    std::to_string(std::lround(drawing->height) * job.modulePx) + " pixels (" +
                    std::to_string(job.modulePx) +
                    " per module); human-readable text: " + printable(utf8(result.humanText)) + "\n")
               ? 0
               : 1;
}
} // namespace

void addRenderCommand(CLI::App& app)
{
    auto args = std::make_shared<RenderArguments>();
    CLI::App* render = app.add_subcommand("render", RENDER_SUMMARY);
    addSymbologyOptions(*render, args->symbology);
    render
        ->add_option("--module-px", args->modulePx, "Pixels per module (narrowest bar), 1 to 100; default 3")
        ->check(CLI::Range(1, 100));
    render->add_option("-o,--output", args->output,
                       "Image file to write, FILE.svg, .png, .pdf or .eps; without it, SVG goes to standard "
                       "output");
    // The print options: any of them draws the symbol at a physical size.
    const std::vector<CLI::Option*> print = {
        render->add_option("--x-dimension", args->print.xDimension,
                           "Module width (narrowest bar): 0.33mm, 13mil; default: the font's at its size"),
        render->add_option("--magnification", args->print.magnification,
                           "EAN and UPC: size in percent of the 0.330 mm nominal module, such as 100%"),
        render->add_option("--dpi", args->dpi, "Printer resolution: PNG modules on whole dots (default 300)")
            ->check(CLI::Range(50, 4800)),
        render->add_option("--height", args->print.height, "Bar height in mm (or 0.5in)"),
        render->add_flag("--no-text", args->noText, "Leave out the human-readable text"),
        render->add_option("--quiet-zones", args->quietZones, "on (the standard's widths, default) or off")
            ->check(CLI::IsMember({"on", "off"})),
        render->add_option("--bwr", args->print.bwr,
                           "Bar-width reduction for ink spread: dots at the --dpi (2) or a length (0.02mm)"),
        render->add_option("--foreground", args->print.foreground, "Bar and text colour: a name or #rrggbb"),
        render->add_option("--background", args->print.background,
                           "Background colour: a name, #rrggbb or none"),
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
