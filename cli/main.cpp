// orvane-cli: the scriptable front end over the symbology table.
#include "EAN13.h"
#include "FontsCommand.h"
#include "MacRoman.h"
#include "Patterns.h"
#include "SymbologyTable.h"
#include "TextCodec.h"

#include <CLI/CLI.hpp>

#ifdef ORVANE_WITH_RENDER
#include "Render.h"

#include <QGuiApplication>
#endif

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

using orvane::EncodeFlags;
using orvane::Option;
using orvane::Symbology;
namespace cli = orvane::cli;

std::string utf8(std::u16string_view text)
{
    std::string out;
    cli::appendUtf8(out, text);
    return out;
}

/// Output is collected here and written in large blocks; nothing is flushed per line.
class Output
{
public:
    ~Output() { flush(); }
    std::string& buffer() { return buffer_; }
    void lineDone()
    {
        if (buffer_.size() >= FLUSH_SIZE) {
            flush();
        }
    }
    void flush()
    {
        if (!buffer_.empty()) {
            std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
            buffer_.clear();
        }
        std::fflush(stdout);
    }

private:
    static constexpr std::size_t FLUSH_SIZE = 1 << 16;
    std::string buffer_;
};

struct EncodeJob
{
    const Symbology* row = nullptr;
    EncodeFlags flags;
    bool json = false;
    bool jsonInput = false;
    std::string fontFamily;
    /// EAN 13 only: the book or serial number text that the JSON output also carries.
    std::u16string (*isbnText)(const std::u16string&) = nullptr;
};

void writeResult(Output& output, const EncodeJob& job, const std::u16string& datum)
{
    const orvane::EncodeResult result = job.row->encode(datum, job.flags);
    std::string& out = output.buffer();
    if (!job.json) {
        cli::appendUtf8(out, result.encoded);
        out.push_back('\n');
    } else {
        out += "{\"symbology\":";
        cli::appendJsonString(out, job.row->name);
        out += ",\"data\":";
        cli::appendJsonString(out, datum);
        out += ",\"encoded\":";
        cli::appendJsonString(out, result.encoded);
        out += ",\"human_text\":";
        cli::appendJsonString(out, result.humanText);
        if (job.isbnText != nullptr) {
            out += ",\"isbn_text\":";
            cli::appendJsonString(out, job.isbnText(datum));
        }
        out += ",\"font_family\":\"";
        out += job.fontFamily;
        out += "\",\"font_size\":";
        out += std::to_string(job.row->fontSize);
        out += "}\n";
    }
    output.lineDone();
}

/// Decodes one datum; on failure prints a message naming `where` and returns false.
bool decodeDatum(const EncodeJob& job, std::string_view bytes, std::u16string& datum,
                 const std::string& where)
{
    if (job.jsonInput ? cli::parseJsonString(bytes, datum) : cli::utf8ToUtf16(bytes, datum)) {
        return true;
    }
    std::cerr << "orvane-cli: " << where << ": "
              << (job.jsonInput ? "not a JSON string literal" : "not valid UTF-8") << '\n';
    return false;
}

int encodeStandardInput(Output& output, const EncodeJob& job)
{
    std::vector<char> chunk(1 << 16);
    std::string line;
    std::u16string datum;
    std::size_t lineNumber = 0;

    auto processLine = [&]() {
        ++lineNumber;
        std::string_view bytes = line;
        if (!bytes.empty() && bytes.back() == '\r') {
            bytes.remove_suffix(1);
        }
        if (!decodeDatum(job, bytes, datum, "line " + std::to_string(lineNumber))) {
            return false;
        }
        writeResult(output, job, datum);
        line.clear();
        return true;
    };

    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
        const char* begin = chunk.data();
        const char* end = begin + got;
        while (begin < end) {
            const auto* newline =
                static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
            if (newline == nullptr) {
                line.append(begin, end);
                break;
            }
            line.append(begin, newline);
            begin = newline + 1;
            if (!processLine()) {
                output.flush();
                return 1;
            }
        }
    }
    if (std::ferror(stdin)) {
        output.flush();
        std::cerr << "orvane-cli: error reading standard input\n";
        return 1;
    }
    if (!line.empty() && !processLine()) { // a last line without a newline
        output.flush();
        return 1;
    }
    return 0;
}

