// libFuzzer target for the command line's input decoding: arbitrary bytes are split into lines as
// orvane-cli splits standard input, and each line is read as UTF-8 and as a JSON string literal.
// Invariants: the UTF-8 decoder accepts exactly what an independent strict decoder accepts and gives the
// same units; whatever is decoded is written back losslessly; JSON output is valid UTF-8 without raw
// control characters and parses back to the same units, lone surrogates included.
#include "TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

namespace cli = orvane;

void require(bool holds, const char* invariant, std::string_view line)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n  line of %zu bytes:", invariant, line.size());
        for (unsigned char c : line.substr(0, 64)) {
            std::fprintf(stderr, " %02X", c);
        }
        std::fprintf(stderr, "\n");
        std::abort();
    }
}

#define REQUIRE(condition) require((condition), #condition, line)

/// A strict UTF-8 decoder written from the well-formed byte sequences table (no overlong forms, no
/// surrogates, nothing above U+10FFFF). Returns false for ill-formed input.
bool referenceUtf8(std::string_view in, std::u16string& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b0 = static_cast<unsigned char>(in[i]);
        std::size_t n = 0;
        unsigned lo = 0x80;
        unsigned hi = 0xBF;
        char32_t cp = 0;
        if (b0 <= 0x7F) {
            out.push_back(b0);
            ++i;
            continue;
        }
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            n = 1;
            cp = b0 & 0x1Fu;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            n = 2;
            cp = b0 & 0x0Fu;
            lo = b0 == 0xE0 ? 0xA0 : 0x80;
            hi = b0 == 0xED ? 0x9F : 0xBF;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            n = 3;
            cp = b0 & 0x07u;
            lo = b0 == 0xF0 ? 0x90 : 0x80;
            hi = b0 == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (in.size() - i <= n) {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            const auto b = static_cast<unsigned char>(in[i + k]);
            if (b < (k == 1 ? lo : 0x80u) || b > (k == 1 ? hi : 0xBFu)) {
                return false;
            }
            cp = cp << 6 | (b & 0x3Fu);
        }
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += n + 1;
    }
    return true;
}

bool hasRawControl(std::string_view text)
{
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

/// appendJsonString writes valid UTF-8 JSON that parses back to `units`.
void checkJsonRoundTrip(std::string_view line, const std::u16string& units)
{
    std::string json;
    cli::appendJsonString(json, units);
    std::u16string check;
    REQUIRE(cli::utf8ToUtf16(json, check));
    REQUIRE(!hasRawControl(json));
    std::u16string back;
    REQUIRE(cli::parseJsonString(json, back));
    REQUIRE(back == units);
}

void checkLine(std::string_view line)
{
    std::u16string units;
    std::u16string expected;
    const bool valid = cli::utf8ToUtf16(line, units);
    REQUIRE(valid == referenceUtf8(line, expected));
    if (valid) {
        REQUIRE(units == expected);
        std::string back;
        cli::appendUtf8(back, units);
        REQUIRE(back == line);
        checkJsonRoundTrip(line, units);
    }

    std::u16string parsed;
    if (cli::parseJsonString(line, parsed)) {
        checkJsonRoundTrip(line, parsed);
        std::string utf8;
        cli::appendUtf8(utf8, parsed); // lone surrogates become U+FFFD: still valid UTF-8
        REQUIRE(cli::utf8ToUtf16(utf8, units));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    // Lines as orvane-cli reads them: split at LF, one CR before it dropped; the last may lack its LF.
    std::size_t begin = 0;
    while (begin < input.size()) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        std::string_view line = input.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        checkLine(line);
        begin = end + 1;
    }

    // Any 16-bit units, lone surrogates included, survive JSON and come out of UTF-8 output valid.
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    const std::string_view line = input;
    checkJsonRoundTrip(line, units);
    std::string utf8;
    cli::appendUtf8(utf8, units);
    std::u16string decoded;
    REQUIRE(cli::utf8ToUtf16(utf8, decoded));
    return 0;
}
