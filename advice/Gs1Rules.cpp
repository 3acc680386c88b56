#include "orvane/Advice.h"
#include "orvane/TextCodec.h"

#include <zint.h>

#include <memory>
#include <string>

// The GS1 rules come from libzint's verifier: the element strings the symbol carries (the result's
// humanText, "(01)09501101530003(17)251231") are encoded as GS1-128 with parentheses as AI delimiters,
// and its warning or error text ("Error 261: AI (17) position 3: Invalid month '13'") becomes a `gs1`
// diagnostic on the element string it names.
namespace orvane {
namespace {

constexpr std::u16string_view GS1_128 = u"UCCEAN (GS1 128)";

/// The text after "Error NNN: " or "Warning NNN: ".
std::string_view detail(std::string_view errtxt)
{
    const std::size_t colon = errtxt.find(": ");
    return colon == std::string_view::npos ? errtxt : errtxt.substr(colon + 2);
}

/// The AI that a libzint message names as "AI (17)", or nothing.
std::string namedAi(std::string_view text)
{
    const std::size_t at = text.find("AI (");
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t close = text.find(')', at + 4);
    return close == std::string_view::npos ? std::string() : std::string(text.substr(at + 4, close - at - 4));
}

/// The input range of the element string typed as "(AI)...": from its "(" to the next "(" or the end.
std::optional<Range> elementRange(std::u16string_view data, const std::string& ai)
{
    if (ai.empty()) {
        return std::nullopt;
    }
    std::u16string key = u"(";
    for (char c : ai) {
        key += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    key += u')';
    const std::size_t start = data.find(key);
    if (start == std::u16string_view::npos) {
        return std::nullopt;
    }
    const std::size_t next = data.find(u'(', start + key.size());
    return Range{start, next == std::u16string_view::npos ? data.size() : next};
}

} // namespace

void checkGs1(const Symbology& row, std::u16string_view data, Result& result)
{
    if (row.name != GS1_128 || result.humanText.empty()) {
        return; // without element strings the core advisor has said it will not scan
    }
    std::string elements;
    appendUtf8(elements, result.humanText);
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        return;
    }
    symbol->symbology = BARCODE_GS1_128;
    symbol->input_mode = GS1_MODE | GS1PARENS_MODE;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(elements.data()),
                                   static_cast<int>(elements.size()));
    if (rc == 0 || symbol->errtxt[0] == '\0') {
        return;
    }
    const bool error = rc >= ZINT_ERROR;
    if (error && rc != ZINT_ERROR_INVALID_DATA) {
        return; // not about the GS1 rules (the core advisor reports lengths)
    }
    const std::string_view text = detail(symbol->errtxt);
    std::string message = "The element strings break the GS1 rules: ";
    message += text;
    if (message.back() != '.') {
        message += '.';
    }
    result.diagnostics.push_back({.code = "gs1",
                                  .severity = error ? Severity::Error : Severity::Warning,
                                  .message = std::move(message),
                                  .where = elementRange(data, namedAi(text)),
                                  .suggestion = std::nullopt});
}

} // namespace orvane
