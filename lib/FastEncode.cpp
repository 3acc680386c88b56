#include "FastEncode.h"

#include "Code128Auto.h"
#include "Code128Common.h"
#include "Code39.h"
#include "EAN13.h"
#include "EAN8.h"
#include "TextFilter.h"
#include "UPCA.h"
#include "UPCEANCharacters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Each kernel first decides whether the data lies in its domain: the inputs that the encoder keeps
// whole (nothing dropped, cut, padded or replaced), so that the advisor has nothing to say. Only then does
// it write, byte for byte what the encoder class gives, through the same character tables.
namespace orvane::detail {
namespace {

/// One font character as UTF-8: at most three bytes for a character of the Basic Multilingual Plane.
struct Utf8Char
{
    std::array<char, 3> bytes{};
    std::uint8_t size = 0;
};

constexpr Utf8Char utf8Of(char16_t unit)
{
    Utf8Char c;
    if (unit < 0x80) {
        c.bytes[0] = static_cast<char>(unit);
        c.size = 1;
    } else if (unit < 0x800) {
        c.bytes[0] = static_cast<char>(0xC0 | (unit >> 6));
        c.bytes[1] = static_cast<char>(0x80 | (unit & 0x3F));
        c.size = 2;
    } else {
        c.bytes[0] = static_cast<char>(0xE0 | (unit >> 12));
        c.bytes[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        c.bytes[2] = static_cast<char>(0x80 | (unit & 0x3F));
        c.size = 3;
    }
    return c;
}

/// Writes into a string grown once to a bound of what can come, then cut to what came: no capacity
/// check for each character, the cost that dominated here.
class Writer
{
public:
    Writer(std::string& out, std::size_t bound) : out_(out)
    {
        const std::size_t start = out.size();
        out.resize(start + bound + 3); // + 3: a character is always copied whole
        next_ = out.data() + start;
    }
    ~Writer() { out_.resize(static_cast<std::size_t>(next_ - out_.data())); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void put(char c) { *next_++ = c; }
    void put(const Utf8Char& c)
    {
        std::memcpy(next_, c.bytes.data(), c.bytes.size());
        next_ += c.size;
    }

private:
    std::string& out_;
    char* next_;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digitAt(std::string_view data, std::size_t i)
{
    return data[i] - '0';
}

bool allDigits(std::string_view data)
{
    for (const char c : data) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

// ---- Code 128 Auto ----

constexpr std::size_t CODE_128_LIMIT = Code128Auto::LIMIT;

// clang-format off
/// The UTF-8 of the font character of every Code 128 symbol value 0-106.
constexpr std::array<Utf8Char, code128::STOP + 1> CODE_128_CHARACTERS = [] {
    std::array<Utf8Char, code128::STOP + 1> table{};
    for (int value = 0; value <= code128::STOP; ++value) {
        table[static_cast<std::size_t>(value)] = utf8Of(code128::fontCharacter(value));
    }
    return table;
}();
// clang-format on
static_assert(CODE_128_CHARACTERS[code128::START_C].size == 2 && CODE_128_CHARACTERS[95].size == 3);

/// Printable ASCII text of 1 to 254 characters: no unit to drop, shift or name, nothing cut.
bool code128Auto(std::string_view data, const EncodeFlags&, std::string& encoded, std::string* human)
{
    if (data.empty() || data.size() > CODE_128_LIMIT) {
        return false;
    }
    bool digitsOnly = true;
    for (const char c : data) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
        digitsOnly = digitsOnly && isDigit(c);
    }
    // At most three bytes a character, and a set C run of n digits takes at most 6 + 1.5 n.
    Writer out(encoded, 3 * data.size() + 12);
    auto put = [&out](unsigned value) { out.put(CODE_128_CHARACTERS[value]); };
    // Sums stay far below overflow: at most 256 characters of value <= 106 and weight <= 256.
    unsigned sum = 0;
    unsigned weight = 1;
    auto putPairs = [&](std::size_t position, std::size_t count) {
        for (std::size_t k = 0; k < count; k += 2) {
            const auto pair =
                static_cast<unsigned>(digitAt(data, position + k) * 10 + digitAt(data, position + k + 1));
            put(pair);
            sum += pair * weight++;
        }
    };
    if (digitsOnly && data.size() % 2 == 0) {
        sum = code128::START_C;
        put(code128::START_C);
        putPairs(0, data.size());
    } else {
        sum = code128::START_B;
        put(code128::START_B);
        auto putSetB = [&](char c) {
            out.put(c); // a printable character is its own font character in set B
            sum += static_cast<unsigned>(c - 0x20) * weight++;
        };
        std::size_t position = 0;
        while (position < data.size()) {
            if (!isDigit(data[position])) {
                putSetB(data[position++]);
                continue;
            }
            std::size_t end = position;
            while (end < data.size() && isDigit(data[end])) {
                ++end;
            }
            // A run of 8 or more digits goes into set C, an even number of them (code128::digitRunLength);
            // shorter runs and the odd digit after a long run stay in set B.
            if (end - position >= code128::SET_C_RUN) {
                const std::size_t run = (end - position) & ~std::size_t{1};
                put(code128::CODE_C);
                sum += code128::CODE_C * weight++;
                putPairs(position, run);
                put(code128::CODE_B);
                sum += code128::CODE_B * weight++;
                position += run;
            }
            while (position < end) {
                putSetB(data[position++]);
            }
        }
    }
    put(sum % code128::CHECK_MODULUS);
    put(code128::STOP);
    if (human != nullptr) {
        human->append(data);
    }
    return true;
}

// ---- Code 39 ----

constexpr std::size_t CODE_39_LIMIT = Code39::LIMIT; // data and check character

/// The Code 39 value of each ASCII code, -1 where Code 39 has none.
constexpr std::array<std::int8_t, 128> CODE_39_VALUES = [] {
    std::array<std::int8_t, 128> table{};
    table.fill(-1);
    for (std::size_t value = 0; value < Code39::CODE39MAP.size(); ++value) {
        table[Code39::CODE39MAP[value]] = static_cast<std::int8_t>(value);
    }
    return table;
}();
static_assert(CODE_39_VALUES['0'] == 0 && CODE_39_VALUES['A'] == 10 && CODE_39_VALUES['a'] == -1);

/// Text of Code 39's characters only, within its limit.
bool code39(std::string_view data, const EncodeFlags& flags, std::string& encoded, std::string* human)
{
    const bool check = flags.checkDigit == 1;
    if (data.empty() || data.size() > dataLimit(CODE_39_LIMIT, flags.checkDigit)) {
        return false;
    }
    int sum = 0;
    for (const char c : data) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x80 || CODE_39_VALUES[code] < 0) {
            return false;
        }
        sum += CODE_39_VALUES[code];
    }
    const std::size_t start = encoded.size();
    encoded.push_back('*');
    encoded.append(data);
    if (check) {
        encoded.push_back(
            static_cast<char>(Code39::CODE39MAP[static_cast<std::size_t>(sum % Code39::CHECK_MODULUS)]));
    }
    encoded.push_back('*');
    if (human != nullptr) {
        human->append(encoded, start); // Code 39 prints the encoded string itself
    }
    return true;
}

// ---- EAN 13, EAN 8, UPC A ----

/// The number of data digits of a GTIN encoder and, where typed, a right check digit: its LIMIT digits
/// or one more, as its check rule computes it.
template <typename Gtin> bool wholeGtin(std::string_view data)
{
    constexpr std::size_t length = Gtin::LIMIT;
    if ((data.size() != length && data.size() != length + 1) || !allDigits(data)) {
        return false;
    }
    return data.size() == length || digitAt(data, length) == Gtin::checkValue(data.substr(0, length));
}

static_assert(upcean::setB(9) < 0x80 && upcean::humanReadable(9) < 0x80, "EAN roles used here are ASCII");

/// The human-readable text of a GTIN: its data digits and check digit.
void appendGtinText(std::string* human, std::string_view data, std::size_t length, int check)
{
    if (human != nullptr) {
        human->append(data.substr(0, length));
        human->push_back(static_cast<char>('0' + check));
    }
}

bool ean13(std::string_view data, const EncodeFlags& flags, std::string& encoded, std::string* human)
{
    if (!wholeGtin<EAN13>(data)) {
        return false;
    }
    Writer out(encoded, 16);
    const int check = EAN13::checkValue(data.substr(0, EAN13::LIMIT));
    const int leading = digitAt(data, 0);
    const auto& parity = EAN13::EAN13PARITYMAP[static_cast<std::size_t>(leading)];
    if (flags.extended == 1) {
        out.put(static_cast<char>(upcean::humanReadable(leading)));
    }
    out.put(static_cast<char>(upcean::START_GUARD));
    for (std::size_t i = 1; i < 7; ++i) {
        out.put(static_cast<char>(upcean::leftHalfCharacter(digitAt(data, i), parity[i - 1])));
    }
    out.put(static_cast<char>(upcean::CENTRE_GUARD));
    for (std::size_t i = 7; i < 12; ++i) {
        out.put(static_cast<char>(upcean::setC(digitAt(data, i))));
    }
    out.put(static_cast<char>(upcean::setC(check)));
    out.put(static_cast<char>(upcean::END_GUARD));
    appendGtinText(human, data, 12, check);
    return true;
}

bool ean8(std::string_view data, const EncodeFlags&, std::string& encoded, std::string* human)
{
    if (!wholeGtin<EAN8>(data)) {
        return false;
    }
    Writer out(encoded, 11);
    const int check = EAN8::checkValue(data.substr(0, EAN8::LIMIT));
    out.put(static_cast<char>(upcean::START_GUARD));
    for (std::size_t i = 0; i < 4; ++i) {
        out.put(static_cast<char>(upcean::setA(digitAt(data, i))));
    }
    out.put(static_cast<char>(upcean::CENTRE_GUARD));
    for (std::size_t i = 4; i < 7; ++i) {
        out.put(static_cast<char>(upcean::setC(digitAt(data, i))));
    }
    out.put(static_cast<char>(upcean::setC(check)));
    out.put(static_cast<char>(upcean::END_GUARD));
    appendGtinText(human, data, 7, check);
    return true;
}

bool upcA(std::string_view data, const EncodeFlags& flags, std::string& encoded, std::string* human)
{
    if (!wholeGtin<UPCA>(data)) {
        return false;
    }
    Writer out(encoded, 20); // the extended style has two characters of three bytes
    const int check = UPCA::checkValue(data.substr(0, UPCA::LIMIT));
    const int first = digitAt(data, 0);
    if (flags.extended == 1) {
        // The number-system and check digits as bars with their digit beneath, printed once more
        // outside the guards; those bars are characters above 127.
        out.put(static_cast<char>(upcean::humanReadable(first)));
        out.put(static_cast<char>(upcean::START_GUARD));
        out.put(utf8Of(upcean::numberSystemBars(first)));
        for (std::size_t i = 1; i < 6; ++i) {
            out.put(static_cast<char>(upcean::setA(digitAt(data, i))));
        }
        out.put(static_cast<char>(upcean::CENTRE_GUARD));
        for (std::size_t i = 6; i < 11; ++i) {
            out.put(static_cast<char>(upcean::setC(digitAt(data, i))));
        }
        out.put(utf8Of(upcean::checkDigitBars(check)));
        out.put(static_cast<char>(upcean::END_GUARD));
        out.put(static_cast<char>(upcean::humanReadable(check)));
    } else {
        out.put(static_cast<char>(upcean::START_GUARD));
        for (std::size_t i = 0; i < 6; ++i) {
            out.put(static_cast<char>(upcean::setA(digitAt(data, i))));
        }
        out.put(static_cast<char>(upcean::CENTRE_GUARD));
        for (std::size_t i = 6; i < 11; ++i) {
            out.put(static_cast<char>(upcean::setC(digitAt(data, i))));
        }
        out.put(static_cast<char>(upcean::setC(check)));
        out.put(static_cast<char>(upcean::END_GUARD));
    }
    appendGtinText(human, data, 11, check);
    return true;
}

// ---- The kernel of each symbology that has one ----

using Kernel = bool (*)(std::string_view, const EncodeFlags&, std::string&, std::string*);

Kernel kernelOf(SymbologyId id)
{
    switch (id) {
    case SymbologyId::Code39:
        return code39;
    case SymbologyId::Code128Auto:
        return code128Auto;
    case SymbologyId::Ean13:
        return ean13;
    case SymbologyId::Ean8:
        return ean8;
    case SymbologyId::UpcA:
        return upcA;
    case SymbologyId::Code39Ascii:
    case SymbologyId::Code128A:
    case SymbologyId::Code128B:
    case SymbologyId::Code128C:
    case SymbologyId::Gs1128:
    case SymbologyId::Gs1DataBar14:
    case SymbologyId::Code93:
    case SymbologyId::Codabar:
    case SymbologyId::UpcE:
    case SymbologyId::Ext2:
    case SymbologyId::Ext5:
    case SymbologyId::I2of5:
    case SymbologyId::Itf14:
    case SymbologyId::Industrial2of5:
    case SymbologyId::ModifiedPlessey:
    case SymbologyId::Postnet:
    case SymbologyId::QrCode:
    case SymbologyId::DataMatrix:
    case SymbologyId::Pdf417:
    case SymbologyId::Aztec:
        break;
    }
    return nullptr;
}

} // namespace

FastEncoder::FastEncoder(const Symbology& row, const Options& options) : flags_(flagsFor(row, options))
{
    if (!options.addOn.empty() || options.isbn != IsbnMode::None) {
        return; // an add-on symbol or a book number text: orvane::encode's work
    }
    kernel_ = kernelOf(row.id);
}

} // namespace orvane::detail
