// orvane-cli labels: a PDF sheet whose page 1, rendered at 300 dpi, has every label read by zbarimg.
#include "PrintSupport.h"

#include <algorithm>

namespace orvane::test {
namespace {

/// EAN-13 numbers 590123400001x to 59012340000nx with their check digits.
std::vector<std::string> eanNumbers(int count)
{
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) {
        char twelve[32];
        std::snprintf(twelve, sizeof twelve, "5901234%05d", i);
        int sum = 0;
        for (int k = 0; k < 12; ++k) {
            sum += (twelve[k] - '0') * (k % 2 == 0 ? 1 : 3);
        }
        out.push_back(std::string(twelve) + static_cast<char>('0' + (10 - sum % 10) % 10));
    }
    return out;
}

/// What zbarimg reads on page 1 of sheet.pdf at 300 dpi, sorted.
std::vector<std::string> readPageOne()
{
    const CliRun raster = shell("pdftoppm -r 300 -gray -png -f 1 -l 1 -singlefile sheet.pdf page");
    EXPECT_EQ(raster.exitCode, 0) << raster.err;
    const CliRun read = shell("zbarimg --quiet --raw page.png");
    std::vector<std::string> codes;
    std::istringstream lines(read.out);
    for (std::string line; std::getline(lines, line);) {
        codes.push_back(line);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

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
    std::vector<std::string> expected(numbers.begin(), numbers.begin() + 24);
    EXPECT_EQ(readPageOne(), expected);
}

TEST(LabelsCliTest, StartMarginsLetterAndStandardOutput)
{
    // Starting at label 5 of a 2 x 5 Letter sheet with margins: 6 of 8 data fit on page 1.
    const std::vector<std::string> numbers = eanNumbers(8);
    const CliRun run =
        shell(shellQuote(ORVANE_CLI_PATH) +
                  " labels -s 'EAN 13' --page Letter --grid 2x5 --margins 12,8 --start 5 >sheet.pdf",
              joined(numbers, "\r\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string pdf = readFile(printDir() / "sheet.pdf");
    EXPECT_NE(pdf.find("/MediaBox [0 0 612 792]"), std::string::npos) << "Letter in points";
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    std::vector<std::string> expected(numbers.begin(), numbers.begin() + 6);
    EXPECT_EQ(readPageOne(), expected);
}

TEST(LabelsCliTest, CsvColumnByName)
{
    // Code 128 from the "sku" column of a CSV with a header, quoted fields and a comma inside one.
    const std::string csv =
        "name,sku\r\n\"Tea, green\",TEA-0001\r\nCoffee,COF-0002\r\n\"Cocoa \"\"dark\"\"\",COC-0003\r\n";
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
    EXPECT_EQ(readPageOne(), (std::vector<std::string>{"TEA-0001"}));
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
