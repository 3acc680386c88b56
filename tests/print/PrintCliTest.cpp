// orvane-cli render at physical sizes: exact millimetres in the vector formats, whole dots in PNG, and
// every format read back by zxing-cpp after rasterising (PDF with pdftoppm, EPS with ghostscript).
#define ZX_USE_UTF8 1

#include "../render/ZXingReading.h"
#include "PrintSupport.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>

namespace orvane::test {
namespace {

/// The numbers that follow `key` in a file, such as "/MediaBox [0 0" or "%%HiResBoundingBox: 0 0".
std::pair<double, double> twoNumbersAfter(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    // A gtest ASSERT returns without a value and cannot be used in a function that returns one.
    // The failure is recorded here instead, and the zeros returned make the caller's size checks
    // fail as well.
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << key;
        return {};
    }
    // Extraction skips white space, so the key need not end in a blank. A number that cannot be
    // parsed leaves 0 behind, which no expected size matches.
    std::istringstream in(text.substr(at + key.size()));
    double a = 0;
    double b = 0;
    in >> a >> b;
    return {a, b};
}

/// The SVG's width and height attributes in mm.
std::pair<double, double> svgSizeMm(const std::string& svg)
{
    // Both attributes must be in mm and stand side by side in this order. Without a match the
    // captures are empty and convert to 0, after the failure has been recorded.
    const QRegularExpression size(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    const QRegularExpressionMatch m = size.match(QString::fromStdString(svg));
    EXPECT_TRUE(m.hasMatch()) << svg.substr(0, 300);
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

QImage svgPicture(const std::string& file, int dpi)
{
    QSvgRenderer renderer(QString::fromStdString((printDir() / file).string()));
    EXPECT_TRUE(renderer.isValid());
    const auto [w, h] = svgSizeMm(readFile(printDir() / file));
    // The raster takes its size from the file's own millimetres, so a wrong physical size also
    // changes the picture that is decoded. At 300 dpi a width of 37.29 mm is 440.4 dots, rounded
    // to 440.
    QImage image(static_cast<int>(std::lround(w / 25.4 * dpi)), static_cast<int>(std::lround(h / 25.4 * dpi)),
                 QImage::Format_Grayscale8);
    // A new QImage holds undefined pixels, and an SVG paints only what it contains, so the paper
    // has to be filled in first.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Without a target rectangle the drawing is scaled to the whole image, so viewBox units need
    // no conversion here.
    renderer.render(&painter);
    // Painting has to be finished before the image is handed to the caller.
    painter.end();
    return image;
}

/// The picture with a white border, so that a reader finds the symbol's edges with room to spare.
QImage bordered(const QImage& image)
{
    // 40 pixels on each side, which is why the drawing starts at (40, 40).
    QImage out(image.width() + 80, image.height() + 80, QImage::Format_Grayscale8);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(40, 40, image.convertToFormat(QImage::Format_Grayscale8));
    painter.end();
    return out;
}

/// Lengths of the dark (below 128) and light runs along row `y`, from the first dark pixel to the last.
void runs(const QImage& image, int y, std::vector<int>& dark, std::vector<int>& light)
{
    // One byte is read per pixel, so the image must be Format_Grayscale8 and y must be a row
    // inside it. The results are appended: callers pass empty vectors.
    const uchar* line = image.constScanLine(y);
    int x = 0;
    while (x < image.width() && line[x] >= 128) {
        ++x;
    }
    // Trimming both ends keeps the quiet zones out of the light runs. In a row without dark pixels
    // x ends at the width, beyond last, so the loop below does not run and nothing is added.
    int last = image.width() - 1;
    while (last > x && line[last] >= 128) {
        --last;
    }
    while (x <= last) {
        const bool isDark = line[x] < 128;
        int n = 0;
        // The run grows while the shade stays the same. As the trimmed row starts and ends dark,
        // there is one dark run more than light ones: light, dark, dark, light, dark gives dark
        // {2, 1} and light {1}.
        while (x <= last && (line[x] < 128) == isDark) {
            ++n;
            ++x;
        }
        (isDark ? dark : light).push_back(n);
    }
}

// PDF and EPS measure in points of 1/72 inch, about 0.353 mm each.
constexpr double MM_PER_POINT = 25.4 / 72;

TEST(PrintCliTest, EanThirteenAtFullSizeMeasuresItsNominalSizeInEveryVectorFormat)
{
    // 113 modules of 0.330 mm across (11 + 95 + 7 with the quiet zones); 22.85 mm bars and the digits'
    // band of 3.08 mm below them.
    for (const std::string file : {"ean.pdf", "ean.svg", "ean.eps"}) {
        SCOPED_TRACE(file);
        const CliRun run =
            cli({"render", "-s", "EAN 13", "--magnification", "100%", "-o", file, "5901234123457"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string bytes = readFile(printDir() / file);
        std::pair<double, double> mm;
        // Each format states its size in its own place and unit; all are brought to millimetres so
        // that one pair of checks serves the three.
        if (file.ends_with(".pdf")) {
            const auto [w, h] = twoNumbersAfter(bytes, "/MediaBox [0 0");
            mm = {w * MM_PER_POINT, h * MM_PER_POINT};
        } else if (file.ends_with(".eps")) {
            // The plain bounding box holds whole points, too coarse for a tolerance of 0.001 mm;
            // the HiRes one keeps the fraction.
            const auto [w, h] = twoNumbersAfter(bytes, "%%HiResBoundingBox: 0 0");
            mm = {w * MM_PER_POINT, h * MM_PER_POINT};
        } else {
            mm = svgSizeMm(bytes);
            EXPECT_NE(bytes.find("viewBox=\"0 0 113 "), std::string::npos) << "viewBox in modules";
        }
        // 113 * 0.330 = 37.29 mm across and 22.85 + 3.08 = 25.93 mm down. The command's own report
        // must give the same figures.
        EXPECT_NEAR(mm.first, 37.29, 0.001);
        EXPECT_NEAR(mm.second, 25.93, 0.001);
        EXPECT_NE(run.out.find("37.29 x 25.93 mm"), std::string::npos) << run.out;
    }
}

TEST(PrintCliTest, PngPutsModulesOnWholeDotsAndStatesTheDeviation)
{
    struct Case
    {
        std::vector<std::string> size;
        int dpi;
        int dots;              // round(X * dpi / 25.4)
        const char* deviation; // (dots * 25.4 / dpi) / X - 1
    };
    // A worked row: 100% is X = 0.330 mm, or 3.898 dots at 300 dpi, rounded to 4. Four dots
    // measure 0.3387 mm, 2.6 % more than asked. At 80% the 3.118 dots round down to 3, so the
    // deviation is negative.
    const std::vector<Case> cases = {
        {{"--magnification", "100%"}, 300, 4, "+2.6 %"}, // 3.898 dots
        {{"--x-dimension", "13mil"}, 203, 3, "+13.7 %"}, // 2.639 dots
        {{"--x-dimension", "0.25mm"}, 600, 6, "+1.6 %"}, // 5.906 dots
        {{"--magnification", "80%"}, 300, 3, "-3.8 %"},  // 3.118 dots
    };
    for (const Case& c : cases) {
        // Each size is an option followed by its value, so element 1 is the value that tells the
        // cases apart in a failure.
        SCOPED_TRACE(c.size[1] + " at " + std::to_string(c.dpi));
        std::vector<std::string> args = {"render", "-s",     "EAN 13", "--dpi", std::to_string(c.dpi),
                                         "-o",     "ean.png"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        args.push_back("5901234123457");
        const CliRun run = cli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(std::to_string(c.dots) + " dots at " + std::to_string(c.dpi) + " dpi"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(std::string("deviation ") + c.deviation), std::string::npos) << run.out;
        const QImage image(QString::fromStdString((printDir() / "ean.png").string()));
        ASSERT_FALSE(image.isNull());
        // PNG stores its resolution in dots per metre as a whole number: 300 dpi is 11811.02,
        // stored as 11811.
        EXPECT_EQ(image.dotsPerMeterX(), std::lround(c.dpi / 0.0254)); // the pHYs chunk
        EXPECT_EQ(image.dotsPerMeterY(), std::lround(c.dpi / 0.0254));
        // The quiet zones count as well, so 4 dots a module give 452 pixels.
        EXPECT_EQ(image.width(), 113 * c.dots);
        std::vector<int> dark;
        std::vector<int> light;
        // Row 10 lies near the top, where it crosses the bars and stays clear of the digits below
        // them.
        runs(image.convertToFormat(QImage::Format_Grayscale8), 10, dark, light);
        ASSERT_EQ(dark.size(), 30U); // 3 + 3 + 5 guard bars and two bars in each of the 12 digits
        // EAN-13 bars and spaces are 1 to 4 modules wide, so at 4 dots a module the runs are 4, 8,
        // 12 or 16 pixels. A remainder would mean an edge inside a module.
        for (int n : dark) {
            EXPECT_EQ(n % c.dots, 0) << "a bar of " << n << " pixels";
        }
        for (int n : light) {
            EXPECT_EQ(n % c.dots, 0) << "a space of " << n << " pixels";
        }
    }
}

// One symbol to draw and read back. data is what the command gets, expected is what the reader
// returns; they differ where a check digit or number system is added.
struct ReadCase
{
    const char* symbology;
    std::vector<std::string> options;
    const char* data;
    ZXing::BarcodeFormat format;
    const char* expected;
};

TEST(PrintCliTest, EveryFormatReadsBackAfterRasterising)
{
    // Several data come without their check digit, and the reading proves that it was added:
    // 9638507 comes back as 96385074. UPC E 123456 also gains its leading number system 0 and
    // reads 01234565. Both ITF 14 cases expect the same text, so the bearer frame must not disturb
    // the reading.
    const std::vector<ReadCase> cases = {
        {"Code 39", {}, "CODE39 TEST", ZXing::BarcodeFormat::Code39, "CODE39 TEST"},
        {"Code 128 Auto", {}, "Orvane 2024", ZXing::BarcodeFormat::Code128, "Orvane 2024"},
        {"Code 93", {"--check-digit"}, "CODE 93", ZXing::BarcodeFormat::Code93, "CODE 93"},
        {"Codabar", {}, "A123456B", ZXing::BarcodeFormat::Codabar, "A123456B"},
        {"GS1 Databar 14", {}, "2001234567890", ZXing::BarcodeFormat::DataBar, "20012345678909"},
        {"EAN 13", {}, "590123412345", ZXing::BarcodeFormat::EAN13, "5901234123457"},
        {"EAN 8", {}, "9638507", ZXing::BarcodeFormat::EAN8, "96385074"},
        {"UPC A", {}, "03600029145", ZXing::BarcodeFormat::UPCA, "036000291452"},
        {"UPC E", {}, "123456", ZXing::BarcodeFormat::UPCE, "01234565"},
        {"I2of5", {}, "12345678", ZXing::BarcodeFormat::ITF, "12345678"},
        {"ITF 14", {"--check-digit"}, "1234567890123", ZXing::BarcodeFormat::ITF, "12345678901231"},
        {"ITF 14",
         {"--check-digit", "--bearer", "rectangle"},
         "1234567890123",
         ZXing::BarcodeFormat::ITF,
         "12345678901231"},
    };
    for (const ReadCase& c : cases) {
        for (const std::string suffix : {"svg", "png", "pdf", "eps"}) {
            SCOPED_TRACE(std::string(c.symbology) + " as " + suffix);
            const std::string file = "symbol." + suffix;
            // --dpi asks for the physical size in every format (without a print option SVG and PNG
            // keep their pixel drawing).
            std::vector<std::string> args = {"render", "-s", c.symbology, "--dpi", "300", "-o", file};
            args.insert(args.end(), c.options.begin(), c.options.end());
            args.push_back(c.data);
            const CliRun run = cli(args);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            QImage image;
            // The vector formats are rasterised at the same 300 dpi that the command was given, so
            // all four pictures are compared at one scale; the PNG is loaded as written.
            if (suffix == "svg") {
                image = svgPicture(file, 300);
            } else if (suffix == "pdf") {
                image = pdfPage(file, 300);
            } else if (suffix == "eps") {
                image = epsPicture(file, 300);
            } else {
                image = QImage(QString::fromStdString((printDir() / file).string()));
            }
            ASSERT_FALSE(image.isNull());
            ZXing::DecodeHints hints = hintsFor(c.format);
            // By default the reader drops the start and stop letters of Codabar, and A123456B
            // would come back without its A and B.
            hints.setReturnCodabarStartEnd(true);
            // The white border gives all formats the same generous margin, also where a bearer bar
            // runs close to the picture's edge.
            const Reading reading = decode(bordered(image), hints);
            EXPECT_TRUE(reading.found);
            EXPECT_EQ(reading.text, c.expected);
        }
    }
}

TEST(PrintCliTest, AppearanceOptionsChangeWhatTheyName)
{
    // Without text and quiet zones an EAN-13 is its 95 modules of bars, 22.85 mm tall.
    CliRun run = cli({"render", "-s", "EAN 13", "--magnification", "100%", "--no-text", "--quiet-zones",
                      "off", "-o", "bare.svg", "5901234123457"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string svg = readFile(printDir() / "bare.svg");
    // 95 * 0.33 = 31.35 mm across. The viewBox is in modules, so the bar height appears in it as
    // 22.85 / 0.33 = 69.2424.
    EXPECT_NE(svg.find("width=\"31.35mm\" height=\"22.85mm\" viewBox=\"0 0 95 69.2424\""), std::string::npos)
        << svg.substr(0, 400);

    // Colours: red bars, no background at all.
    run = cli({"render", "-s", "Code 39", "--foreground", "#cc0000", "--background", "none", "-o", "red.svg",
               "RED"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    svg = readFile(printDir() / "red.svg");
    EXPECT_NE(svg.find("fill=\"#cc0000\""), std::string::npos);
    // This search relies on the bars being drawn with some other element than rect; drawing them
    // as rects would fail here even without a background.
    EXPECT_EQ(svg.find("<rect"), std::string::npos) << "a background was drawn";

    // Bar-width reduction of one dot at 4 dots per module: bars 3, 7, 11, 15 dots; spaces 5, 9, 13, 17.
    run = cli({"render", "-s", "EAN 13", "--magnification", "100%", "--dpi", "300", "--bwr", "1", "-o",
               "bwr.png", "590123412345"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImage image = QImage(QString::fromStdString((printDir() / "bwr.png").string()))
                       .convertToFormat(QImage::Format_Grayscale8);
    std::vector<int> dark;
    std::vector<int> light;
    runs(image, 10, dark, light);
    // Each bar loses one dot whatever its width, and the neighbouring space gains it. The
    // remainders 3 and 1 therefore hold for widths of 1 to 4 modules alike; a reduction scaled to
    // the bar's width would break them.
    for (int n : dark) {
        EXPECT_EQ(n % 4, 3) << "a bar of " << n << " pixels";
    }
    for (int n : light) {
        EXPECT_EQ(n % 4, 1) << "a space of " << n << " pixels";
    }
    EXPECT_EQ(decode(bordered(image), hintsFor(ZXing::BarcodeFormat::EAN13)).text, "5901234123457");

    // A quarter turn swaps the sides; the symbol still reads, turned.
    run =
        cli({"render", "-s", "Code 128 Auto", "--dpi", "300", "--rotate", "90", "-o", "turned.png", "Turn"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage turned(QString::fromStdString((printDir() / "turned.png").string()));
    // The upright picture serves twice: as the measure for the turned one and, further down, as
    // the one with text to compare with --no-text.
    run = cli({"render", "-s", "Code 128 Auto", "--dpi", "300", "-o", "upright.png", "Turn"});
    const QImage upright(QString::fromStdString((printDir() / "upright.png").string()));
    EXPECT_EQ(turned.size(), upright.size().transposed());
    ZXing::DecodeHints hints = hintsFor(ZXing::BarcodeFormat::Code128);
    // The bars now lie across the picture, so scanning along rows alone would not cross them; the
    // reader has to try the turned picture as well.
    hints.setTryRotate(true);
    EXPECT_EQ(decode(bordered(turned), hints).text, "Turn");

    // The text under a Code 128 adds a band below the bars with ink in it; --no-text leaves it out.
    run = cli({"render", "-s", "Code 128 Auto", "--dpi", "300", "--no-text", "-o", "bare.png", "Turn"});
    const QImage bare(QString::fromStdString((printDir() / "bare.png").string()));
    ASSERT_EQ(bare.width(), upright.width());
    // The band must be clearly taller than the 5 rows skipped below, or the ink count would have
    // next to nothing to look at.
    ASSERT_GT(upright.height(), bare.height() + 20);
    const QImage grey = upright.convertToFormat(QImage::Format_Grayscale8);
    int ink = 0;
    // The bare picture ends with its bars, so rows from its height on belong to the text band of
    // the upright one. Starting 5 rows lower keeps the bars' lower edge out of the count.
    for (int y = bare.height() + 5; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            ink += grey.constScanLine(y)[x] < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100) << "no text under the bars";
}

TEST(PrintCliTest, SizesThatCannotBeDrawnAreRefused)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* message;
    };
    // The reduction case needs a limit because a one-module bar would vanish: at 4 dots a module,
    // taking off 4 leaves nothing. The height of -3 must reach the check as a value although it
    // starts like an option.
    const std::vector<Case> cases = {
        {{"-s", "Code 39", "--magnification", "100%"}, "applies to EAN and UPC only"},
        {{"-s", "Code 39", "--x-dimension", "wide"}, "give a length"},
        {{"-s", "Code 39", "--x-dimension", "20mm"}, "X-dimension must be"},
        {{"-s", "EAN 13", "--dpi", "300", "--bwr", "4"}, "less than one module"},
        {{"-s", "EAN 13", "--height", "-3"}, "bar height"},
        {{"-s", "Code 39", "--foreground", "ink"}, "give a colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Twelve digits suit Code 39 and EAN 13 alike, so the refusal comes from the option under
        // test and not from the data.
        args.insert(args.end(), {"-o", "refused.pdf", "123456789012"});
        const CliRun run = cli(args);
        // 2 stands for a bad option here, unlike 1 for unreadable input and 3 for --strict with
        // diagnostics.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(printDir() / "refused.pdf"));
    }
}

TEST(PrintCliTest, RenderAndLabelsTellWhatEncodeTells)
{
    // The diagnostics of encode on standard error, named by line (or CSV row) for labels; --strict exits
    // 3 once the file is written; --verify says what does not read back.
    struct Case
    {
        const char* name;
        std::vector<std::string> args; // "-o out.FORMAT" follows
        std::string input;
        const char* format;
        int exitCode;
        std::vector<std::string> errHas; // empty: standard error stays empty
        std::string errHasNot = {};
    };
    // Code 39 has no lower-case letters and no exclamation mark: "Hello World!" keeps H, the space
    // and W and loses 8 letters and the mark, 9 in all.
    const std::string code39 = "Code 39 left out 9 characters";
    // Line numbers count empty lines and CSV rows count the header, so abc in the second data row
    // is row 3. In the EAN 13 case 13 of 17 characters go and 1000 is left; padded to 000000001000
    // it gets check digit 9. --quiet silences the messages but leaves the exit code at 3.
    const std::vector<Case> cases = {
        {"render",
         {"render", "-s", "Code 39", "Hello World!"},
         "",
         "svg",
         0,
         {"orvane-cli: warning: " + code39}},
        {"render --strict",
         {"render", "-s", "Code 39", "--strict", "Hello World!"},
         "",
         "svg",
         3,
         {"orvane-cli: warning: " + code39}},
        {"render --strict --quiet",
         {"render", "-s", "Code 39", "--strict", "--quiet", "Hello World!"},
         "",
         "svg",
         3,
         {}},
        {"render at a size", {"render", "-s", "Code 39", "--strict", "Hello World!"}, "", "pdf", 3, {code39}},
        {"render --verify",
         {"render", "-s", "Codabar", "--verify", "123456"},
         "",
         "svg",
         0,
         {"orvane-cli: error: will not scan: "}},
        {"labels by line",
         {"labels", "-s", "Code 39"},
         "abc\n\nABC\nHello World!\n",
         "pdf",
         0,
         {"orvane-cli: line 1: warning: Code 39 left out 3 characters",
          "orvane-cli: line 4: warning: " + code39},
         "line 3"},
        {"labels --strict",
         {"labels", "-s", "EAN 13", "--strict"},
         "5901234123457\nMild Honey 1000 g\n",
         "pdf",
         3,
         {"orvane-cli: line 2: error: EAN 13 left out 13 characters", "0000000010009"},
         "line 1"},
        {"labels by row",
         {"labels", "-s", "Code 39", "--csv", "--column", "sku", "--strict", "--quiet"},
         "name,sku\nTea,abc\n",
         "pdf",
         3,
         {}},
        {"labels by row, told",
         {"labels", "-s", "Code 39", "--csv", "--column", "sku"},
         "name,sku\nTea,TEA\nHoney,abc\n",
         "pdf",
         0,
         {"orvane-cli: row 3: warning: Code 39 left out 3 characters"},
         "row 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("told.") + c.format;
        // Cases share told.svg and told.pdf. A file left by an earlier case would satisfy the
        // existence check even if this run wrote none.
        std::filesystem::remove(printDir() / file);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", file});
        const CliRun run = cli(args, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // The file is expected after exit code 3 too: --strict reports the loss but does not hold
        // back the output.
        EXPECT_TRUE(std::filesystem::exists(printDir() / file));
        for (const std::string& part : c.errHas) {
            EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
        }
        if (c.errHas.empty()) {
            EXPECT_EQ(run.err, "");
        }
        // errHasNot names a line or row whose data is fine, to show that messages are tied to the
        // faulty ones.
        if (!c.errHasNot.empty()) {
            EXPECT_EQ(run.err.find(c.errHasNot), std::string::npos) << run.err;
        }
    }

    // A line that is not UTF-8 is named by its line, empty lines counted.
    const CliRun bad = cli({"labels", "-s", "Code 39", "-o", "bad.pdf"}, "A\n\nB\xFF\n");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("orvane-cli: line 3: not valid UTF-8"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(printDir() / "bad.pdf"));
}

} // namespace
} // namespace orvane::test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The platform plugin is chosen when QGuiApplication is constructed, so the variable has to be
    // set before that. It replaces a value from the environment. InitGoogleTest comes first and
    // takes its own flags out of argv before Qt sees the arguments.
    qputenv("QT_QPA_PLATFORM", "offscreen"); // listing the tests too runs without a display
    QGuiApplication application(argc, argv); // QSvgRenderer paints through Qt's raster engine
    return RUN_ALL_TESTS();
}
