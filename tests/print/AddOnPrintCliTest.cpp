// Add-ons and book numbers in print output: render and labels take --addon and --isbn as encode does; the
// add-on reads back with zbarimg (its EAN-5 reader switched on), its digits stand above its bars, its
// right quiet zone is 5 modules, and the ISBN text stands above the bars and makes the picture taller.
#include "PrintSupport.h"

#include <algorithm>
#include <set>

namespace orvane::test {
namespace {

/// What zbarimg reads in a picture with the add-on readers on, as "EAN-13:..." and "EAN-5:..." lines.
std::set<std::string> zbarRead(const std::string& picture)
{
    const CliRun read = shell("zbarimg --quiet -Sean2.enable -Sean5.enable " + shellQuote(picture));
    std::set<std::string> codes;
    std::istringstream lines(read.out);
    for (std::string line; std::getline(lines, line);) {
        codes.insert(line);
    }
    return codes;
}

QImage picture(const std::string& file)
{
    return QImage(QString::fromStdString((printDir() / file).string()))
        .convertToFormat(QImage::Format_Grayscale8);
}

/// Dark pixels (below 128) in the rows [top, bottom) and the columns [left, right).
int ink(const QImage& image, int top, int bottom, int left = 0, int right = -1)
{
    right = right < 0 ? image.width() : right;
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
            n += image.constScanLine(y)[x] < 128 ? 1 : 0;
        }
    }
    return n;
}

/// The numbers that follow "/MediaBox [0 0": the page's width and height in points.
std::pair<double, double> mediaBoxMm(const std::string& pdf)
{
    const std::size_t at = pdf.find("/MediaBox [0 0");
    EXPECT_NE(at, std::string::npos);
    std::istringstream in(pdf.substr(at + 14));
    double w = 0;
    double h = 0;
    in >> w >> h;
    return {w * 25.4 / 72, h * 25.4 / 72};
}

constexpr const char* BOOK = "978020137962"; // ISBN 978-0-201-37962-4

TEST(AddOnPrintCliTest, BookWithAddOnReadsBackWithItsNumberAboveInPngAndPdf)
{
    // At 100 % (0.330 mm, 4 dots at 300 dpi) an EAN 13 with an EXT 5 is 11 + 95 + 9 + 47 + 5 = 167 modules
    // across: the main quiet zone on the left, the 9-module gap, the add-on and its 5-module quiet zone.
    // Its add-on digits stand within the height of the bars, so it is as tall as the EAN 13 alone; the
    // ISBN line adds a band above.
    for (const std::string suffix : {"png", "pdf"}) {
        SCOPED_TRACE(suffix);
        std::vector<std::string> common = {"render", "-s",      "EAN 13", "--magnification", "100%", "--dpi",
                                           "300",    "--addon", "51995"};
        std::vector<std::string> plain = common;
        plain.insert(plain.end(), {"-o", "plain." + suffix, BOOK});
        std::vector<std::string> book = common;
        book.insert(book.end(), {"--isbn", "isbn13", "-o", "book." + suffix, BOOK});
        const CliRun withoutIsbn = cli(plain);
        ASSERT_EQ(withoutIsbn.exitCode, 0) << withoutIsbn.err;
        const CliRun run = cli(book);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("human-readable text: 9780201379624 51995; above the bars: ISBN "
                               "978-0-201-37962-4"),
                  std::string::npos)
            << run.out;

        QImage plainImage;
        QImage bookImage;
        if (suffix == "pdf") {
            const auto [w, h] = mediaBoxMm(readFile(printDir() / "plain.pdf"));
            EXPECT_NEAR(w, 167 * 0.33, 0.001);
            EXPECT_NEAR(h, 25.93, 0.001);
            const auto [bw, bh] = mediaBoxMm(readFile(printDir() / "book.pdf"));
            EXPECT_NEAR(bw, 167 * 0.33, 0.001);
            // The line is 4 to 7.5 modules tall (as tall as a digit, or less to fit over the main
            // symbol), 2.5 modules above the bars.
            EXPECT_GT(bh - h, 6.5 * 0.33);
            EXPECT_LT(bh - h, 10 * 0.33);
            plainImage = pdfPage("plain.pdf", 300);
            shell("mv raster.png plain-raster.png");
            bookImage = pdfPage("book.pdf", 300);
            shell("mv raster.png book-raster.png");
        } else {
            plainImage = picture("plain.png");
            bookImage = picture("book.png");
            EXPECT_EQ(plainImage.width(), 167 * 4);
            EXPECT_EQ(bookImage.width(), 167 * 4);
        }
        ASSERT_FALSE(bookImage.isNull());
        const std::string read = suffix == "pdf" ? "book-raster.png" : "book.png";
        EXPECT_EQ(zbarRead(read), (std::set<std::string>{"EAN-13:9780201379624", "EAN-5:51995"}));

        // The band the ISBN line adds has ink over the main symbol and none over the add-on.
        const int band = bookImage.height() - plainImage.height();
        ASSERT_GT(band, 20);
        EXPECT_GT(ink(bookImage, 0, band, 11 * 4, 106 * 4), 500) << "no ISBN line above the bars";
        EXPECT_EQ(ink(bookImage, 0, band, 113 * 4), 0) << "the ISBN line reaches over the add-on";
    }
}

