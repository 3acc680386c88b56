#pragma once

#include "orvane/Draw.h"

#include <string>

// The print options render and labels share, each read by the library's parser (setPrintOption), so
// that a length, a colour or a refused "--foreground none" means the same in both.
namespace orvane::cli {

struct PrintArguments
{
    std::string xDimension;
    std::string magnification;
    std::string height;
    std::string bwr;
    std::string foreground;
    std::string background;
};

/// Sets the options given into `options`; false after a message on standard error naming the option.
bool applyPrintArguments(const PrintArguments& given, PrintOptions& options);

} // namespace orvane::cli
