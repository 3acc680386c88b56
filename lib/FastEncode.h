#pragma once

#include "orvane/Encode.h"

#include <string>
#include <string_view>

// The batch path: the data a batch sees most often (printable ASCII text for Code 128 Auto, twelve or
// thirteen digits for EAN 13, ...) is encoded straight from UTF-8 into UTF-8, without an encoder object
// and without allocating. It takes only data for which orvane::encode reports no diagnostics, and gives
// the same bytes as the encoder classes; anything else is left to orvane::encode.
namespace orvane::detail {

class FastEncoder
{
public:
    FastEncoder(const Symbology& row, const Options& options);

    /// Appends the encoded string of `data` (UTF-8) to `encoded` and, when `human` is not null, its
    /// human-readable text to `human`, both in UTF-8, and returns true; or returns false, having
    /// appended nothing, when the data is outside the fast path and orvane::encode must do it.
    bool encode(std::string_view data, std::string& encoded, std::string* human) const
    {
        return kernel_ != nullptr && kernel_(data, flags_, encoded, human);
    }

    /// Whether this symbology has a fast path at all.
    bool hasFastPath() const { return kernel_ != nullptr; }

private:
    using Kernel = bool (*)(std::string_view, const EncodeFlags&, std::string&, std::string*);

    Kernel kernel_ = nullptr;
    EncodeFlags flags_;
};

} // namespace orvane::detail
