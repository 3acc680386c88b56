// orvane-cli labels: a PDF sheet whose page 1, rendered at 300 dpi, has every label read by zbarimg (or
// zxing-cpp, for the 2D symbols zbar does not read) and every text found by pdftotext; roll labels, the
// preset layouts, the symbol too small to read, and the memory of a run of 100,000 labels.
#define ZX_USE_UTF8 1
#include "PrintSupport.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace orvane::test {
namespace {

/// EAN-13 numbers 590123400001x to 59012340000nx with their check digits.
std::vector<std::string> eanNumbers(int count)
{
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) {
        char twelve[32];
        // Seven fixed digits and five counted ones make the twelve that go before the check digit:
        // i = 1 gives 590123400001. Up to i = 99999 the length stays the same, so text order is
        // number order.
        std::snprintf(twelve, sizeof twelve, "5901234%05d", i);
        int sum = 0;
        for (int k = 0; k < 12; ++k) {
            sum += (twelve[k] - '0') * (k % 2 == 0 ? 1 : 3);
        }
        // Digits at even k weigh 1, those at odd k weigh 3. For 590123400001 the sum is 11 + 3 *
        // 14 = 53, so the check digit is 10 - 3 = 7. The outer % 10 turns the 10 of a sum ending
        // in 0 into the digit 0.
        out.push_back(std::string(twelve) + static_cast<char>('0' + (10 - sum % 10) % 10));
    }
    return out;
}

/// What zbarimg reads on page 1 of sheet.pdf at 300 dpi, sorted.
std::vector<std::string> readPageOne()
{
    // -singlefile keeps a page number out of the output name, so the picture is page.png, the name
    // that zbarimg is given next.
    const CliRun raster = shell("pdftoppm -r 300 -gray -png -f 1 -l 1 -singlefile sheet.pdf page");
    EXPECT_EQ(raster.exitCode, 0) << raster.err;
    const CliRun read = shell("zbarimg --quiet --raw page.png");
    std::vector<std::string> codes;
    std::istringstream lines(read.out);
    for (std::string line; std::getline(lines, line);) {
        codes.push_back(line);
    }
    // zbarimg lists symbols in the order it finds them, not in label order, so callers compare
    // with lists in ascending order.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The ending follows the last line too, so the input never stops in the middle of a line.
std::string joined(const std::vector<std::string>& lines, const char* end = "\n")
{
    std::string out;
    for (const std::string& line : lines) {
        out += line + end;
    }
    return out;
}

TEST(LabelsCliTest, EveryLabelOnPageOneReadsBack)
{
    // 26 labels on a 3 x 8 A4 sheet: 24 on page 1, two on page 2.
    const std::vector<std::string> numbers = eanNumbers(26);
    const CliRun run =
        cli({"labels", "--symbology", "EAN 13", "--page", "A4", "--grid", "3x8", "-o", "sheet.pdf"},
            joined(numbers));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("26 labels of EAN 13 on 2 pages"), std::string::npos) << run.out;
    const std::string pdf = readFile(printDir() / "sheet.pdf");
    EXPECT_NE(pdf.find("/MediaBox [0 0 595.2756 841.8898]"), std::string::npos) << "A4 in points";
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    // Only page 1 is rasterised; the last two labels are covered by the page count alone.
    // eanNumbers() ascends, so its first 24 entries already have the order of the sorted readings.
    std::vector<std::string> expected(numbers.begin(), numbers.begin() + 24);
    EXPECT_EQ(readPageOne(), expected);
}

