#include "Substitute.h"

#include <array>
#include <string_view>

namespace {

// clang-format off
// The ASCII names of the control characters 0x00-0x1F, five to a row.
constexpr std::array<std::u16string_view, 32> CONTROL_NAMES = {
    u"NUL", u"SOH", u"STX", u"ETX", u"EOT",   // 0x00
    u"ENQ", u"ACK", u"BEL", u"BS",  u"HT",    // 0x05
    u"LF",  u"VT",  u"FF",  u"CR",  u"SO",    // 0x0A
    u"SI",  u"DLE", u"DC1", u"DC2", u"DC3",   // 0x0F
    u"DC4", u"NAK", u"SYN", u"ETB", u"CAN",   // 0x14
    u"EM",  u"SUB", u"ESC", u"FS",  u"GS",    // 0x19
    u"RS",  u"US",                            // 0x1E
};
// clang-format on

} // namespace

std::u16string Substitute::Substitue(const std::u16string& text) const
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t unit : text) {
        std::u16string_view name;
        if (unit < 0x20) {
            name = CONTROL_NAMES[unit];
        } else if (unit == 0x7F) {
            name = u"DEL";
        } else {
            result.push_back(unit);
            continue;
        }
        result.push_back(u'[');
        result.append(name);
        result.push_back(u']');
    }
    return result;
}
