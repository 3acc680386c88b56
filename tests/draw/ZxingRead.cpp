// orvane-zxing-read IMAGE FORMAT: every symbol of one 2D format (QRCode, DataMatrix, PDF417, Aztec) that
// zxing-cpp finds in an image, one per line, each as its text with line breaks written \n and GS1
// separators left out; for the tests that read pages rendered from other programs' PDFs. zxing-cpp finds
// a small Data Matrix or Aztec Code in a large white picture in vain, so where it reads nothing in the
// whole picture it is given the box of its dark pixels, with a margin.
#define ZX_USE_UTF8 1

#include <ZXing/ReadBarcode.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvane-zxing-read IMAGE FORMAT\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) {
        std::fprintf(stderr, "orvane-zxing-read: cannot read %s\n", argv[1]);
        return 2;
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormatFromString(argv[2]));
    hints.setTryHarder(true);
    const auto read = [&hints](const QImage& picture) {
        return ZXing::ReadBarcodes(ZXing::ImageView(picture.constBits(), picture.width(), picture.height(),
                                                    ZXing::ImageFormat::Lum,
                                                    static_cast<int>(picture.bytesPerLine())),
                                   hints);
    };
    ZXing::Results results = read(image);
    if (results.empty()) {
        QRect dark;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] < 128) {
                    dark |= QRect(x, y, 1, 1);
                }
            }
        }
        if (!dark.isEmpty()) {
            const int margin = std::max(dark.width(), dark.height()) / 5;
            results = read(image.copy(dark.adjusted(-margin, -margin, margin, margin) & image.rect()));
        }
    }
    for (const ZXing::Result& result : results) {
        std::string line;
        for (char c : result.text()) {
            line += c == '\n' ? std::string("\\n") : c == '\x1D' ? std::string() : std::string(1, c);
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
