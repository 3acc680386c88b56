// The checks of the encoder fuzz target (EncoderFuzzMain.cpp picks one for each input). Each calls the
// encoder class directly with arbitrary 16-bit units and flag values (not only 0 and 1) and aborts when an
// invariant that holds for any input is broken: every encoded character has a bar pattern in the family's
// font, lengths stay within the symbology's limits, check characters are right, and humanText has its form.
//
#include "EncoderChecks.h"

#include "Code128A.h"
#include "Code128Auto.h"
#include "Code128B.h"
#include "Code128C.h"
#include "Code39.h"
#include "Code39ASCII.h"
#include "Code93.h"
#include "CodeCodabar.h"
#include "EAN13.h"
#include "EAN8.h"
#include "EXT2.h"
#include "EXT5.h"
#include "GS1Databar14.h"
#include "I2of5.h"
#include "Industrial2of5.h"
#include "MacRoman.h"
#include "ModifiedPlessy.h"
#include "POSTNET.h"
#include "Patterns.h"
#include "Substitute.h"
#include "UCCEAN.h"
#include "UPCA.h"
#include "UPCE.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::fuzz {
namespace {

/// A flag byte as an int: 0xFE and 0xFF give the extremes, every other byte its signed value.
int flagValue(std::uint8_t byte)
{
    if (byte == 0xFE) {
        return INT_MIN;
    }
    if (byte == 0xFF) {
        return INT_MAX;
    }
    return static_cast<std::int8_t>(byte);
}

} // namespace

Input readInput(const std::uint8_t* bytes, std::size_t size)
{
    Input in;
    if (size < 3) {
        return in;
    }
    in.flag1 = flagValue(bytes[0]);
    in.flag2 = flagValue(bytes[1]);
    const bool wide = (bytes[2] & 1) != 0;
    for (std::size_t i = 3; i < size; i += wide ? 2 : 1) {
        const unsigned high = wide && i + 1 < size ? bytes[i + 1] : 0u;
        in.data.push_back(static_cast<char16_t>(bytes[i] | high << 8));
    }
    return in;
}

namespace {

std::string show(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        char unit[12];
        if (c > 0x20 && c < 0x7F) {
            std::snprintf(unit, sizeof unit, "%c", static_cast<char>(c));
        } else {
            std::snprintf(unit, sizeof unit, "<%04X>", static_cast<unsigned>(c));
        }
        out += unit;
    }
    return out;
}

/// Stops the run with the broken invariant and the result that broke it.
void require(bool holds, const char* invariant, std::u16string_view encoded, std::u16string_view humanText)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n  encoded:   %s\n  humanText: %s\n", invariant,
                     show(encoded).c_str(), show(humanText).c_str());
        std::abort();
    }
}

#define REQUIRE(condition) require((condition), #condition, encoded, humanText)

/// Every character has a bar pattern in the family's font.
bool allDrawable(std::u16string_view family, std::u16string_view encoded)
{
    for (char16_t c : encoded) {
        if (orvane::patterns::glyphFor(family, c) == nullptr) {
            return false;
        }
    }
    return true;
}

