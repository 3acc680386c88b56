#include "AddOn.h"
#include "Encoders.h"

#include "EncodeFacts.h"
#include "Patterns.h"
#include "TextCodec.h"
#include "TextFilter.h"

#include <algorithm>
#include <string>

namespace orvane::detail {
namespace {

/// The blank modules at the end of an encoded string: after the last bar of its last glyph with bars.
/// The extended UPC A and UPC E styles end with a human-readable digit, which is seven blank modules.
int trailingBlankModules(const patterns::Family& family, std::u16string_view encoded)
{
    int blank = 0;
    for (auto it = encoded.rbegin(); it != encoded.rend(); ++it) {
        const patterns::Glyph* glyph = patterns::glyphFor(family, *it);
        if (glyph == nullptr) {
            return blank;
        }
        int lastBarEnd = -1;
        for (const patterns::Rect& r : glyph->bars()) {
            lastBarEnd = std::max(lastBarEnd, r.x + r.width);
        }
        if (lastBarEnd >= 0) {
            return blank + glyph->advance - lastBarEnd;
        }
        blank += glyph->advance;
    }
    return blank;
}

std::string utf8Name(std::u16string_view name)
{
    std::string out;
    appendUtf8(out, name);
    return out;
}

void add(Result& result, std::string_view code, Severity severity, std::string message)
{
    result.diagnostics.push_back(
        {.code = code, .severity = severity, .message = std::move(message), .where = {}, .suggestion = {}});
}

} // namespace

void attachAddOn(const Symbology& row, const Options& options, const EncodeFlags& flags, Result& result)
{
    if (options.addOn.empty()) {
        return;
    }
    if (row.addOnField != Option::Enabled) {
        add(result, "dropped", Severity::Warning,
            utf8Name(row.name) +
                " takes no add-on, so the add-on was left out; EAN 13, UPC A, UPC E and EAN 8 take one.");
        return;
    }
    const std::u16string digits = keepDigits(options.addOn);
    if (digits.size() < options.addOn.size()) {
        const std::size_t left = options.addOn.size() - digits.size();
        add(result, "dropped", Severity::Warning,
            "The add-on left out " + std::to_string(left) + (left == 1 ? " character" : " characters") +
                ": it takes the digits 0-9 only.");
    }
    if (digits.empty()) {
        add(result, "dropped", Severity::Warning, "The add-on has no digits, so none was drawn.");
        return;
    }
    // Up to two digits make an EXT 2 add-on, more an EXT 5; each takes its digits as its encoder does:
    // zeros in front of too few, the first five of too many.
    const bool two = digits.size() <= symbology(SymbologyId::Ext2).maxKept;
    EncodeFacts facts;
    const EncodeResult addOn = encodeWith(two ? SymbologyId::Ext2 : SymbologyId::Ext5, digits, flags, facts);
    if (facts.padding != 0) {
        add(result, "padded", Severity::Info,
            "The add-on was completed to " + std::to_string(facts.limit) +
                " digits with zeros in front: an EXT 2 add-on has two digits, an EXT 5 five.");
    } else if (facts.cut != EncodeFacts::NONE) {
        add(result, "cut", Severity::Warning,
            "An add-on has at most five digits; the rest of its " + std::to_string(digits.size()) +
                " was cut off.");
    }

    // The add-on is set in the main symbol's family, whose blank module spaces the two bar patterns.
    const patterns::Family* family = patterns::findFamily(result.fontFamily);
    const int blank = family == nullptr ? 0 : trailingBlankModules(*family, result.encoded);
    const int gap = std::max(0, patterns::UPCEAN_ADDON_GAP_MODULES - blank);
    result.encoded.append(static_cast<std::size_t>(gap), patterns::UPCEAN_ADDON_GAP);
    result.encoded += addOn.encoded;
    result.humanText += u' ';
    result.humanText += addOn.humanText;
}

} // namespace orvane::detail
