#include "Matrix.h"

#include "Gs1Rules.h"
#include "MatrixBlocks.h"
#include "TextCodec.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The 2D symbologies come whole from libzint (error correction, masking, mode optimisation); this file
// sets its options from ours, turns its module matrix into lines of blocks of the matrix font and its
// answers into diagnostics.
namespace orvane::detail {
namespace {

using ZintSymbol = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;

/// The Extended Channel Interpretation of UTF-8, which text beyond ASCII is carried behind.
constexpr int ECI_UTF8 = 26;

/// Data Matrix ECC 200's sizes in libzint's order of option_2 (1 to 30): rows x columns.
// clang-format off
constexpr std::array<std::pair<int, int>, 30> DATA_MATRIX_SIZES = {{
    {10, 10},   {12, 12},   {14, 14},   {16, 16},   {18, 18},   //  1
    {20, 20},   {22, 22},   {24, 24},   {26, 26},   {32, 32},   //  6
    {36, 36},   {40, 40},   {44, 44},   {48, 48},   {52, 52},   // 11
    {64, 64},   {72, 72},   {80, 80},   {88, 88},   {96, 96},   // 16
    {104, 104}, {120, 120}, {132, 132}, {144, 144}, {8, 18},    // 21
    {8, 32},    {12, 26},   {12, 36},   {16, 36},   {16, 48},   // 26
}};
// clang-format on
static_assert(DATA_MATRIX_SIZES.size() == 30);

/// The text after "Error NNN: " or "Warning NNN: ", ended by a full stop.
std::string sentence(const char* errtxt)
{
    std::string text = errtxt;
    const std::size_t colon = text.find(": ");
    if (colon != std::string::npos) {
        text = text.substr(colon + 2);
    }
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text;
}

void add(Result& result, std::string_view code, Severity severity, std::string message,
         std::optional<Range> where = std::nullopt)
{
    result.diagnostics.push_back({.code = code,
                                  .severity = severity,
                                  .message = std::move(message),
                                  .where = where,
                                  .suggestion = std::nullopt});
}

/// libzint's option_2 for a fixed Data Matrix size (1 to 30), 0 for an automatic one, or -1 with an
/// `option` error for a size no Data Matrix has.
int dataMatrixSize(const Options& options, Result& result)
{
    if (options.dmRows == 0 && options.dmColumns == 0) {
        return 0;
    }
    const auto found = std::find(DATA_MATRIX_SIZES.begin(), DATA_MATRIX_SIZES.end(),
                                 std::pair<int, int>{options.dmRows, options.dmColumns});
    if (found == DATA_MATRIX_SIZES.end()) {
        add(result, "option", Severity::Error,
            "No Data Matrix is " + std::to_string(options.dmRows) + " x " +
                std::to_string(options.dmColumns) +
                " modules: the square sizes run from 10 x 10 to 144 x 144, the rectangular ones are 8 x 18, "
                "8 x 32, 12 x 26, 12 x 36, 16 x 36 and 16 x 48.");
        return -1;
    }
    return static_cast<int>(found - DATA_MATRIX_SIZES.begin()) + 1;
}

std::string modules(const zint_symbol& symbol)
{
    return std::to_string(symbol.rows) + " x " + std::to_string(symbol.width) + " modules";
}

/// How each 2D symbology is asked of libzint: its symbology, its options from ours (option_2 of Data
/// Matrix comes from dataMatrixSize), whether they fix the symbol's size, and the size chosen as a
/// sentence.
struct ZintCall
{
    SymbologyId id;
    int symbology;
    void (*set)(zint_symbol&, const Options&);
    bool (*fixed)(const Options&);
    std::string (*size)(const zint_symbol&, const Options&);
};

constexpr std::array<ZintCall, 4> ZINT_CALLS = {{
    {.id = SymbologyId::QrCode,
     .symbology = BARCODE_QRCODE,
     .set =
         [](zint_symbol& s, const Options& o) {
             s.option_1 = static_cast<int>(o.qrEcc) + 1;
             s.option_2 = o.qrVersion;
         },
     .fixed = [](const Options& o) { return o.qrVersion != 0; },
     .size =
         [](const zint_symbol& s, const Options& o) {
             // libzint may raise the level where the version has room to spare: say the one it used.
             Options used = o;
             if (s.option_1 >= 1 && s.option_1 <= 4) {
                 used.qrEcc = static_cast<QrEcc>(s.option_1 - 1);
             }
             return "The symbol is a version " + std::to_string((s.width - 17) / 4) + " QR Code (" +
                    modules(s) + ") at error correction " + optionText(used, "qr_ecc") + ".";
         }},
    {.id = SymbologyId::DataMatrix,
     .symbology = BARCODE_DATAMATRIX,
     .set = [](zint_symbol& s,
               const Options& o) { s.option_3 = o.dmShape == MatrixShape::Square ? DM_SQUARE : 0; },
     .fixed = [](const Options& o) { return o.dmRows != 0; },
     .size = [](const zint_symbol& s,
                const Options&) { return "The symbol is a Data Matrix of " + modules(s) + "."; }},
    {.id = SymbologyId::Pdf417,
     .symbology = BARCODE_PDF417,
     .set =
         [](zint_symbol& s, const Options& o) {
             s.option_1 = o.pdf417Security;
             s.option_2 = o.pdf417Columns;
         },
     .fixed = [](const Options& o) { return o.pdf417Columns != 0 || o.pdf417Security > 0; },
     .size =
         [](const zint_symbol& s, const Options&) {
             // A row is start (17 modules), left and right row indicators, the data columns and the stop
             // (18).
             return "The symbol is " + std::to_string(s.rows) + " rows of " +
                    std::to_string((s.width - 69) / 17) + " data columns (" + modules(s) + ").";
         }},
    {.id = SymbologyId::Aztec,
     .symbology = BARCODE_AZTEC,
     .set =
         [](zint_symbol& s, const Options& o) {
             s.option_1 = o.aztecEcc <= 10 ? 1 : o.aztecEcc <= 23 ? 2 : o.aztecEcc <= 36 ? 3 : 4;
         },
     .fixed = [](const Options&) { return false; },
     .size =
         [](const zint_symbol& s, const Options& o) {
             return "The symbol is an Aztec Code of " + modules(s) + " at " + std::to_string(o.aztecEcc) +
                    " % error correction.";
         }},
}};

const ZintCall* zintCall(SymbologyId id)
{
    for (const ZintCall& call : ZINT_CALLS) {
        if (call.id == id) {
            return &call;
        }
    }
    return nullptr;
}

bool dark(const zint_symbol& symbol, int y, int x)
{
    return ((symbol.encoded_data[y][x >> 3] >> (x & 7)) & 1) != 0;
}

/// libzint's module matrix as lines of blocks, with the quiet zone on every side; the last column and
/// line are filled up with light modules to whole blocks.
std::u16string blocks(const zint_symbol& symbol, const MatrixFacts& facts)
{
    using patterns::BLOCK_CELLS;
    using patterns::BLOCK_HEIGHT;
    using patterns::BLOCK_WIDTH;
    const int q = facts.quietZone;
    const int width = symbol.width + 2 * q;
    const int height = symbol.rows * facts.rowHeight + 2 * q;
    const int across = (width + BLOCK_WIDTH - 1) / BLOCK_WIDTH;
    const int down = (height + BLOCK_HEIGHT - 1) / BLOCK_HEIGHT;
    const auto at = [&](int y, int x) {
        x -= q;
        y -= q;
        return x >= 0 && y >= 0 && x < symbol.width && y < symbol.rows * facts.rowHeight &&
               dark(symbol, y / facts.rowHeight, x);
    };
    std::u16string out;
    out.reserve(static_cast<std::size_t>((across + 1) * down));
    for (int line = 0; line < down; ++line) {
        for (int col = 0; col < across; ++col) {
            unsigned bits = 0;
            for (std::size_t i = 0; i < BLOCK_CELLS.size(); ++i) {
                if (at(line * BLOCK_HEIGHT + BLOCK_CELLS[i].y, col * BLOCK_WIDTH + BLOCK_CELLS[i].x)) {
                    bits |= 1U << i;
                }
            }
            out += patterns::blockCharacter(static_cast<std::uint8_t>(bits));
        }
        out += patterns::MATRIX_LINE_BREAK;
    }
    return out;
}

/// The first character beyond ASCII, as a range of `data`, or none.
std::optional<Range> firstBeyondAscii(std::u16string_view data)
{
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] >= 0x80) {
            const bool pair = data[i] >= 0xD800 && data[i] < 0xDC00 && i + 1 < data.size();
            return Range{i, i + (pair ? 2 : 1)};
        }
    }
    return std::nullopt;
}

} // namespace