std::string optionSummary(const Symbology& row)
{
    std::string options;
    auto add = [&options](std::string_view text) {
        if (!options.empty()) {
            options += ", ";
        }
        options += text;
    };
    if (row.checkDigitBox == Option::Enabled) {
        add("--check-digit");
    } else if (row.checkDigitOn) {
        add("check digit always");
    }
    if (row.extendedStyleBox == Option::Enabled) {
        add("--extended");
    }
    if (row.bearerSelector == Option::Enabled) {
        add("--bearer");
    }
    return options.empty() ? "-" : options;
}

void listSymbologies()
{
    std::printf("%-20s %-34s %-5s %s\n", "SYMBOLOGY", "FONT FAMILY (EXTENDED STYLE)", "SIZE", "OPTIONS");
    for (const Symbology& row : orvane::symbologies()) {
        std::string fonts = utf8(row.fontFamily);
        if (!row.extendedFontFamily.empty()) {
            fonts += " (" + utf8(row.extendedFontFamily) + ")";
        }
        std::printf("%-20s %-34s %-5d %s\n", utf8(row.name).c_str(), fonts.c_str(), row.fontSize,
                    optionSummary(row).c_str());
    }
}

void noteIgnoredFlags(const Symbology& row, bool checkDigit, bool extended)
{
    const std::string name = utf8(row.name);
    if (checkDigit && row.checkDigitBox != Option::Enabled) {
        std::cerr << "orvane-cli: note: \"" << name << "\" "
                  << (row.checkDigitOn ? "always has its check digit" : "takes no check digit option")
                  << "; --check-digit changes nothing\n";
    }
    if (extended && row.extendedStyleBox != Option::Enabled) {
        std::cerr << "orvane-cli: note: \"" << name
                  << "\" has no extended style; --extended changes nothing\n";
    }
}

/// The symbology of a name as typed, or nullptr after telling which names there are.
const Symbology* lookUpSymbology(const std::string& symbology)
{
    std::u16string name;
    const Symbology* row = nullptr;
    if (cli::utf8ToUtf16(symbology, name)) {
        row = orvane::findSymbology(name);
    }
    if (row == nullptr) {
        std::cerr << "orvane-cli: unknown symbology \"" << symbology << "\"; the symbologies are:\n";
        for (const Symbology& known : orvane::symbologies()) {
            std::cerr << "  " << utf8(known.name) << '\n';
        }
    }
    return row;
}

const char* bandName(orvane::patterns::Band band)
{
    using orvane::patterns::Band;
    switch (band) {
    case Band::Bar:
        return "bar";
    case Band::Guard:
        return "guard";
    case Band::Half:
        return "half";
    case Band::BearerTop:
        return "bearer_top";
    case Band::BearerBottom:
        return "bearer_bottom";
    case Band::BearerSide:
        return "bearer_side";
    }
    return "bar";
}

void appendSpan(std::string& out, const char* name, orvane::patterns::VSpan span)
{
    out += ",\"";
    out += name;
    out += "\":[" + std::to_string(span.top) + "," + std::to_string(span.bottom) + "]";
}

/// The bar patterns of a family as one JSON object: its heights and quiet zones, then every glyph by
/// font code with its advance, rectangles and human-readable digit. All numbers are modules.
int printGlyphs(const std::string& familyName)
{
    std::u16string name;
    const orvane::patterns::Family* family =
        cli::utf8ToUtf16(familyName, name) ? orvane::patterns::findFamily(name) : nullptr;
    if (family == nullptr) {
        std::cerr << "orvane-cli: no bar patterns for the family \"" << familyName
                  << "\"; the families are:\n";
        for (const orvane::patterns::Family& known : orvane::patterns::families()) {
            std::cerr << "  " << utf8(known.name) << '\n';
        }
        return 2;
    }
    const orvane::patterns::Metrics& m = family->metrics;
    std::string out = "{\"family\":";
    cli::appendJsonString(out, family->name);
    out += ",\"metrics\":{\"quiet_left\":" + std::to_string(m.quietLeft) +
           ",\"quiet_right\":" + std::to_string(m.quietRight) + ",\"margin\":" + std::to_string(m.margin);
    appendSpan(out, "bar", m.bar);
    appendSpan(out, "guard", m.guard);
    appendSpan(out, "half", m.half);
    appendSpan(out, "bearer_top", m.bearerTop);
    appendSpan(out, "bearer_bottom", m.bearerBottom);
    appendSpan(out, "text", m.text);
    out += "},\"glyphs\":[";
    bool first = true;
    for (int code = 0; code < 256; ++code) {
        const char16_t c = orvane::fromMacRoman(static_cast<std::uint8_t>(code));
        const orvane::patterns::Glyph* glyph = orvane::patterns::glyphFor(*family, c);
        if (glyph == nullptr) {
            continue;
        }
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"code\":" + std::to_string(code) + ",\"char\":";
        cli::appendJsonString(out, std::u16string_view(&c, 1));
        out += ",\"advance\":" + std::to_string(glyph->advance) + ",\"rects\":[";
        for (std::size_t i = 0; i < glyph->bars().size(); ++i) {
            const orvane::patterns::Rect& r = glyph->bars()[i];
            out += i == 0 ? "" : ",";
            out += "{\"x\":" + std::to_string(r.x) + ",\"width\":" + std::to_string(r.width) +
                   ",\"band\":\"" + bandName(r.band) + "\"}";
        }
        out += "]";
        if (glyph->text != 0) {
            out += ",\"text\":";
            cli::appendJsonString(out, std::u16string_view(&glyph->text, 1));
            out += ",\"text_left\":" + std::to_string(glyph->textLeft) +
                   ",\"text_width\":" + std::to_string(glyph->textWidth);
        }
        out += "}";
    }
    out += "\n]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

#ifdef ORVANE_WITH_RENDER
/// Drops Qt's note that it made its own runtime directory, which a headless run always gets.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    std::cerr << (type == QtDebugMsg || type == QtInfoMsg ? "" : "orvane-cli: Qt: ") << message.toStdString()
              << '\n';
}

