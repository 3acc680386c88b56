#define ZX_USE_UTF8 1 // text() in UTF-8

// orvane-read-image IMAGE: prints what zxing-cpp reads in an image file (PNG, or any format Qt reads),
// one line for each symbol, "FORMAT<TAB>TEXT"; exits 1 when it reads none. The page's browser tests
// read their screenshots with it.
#include <ZXing/ReadBarcode.h>

#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvane-read-image IMAGE\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) {
        std::fprintf(stderr, "orvane-read-image: cannot read %s\n", argv[1]);
        return 2;
    }
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
    for (const ZXing::Result& result : results) {
        std::printf("%s\t%s\n", ZXing::ToString(result.format()), result.text().c_str());
    }
    return results.empty() ? 1 : 0;
}
