// Add-ons read back: EAN 13, UPC A, UPC E and EAN 8, plain and extended, each with an EXT 2 and an
// EXT 5 add-on attached by orvane::encode, drawn from the bar patterns and read by zxing-cpp (with the
// add-on required) and by zbarimg, both of which must find the main number and the add-on's digits.
#define ZX_USE_UTF8 1

#include "FontPicture.h"
#include "TestSupport.h"
#include "ZXingReading.h"
#include "orvane/Encode.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace orvane::test;

namespace {

constexpr int MODULE_PX = 3;

struct AddOnCase
{
    const char* symbology;
    const char* data;
    const char* number; // what a reader gives for the main symbol: its digits with the check digit
    ZXing::BarcodeFormat format;
};

// The check digits worked out by hand: 5901234123457 and 036000291452 (weights 1-3), 96385074, and
// UPC E 123456 is the UPC A number 01234500006 with check digit 5.
constexpr AddOnCase CASES[] = {
    {"EAN 13", "590123412345", "5901234123457", ZXing::BarcodeFormat::EAN13},
    {"UPC A", "03600029145", "036000291452", ZXing::BarcodeFormat::UPCA},
    {"UPC E", "123456", "01234565", ZXing::BarcodeFormat::UPCE},
    {"EAN 8", "9638507", "96385074", ZXing::BarcodeFormat::EAN8},
};

/// What zbarimg prints for a PNG file, one "TYPE:DATA" line per symbol.
std::string zbarimg(const QString& path)
{
    const std::string command = "zbarimg --quiet -Sean2.enable -Sean5.enable -Supca.enable -Supce.enable '" +
                                path.toStdString() + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, got);
        }
        ::pclose(pipe);
    }
    return out;
}

/// The widest run of light pixels between the first and the last bar of an image's middle row.
int widestInnerSpace(const QImage& image)
{
    const uchar* row = image.constScanLine(image.height() / 2);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (row[x] < 128) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    int widest = 0;
    int run = 0;
    for (int x = first; x <= last; ++x) {
        run = row[x] < 128 ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

TEST(AddOnDecoderTest, MainSymbolAndAddOnReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const AddOnCase& c : CASES) {
        for (bool extended : {false, true}) {
            for (std::u16string addOn : {u"12", u"52495"}) {
                const std::string addOnText(addOn.begin(), addOn.end());
                SCOPED_TRACE(std::string(c.symbology) + (extended ? " extended + " : " + ") + addOnText);
                const orvane::Result r =
                    orvane::encode(*orvane::findSymbology(c.symbology), std::string_view(c.data),
                                   {.extended = extended, .addOn = addOn});
                std::string error;
                const QImage image = drawnAsFont(r.fontFamily, r.encoded, MODULE_PX, &error);
                ASSERT_FALSE(image.isNull()) << error;

                // The space between the main symbol and its add-on is the widest inside the symbol:
                // 9 modules, within the 7 to 12 the standard allows and under zxing-cpp's limit of
                // 3.5 times the 3-module end guard.
                EXPECT_EQ(widestInnerSpace(image), 9 * MODULE_PX);

                ZXing::DecodeHints hints = hintsFor(c.format);
                hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
                const Reading reading = decode(image, hints);
                EXPECT_TRUE(reading.found);
                EXPECT_EQ(reading.text, std::string(c.number) + " " + addOnText);

                const QString path = QDir(dir.path()).filePath("addon.png");
                ASSERT_TRUE(image.save(path, "PNG"));
                const std::string zbar = zbarimg(path);
                EXPECT_NE(zbar.find(std::string(":") + c.number), std::string::npos) << zbar;
                EXPECT_NE(zbar.find(addOnText), std::string::npos) << zbar;
            }
        }
    }
}

} // namespace