struct RenderJob
{
    const Symbology* row = nullptr;
    EncodeFlags flags;
    std::string data;
    int modulePx = 3;
    std::string output; // a file name ending in .svg or .png; empty or "-" for SVG on standard output
};

/// Encodes one datum and draws it. Text needs a QGuiApplication, made here only, on the offscreen
/// platform when there is no display, so that encoding alone never needs Qt.
int renderBarcode(const RenderJob& job, const char* program)
{
    const bool toStdout = job.output.empty() || job.output == "-";
    const QString path = QString::fromStdString(job.output);
    if (!toStdout && !orvane::render::formatForPath(path)) {
        std::cerr << "orvane-cli: " << job.output << ": the output file name must end in .svg or .png\n";
        return 2;
    }
    std::u16string datum;
    if (!cli::utf8ToUtf16(job.data, datum)) {
        std::cerr << "orvane-cli: DATA is not valid UTF-8\n";
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietQtMessages);
    int qtArgc = 1;
    char* qtArgv[] = {const_cast<char*>(program), nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    const orvane::EncodeResult result = job.row->encode(datum, job.flags);
    const std::u16string_view family = orvane::fontFamilyFor(*job.row, job.flags);
    QString error;
    if (toStdout) {
        const std::optional<QByteArray> svg =
            orvane::render::render(family, result.encoded, orvane::render::Format::Svg, job.modulePx, &error);
        if (!svg) {
            std::cerr << "orvane-cli: " << error.toStdString() << '\n';
            return 1;
        }
        std::fwrite(svg->constData(), 1, static_cast<std::size_t>(svg->size()), stdout);
        return 0;
    }
    if (!orvane::render::saveImage(family, result.encoded, path, job.modulePx, &error)) {
        std::cerr << "orvane-cli: " << error.toStdString() << '\n';
        return 1;
    }
    const std::optional<orvane::patterns::Layout> layout =
        orvane::patterns::layOut(*orvane::patterns::findFamily(family), result.encoded);
    std::printf("wrote %s: %s in %s, %d x %d pixels (%d per module); human-readable text: %s\n",
                job.output.c_str(), utf8(job.row->name).c_str(), utf8(family).c_str(),
                layout->width * job.modulePx, layout->height * job.modulePx, job.modulePx,
                utf8(result.humanText).c_str());
    return 0;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Orvane Barcode Encoder: turns data into the encoded strings of barcode fonts.",
                 "orvane-cli"};
    app.require_subcommand(1);

    CLI::App* list = app.add_subcommand("list", "List the symbologies, their font families and options");

    CLI::App* encode = app.add_subcommand(
        "encode", "Encode each DATA argument, or else each line of standard input, one output line each");
    std::string symbology;
    bool checkDigit = false;
    bool extended = false;
    bool json = false;
    std::string bearer = "top-bottom";
    std::string input = "lines";
    std::vector<std::string> data;
    std::string isbn;
    encode->add_option("-s,--symbology", symbology, "Symbology name, as 'orvane-cli list' shows it")
        ->required();
    encode->add_flag("--check-digit", checkDigit, "Add the check character (where the symbology offers it)");
    encode->add_flag("--extended", extended, "Extended style: human-readable digits in the font (UPC/EAN)");
    encode->add_option("--bearer", bearer, "ITF 14 bearer bars: top-bottom (default) or rectangle")
        ->check(CLI::IsMember({"top-bottom", "rectangle"}));
    encode->add_flag(
        "--json", json,
        "One JSON object per line: symbology, data, encoded, human_text, font_family, font_size");
    encode
        ->add_option("--input", input,
                     "How data is read: lines (UTF-8 text, default) or jsonl (JSON strings)")
        ->check(CLI::IsMember({"lines", "jsonl"}));
    encode
        ->add_option("--isbn", isbn, "EAN 13: add isbn_text to --json output: isbn (ISBN-10), isbn13 or issn")
        ->check(CLI::IsMember({"isbn", "isbn13", "issn"}));
    encode->add_option("DATA", data, "Data to encode; without DATA, standard input is read line by line");

#ifdef ORVANE_WITH_RENDER
    CLI::App* render = app.add_subcommand(
        "render", "Draw one barcode as an image: SVG (vector) or PNG (whole pixels per module)");
    int modulePx = 3;
    std::string outputFile;
    std::string renderDatum;
    render->add_option("-s,--symbology", symbology, "Symbology name, as 'orvane-cli list' shows it")
        ->required();
    render->add_flag("--check-digit", checkDigit, "Add the check character (where the symbology offers it)");
    render->add_flag("--extended", extended, "Extended style: human-readable digits in the font (UPC/EAN)");
    render->add_option("--bearer", bearer, "ITF 14 bearer bars: top-bottom (default) or rectangle")
        ->check(CLI::IsMember({"top-bottom", "rectangle"}));
    render->add_option("--module-px", modulePx, "Pixels per module (narrowest bar), 1 to 100; default 3")
        ->check(CLI::Range(1, 100));
    render->add_option("-o,--output", outputFile,
                       "Image file to write, FILE.svg or FILE.png; without it, SVG goes to standard output");
    render->add_option("DATA", renderDatum, "Data to encode")->required();
#endif

    orvane::cli::addFontsCommand(app);

    // Hidden: the bar patterns of a font family as JSON, for the font generator.
    CLI::App* glyphs = app.add_subcommand("glyphs", "The bar patterns of a font family, as JSON");
    glyphs->group("");
    std::string glyphFamily;
    glyphs->add_option("FAMILY", glyphFamily, "Font family name")->required();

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

    if (list->parsed()) {
        listSymbologies();
        return 0;
    }
    if (glyphs->parsed()) {
        return printGlyphs(glyphFamily);
    }

    const Symbology* row = lookUpSymbology(symbology);
    if (row == nullptr) {
        return 2;
    }
    noteIgnoredFlags(*row, checkDigit, extended);
#ifdef ORVANE_WITH_RENDER
    if (render->parsed()) {
        RenderJob job;
        job.row = row;
        job.flags = orvane::flagsFor(*row, checkDigit, extended, bearer == "rectangle");
        job.data = renderDatum;
        job.modulePx = modulePx;
        job.output = outputFile;
        return renderBarcode(job, argv[0]);
    }
#endif
    if (!isbn.empty() && row->isbnSelector != Option::Enabled) {
        std::cerr << "orvane-cli: --isbn is for \"EAN 13\" only\n";
        return 2;
    }
    if (!isbn.empty() && !json) {
        std::cerr << "orvane-cli: note: the --isbn text is written in --json output (isbn_text)\n";
    }

    EncodeJob job;
    job.row = row;
    job.flags = orvane::flagsFor(*row, checkDigit, extended, bearer == "rectangle");
    job.json = json;
    job.jsonInput = input == "jsonl";
    job.fontFamily = utf8(orvane::fontFamilyFor(*row, job.flags));
    if (isbn == "isbn") {
        job.isbnText = &EAN13::GetISBN;
    } else if (isbn == "isbn13") {
        job.isbnText = &EAN13::GetISBN13;
    } else if (isbn == "issn") {
        job.isbnText = &EAN13::GetISSN;
    }

    Output output;
    if (data.empty()) {
        return encodeStandardInput(output, job);
    }
    std::u16string datum;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!decodeDatum(job, data[i], datum, "argument " + std::to_string(i + 1))) {
            output.flush();
            return 1;
        }
        writeResult(output, job, datum);
    }
    return 0;
}