TEST(AddOnPrintCliTest, AddOnDigitsStandAboveItsBarsAsTheTextOptionSays)
{
    // 4 dots a module: the add-on's 47 modules start at module 115. With text its digits stand in the
    // top 7.5 modules (30 dots) and its bars begin 1.5 modules lower; --no-text draws bars to the top.
    const int addOnLeft = 115 * 4;
    const int addOnRight = (115 + 47) * 4;
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "--no-text");
        std::vector<std::string> args = {"render", "-s",    "EAN 13",   "--magnification",
                                         "100%",   "--dpi", "300",      "--addon",
                                         "51995",  "-o",    "addon.png"};
        if (!text) {
            args.push_back("--no-text");
        }
        args.push_back(BOOK);
        const CliRun run = cli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image = picture("addon.png");
        EXPECT_EQ(image.width(), 167 * 4);
        if (text) {
            EXPECT_GT(ink(image, 2, 28, addOnLeft, addOnRight), 300) << "no digits above the add-on";
            EXPECT_EQ(ink(image, 31, 35, addOnLeft, addOnRight), 0) << "no gap between digits and bars";
            EXPECT_GT(ink(image, 31, 35, 11 * 4, 106 * 4), 0) << "the main bars start at the top";
        } else {
            EXPECT_GT(ink(image, 0, 4, addOnLeft, addOnRight), 0) << "the add-on bars start lower";
        }
        EXPECT_GT(ink(image, 40, 44, addOnLeft, addOnRight), 0) << "no add-on bars";
        EXPECT_EQ(zbarRead("addon.png"), (std::set<std::string>{"EAN-13:9780201379624", "EAN-5:51995"}));
    }
}

TEST(AddOnPrintCliTest, AddOnsEndInTheirOwnQuietZone)
{
    // Modules across, with quiet zones: the main symbol's left one, its bars, the 9-module gap (from the
    // main symbol's last bar, whatever the extended style draws after it), the add-on and 5 modules.
    struct Case
    {
        const char* symbology;
        const char* data;
        const char* addOn;
        int modules;
    };
    const std::vector<Case> cases = {
        {"EAN 13", "590123412345", "12", 11 + 95 + 9 + 20 + 5},
        {"EAN 13", "590123412345", "51995", 11 + 95 + 9 + 47 + 5},
        {"UPC A", "03600029145", "51995", 9 + 95 + 9 + 47 + 5},
        {"UPC E", "123456", "12", 9 + 51 + 9 + 20 + 5},
        {"EAN 8", "9638507", "12", 7 + 67 + 9 + 20 + 5},
    };
    for (const Case& c : cases) {
        for (const bool text : {true, false}) {
            SCOPED_TRACE(std::string(c.symbology) + " + " + c.addOn + (text ? "" : " --no-text"));
            std::vector<std::string> args = {"render",  "-s",    c.symbology, "--magnification", "100%",
                                             "--addon", c.addOn, "-o",        "addon.svg"};
            if (!text) {
                args.push_back("--no-text");
            }
            args.push_back(c.data);
            const CliRun run = cli(args);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const std::string svg = readFile(printDir() / "addon.svg");
            EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(c.modules) + ' '), std::string::npos)
                << svg.substr(0, 300);
        }
    }
}

