#include "Gs1Rules.h"

#include <zint.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

// The GS1 rules come from libzint's verifier. Each element string the symbol carries (the result's
// humanText, "(01)09501101530003(17)251231") is encoded on its own, with parentheses as AI delimiters,
// and libzint's warning or error text ("Warning 261: AI (17) position 3: Invalid month '13'") becomes a
// `gs1` diagnostic on that element string. libzint names one fault per encode and checks each element
// string by itself, so one at a time finds every fault; and since one element string is short, no
// length limit of the symbology it is encoded in hides an answer.
namespace orvane::detail {
namespace {

/// The most `gs1` diagnostics for one datum: data that breaks the rules in more places than this needs
/// its first faults shown, not a page of them.
constexpr std::size_t MAX_DIAGNOSTICS = 8;

/// The longest element string handed to libzint. No AI takes more than 90 characters of data, so an
/// element string cut here is still too long, and libzint says so as it would for the whole of it.
constexpr std::size_t MAX_ELEMENT = 128;

/// The text after "Error NNN: " or "Warning NNN: ".
std::string_view detail(std::string_view errtxt)
{
    const std::size_t colon = errtxt.find(": ");
    return colon == std::string_view::npos ? errtxt : errtxt.substr(colon + 2);
}

using ZintSymbol = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;

/// An element string as libzint takes it, in a buffer of its own: valid data costs no allocation. GS1-128
/// keeps only ASCII; anything else would be a fault libzint names, so it is handed on as '?'.
struct Element
{
    std::array<unsigned char, MAX_ELEMENT> bytes{};
    int size = 0;

    explicit Element(std::u16string_view text)
    {
        for (char16_t unit : text.substr(0, MAX_ELEMENT)) {
            bytes[static_cast<std::size_t>(size++)] = unit < 0x80 ? static_cast<unsigned char>(unit) : '?';
        }
    }
};

/// libzint's answer for one element string: its return code, with the message in `symbol`.
int verify(ZintSymbol& symbol, int symbology, const Element& element)
{
    symbol.reset(ZBarcode_Create());
    if (!symbol) {
        return 0;
    }
    symbol->symbology = symbology;
    symbol->input_mode = GS1_MODE | GS1PARENS_MODE;
    return ZBarcode_Encode(symbol.get(), element.bytes.data(), element.size);
}

/// Where the element string `element` of the humanText was typed: from its "(AI)" (or, for text before
/// the first AI, from `cursor`) up to the next "(" in the data. The encoder may complete an element
/// string (AI 01 gets its check digit), so only the AI is looked for.
std::optional<Range> typedRange(std::u16string_view data, std::u16string_view element, std::size_t& cursor)
{
    std::size_t start = cursor;
    if (element.starts_with(u'(')) {
        const std::size_t close = element.find(u')');
        start = data.find(element.substr(0, close == std::u16string_view::npos ? element.size() : close + 1),
                          cursor);
        if (start == std::u16string_view::npos) {
            return std::nullopt;
        }
    }
    const std::size_t next = data.find(u'(', start + 1);
    const std::size_t end = next == std::u16string_view::npos ? data.size() : next;
    cursor = end;
    return Range{start, end};
}

} // namespace

void checkGs1(const Symbology& row, std::u16string_view data, Result& result)
{
    if (row.id != SymbologyId::Gs1128 || result.humanText.empty()) {
        return; // without element strings the advisor has said it will not scan
    }
    checkGs1ElementStrings(result.humanText, data, result);
}

void checkGs1ElementStrings(std::u16string_view elements, std::u16string_view data, Result& result)
{
    ZintSymbol symbol(nullptr, ZBarcode_Delete);
    std::size_t cursor = 0;
    std::size_t reported = 0;
    for (std::size_t start = 0; start < elements.size() && reported < MAX_DIAGNOSTICS;) {
        const std::size_t next = elements.find(u'(', start + 1);
        const std::size_t end = next == std::u16string_view::npos ? elements.size() : next;
        const std::u16string_view text = elements.substr(start, end - start);
        start = end;
        const std::optional<Range> where = typedRange(data, text, cursor);
        const Element element(text);

        // GS1-128 itself, unless the element string is more than its symbol holds: libzint checks the
        // rules first but then reports the length instead, so such an element string goes into a Data
        // Matrix symbol, which holds any of them.
        int rc = verify(symbol, BARCODE_GS1_128, element);
        if (rc == ZINT_ERROR_TOO_LONG) {
            rc = verify(symbol, BARCODE_DATAMATRIX, element);
        }
        if (!symbol || rc == 0 || symbol->errtxt[0] == '\0') {
            continue;
        }
        const bool error = rc >= ZINT_ERROR;
        if (error && rc != ZINT_ERROR_INVALID_DATA) {
            continue; // not about the GS1 rules (the advisor reports lengths)
        }
        std::string message = "The element strings break the GS1 rules: ";
        message += detail(symbol->errtxt);
        if (message.back() != '.') {
            message += '.';
        }
        result.diagnostics.push_back({.code = "gs1",
                                      .severity = error ? Severity::Error : Severity::Warning,
                                      .message = std::move(message),
                                      .where = where,
                                      .suggestion = std::nullopt});
        ++reported;
    }
}

} // namespace orvane::detail
