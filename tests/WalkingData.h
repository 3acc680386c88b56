#pragma once

#include <random>
#include <string>
#include <vector>

// Data that walks every symbology's character set: the font build runs the encoders over it to find the
// characters each font carries, and the tests that run every encoder with every flag use it too. The
// systematic part is the same for every caller; the seed picks the random texts, so a test with its own
// seed also samples what the font build's seed does not, and `samples` sets how many there are (the font
// build takes 10, a test that encodes each text many times fewer).
namespace orvane::test {

/// Samples and element strings, runs past the length limits, units the filters drop, every ASCII unit
/// alone and all together, every digit pair, digit strings of every length 1-20 with every leading digit,
/// EAN-13 first digits and UPC-E number systems with every last digit, and seeded random texts: ASCII,
/// and digits or units up to U+0083 (the filters drop those above U+007F). Of each random kind there are
/// `samples` times a base count: `samples` digit strings per length and leading digit, 2 x `samples`
/// EAN-13 and UPC-E numbers per digit, 200 x `samples` ASCII texts and 60 x `samples` mixed ones.
inline std::vector<std::u16string> walkingData(unsigned seed, int samples)
{
    std::vector<std::u16string> data = {u"",
                                        u"12345678",
                                        u"A123456A",
                                        u"A123456B",
                                        u"Hello World!",
                                        u"A1-2.3$4/5+6:7D",
                                        u"5901234123457",
                                        u"0-201-37962-7",
                                        u"12401234567898",
                                        u"(10)123456",
                                        u"(01)1234567890123(10)ABC",
                                        u"(10)12345(21)67",
                                        u"(10)123()",
                                        u"(00)1",
                                        u"(01)09501101530008(17)991231(10)AB-123/4",
                                        std::u16string(300, u'7'),
                                        std::u16string(300, u'9'),
                                        std::u16string(300, u'z'),
                                        u"A\u00C9\u0141\u0663\uFF10\xD800\u007FB",
                                        u"\u00E9\u0663\uFF10 1",
                                        u"\xD800"
                                        u"12"};
    std::u16string all;
    std::u16string pairs;
    for (char16_t c = 0; c < 0x80; ++c) {
        data.emplace_back(1, c);
        all += c;
    }
    for (int v = 0; v < 100; ++v) {
        pairs += static_cast<char16_t>(u'0' + v / 10);
        pairs += static_cast<char16_t>(u'0' + v % 10);
    }
    data.push_back(all);
    data.push_back(pairs);

    std::mt19937 rng(seed);
    const auto digits = [&rng](std::u16string text, std::size_t length) {
        while (text.size() < length) {
            text += static_cast<char16_t>(u'0' + rng() % 10);
        }
        return text;
    };
    for (std::size_t length = 1; length <= 20; ++length) {
        for (char16_t first = u'0'; first <= u'9'; ++first) {
            for (int i = 0; i < samples; ++i) {
                data.push_back(digits(std::u16string(1, first), length));
            }
        }
    }
    for (int i = 0; i < 200 * samples; ++i) {
        std::u16string text;
        for (int n = 1 + static_cast<int>(rng() % 24); n > 0; --n) {
            text += static_cast<char16_t>(rng() % 0x80);
        }
        data.push_back(text);
    }
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        for (int i = 0; i < 2 * samples; ++i) {
            data.push_back(digits(std::u16string(1, digit), 13)); // EAN-13 with this first digit
            data.push_back(digits(u"0", 6) + digit);              // UPC-E with this last digit
        }
    }
    for (int i = 0; i < 60 * samples; ++i) {
        std::u16string text;
        for (int n = static_cast<int>(rng() % 40); n > 0; --n) {
            text += static_cast<char16_t>(i % 2 == 0 ? u'0' + rng() % 10 : rng() % 0x84);
        }
        data.push_back(text);
    }
    return data;
}

} // namespace orvane::test
