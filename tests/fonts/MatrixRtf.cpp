// Writes 2D symbols as the clipboard's rich text (the toolkit's RTF and HTML writers, which the window's
// Copy uses), for the paste test: OUTDIR/NAME.rtf and OUTDIR/NAME.html, each the symbol's rows of blocks
// in the matrix font at the symbology's default size, single spaced with no paragraph spacing.
//
// Usage: orvane-matrix-rtf OUTDIR
#include "FileWrite.h"
#include "RichTextWriter.h"
#include "orvane/Encode.h"

#include <cstdio>
#include <string>

namespace {

using orvane::test::writeFile;

struct Symbol
{
    const char* name;
    orvane::SymbologyId id;
    std::u16string_view data;
    std::string_view options;
};

constexpr Symbol SYMBOLS[] = {
    {"qr", orvane::SymbologyId::QrCode, u"https://example.com/p/0001", ""},
    {"qr-utf8", orvane::SymbologyId::QrCode, u"Gr\u00FC\u00DFe aus K\u00F6ln", "qr_ecc=Q"},
    {"datamatrix-gs1", orvane::SymbologyId::DataMatrix, u"(01)09501101530003(17)251231", "gs1"},
    {"pdf417", orvane::SymbologyId::Pdf417, u"PDF417 pasted", "pdf417_columns=3"},
    {"aztec", orvane::SymbologyId::Aztec, u"Aztec pasted", ""},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvane-matrix-rtf OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (const Symbol& symbol : SYMBOLS) {
        orvane::Options options;
        orvane::parseOptions(symbol.options, options);
        const orvane::Result result =
            orvane::encode(orvane::symbology(symbol.id), std::u16string(symbol.data), options);
        const std::string html =
            orvane::toolkit::writeHtml(result.encoded, result.fontFamily, result.fontSize);
        if (!writeFile(dir + "/" + symbol.name + ".rtf",
                       orvane::toolkit::writeRtf(result.encoded, result.fontFamily, result.fontSize)) ||
            !writeFile(dir + "/" + symbol.name + ".html", html)) {
            std::fprintf(stderr, "orvane-matrix-rtf: cannot write into %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
