#include "orvane/Encode.h"

#include "AddOn.h"
#include "Advisor.h"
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
    detail::attachAddOn(symbology, options, flags, result);
    if (options.isbn != IsbnMode::None && symbology.isbnSelector == Option::Enabled) {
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
