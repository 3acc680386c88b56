#include "UCCEAN.h"

#include "Code128Common.h"
#include "MacRoman.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace code128 = orvane::code128;

namespace {

constexpr int FNC1_FONT_CODE = code128::FNC1 + code128::HIGH_CODE_OFFSET; // 234
// Must be the character that replaceX derives from FNC1_FONT_CODE; if the two differed,
// detectAllNumbers would reject the leading separator and set C would never be chosen.
constexpr char16_t FNC1_CHARACTER = code128::fontCharacter(code128::FNC1);

bool isLetterOrDigit(char16_t unit)
{
    return code128::isDigit(unit) || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

/// The letters and digits of text[begin, end); spaces, hyphens and all other punctuation are dropped.
std::u16string lettersAndDigits(std::u16string_view text, std::size_t begin, std::size_t end)
{
    assert(begin <= end && end <= text.size());
    return orvane::keepUnits(text.substr(begin, end - begin), isLetterOrDigit);
}

/// The first n + 1 characters of a text that has them; otherwise the text padded with leading "0"s to n
/// characters, weighted 3, 1, 3, ... from the left, followed by its modulo-10 check digit.
std::u16string completeWithCheckDigit(const std::u16string& text, std::size_t n)
{
    // A text this long is taken to carry its own check digit, which is kept as typed and not
    // recomputed.
    if (text.size() >= n + 1) {
        return text.substr(0, n + 1);
    }
    // For n = 13 the text "1" becomes twelve zeros and a 1; that 1 weighs 3, so the check digit is
    // 7.
    std::u16string completed(n - std::min(n, text.size()), u'0');
    completed += text;
    // A letter counts as its code minus that of "0", as a digit does.
    completed += orvane::digitText(orvane::modulo10Check(completed, {3, 1}, orvane::WeighFrom::left));
    return completed;
}

/// The parentheses of one element string: its AI lies between them.
struct ElementString
{
    std::size_t open;
    std::size_t close;
};

/// Calls visit(element) for each element string in order: every "(" with a ")" after it opens an element
/// string whose AI ends at that ")"; the search goes on after the ")". A "(" with no ")" after it ends
/// the search.
template <typename Visit> void forEachElementString(std::u16string_view text, Visit visit)
{
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find(u'(', from);
        if (open == std::u16string_view::npos) {
            break;
        }
        const std::size_t close = text.find(u')', open + 1);
        if (close == std::u16string_view::npos) {
            break;
        }
        visit(ElementString{open, close});
        from = close + 1;
    }
}

std::vector<ElementString> findElementStrings(std::u16string_view text)
{
    std::vector<ElementString> found;
    forEachElementString(text, [&found](ElementString e) { found.push_back(e); });
    return found;
}

constexpr std::size_t SSCC_DIGITS = 17;
constexpr std::size_t GTIN_DIGITS = 13;

/// The digits (before its check digit) that the data of an AI is completed to: 17 for AI 00 (SSCC), 13
/// for AI 01 (GTIN), 0 for data taken as it is.
std::size_t completedLength(std::u16string_view ai)
{
    return ai == u"00" ? SSCC_DIGITS : ai == u"01" ? GTIN_DIGITS : 0;
}

/// Records what the element strings of `read` (the input up to the cut) leave out: text in front of the
/// first one, and whatever is not a letter or digit inside AIs and their data. Counts the element strings
/// up to the first empty pair, and the AI 00 and 01 data completed with zeros or cut before it.
void recordElementStrings(std::u16string_view read, orvane::EncodeFacts& facts)
{
    bool open = true; // no empty pair yet
    std::size_t from = 0;
    auto element = [&](ElementString e, std::size_t end) {
        for (std::size_t i = from; i < end; ++i) {
            const bool syntax = i == e.open || i == e.close;
            if (!syntax && (i < e.open || !isLetterOrDigit(read[i]))) {
                facts.drop(i);
            }
        }
        from = end;
        if (!open) {
            return;
        }
        ++facts.elements;
        if (e.close == e.open + 1) {
            open = false;
            facts.reinterpreted = orvane::Reinterpretation::EmptyPair;
            return;
        }
        const std::size_t length = completedLength(lettersAndDigits(read, e.open + 1, e.close));
        const auto data = read.substr(e.close + 1, end - e.close - 1);
        const auto digits =
            static_cast<std::size_t>(std::count_if(data.begin(), data.end(), isLetterOrDigit));
        if (length != 0 && (digits < length || digits > length + 1)) {
            facts.completed.push_back({{e.open + 1, e.close}, {e.close + 1, end}, digits, length});
        }
    };
    bool any = false;
    ElementString last{};
    forEachElementString(read, [&](ElementString e) {
        if (any) {
            element(last, e.open);
        }
        any = true;
        last = e;
    });
    if (any) {
        element(last, read.size());
    }
}

} // namespace