TEST(AddOnPrintCliTest, LabelsCarryTheAddOnAndTheBookNumber)
{
    const std::string books = "9780201379624\n9780306406157\n9781861972712\n";
    const CliRun run = cli({"labels", "-s", "EAN 13", "--grid", "2x4", "--addon", "51995", "--isbn", "isbn13",
                            "-o", "sheet.pdf"},
                           books);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // zbarimg reports a symbol it finds more than once (the same add-on on each label) once.
    const QImage page = pdfPage("sheet.pdf", 300);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(zbarRead("raster.png"), (std::set<std::string>{"EAN-13:9780201379624", "EAN-13:9780306406157",
                                                             "EAN-13:9781861972712", "EAN-5:51995"}));
}

TEST(AddOnPrintCliTest, TheNumberAboveTheBarsIsPrintedForBooksAndSerialsOnly)
{
    // The texts as "ISBN ..." and "ISSN ..." are hyphenated by the range table (978-0 is English, 0-201
    // a publisher's block; 979-10 is French); numbers that are no book or serial get a note instead.
    struct Case
    {
        const char* data;
        const char* mode;
        const char* above; // nullptr: nothing above the bars
    };
    const std::vector<Case> cases = {
        {"978020137962", "isbn13", "ISBN 978-0-201-37962-4"},
        {"978020137962", "isbn", "ISBN 0-201-37962-7"},
        {"979100000001", "isbn13", "ISBN 979-10-00-00001-5"},
        {"979100000001", "isbn", nullptr}, // 979 numbers have no ISBN-10
        {"977031784710", "issn", "ISSN 0317-8471"},
        {"978020137962", "issn", nullptr},
        {"590123412345", "isbn13", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " --isbn " + c.mode);
        const CliRun run = cli({"render", "-s", "EAN 13", "--isbn", c.mode, "-o", "number.svg", c.data});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        if (c.above != nullptr) {
            EXPECT_NE(run.out.find(std::string("; above the bars: ") + c.above + "\n"), std::string::npos)
                << run.out;
        } else {
            EXPECT_EQ(run.out.find("above the bars"), std::string::npos) << run.out;
            EXPECT_NE(run.err.find("so nothing is printed above the bars"), std::string::npos) << run.err;
        }
    }
}

TEST(AddOnPrintCliTest, RefusedAsEncodeRefusesThem)
{
    // The same option errors stop encode, render and labels with exit 2 and the same first line.
    struct Case
    {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"-s", "Code 39", "--addon", "12"}, "--addon takes the digits of an EXT 2 or EXT 5 add-on"},
        {{"-s", "UPC A", "--isbn", "isbn13"}, "--isbn is for \"EAN 13\" only"},
        {{"-s", "EAN 13", "--isbn", "isbn10"}, "isbn10"},
        {{"-s", "EAN 13", "--addon", "\xff"}, "--addon: \\xFF: The option addon takes the digits"},
    };
    for (const Case& c : cases) {
        std::string expected;
        for (const std::string command : {"encode", "render", "labels"}) {
            SCOPED_TRACE(command + ": " + c.message);
            std::vector<std::string> args = {command};
            args.insert(args.end(), c.args.begin(), c.args.end());
            if (command != "encode") {
                args.insert(args.end(), {"-o", "refused.pdf"});
            }
            if (command != "labels") { // labels reads its data from standard input
                args.push_back("590123412345");
            }
            const CliRun run = cli(args, "590123412345\n");
            EXPECT_EQ(run.exitCode, 2);
            const std::string first = run.err.substr(0, run.err.find('\n'));
            EXPECT_NE(first.find(c.message), std::string::npos) << run.err;
            if (command == "encode") {
                expected = first;
            } else {
                EXPECT_EQ(first, expected);
            }
            EXPECT_FALSE(std::filesystem::exists(printDir() / "refused.pdf"));
        }
    }
}

} // namespace
} // namespace orvane::test
