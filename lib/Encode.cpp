#include "orvane/Encode.h"

#include "AddOn.h"
#include "Advisor.h"
#include "Gs1Rules.h"
#include "orvane/TextCodec.h"

namespace orvane {

EncodeFlags flagsFor(const Symbology& row, const Options& options)
{
    return flagsFor(row, options.checkDigit, options.extended, options.bearer == Bearer::Rectangle);
}

std::string_view severityName(Severity severity)
{
    switch (severity) {
    case Severity::Info:
        return "info";
    case Severity::Warning:
        return "warning";
    case Severity::Error:
        return "error";
    }
    return "error";
}

namespace {

/// Whether an EAN 13 number is one that carries an ISBN or ISSN text above its bars: books start with
/// 978, or 979 for an ISBN-13 (979 numbers have no ISBN-10); serials with 977. Other numbers have none,
/// and the window's ISBN mode, always set for EAN 13, must not give them one.
bool carriesIsbnText(std::u16string_view number, IsbnMode mode)
{
    switch (mode) {
    case IsbnMode::Isbn13:
        return number.starts_with(u"978") || number.starts_with(u"979");
    case IsbnMode::Isbn10:
        return number.starts_with(u"978");
    case IsbnMode::Issn:
        return number.starts_with(u"977");
    case IsbnMode::None:
        break;
    }
    return false;
}

} // namespace

Result encode(const Symbology& symbology, const std::u16string& data, const Options& options)
{
    const EncodeFlags flags = flagsFor(symbology, options);
    EncodeResult encoded = symbology.encode(data, flags);
    Result result{.encoded = std::move(encoded.encoded),
                  .humanText = std::move(encoded.humanText),
                  .fontFamily = fontFamilyFor(symbology, flags),
                  .fontSize = symbology.fontSize,
                  .diagnostics = {}};
    detail::advise(symbology, data, flags, result);
    detail::checkGs1(symbology, data, result);
    detail::attachAddOn(symbology, options, flags, result);
    if (symbology.isbnSelector == Option::Enabled && carriesIsbnText(result.humanText, options.isbn)) {
        result.isbnText = isbnText(data, options.isbn);
    }
    return result;
}

Result encode(const Symbology& symbology, std::string_view utf8Data, const Options& options)
{
    std::u16string data;
    utf8ToUtf16Lossy(utf8Data, data);
    return encode(symbology, data, options);
}

std::string_view version()
{
    return ORVANE_VERSION;
}

} // namespace orvane
