#include "Advisor.h"

namespace orvane::detail {

void advise(const Symbology&, const std::u16string&, const EncodeFlags&, Result&)
{
}

} // namespace orvane::detail