Result encodeMatrix(const Symbology& row, const std::u16string& data, const Options& options)
{
    Result result{.encoded = {},
                  .humanText = data,
                  .fontFamily = row.fontFamily,
                  .fontSize = row.fontSize,
                  .diagnostics = {},
                  .isbnText = {},
                  .symbology = &row};
    const std::string name = toUtf8(row.name);
    if (data.empty()) {
        add(result, "empty", Severity::Error, "There is no data: the " + name + " symbol carries nothing.");
        return result;
    }
    const ZintCall* call = zintCall(row.id);
    if (call == nullptr) {
        add(result, "not-encoded", Severity::Error, name + " is no 2D symbology libzint encodes.");
        return result;
    }
    // libzint carries GS1 element strings in QR Code, Data Matrix and Aztec, not in PDF417.
    const bool gs1 = options.gs1 && ZBarcode_Cap(call->symbology, ZINT_CAP_GS1) != 0;
    if (options.gs1 && !gs1) {
        add(result, "option", Severity::Warning,
            name + " has no GS1 mode: the element strings are carried as plain text.");
    }
    if (gs1) {
        checkGs1ElementStrings(data, data, result);
    }
    const std::optional<Range> beyondAscii = firstBeyondAscii(data);
    if (beyondAscii && !gs1) {
        add(result, "eci", Severity::Info,
            "The text has characters beyond ASCII (the first at position " +
                std::to_string(beyondAscii->start + 1) +
                "): the symbol carries it as UTF-8 behind ECI 26, which some older readers do not know.",
            beyondAscii);
    }
    const std::string bytes = toUtf8(data);
    // No symbol of the symbology holds more characters than its largest holds digits: such data is
    // refused before libzint spends time on it.
    if (bytes.size() > row.maxKept) {
        add(result, "capacity", Severity::Error,
            "The data is " + std::to_string(bytes.size()) + " bytes, more than any " + name +
                " holds: the largest, " + std::string(row.matrix.largest) + ".");
        return result;
    }

    ZintSymbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        add(result, "not-encoded", Severity::Error, "libzint could not start an encode.");
        return result;
    }
    symbol->symbology = call->symbology;
    call->set(*symbol, options);
    if (row.id == SymbologyId::DataMatrix) {
        const int size = dataMatrixSize(options, result);
        if (size < 0) {
            return result;
        }
        symbol->option_2 = size;
    }
    if (gs1) {
        // The GS1 rules have been checked above; libzint only carries the element strings.
        symbol->input_mode = GS1_MODE | GS1PARENS_MODE | GS1NOCHECK_MODE;
    } else {
        symbol->input_mode = UNICODE_MODE;
        symbol->eci = beyondAscii ? ECI_UTF8 : 0;
    }
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
    if (rc >= ZINT_ERROR) {
        if (rc == ZINT_ERROR_TOO_LONG) {
            add(result, "capacity", Severity::Error,
                call->fixed(options) ? "The data is more than the " + name +
                                           " size chosen holds; an automatic size takes up to " +
                                           "the largest, whose " + std::string(row.matrix.largest) + "."
                                     : "The data is more than any " + name + " holds: the largest, " +
                                           std::string(row.matrix.largest) + ".");
        } else if (gs1 && rc == ZINT_ERROR_INVALID_DATA) {
            // The rules' check may have told of a break as a warning only, or of another one: libzint's
            // refusal is the error, unless an error already says why.
            const bool told =
                std::any_of(result.diagnostics.begin(), result.diagnostics.end(), [](const Diagnostic& d) {
                    return d.code == "gs1" && d.severity == Severity::Error;
                });
            if (!told) {
                add(result, "gs1", Severity::Error,
                    "The element strings break the GS1 rules: " + sentence(symbol->errtxt));
            }
        } else {
            add(result, rc == ZINT_ERROR_INVALID_OPTION ? "option" : "not-encoded", Severity::Error,
                name + " cannot carry the data so: " + sentence(symbol->errtxt));
        }
        return result;
    }
    result.encoded = blocks(*symbol, row.matrix);
    add(result, "size", Severity::Info, call->size(*symbol, options));
    return result;
}

} // namespace orvane::detail
