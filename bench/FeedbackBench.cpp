// How long the window's feedback on one datum takes without the window: one encode of a 255-character
// datum with the advisor's diagnostics, the GS1 rules and the symbol read back (orvane::verify), as
// "Encode as you type" would run them on each key press. Prints the median and the slowest of many runs
// for each case, in milliseconds; scripts/bench.sh sets them against the 16 ms of one frame.
#include "orvane/Encode.h"
#include "orvane/Verify.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Case
{
    const char* label;
    const char* symbology;
    std::u16string data;
};

/// A 255-character text of letters, digits and punctuation, with digit runs for set C.
std::u16string longText()
{
    std::u16string text;
    for (int i = 0; text.size() < 255; ++i) {
        text += u"Order ";
        text += static_cast<char16_t>(u'0' + i % 10);
        text += u"1234567-Ab/";
    }
    text.resize(255);
    return text;
}

std::u16string longDigits()
{
    std::u16string digits;
    for (int i = 0; i < 255; ++i) {
        digits += static_cast<char16_t>(u'0' + (i * 7) % 10);
    }
    return digits;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    std::u16string gs1 = u"(01)09501101530003(17)250101(10)";
    gs1 += longText().substr(0, 255 - gs1.size());
    const std::vector<Case> cases = {
        {"Code 128 Auto, 255 characters", "Code 128 Auto", longText()},
        {"Code 39 ASCII, 255 characters", "Code 39 ASCII", longText()},
        {"Code 93, 255 characters", "Code 93", longText()},
        {"GS1-128, 255 characters", "UCCEAN (GS1 128)", gs1},
        {"Industrial 2 of 5, 255 digits", "Industrial 2 of 5", longDigits()},
    };
    for (const Case& c : cases) {
        const orvane::Symbology* row = orvane::findSymbology(std::string_view(c.symbology));
        if (row == nullptr) {
            std::fprintf(stderr, "feedback_bench: no symbology %s\n", c.symbology);
            return 2;
        }
        std::vector<double> ms;
        std::size_t diagnostics = 0;
        for (int i = 0; i < runs; ++i) {
            const auto start = std::chrono::steady_clock::now();
            orvane::Result result = orvane::encode(*row, c.data, {.checkDigit = true});
            const orvane::Verification verification = orvane::verify(result);
            const auto stop = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            diagnostics =
                result.diagnostics.size() + (verification.status == orvane::ScanStatus::NotScannable);
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-32s median %6.2f ms   slowest %6.2f ms   (%zu diagnostics)\n", c.label,
                    ms[ms.size() / 2], ms.back(), diagnostics);
    }
    return 0;
}