TEST(LabelsCliTest, StartMarginsLetterAndStandardOutput)
{
    // Starting at label 5 of a 2 x 5 Letter sheet with margins: 6 of 8 data fit on page 1.
    const std::vector<std::string> numbers = eanNumbers(8);
    // Without -o the PDF goes to standard output, so a message printed there would end up inside
    // sheet.pdf. The CRLF line ends check that the carriage return does not become part of the
    // data.
    const CliRun run =
        shell(shellQuote(ORVANE_CLI_PATH) +
                  " labels -s 'EAN 13' --page Letter --grid 2x5 --margins 12,8 --start 5 >sheet.pdf",
              joined(numbers, "\r\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string pdf = readFile(printDir() / "sheet.pdf");
    EXPECT_NE(pdf.find("/MediaBox [0 0 612 792]"), std::string::npos) << "Letter in points";
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    // Four of the ten places are skipped, which leaves six on page 1 and two data for page 2.
    std::vector<std::string> expected(numbers.begin(), numbers.begin() + 6);
    EXPECT_EQ(readPageOne(), expected);
}

TEST(LabelsCliTest, CsvColumnByName)
{
    // Code 128 from the "sku" column of a CSV with a header, quoted fields and a comma inside one.
    const std::string csv =
        "name,sku\r\n\"Tea, green\",TEA-0001\r\nCoffee,COF-0002\r\n\"Cocoa \"\"dark\"\"\",COC-0003\r\n";
    // Splitting at every comma would take the rest of the quoted name, not TEA-0001, as the second
    // field of the first row.
    const CliRun run =
        cli({"labels", "-s", "Code 128 Auto", "--grid", "2x4", "--csv", "--column", "sku", "-o", "sheet.pdf"},
            csv);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readPageOne(), (std::vector<std::string>{"COC-0003", "COF-0002", "TEA-0001"}));
}

TEST(LabelsCliTest, CsvAsSpreadsheetsWriteIt)
{
    // A byte order mark before the header, and a name the header gives twice: the first column, as
    // encode --csv takes it, with a warning.
    const std::string csv = "\xEF\xBB\xBFsku,name,sku\r\nTEA-0001,Tea,COF-0002\r\n";
    const CliRun run =
        cli({"labels", "-s", "Code 128 Auto", "--grid", "2x4", "--csv", "--column", "sku", "-o", "sheet.pdf"},
            csv);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("names column \"sku\" 2 times; column 1, the first, is used"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("wrote sheet.pdf: 1 label of Code 128 Auto on 1 page\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(readPageOne(), (std::vector<std::string>{"TEA-0001"}));
}

TEST(LabelsCliTest, NamesAndPricesFromCsvColumns)
{
    // 500 products on A4 3 x 7 labels, each with its name and price above or below its EAN-13: page 1
    // holds the first 21, every name and price extractable and every barcode read at 300 dpi.
    const std::vector<std::string> numbers = eanNumbers(500);
    std::string csv = "name,ean,price\n";
    for (int i = 0; i < 500; ++i) {
        csv += "Product " + std::to_string(i + 1) + " green tea," + numbers[static_cast<std::size_t>(i)] +
               "," + std::to_string(i % 40) + ".99\n";
    }
    for (const char* position : {"below", "above"}) {
        SCOPED_TRACE(position);
        const CliRun run = cli({"labels", "-s", "EAN 13", "--layout", "a4-3x7", "--csv", "--column", "ean",
                                "--text", "{name}\\n{3} EUR", "--text-position", position, "-o", "sheet.pdf"},
                               csv);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("500 labels of EAN 13 on 24 pages"), std::string::npos) << run.out;
        const CliRun text = shell("pdftotext -f 1 -l 1 sheet.pdf -");
        ASSERT_EQ(text.exitCode, 0) << text.err;
        for (int i = 0; i < 21; ++i) {
            const std::string name = "Product " + std::to_string(i + 1) + " green tea";
            EXPECT_NE(text.out.find(name + "\n"), std::string::npos) << name << " in\n" << text.out;
            EXPECT_NE(text.out.find(std::to_string(i % 40) + ".99 EUR"), std::string::npos) << i;
        }
        EXPECT_EQ(text.out.find("Product 22 "), std::string::npos) << "label 22 is on page 2";
        std::vector<std::string> expected(numbers.begin(), numbers.begin() + 21);
        EXPECT_EQ(readPageOne(), expected);
    }
}

TEST(LabelsCliTest, RollLabelsAndPresetLayouts)
{
    // A roll: one label a page, each page exactly the size asked, in mm or inches.
    for (const auto& [page, points] :
         {std::pair{"100x150mm", "283.465 x 425.197 pts"}, std::pair{"4x6in", "288 x 432 pts"},
          std::pair{"62x29mm", "175.748 x 82.2047 pts"}}) {
        SCOPED_TRACE(page);
        const CliRun run =
            cli({"labels", "-s", "Code 128 Auto", "--page", page, "--text", "Box {1}", "-o", "roll.pdf"},
                "A-1\nA-2\nA-3\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const CliRun info = shell("pdfinfo -f 1 -l 3 roll.pdf");
        EXPECT_NE(info.out.find("Pages:           3"), std::string::npos) << info.out;
        for (int p = 1; p <= 3; ++p) {
            EXPECT_NE(info.out.find("Page    " + std::to_string(p) + " size:  " + points), std::string::npos)
                << info.out;
        }
    }
    // The presets by their published dimensions; a preset's grid is filled from its own margins and pitch.
    const CliRun list = cli({"labels", "--list-layouts"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    for (const char* row :
         {"a4-3x7        A4      3x7   63.50 x 38.10  66.00 x 38.10  15.15, 7.250",
          "a4-3x8        A4      3x8   63.50 x 33.90", "a4-2x7        A4      2x7   99.10 x 38.10",
          "letter-3x10   Letter  3x10  66.67 x 25.40  69.85 x 25.40  12.70, 4.762",
          "letter-2x5    Letter  2x5   101.6 x 50.80"}) {
        EXPECT_NE(list.out.find(row), std::string::npos) << row << " in\n" << list.out;
    }
    const std::vector<std::string> numbers = eanNumbers(31);
    // Address labels 25.4 mm tall with two lines of text: EAN-13 at the smallest magnification that reads,
    // its bars lowered to fit.
    const CliRun run = cli({"labels", "-s", "EAN 13", "--layout", "letter-3x10", "--text",
                            "Item {1}\\nEUR 4.20", "-o", "sheet.pdf"},
                           joined(numbers));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("31 labels of EAN 13 on 2 pages"), std::string::npos) << run.out;
    std::vector<std::string> expected(numbers.begin(), numbers.begin() + 30);
    EXPECT_EQ(readPageOne(), expected);
}

TEST(LabelsCliTest, TwoDSymbolsOnLabelsReadBack)
{
    // 21 web addresses as QR Codes on A4 3 x 7 labels, each with its address below: zbarimg reads every
    // one of page 1 and pdftotext finds the addresses.
    std::vector<std::string> urls;
    for (int i = 1; i <= 21; ++i) {
        char url[64];
        std::snprintf(url, sizeof url, "https://example.com/p/%04d", i);
        urls.push_back(url);
    }
    const CliRun qr = cli(
        {"labels", "-s", "QR Code", "--layout", "a4-3x7", "--text", "{1}", "-o", "sheet.pdf"}, joined(urls));
    ASSERT_EQ(qr.exitCode, 0) << qr.err;
    EXPECT_EQ(readPageOne(), urls);
    const CliRun text = shell("pdftotext -f 1 -l 1 sheet.pdf -");
    EXPECT_NE(text.out.find(urls.back()), std::string::npos) << text.out;

    // The other three on address labels 25.4 mm tall, GS1 and UTF-8 data included, read by zxing-cpp.
    struct Row
    {
        std::vector<std::string> args;
        ZXing::BarcodeFormat format;
        const char* data;
        const char* read;
    };
    const Row rows[] = {
        {{"-s", "Data Matrix", "--gs1"},
         ZXing::BarcodeFormat::DataMatrix,
         "(01)09501101530003(17)251231(10)AB12",
         "01095011015300031725123110AB12"},
        {{"-s", "PDF417"}, ZXing::BarcodeFormat::PDF417, "Gr\u00FC\u00DFe 123", "Gr\u00FC\u00DFe 123"},
        {{"-s", "Aztec Code", "--aztec-ecc", "50"},
         ZXing::BarcodeFormat::Aztec,
         "Aztec label",
         "Aztec label"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[1]);
        std::vector<std::string> args = {"labels", "--layout", "letter-3x10", "-o", "sheet.pdf"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const CliRun run = cli(args, std::string(row.data) + "\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The first label with the page's margins around it, as a scanner held over it sees it (zxing-cpp
        // finds a small Data Matrix or Aztec Code in a whole white page in vain).
        const QImage page = pdfPage("sheet.pdf", 300).copy(0, 0, 900, 480);
        const ZXing::ImageView view(page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                                    static_cast<int>(page.bytesPerLine()));
        ZXing::DecodeHints hints;
        hints.setFormats(row.format);
        hints.setTryHarder(true);
        const ZXing::Result read = ZXing::ReadBarcode(view, hints);
        EXPECT_EQ(read.text(), row.read);
    }
}

TEST(LabelsCliTest, TooSmallToReadIsRefusedUnlessAsked)
{
    // 126 characters of Code 128 on a 70 mm label of a 3 x 8 sheet would need a 0.046 mm module.
    const std::string data = std::string(126, 'A') + "\n";
    const CliRun refused =
        cli({"labels", "-s", "Code 128 Auto", "--grid", "3x8", "-o", "small.pdf"}, "FITS\n" + data);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("line 2: the symbol would be shrunk to an X-dimension of 0.046 mm"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("it needs a label of at least"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(printDir() / "small.pdf"));

    const CliRun anyway =
        cli({"labels", "-s", "Code 128 Auto", "--grid", "3x8", "--shrink-anyway", "-o", "small.pdf"},
            "FITS\n" + data);
    EXPECT_EQ(anyway.exitCode, 0) << anyway.err;
    EXPECT_NE(anyway.err.find("warning: line 2: the symbol would be shrunk"), std::string::npos)
        << anyway.err;
    EXPECT_NE(anyway.out.find("2 labels of Code 128 Auto on 1 page"), std::string::npos) << anyway.out;
    const CliRun strict =
        cli({"labels", "-s", "Code 128 Auto", "--shrink-anyway", "--strict", "-o", "small.pdf"}, data);
    EXPECT_EQ(strict.exitCode, 3) << strict.err;

    // Text is shrunk to the smallest size, then the run stops at the row whose text does not fit.
    const std::string csv = "name,sku\nTea,T-1\n" + std::string(300, 'W') + ",T-2\n";
    const CliRun text = cli({"labels", "-s", "Code 128 Auto", "--csv", "--column", "sku", "--text", "{name}",
                             "--min-font-size", "5", "-o", "text.pdf"},
                            csv);
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_NE(text.err.find("row 3: its text does not fit its label of 70.0 x 37.1 mm, even at 5.0 pt"),
              std::string::npos)
        << text.err;
    EXPECT_FALSE(std::filesystem::exists(printDir() / "text.pdf"));
}

TEST(LabelsCliTest, StreamsInFlatMemory)
{
    // 100,000 labels (4,167 pages) to standard output, each page written once it is full: the peak memory
    // is that of a page, not of the run. A line over 1 MiB stops the run as encode does.
    std::string lines;
    for (int i = 0; i < 100'000; ++i) {
        lines += "L" + std::to_string(i) + "\n";
    }
    const CliRun run = shell("/usr/bin/time -f %M -o rss " + shellQuote(ORVANE_CLI_PATH) +
                                 " labels -s 'Code 128 Auto' --no-text | tail -c 6",
                             lines);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "%%EOF\n");
    const long kilobytes = std::stol(readFile(printDir() / "rss"));
    EXPECT_LT(kilobytes, 64 * 1024) << "peak resident set in kB";

    const CliRun longLine = cli({"labels", "-s", "Code 128 Auto", "-o", "long.pdf"},
                                "A\n" + std::string((1 << 20) + 2, 'B') + "\nC\n");
    EXPECT_EQ(longLine.exitCode, 1);
    EXPECT_NE(longLine.err.find("line 2: longer than 1048576 bytes, the longest line taken"),
              std::string::npos)
        << longLine.err;
    EXPECT_FALSE(std::filesystem::exists(printDir() / "long.pdf"));
}

TEST(LabelsCliTest, BadSheetsAreRefused)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* input;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--page", "A5"}, "1\n", "give A4 or Letter"},
        {{"--grid", "3by8"}, "1\n", "columns x rows"},
        {{"--margins", "1,2,3"}, "1\n", "top,right,bottom,left"},
        {{"--start", "25"}, "1\n", "1 to 24"},
        {{"--start", "0"}, "1\n", "labels are counted from 1"},
        {{"--margins", "150"}, "1\n", "no room"},
        {{}, "", "no data"},
        {{"--csv", "--column", "price"}, "name,sku\nA,B\n", "no column price"},
        {{"--csv"}, "\"open\n", "CSV row 1"},
        {{"--page", "100x0mm"}, "1\n", "such as 100x150mm"},
        {{"--layout", "a4-9x9"}, "1\n", "--list-layouts"},
        {{"--text-position", "left"}, "1\n", "above or below"},
        {{"--font-size", "0"}, "1\n", "points from 2 to 144"},
        {{"--csv", "--header", "--text", "{price}"}, "name,sku\nA,B\n", "names the column {price}"},
        {{"--text", "{name"}, "1\n", "not closed"},
        {{"--foreground", "none"}, "1\n", "--foreground none"},
        {{"--x-dimension", "thin"}, "1\n", "give a length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"labels", "-s", "Code 39", "-o", "refused.pdf"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = cli(args, c.input);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(printDir() / "refused.pdf"));
    }
    // A sheet is a PDF whatever the name says: another suffix is refused, not written as a PDF.
    const CliRun png = cli({"labels", "-s", "Code 39", "-o", "sheet.png"}, "1\n");
    EXPECT_EQ(png.exitCode, 2);
    EXPECT_NE(png.err.find("give a file name ending in .pdf"), std::string::npos) << png.err;
    EXPECT_FALSE(std::filesystem::exists(printDir() / "sheet.png"));
}

} // namespace
} // namespace orvane::test
