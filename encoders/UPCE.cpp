#include "UPCE.h"

#include "UPCEANCharacters.h"

#include <cassert>
#include <string_view>

using namespace orvane::upcean;

namespace {

/// The eleven-digit UPC-A number (number system 0) that six UPC-E digits stand for. The last digit
/// tells where the suppressed zeros go.
std::u16string expand(std::u16string_view e)
{
    std::u16string x = u"0";
    switch (e[5]) {
    case u'0':
    case u'1':
    case u'2': // manufacturer ends in 000, 100 or 200; item number up to 999
        x += e.substr(0, 2);
        x += e[5];
        x += u"0000";
        x += e.substr(2, 3);
        break;
    case u'3': // manufacturer ends in 00; item number up to 99
        x += e.substr(0, 3);
        x += u"00000";
        x += e.substr(3, 2);
        break;
    case u'4': // manufacturer ends in 0; item number up to 9
        x += e.substr(0, 4);
        x += u"00000";
        x += e[4];
        break;
    default: // item number 5 to 9
        x += e.substr(0, 5);
        x += u"0000";
        x += e[5];
        break;
    }
    return x;
}

/// The seven-digit compressed form (number system and six UPC-E digits) of an eleven-digit number made
/// by expand. The first rule whose pattern matches decides, so every number has exactly one form.
std::u16string compress(std::u16string_view x)
{
    [[maybe_unused]] int item = 0; // X7 to X11
    for (char16_t unit : x.substr(6)) {
        item = item * 10 + digitValue(unit);
    }
    const std::u16string_view manufacturerTail = x.substr(3, 3); // X4 X5 X6
    std::u16string c(x.substr(0, 3));
    if (manufacturerTail == u"000" || manufacturerTail == u"100" || manufacturerTail == u"200") {
        assert(item <= 999);
        c += x.substr(8, 3);
        c += x[3];
    } else if (x.substr(4, 2) == u"00") {
        assert(item <= 99);
        c += x[3];
        c += x.substr(9, 2);
        c += u'3';
    } else if (x[5] == u'0') {
        assert(item <= 9);
        c += x.substr(3, 2);
        c += x[10];
        c += u'4';
    } else {
        assert(item >= 5 && item <= 9);
        c += x.substr(3, 3);
        c += x[10];
    }
    return c;
}

/// The index of the seventh digit of a text that has one.
std::size_t seventhDigitAt(std::u16string_view text)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDigit(text[i]) && ++seen == UPCE::LIMIT + 1) {
            return i;
        }
    }
    assert(false);
    return EncodeFacts::NONE;
}

} // namespace

std::u16string UPCE::filterInput(const std::u16string& text)
{
    return filterDigits(text);
}

std::u16string UPCE::generateCheckDigit(const std::u16string& text)
{
    return getCodeUPCECharacter(modulo10Check(text, {3, 1}, WeighFrom::left));
}

std::u16string UPCE::getCodeUPCECharacter(int value)
{
    return setAText(value);
}

std::u16string UPCE::encode(const std::u16string& text, int humanReadableText)
{
    // Eight typed digits (number system, six digits, check digit) keep their first six; the two after
    // them are read, as a typed check digit or the printed form, but not drawn.
    facts = {};
    std::u16string digits = readUpTo(text, isDigit, LIMIT + 2, facts);
    if (digits.size() > LIMIT) {
        facts.extra = seventhDigitAt(text);
        digits.resize(LIMIT);
    }
    facts.padding = LIMIT - digits.size();
    digits.insert(0, facts.padding, u'0');
    const std::u16string expanded = expand(digits);
    const std::u16string check = generateCheckDigit(expanded);
    const int checkValue = digitValue(check[0]);
    const std::u16string compressed = compress(expanded);
    if (facts.padding == 0 && std::u16string_view(compressed).substr(1) != digits) {
        facts.reinterpreted = orvane::Reinterpretation::Redrawn;
    }
    if (facts.extra != EncodeFacts::NONE) {
        facts.replaceCheck(facts.extra, text[facts.extra], check[0]);
    }
    const auto& parity = UPCEPARITYMAP[static_cast<std::size_t>(checkValue)][0];

    std::u16string encoded;
    if (humanReadableText == 1) {
        encoded += humanReadable(0); // number system 0
    }
    encoded += UPCE_START_GUARD;
    for (std::size_t i = 0; i < 6; ++i) {
        encoded += leftHalfCharacter(digitValue(compressed[i + 1]), parity[i]);
    }
    encoded += UPCE_END_GUARD;
    if (humanReadableText == 1) {
        encoded += humanReadable(checkValue);
    }
    humanText = compressed + check;
    return encoded;
}