std::u16string keep(std::u16string_view text, bool (*keepUnit)(char16_t))
{
    std::u16string out;
    for (char16_t c : text) {
        if (keepUnit(c)) {
            out.push_back(c);
        }
    }
    return out;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAscii(char16_t c)
{
    return c <= 0x7F;
}

bool allDigits(std::u16string_view text)
{
    for (char16_t c : text) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

std::u16string firstN(std::u16string text, std::size_t n)
{
    if (text.size() > n) {
        text.resize(n);
    }
    return text;
}

/// Cut to `n` digits, or filled to `n` with leading zeros.
std::u16string fixedLength(std::u16string digits, std::size_t n)
{
    digits = firstN(std::move(digits), n);
    return std::u16string(n - digits.size(), u'0') + digits;
}

/// The modulo-10 check digit with weights 3 and 1 from the right (UPC/EAN, GS1, 2 of 5).
char16_t mod10(std::u16string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (std::size_t i = digits.size(); i-- > 0;) {
        sum += (digits[i] - u'0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char16_t>(u'0' + (10 - sum % 10) % 10);
}

// ---- Code 39 family ----

constexpr std::u16string_view CODE39_SET = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

bool isCode39(char16_t c)
{
    return CODE39_SET.find(c) != std::u16string_view::npos;
}

char16_t code39Check(std::u16string_view text)
{
    std::size_t sum = 0;
    for (char16_t c : text) {
        sum += CODE39_SET.find(c);
    }
    return CODE39_SET[sum % 43];
}

} // namespace

void checkCode39(const Input& in)
{
    Code39 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    const std::u16string& humanText = encoder.humanText;
    std::u16string expected = keep(in.data, isCode39);
    if (in.flag1 == 1) {
        expected = firstN(expected, 254);
        expected += code39Check(expected);
    } else {
        expected = firstN(expected, 255);
    }
    REQUIRE(encoded == u"*" + expected + u"*");
    REQUIRE(humanText == encoded);
    REQUIRE(allDrawable(u"Kvel39_S3", encoded));
}

void checkCode39ASCII(const Input& in)
{
    Code39ASCII encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    const std::u16string& humanText = encoder.humanText;
    std::u16string kept = firstN(keep(in.data, isAscii), in.flag1 == 1 ? 254 : 255);
    REQUIRE(encoded.size() >= 2 && encoded.front() == u'*' && encoded.back() == u'*');
    const std::u16string_view body = std::u16string_view(encoded).substr(1, encoded.size() - 2);
    REQUIRE(keep(body, isCode39) == body);
    REQUIRE(body.size() <= 2 * kept.size() + (in.flag1 == 1 ? 1 : 0));
    std::u16string check;
    if (in.flag1 == 1) {
        REQUIRE(!body.empty() && code39Check(body.substr(0, body.size() - 1)) == body.back());
        check = body.back();
    }
    REQUIRE(humanText == Substitute().Substitue(u"*" + kept + check + u"*"));
    REQUIRE(allDrawable(u"Kvel39_S3", encoded));
}

namespace {

// ---- Code 128 family ----

constexpr int START_A = 103;
constexpr int STOP = 106;
constexpr char16_t FNC1_MARK = u'\uE000'; // what the scanner below reports for FNC1

/// The symbol value of a Code 128 font character: 0-94 from ASCII, 95-106 from font codes 227-238.
int code128Value(char16_t c)
{
    if (c >= 0x20 && c <= 0x7E) {
        return c - 0x20;
    }
    const int code = orvane::toMacRoman(c);
    return code >= 227 && code <= 238 ? code - 132 : -1;
}

/// Reads a Code 128 symbol as a scanner does (start, stop and the modulo-103 check in place, then the
/// code sets with CODE A/B/C, SHIFT and FNC1). Returns false when a scanner would reject it.
bool scanCode128(std::u16string_view encoded, std::u16string& text)
{
    std::vector<int> values;
    for (char16_t c : encoded) {
        const int v = code128Value(c);
        if (v < 0) {
            return false;
        }
        values.push_back(v);
    }
    const std::size_t n = values.size();
    if (n < 3 || values[0] < START_A || values[0] > START_A + 2 || values[n - 1] != STOP) {
        return false;
    }
    long sum = values[0];
    for (std::size_t i = 1; i + 2 < n; ++i) {
        if (values[i] >= START_A) {
            return false;
        }
        sum += static_cast<long>(values[i]) * static_cast<long>(i);
    }
    if (sum % 103 != values[n - 2]) {
        return false;
    }
    char set = static_cast<char>('A' + (values[0] - START_A));
    const auto character = [](char inSet, int v) {
        return static_cast<char16_t>(inSet == 'A' && v >= 64 ? v - 64 : v + 32);
    };
    for (std::size_t i = 1; i + 2 < n; ++i) {
        const int v = values[i];
        if (set == 'C') {
            if (v < 100) {
                text += static_cast<char16_t>(u'0' + v / 10);
                text += static_cast<char16_t>(u'0' + v % 10);
            } else if (v == 100 || v == 101) {
                set = v == 100 ? 'B' : 'A';
            } else {
                text += FNC1_MARK;
            }
        } else if (v == 98) {
            if (i + 3 >= n || values[i + 1] > 95) {
                return false;
            }
            text += character(set == 'A' ? 'B' : 'A', values[++i]);
        } else if (v == 99) {
            set = 'C';
        } else if ((v == 100 && set == 'A') || (v == 101 && set == 'B')) {
            set = v == 100 ? 'B' : 'A';
        } else if (v == 102) {
            text += FNC1_MARK;
        } else if (v >= 96) {
            return false; // FNC2, FNC3, FNC4: never emitted by this family
        } else {
            text += character(set, v);
        }
    }
    return true;
}

/// A Code 128 encoder whose symbol scans back to exactly the kept data, with humanText its named form.
void checkScansBack(std::u16string_view encoded, std::u16string_view humanText, const std::u16string& kept,
                    bool namesControls)
{
    std::u16string scanned;
    REQUIRE(scanCode128(encoded, scanned));
    REQUIRE(scanned == kept);
    REQUIRE(humanText == (namesControls ? Substitute().Substitue(kept) : kept));
    REQUIRE(allDrawable(u"Kvel128_S3", encoded));
}

} // namespace

void checkCode128A(const Input& in)
{
    Code128A encoder;
    const std::u16string encoded = encoder.encode(in.data);
    const std::u16string& humanText = encoder.humanText;
    const auto setA = [](char16_t c) { return c <= 0x5F; };
    checkScansBack(encoded, humanText, firstN(keep(in.data, setA), 254), true);
    REQUIRE(encoded.front() == u'\u00CE'); // Start A
}

void checkCode128B(const Input& in)
{
    Code128B encoder;
    const std::u16string encoded = encoder.encode(in.data);
    const std::u16string& humanText = encoder.humanText;
    const auto setB = [](char16_t c) { return c >= 0x20 && c <= 0x7F; };
    checkScansBack(encoded, humanText, firstN(keep(in.data, setB), 254), true);
    REQUIRE(encoded.front() == u'\u00CF'); // Start B
}

void checkCode128C(const Input& in)
{
    Code128C encoder;
    const std::u16string encoded = encoder.encode(in.data);
    const std::u16string& humanText = encoder.humanText;
    std::u16string digits = firstN(keep(in.data, isDigit), 253);
    if (digits.size() % 2 == 1) {
        digits.insert(digits.begin(), u'0');
    }
    checkScansBack(encoded, humanText, digits, false);
    REQUIRE(encoded.front() == u'\u00CC'); // Start C
}

void checkCode128Auto(const Input& in)
{
    Code128Auto encoder;
    const std::u16string encoded = encoder.encode(in.data);
    const std::u16string& humanText = encoder.humanText;
    checkScansBack(encoded, humanText, firstN(keep(in.data, isAscii), 254), true);
    // Shifts and set switches at most double the data: start, check and stop come on top.
    REQUIRE(encoded.size() <= 2 * 254 + 3);
}

void checkUCCEAN(const Input& in)
{
    UCCEAN encoder;
    encoder.gs1Compliance = in.flag1;
    const std::u16string encoded = encoder.encode(in.data);
    const std::u16string& humanText = encoder.humanText;
    std::u16string scanned;
    REQUIRE(scanCode128(encoded, scanned));
    // FNC1 first; only an empty pair of parentheses empties the data, and the text with it.
    REQUIRE(scanned.empty() ? humanText.empty() : scanned.front() == FNC1_MARK);
    REQUIRE(allDrawable(u"Kvel128_S3", encoded));
    // Element strings: AIs in parentheses and their letters and digits, nothing else.
    for (char16_t c : humanText) {
        const bool alnum = isDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        REQUIRE(alnum || c == u'(' || c == u')');
    }
}

namespace {

// ---- UPC/EAN family ----

/// The plain family for any flag but 1, the extended family for 1.
void checkUpcEanFamily(std::u16string_view encoded, std::u16string_view humanText, int flag,
                       std::u16string_view extendedFamily)
{
    REQUIRE(allDrawable(flag == 1 ? extendedFamily : u"KvelUPCEAN_S3", encoded));
    REQUIRE(encoded.size() <= 20);
}

/// humanText is `n` digits: the data's digits cut or filled to n - 1, then their check digit.
void checkDigitsWithCheck(const Input& in, std::u16string_view encoded, std::u16string_view humanText,
                          std::size_t n)
{
    const std::u16string body = fixedLength(keep(in.data, isDigit), n - 1);
    REQUIRE(humanText == body + mod10(body));
}

} // namespace

void checkUPCA(const Input& in)
{
    UPCA encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    checkDigitsWithCheck(in, encoded, encoder.humanText, 12);
    checkUpcEanFamily(encoded, encoder.humanText, in.flag1, u"KvelUPCEAN_HRBS3");
}

void checkEAN13(const Input& in)
{
    EAN13 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    checkDigitsWithCheck(in, encoded, encoder.humanText, 13);
    checkUpcEanFamily(encoded, encoder.humanText, in.flag1, u"KvelUPCEAN_HRBS3");
    // The book and serial texts take any twelve digits.
    const std::u16string& humanText = encoder.humanText;
    REQUIRE(EAN13::GetISBN(in.data).size() <= 32 && EAN13::GetISBN13(in.data).size() <= 32 &&
            EAN13::GetISSN(in.data).size() <= 32);
}

void checkEAN8(const Input& in)
{
    EAN8 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    checkDigitsWithCheck(in, encoded, encoder.humanText, 8);
    checkUpcEanFamily(encoded, encoder.humanText, in.flag1, u"KvelUPCEAN_HRBS3");
}

void checkUPCE(const Input& in)
{
    UPCE encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    const std::u16string& humanText = encoder.humanText;
    // Number system 0, six digits, and the check digit of the UPC-A number they stand for.
    REQUIRE(humanText.size() == 8 && allDigits(humanText) && humanText.front() == u'0');
    checkUpcEanFamily(encoded, humanText, in.flag1, u"KvelUPCEAN_HRBS3");
}

void checkEXT2(const Input& in)
{
    EXT2 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    const std::u16string& humanText = encoder.humanText;
    REQUIRE(humanText == fixedLength(keep(in.data, isDigit), 2));
    checkUpcEanFamily(encoded, humanText, in.flag1, u"KvelUPCEAN_HRTS3");
}

void checkEXT5(const Input& in)
{
    EXT5 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    const std::u16string& humanText = encoder.humanText;
    REQUIRE(humanText == fixedLength(keep(in.data, isDigit), 5));
    checkUpcEanFamily(encoded, humanText, in.flag1, u"KvelUPCEAN_HRTS3");
}

namespace {

// ---- Other linear symbologies ----

} // namespace

void checkCode93(const Input& in)
{
    Code93 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    const std::u16string& humanText = encoder.humanText;
    const std::u16string kept = firstN(keep(in.data, isAscii), in.flag1 == 1 ? 254 : 255);
    REQUIRE(humanText.size() >= kept.size() + 2 && humanText.front() == u'*' && humanText.back() == u'*');
    REQUIRE(humanText.compare(1, kept.size(), kept) == 0);
    // Start, up to two characters per data character, two check characters, stop.
    REQUIRE(encoded.size() >= kept.size() + 2 && encoded.size() <= 2 * kept.size() + 4);
    REQUIRE(allDrawable(u"Kvel93_S3", encoded));
}

void checkCodabar(const Input& in)
{
    CodeCodabar encoder;
    const std::u16string encoded = encoder.encode(in.data);
    const std::u16string& humanText = encoder.humanText;
    const auto isCodabar = [](char16_t c) {
        return std::u16string_view(u"0123456789-$:/.+ABCD").find(c) != std::u16string_view::npos;
    };
    REQUIRE(encoded == firstN(keep(in.data, isCodabar), 255));
    REQUIRE(humanText == encoded);
    REQUIRE(allDrawable(u"KvelCodabar_S3", encoded));
}

void checkI2of5(const Input& in)
{
    I2of5 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1, in.flag2);
    const std::u16string& humanText = encoder.humanText;
    std::u16string digits = keep(in.data, isDigit);
    if (in.flag1 == 1) {
        digits = firstN(digits, 253);
        if (digits.size() % 2 == 0) {
            digits.insert(digits.begin(), u'0');
        }
        digits += mod10(digits);
    } else {
        digits = firstN(digits, 254);
        if (digits.size() % 2 == 1) {
            digits.insert(digits.begin(), u'0');
        }
    }
    REQUIRE(humanText == digits);
    REQUIRE(encoded.size() == 2 + digits.size() / 2);
    const bool rectangle = in.flag2 == 1;
    REQUIRE(encoded.front() == (rectangle ? u'|' : u'{') && encoded.back() == (rectangle ? u'~' : u'}'));
    REQUIRE(allDrawable(u"KvelITF_S3", encoded));
    REQUIRE(rectangle || allDrawable(u"KvelI2of5_S3", encoded));
}

namespace {

/// Digits between "{" and "}", cut to `limit` (one less with the check digit), then the check digit.
void checkFramedDigits(const Input& in, std::u16string_view encoded, std::u16string_view humanText,
                       std::size_t limit, char16_t (*check)(std::u16string_view), std::u16string_view family)
{
    std::u16string digits = keep(in.data, isDigit);
    if (in.flag1 == 1) {
        digits = firstN(digits, limit - 1);
        digits += check(digits);
    } else {
        digits = firstN(digits, limit);
    }
    REQUIRE(humanText == digits);
    REQUIRE(encoded == u"{" + digits + u"}");
    REQUIRE(allDrawable(family, encoded));
}

} // namespace

void checkIndustrial2of5(const Input& in)
{
    Industrial2of5 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    checkFramedDigits(in, encoded, encoder.humanText, 255, mod10, u"KvelIND2of5_S3");
}

namespace {

/// The MSI modulo-10 check: the digits at odd places from the right, read as one number and doubled,
/// give their digits to the sum of the digits at even places.
char16_t msiCheck(std::u16string_view digits)
{
    std::uint64_t odd = 0;
    int sum = 0;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int digit = digits[i] - u'0';
        if ((n - i) % 2 == 1) {
            odd = odd * 10 + static_cast<std::uint64_t>(digit);
        } else {
            sum += digit;
        }
    }
    for (std::uint64_t doubled = odd * 2; doubled > 0; doubled /= 10) {
        sum += static_cast<int>(doubled % 10);
    }
    return static_cast<char16_t>(u'0' + (10 - sum % 10) % 10);
}

} // namespace

void checkModifiedPlessy(const Input& in)
{
    ModifiedPlessy encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    checkFramedDigits(in, encoded, encoder.humanText, 16, msiCheck, u"KvelMSI_S3");
}

namespace {

char16_t postnetCheck(std::u16string_view digits)
{
    int sum = 0;
    for (char16_t c : digits) {
        sum += c - u'0';
    }
    return static_cast<char16_t>(u'0' + (10 - sum % 10) % 10);
}

} // namespace

void checkPOSTNET(const Input& in)
{
    POSTNET encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    const std::u16string& humanText = encoder.humanText;
    // At most 11 digits with or without the check digit.
    std::u16string digits = firstN(keep(in.data, isDigit), 11);
    if (in.flag1 == 1) {
        digits += postnetCheck(digits);
    }
    REQUIRE(humanText == digits);
    REQUIRE(encoded == u"{" + digits + u"}");
    REQUIRE(allDrawable(u"KvelIPostnet", encoded));
}

namespace {

// ---- GS1 DataBar ----

} // namespace

void checkGS1Databar14(const Input& in)
{
    GS1Databar14 encoder;
    const std::u16string encoded = encoder.encode(in.data, in.flag1);
    const std::u16string& humanText = encoder.humanText;
    const std::u16string gtin = fixedLength(keep(in.data, isDigit), 13);
    REQUIRE(humanText == u"(01)" + gtin + mod10(gtin));
    REQUIRE(encoded.size() == 46); // 46 elements: the widths of the whole symbol
    REQUIRE(allDrawable(u"KvelGS1D_S3", encoded));
}

} // namespace orvane::fuzz
