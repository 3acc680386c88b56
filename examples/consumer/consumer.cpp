// Encodes its arguments' data in EAN 13 and prints the encoded string, the font and what was done.
#include <orvane/Encode.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const orvane::Symbology* ean13 = orvane::findSymbology("EAN 13");
    if (ean13 == nullptr) {
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const orvane::Result result = orvane::encode(*ean13, std::string(argv[i]), {});
        const std::string line = orvane::toUtf8(result.encoded) + " " + orvane::toUtf8(result.fontFamily);
        std::printf("%s %d\n", line.c_str(), result.fontSize);
        for (const orvane::Diagnostic& d : result.diagnostics) {
            std::printf("  %.*s: %s\n", static_cast<int>(d.code.size()), d.code.data(), d.message.c_str());
        }
    }
    return 0;
}
