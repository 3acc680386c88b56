// Encodes each argument in Code 39 and reads the symbol back: prints the status and what was read.
#include <orvane/Encode.h>
#include <orvane/Verify.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const orvane::Symbology* code39 = orvane::findSymbology("Code 39");
    if (code39 == nullptr) {
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const orvane::Verification v = orvane::verify(orvane::encode(*code39, std::string(argv[i]), {}));
        const std::string_view status = orvane::statusName(v.status);
        std::printf("%.*s %s%s\n", static_cast<int>(status.size()), status.data(), v.text.c_str(),
                    v.reason.c_str());
    }
    return 0;
}
