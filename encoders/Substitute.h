#pragma once

#include <string>

/// Names the control characters of a human-readable text: U+0000-U+001F and U+007F become "[NUL]",
/// "[HT]", "[DEL]" and so on; every other unit is copied. (The operation's spelling is deliberate.)
class Substitute
{
public:
    std::u16string Substitue(const std::u16string& text) const;
};
