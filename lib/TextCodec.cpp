/*
 * Converts text between UTF-8, UTF-16 and JSON string literals. The decoders walk the input by a
 * byte position and turn each UTF-8 sequence into a code point, which is then stored as one UTF-16
 * unit or a surrogate pair. The encoders walk UTF-16 units, join surrogate pairs again and write
 * UTF-8 bytes or escapes. Decoders clear their output first, while encoders append to what is
 * there. No state survives between calls.
 */
#include "TextCodec.h"

#include <cstdint>

namespace orvane {
namespace {

constexpr bool isHighSurrogate(char32_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

constexpr bool isLowSurrogate(char32_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Expects cp to be at most 0x10FFFF, which decodeUtf8 ensures. Above 0xFFFF, the 20 bits left
// after subtracting 0x10000 are split into two halves of ten: U+1F600 leaves 0xF600, giving 0x3D
// and 0x200, so the units are D83D DE00.
void appendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Does not check for surrogates, so callers must replace a lone one beforehand. The lead byte
// takes the top bits and each later byte the next six: U+20AC becomes E2 82 AC.
void appendUtf8CodePoint(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

/// Decodes one UTF-8 sequence at `pos`; advances `pos`. Returns false for an invalid sequence.
bool decodeUtf8(std::string_view in, std::size_t& pos, char32_t& cp)
{
    // The caller must ensure pos < in.size(). The cast matters because char may be signed, and a
    // byte from 0x80 up would then be negative and pass the ASCII test.
    const auto lead = static_cast<std::uint8_t>(in[pos]);
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and F5 and above
    // would exceed U+10FFFF; all of them fall through to the failure branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        cp = lead & 0x07;
    } else {
        return false;
    }
    // Compared as a remainder: pos is below the size, so the subtraction cannot wrap.
    if (in.size() - pos < length) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(in[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below the minimum 0x800;
    // F4 90 80 80 gives 0x110000; ED A0 80 gives the surrogate D800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return false;
    }
    // A failure returns before this point and leaves pos on the lead byte, though cp may already
    // have changed. utf8ToUtf16Lossy depends on pos staying put.
    pos += length;
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

bool utf8ToUtf16(std::string_view in, std::u16string& out)
{
    out.clear();
    // One unit per byte is always enough: sequences of one to three bytes give one unit, and four
    // bytes give two.
    out.reserve(in.size());
    std::size_t pos = 0;
    while (pos < in.size()) {
        // Fast path for runs of ASCII, the common case in batch input.
        const auto byte = static_cast<std::uint8_t>(in[pos]);
        if (byte < 0x80) {
            out.push_back(byte);
            ++pos;
            continue;
        }
        char32_t cp = 0;
        if (!decodeUtf8(in, pos, cp)) {
            return false;
        }
        appendCodePoint(out, cp);
    }
    return true;
}

void utf8ToUtf16Lossy(std::string_view in, std::u16string& out)
{
    out.clear();
    out.reserve(in.size());
    std::size_t pos = 0;
    while (pos < in.size()) {
        char32_t cp = 0;
        if (decodeUtf8(in, pos, cp)) {
            appendCodePoint(out, cp);
        } else {
            out.push_back(u'\uFFFD'); // one replacement per byte that starts no valid sequence
            // Stepping a single byte retries decoding at the very next one, so a truncated E2 82
            // at the end yields two replacements.
            ++pos;
        }
    }
}

bool parseJsonString(std::string_view in, std::u16string& out)
{
    out.clear();
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < in.size() && (in[pos] == ' ' || in[pos] == '\t')) {
            ++pos;
        }
    };
    skipBlanks();
    if (pos >= in.size() || in[pos] != '"') {
        return false;
    }
    ++pos;
    for (;;) {
        if (pos >= in.size()) {
            return false; // no closing quote
        }
        const auto byte = static_cast<std::uint8_t>(in[pos]);
        if (byte == '"') {
            ++pos;
            break;
        }
        if (byte < 0x20) {
            return false; // JSON forbids raw control characters in strings
        }
        if (byte != '\\') {
            char32_t cp = 0;
            if (!decodeUtf8(in, pos, cp)) {
                return false;
            }
            appendCodePoint(out, cp);
            continue;
        }
        if (++pos >= in.size()) {
            return false;
        }
        const char escape = in[pos++];
        switch (escape) {
        case '"':
            out.push_back(u'"');
            break;
        case '\\':
            out.push_back(u'\\');
            break;
        case '/':
            out.push_back(u'/');
            break;
        case 'b':
            out.push_back(u'\b');
            break;
        case 'f':
            out.push_back(u'\f');
            break;
        case 'n':
            out.push_back(u'\n');
            break;
        case 'r':
            out.push_back(u'\r');
            break;
        case 't':
            out.push_back(u'\t');
            break;
        case 'u': {
            // pos is at most in.size() here, because the escape letter was read only after a
            // bounds check, so the subtraction cannot wrap.
            if (in.size() - pos < 4) {
                return false;
            }
            unsigned unit = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(in[pos++]);
                if (digit < 0) {
                    return false;
                }
                unit = (unit << 4) | static_cast<unsigned>(digit);
            }
            out.push_back(static_cast<char16_t>(unit));
            break;
        }
        default:
            return false;
        }
    }
    skipBlanks();
    // Anything but blanks after the closing quote makes the parse fail, a trailing newline
    // included.
    return pos == in.size();
}

void appendUtf8(std::string& out, std::u16string_view in)
{
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t unit = in[i];
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (isHighSurrogate(unit) && i + 1 < in.size() && isLowSurrogate(in[i + 1])) {
            // Reverses the split in appendCodePoint: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            appendUtf8CodePoint(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                         (static_cast<char32_t>(in[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8CodePoint(out, 0xFFFD);
        } else {
            appendUtf8CodePoint(out, unit);
        }
    }
}

void appendJsonString(std::string& out, std::u16string_view in)
{
    static constexpr char HEX[] = "0123456789abcdef";
    auto escapeUnit = [&out](char16_t unit) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            out.push_back(HEX[(unit >> shift) & 0xF]);
        }
    };
    out.push_back('"');
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t unit = in[i];
        switch (unit) {
        case u'"':
            out += "\\\"";
            // Here continue moves on to the next unit of the loop, whereas the default's break
            // leaves only the switch and reaches the tests below.
            continue;
        case u'\\':
            out += "\\\\";
            continue;
        case u'\n':
            out += "\\n";
            continue;
        case u'\r':
            out += "\\r";
            continue;
        case u'\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (unit < 0x20 || unit == 0x7F) {
            escapeUnit(unit);
        } else if (isHighSurrogate(unit) && i + 1 < in.size() && isLowSurrogate(in[i + 1])) {
            // Both halves must go in one slice, since appendUtf8 would turn each half, seen alone,
            // into U+FFFD.
            appendUtf8(out, in.substr(i, 2));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Escaping keeps the exact unit, which parseJsonString reads back unchanged;
            // appendUtf8 would lose it to U+FFFD.
            escapeUnit(unit);
        } else {
            appendUtf8(out, in.substr(i, 1));
        }
    }
    out.push_back('"');
}

} // namespace orvane
