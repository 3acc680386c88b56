#pragma once

#include "Encoders.h"
#include "orvane/Encode.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The characters that encodes put in each font family: every symbology over the given data with every
// flag, and the add-ons the library attaches to the UPC/EAN symbols with the gap before them. A font
// carries exactly these.
namespace orvane::fonts {

using Emitted = std::map<std::u16string_view, std::set<char16_t>>;

inline Emitted emittedCharacters(const std::vector<std::u16string>& data)
{
    Emitted emitted;
    for (const Symbology& row : symbologies()) {
        for (int checkDigit : {0, 1}) {
            for (int extended : {0, 1}) {
                for (int rectangle : {0, 1}) {
                    const EncodeFlags flags{checkDigit, extended, rectangle};
                    std::set<char16_t>& chars = emitted[fontFamilyFor(row, flags)];
                    for (const std::u16string& datum : data) {
                        const std::u16string encoded = detail::encodeWith(row.id, datum, flags).encoded;
                        chars.insert(encoded.begin(), encoded.end());
                    }
                }
            }
        }
        if (row.addOnField != Option::Enabled) {
            continue;
        }
        for (const bool extended : {false, true}) {
            for (const std::u16string_view addOn : {u"12", u"12345"}) {
                const Result result = encode(row, std::u16string(row.sampleData),
                                             {.extended = extended, .addOn = std::u16string(addOn)});
                emitted[result.fontFamily].insert(result.encoded.begin(), result.encoded.end());
            }
        }
    }
    return emitted;
}

} // namespace orvane::fonts
