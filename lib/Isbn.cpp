#include "EAN13.h"
#include "IsbnRanges.h"
#include "orvane/Encode.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {
namespace {

using detail::ISBN_RANGES;

// Each range's bounds are equal in length and its children lie inside the table.
static_assert([] {
    for (const detail::IsbnRange& r : ISBN_RANGES) {
        if (r.low().empty() || r.low().size() != r.high().size() || r.low() > r.high() ||
            r.first + r.count > ISBN_RANGES.size()) {
            return false;
        }
    }
    return detail::ISBN_PREFIX_COUNT <= ISBN_RANGES.size();
}());

/// Splits a number into its parts by the range table, level by level: at each level the ranges of
/// the matching entries of the level above are tried, the shortest part that falls in one of them is
/// taken, and its children (those of every entry matching with that length) form the next level. A
/// level where nothing matches, and the last, take the rest of the number as one part.
std::vector<std::string_view> split(std::string_view number)
{
    std::vector<std::string_view> parts;
    std::vector<std::pair<std::size_t, std::size_t>> level = {{0, detail::ISBN_PREFIX_COUNT}};
    while (!number.empty()) {
        std::string_view part = number;
        std::vector<std::pair<std::size_t, std::size_t>> next;
        for (const auto& [first, count] : level) {
            for (std::size_t i = first; i < first + count; ++i) {
                const detail::IsbnRange& r = ISBN_RANGES[i];
                const std::size_t length = r.low().size();
                if (part.size() < length || part.substr(0, length) < r.low() ||
                    part.substr(0, length) > r.high()) {
                    continue;
                }
                if (length < part.size()) {
                    part = part.substr(0, length);
                    next.clear();
                }
                if (r.count > 0) {
                    next.emplace_back(r.first, r.count);
                }
            }
        }
        parts.push_back(part);
        number.remove_prefix(part.size());
        level = std::move(next);
    }
    return parts;
}

/// An ISBN-13 of 13 digits hyphenated: prefix, group, publisher, item and check digit; the prefix
/// left out for an ISBN-10, whose check digit is `check10`.
std::u16string hyphenated(const std::u16string& isbn13, std::u16string_view check10)
{
    const std::string digits(isbn13.begin(), isbn13.end() - 1); // ASCII digits only
    std::vector<std::string_view> parts = split(digits);
    std::u16string text;
    for (std::size_t i = check10.empty() ? 0 : 1; i < parts.size(); ++i) {
        text.append(parts[i].begin(), parts[i].end());
        text += u'-';
    }
    text += check10.empty() ? std::u16string_view(isbn13).substr(12) : check10;
    return text;
}

} // namespace

std::u16string isbnText(const std::u16string& data, IsbnMode mode)
{
    // The EAN 13 class gives the digits of each form ("   ISBN 0201379627"); only hyphens are added.
    constexpr std::size_t LABEL = 8; // "   ISBN " or "   ISSN "
    switch (mode) {
    case IsbnMode::None:
        return {};
    case IsbnMode::Isbn13:
        return u"ISBN " + hyphenated(EAN13::GetISBN13(data).substr(LABEL), {});
    case IsbnMode::Isbn10: {
        // An ISBN-10 is the 978 number without its prefix: its parts are those of that number.
        const std::u16string isbn10 = EAN13::GetISBN(data).substr(LABEL);
        const std::u16string body = u"978" + isbn10.substr(0, 9);
        return u"ISBN " + hyphenated(body + EAN13::generateCheckDigit(body), isbn10.substr(9));
    }
    case IsbnMode::Issn: {
        const std::u16string issn = EAN13::GetISSN(data).substr(LABEL);
        return u"ISSN " + issn.substr(0, 4) + u'-' + issn.substr(4);
    }
    }
    return {};
}

} // namespace orvane