std::u16string UCCEAN::encode(const std::u16string& text)
{
    facts = {};
    const std::u16string kept = orvane::readUpTo(text, orvane::isAscii, LIMIT, facts);
    const std::u16string_view read = std::u16string_view(text).substr(0, facts.cut);
    const std::size_t open = read.find(u'(');
    if (open != std::u16string_view::npos && read.find(u')', open + 1) != std::u16string_view::npos) {
        // The element strings decide what is left out, the units outside ASCII with the rest.
        facts.clearDropped();
        recordElementStrings(read, facts);
    }
    if (facts.elements == 0) {
        facts.reinterpreted = orvane::Reinterpretation::NoElements;
    }
    const std::u16string dataString = replaceX(kept, FNC1_FONT_CODE);
    if (detectAllNumbers(dataString) == 1) {
        return code128::symbol(code128::START_C, code128::setCBody(dataString),
                               generateCheckDigitC(dataString));
    }
    return code128::symbol(code128::START_B, getAutoSwitchingAB(dataString),
                           generateCheckDigitAB(dataString));
}

std::u16string UCCEAN::filterInput(const std::u16string& text)
{
    return code128::keepAscii(text);
}

std::u16string UCCEAN::replaceX(const std::u16string& text, int FNCValue)
{
    assert(FNCValue >= 0 && FNCValue <= 255);
    const char16_t separator = orvane::fromMacRoman(static_cast<std::uint8_t>(FNCValue));
    const std::vector<ElementString> found = findElementStrings(text);
    if (found.empty()) {
        return separator + text; // no element strings: the text as it is
    }

    aiset.clear();
    dataset.clear();
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].close == found[i].open + 1) {
            return {}; // an empty pair "()" empties the whole result
        }
        const std::size_t dataEnd = i + 1 < found.size() ? found[i + 1].open : text.size();
        aiset.push_back(lettersAndDigits(text, found[i].open + 1, found[i].close));
        dataset.push_back(lettersAndDigits(text, found[i].close + 1, dataEnd));
    }

    std::u16string dataString(1, separator);
    std::u16string human;
    for (std::size_t i = 0; i < aiset.size(); ++i) {
        const std::u16string& ai = aiset[i];
        std::u16string elementData = dataset[i];
        if (const std::size_t length = completedLength(ai); length != 0) {
            elementData = completeWithCheckDigit(elementData, length);
        }
        dataString += ai;
        dataString += elementData;
        const bool variable = std::find(VARIABLE_LENGTH_AIS.begin(), VARIABLE_LENGTH_AIS.end(), ai) !=
                              VARIABLE_LENGTH_AIS.end();
        if (i + 1 < aiset.size() && (gs1Compliance == 0 || variable)) {
            dataString += separator;
        }
        human += u'(' + ai + u')' + elementData;
    }
    humanText += human;
    return dataString;
}

std::u16string UCCEAN::getSSCC(const std::u16string& text)
{
    return completeWithCheckDigit(text, SSCC_DIGITS);
}

std::u16string UCCEAN::getGTIN(const std::u16string& text)
{
    return completeWithCheckDigit(text, GTIN_DIGITS);
}

int UCCEAN::detectAllNumbers(const std::u16string& text) const
{
    std::size_t run = 0;
    for (char16_t unit : text) {
        if (code128::isDigit(unit)) {
            ++run;
        } else if (unit == FNC1_CHARACTER) {
            // An FNC1 closes a digit run, and set C packs digits in pairs: "(10)123" gives the run
            // 10123 of five digits, which rules set C out unless gs1Compliance is nonzero.
            if (gs1Compliance == 0 && run % 2 == 1) {
                return 0;
            }
            run = 0;
        } else {
            return 0;
        }
    }
    // The last run has no FNC1 after it, so its parity is checked here. An empty text gives 1,
    // which sends the empty result of "()" to set C.
    return gs1Compliance == 0 && run % 2 == 1 ? 0 : 1;
}

int UCCEAN::getExtendedValue234(const std::u16string& text)
{
    return !text.empty() && text[0] == FNC1_CHARACTER ? FNC1_FONT_CODE : -1;
}

std::u16string UCCEAN::getAutoSwitchingAB(const std::u16string& text)
{
    return code128::setBBody(text);
}

std::u16string UCCEAN::generateCheckDigitAB(const std::u16string& text)
{
    return code128::setBCheck(text);
}

std::u16string UCCEAN::generateCheckDigitC(const std::u16string& text)
{
    return code128::setCCheck(text);
}

int UCCEAN::ScanAhead_8orMore_Numbers(const std::u16string& text, int position)
{
    return code128::scanAhead(text, position);
}

std::u16string UCCEAN::OptimizeNumbers(const std::u16string& text, int& position,
                                       const std::u16string& result, int num)
{
    return code128::optimizeNumbers(text, position, result, num);
}

int UCCEAN::getCode128ABValue(int code)
{
    return code128::setABValue(code);
}

std::u16string UCCEAN::getCode128ABCharacter(int value)
{
    return code128::characterText(value);
}

std::u16string UCCEAN::getCode128CCharacter(int value)
{
    return code128::characterText(value);
}
