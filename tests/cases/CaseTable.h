/*
 * Reads the table of encode cases into Case records, using a small recursive JSON reader.
 * readCases() goes through the file line by line, passes each row to parseJson(), which runs a
 * JsonReader once over the text, and copies the members into a Case as UTF-16 or, through utf8(),
 * as UTF-8. Failures travel as std::runtime_error: the reader adds the byte offset and readCases()
 * the line number. The build must define ORVANE_CASES_FILE as a string wherever this header is
 * included.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The table of encode cases (encode_cases.jsonl beside this file) for the C++ readers, and the little
// JSON they need for it and for orvane-cli's --json output.
namespace orvane::test {

/// A JSON value: strings as UTF-16; numbers, true, false and null as their literal text.
struct Json
{
    enum class Kind { Literal, String, Array, Object };
    Kind kind = Kind::Literal;
    std::u16string text; // a String's value, or the literal ("null" for a missing member)
    std::vector<Json> items;
    // Only declared here because a Member holds a Json by value, and Json is not complete yet; the
    // vector accepts that until its members are used. For the same reason operator[] is defined
    // below Member.
    struct Member;
    std::vector<Member> members;

    /// The member `key` of an object; a null literal when there is none.
    const Json& operator[](std::string_view key) const;
};

struct Json::Member
{
    std::string name;
    Json value;
};

inline const Json& Json::operator[](std::string_view key) const
{
    // Static, so that a reference to it can be returned. It has no members itself, so a chained
    // lookup through a missing member gives the null literal again.
    static const Json missing{Kind::Literal, u"null", {}, {}};
    // A linear search: the first of two equal names wins, and a value that is no object has no
    // members to find. The reference returned points into this Json and must not outlive it.
    for (const auto& [name, value] : members) {
        if (name == key) {
            return value;
        }
    }
    return missing;
}

// Each limit is the first code point that no longer fits the shorter form. U+20AC takes three
// bytes: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, which is E2 82 AC.
inline void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// UTF-16 as UTF-8 (a lone surrogate as the three bytes of its unit).
inline std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate counts as half of a pair only when a low one follows; the length is
        // tested before the next unit is read.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i uses up the second
            // unit, which would otherwise be written again on its own.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        appendUtf8(out, c);
    }
    return out;
}

namespace detail {

// Reads forward only: at_ is the next unread byte, and each method leaves it just behind what it
// took. The text is held as a view and must outlive the reader.
class JsonReader
{
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    Json document()
    {
        // The local variable hides the method of the same name, hence this->.
        Json value = this->value();
        if (skipSpace() != 0) {
            fail("text after the value");
        }
        return value;
    }

private:
    // Reports where the reader stands, which can be just past the offending character: a bad
    // escape has already been consumed. As it does not return, callers need no branch after it.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error("JSON: " + what + " at byte " + std::to_string(at_));
    }

    // Peeks at the next character without taking it; 0 stands for the end of the text, which
    // document() relies on.
    char skipSpace()
    {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
        return at_ < text_.size() ? text_[at_] : 0;
    }

    void expect(char c)
    {
        if (skipSpace() != c) {
            fail(std::string("expected '") + c + "'");
        }
        ++at_;
    }

    Json value()
    {
        const char c = skipSpace();
        Json out;
        if (c == '"') {
            out.kind = Json::Kind::String;
            out.text = string();
        } else if (c == '[') {
            out.kind = Json::Kind::Array;
            ++at_;
            // The empty array is handled apart because the loop below reads an item before it
            // looks for the bracket. For that reason `[1,]` fails too: after the comma value()
            // meets `]`.
            if (skipSpace() == ']') {
                ++at_;
                return out;
            }
            do {
                out.items.push_back(value());
            } while (more(']'));
        } else if (c == '{') {
            out.kind = Json::Kind::Object;
            ++at_;
            if (skipSpace() == '}') {
                ++at_;
                return out;
            }
            do {
                // string() steps over its first character without looking at it, so the quote has
                // to be checked here.
                if (skipSpace() != '"') {
                    fail("expected a member name");
                }
                std::string name = utf8(string());
                expect(':');
                // Repeated names are all kept, in order. The braces evaluate from left to right,
                // so the name is moved before the value is read.
                out.members.push_back({std::move(name), value()});
            } while (more('}'));
        } else {
            const std::size_t start = at_;
            // Takes the run of characters that numbers, true, false and null are made of and keeps
            // it as spelled: -1.5e3 stays those six characters, and converting it is left to the
            // caller.
            while (at_ < text_.size() &&
                   std::string_view("+-.0123456789Eaeflnrstu").find(text_[at_]) != std::string_view::npos) {
                ++at_;
            }
            // An empty run means a stray character or the end of the text.
            if (at_ == start) {
                fail("expected a value");
            }
            for (std::size_t i = start; i < at_; ++i) {
                out.text += static_cast<char16_t>(text_[i]);
            }
        }
        return out;
    }

    /// After an item: true at a comma, false at `close`.
    bool more(char close)
    {
        const char c = skipSpace();
        if (c != ',' && c != close) {
            fail(std::string("expected ',' or '") + close + "'");
        }
        ++at_;
        return c == ',';
    }

    unsigned hex4()
    {
        // Checked once for all four digits, since the loop reads without looking at the length.
        if (at_ + 4 > text_.size()) {
            fail("short \\u escape");
        }
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            // 00F6 runs through 0, 0, 15 and 15 * 16 + 6 = 246. The 0 after fail() is never
            // reached; it only gives that branch a type.
            value = value * 16 + (h >= '0' && h <= '9'   ? h - '0'
                                  : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                  : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                         : (fail("bad \\u escape"), 0));
        }
        return value;
    }

    // Must be called with at_ on the opening quote; returns with at_ behind the closing one.
    std::u16string string()
    {
        ++at_; // the opening quote
        std::u16string out;
        while (true) {
            if (at_ >= text_.size()) {
                fail("unterminated string");
            }
            // Unsigned, because where char is signed a byte from 0x80 up would be negative and be
            // taken for a control character below.
            const auto byte = static_cast<unsigned char>(text_[at_++]);
            if (byte == '"') {
                return out;
            }
            if (byte == '\\') {
                if (at_ >= text_.size()) {
                    fail("unterminated string");
                }
                const char e = text_[at_++];
                switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += static_cast<char16_t>(e);
                    break;
                case 'b':
                    out += u'\b';
                    break;
                case 'f':
                    out += u'\f';
                    break;
                case 'n':
                    out += u'\n';
                    break;
                case 'r':
                    out += u'\r';
                    break;
                case 't':
                    out += u'\t';
                    break;
                case 'u':
                    // Appends one UTF-16 unit, so a pair written as two escapes comes out as a
                    // proper surrogate pair without being joined.
                    out += static_cast<char16_t>(hex4());
                    break;
                default:
                    fail("bad escape");
                }
            } else if (byte < 0x20) {
                fail("control character in a string");
            } else if (byte < 0x80) {
                out += static_cast<char16_t>(byte);
            } else {
                // UTF-8, as written by a well-behaved tool: no validation beyond the lead byte.
                const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
                if (extra < 0 || at_ + extra > text_.size()) {
                    fail("bad UTF-8");
                }
                // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or
                // three more bytes. C3 B6 gives 3, then (3 << 6) | 0x36 = 0xF6.
                char32_t c = byte & (0x3F >> extra);
                for (int i = 0; i < extra; ++i) {
                    c = (c << 6) | (static_cast<unsigned char>(text_[at_++]) & 0x3F);
                }
                if (c >= 0x10000) {
                    // The reverse of the joining in utf8(): 0x1F600 leaves 0xF600, which splits
                    // into D83D and DE00.
                    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                } else {
                    out += static_cast<char16_t>(c);
                }
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace detail

/// Parses one JSON document; throws std::runtime_error, saying where, when it is not one.
inline Json parseJson(std::string_view text)
{
    // The Json owns its strings, so the text may go away once this returns.
    return detail::JsonReader(text).document();
}

/// One row of the table. Texts are UTF-16, as the library takes and gives them; utf8() converts.
struct Case
{
    // Counted from 1, with the blank and # lines included, so it matches an editor's numbering.
    std::size_t line = 0; // in the table file
    std::u16string symbology;
    std::u16string data;
    std::string options; // the orvane::parseOptions text
    std::u16string encoded;
    std::u16string humanText;
    std::vector<std::string> codes;
    // As long as codes: readCases() refuses a row where the two differ, so one index serves both.
    std::vector<std::string> severities;
    // Tells an absent ISBN text from an empty one, as isbnText is empty in both cases.
    bool hasIsbnText = false;
    std::u16string isbnText;
    std::string note;

    /// "line N: SYMBOLOGY | DATA | OPTIONS" and the note, for SCOPED_TRACE.
    std::string describe() const
    {
        return "encode_cases.jsonl line " + std::to_string(line) + ": " + utf8(symbology) + " | " +
               utf8(data) + " | " + options + (note.empty() ? "" : " (" + note + ")");
    }

    /// Whether any diagnostic is a warning or an error: --strict exits 3.
    bool warns() const
    {
        for (const std::string& severity : severities) {
            if (severity != "info") {
                return true;
            }
        }
        return false;
    }

    /// The options as name and value pairs ("check_digit" -> ""), in order.
    std::vector<std::pair<std::string, std::string>> optionList() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        std::string_view rest = options;
        while (!rest.empty()) {
            const std::string_view item = rest.substr(0, rest.find(','));
            // The + 1 drops the comma; the last item has none, and min() keeps the prefix within
            // what is left. With "a=1,b" this removes 4 characters, then 1.
            rest.remove_prefix(std::min(rest.size(), item.size() + 1));
            const std::size_t equals = item.find('=');
            // Splits at the first equals sign, so a value may contain others; without one the
            // whole item is the name.
            out.emplace_back(std::string(item.substr(0, equals)),
                             equals == std::string_view::npos ? "" : std::string(item.substr(equals + 1)));
        }
        return out;
    }
};

/// Every row of tests/cases/encode_cases.jsonl; throws std::runtime_error, saying where, for a bad row.
inline std::vector<Case> readCases()
{
    std::ifstream in(ORVANE_CASES_FILE, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + std::string(ORVANE_CASES_FILE));
    }
    std::vector<Case> cases;
    std::string line;
    // The number goes up in the loop header, so lines skipped by continue are counted too.
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        try {
            const Json row = parseJson(line);
            // These five must be present as strings. A missing member reads as a null literal and
            // is refused like a wrong type; the other members may be left out.
            for (const char* key : {"symbology", "data", "options", "encoded", "human_text"}) {
                if (row[key].kind != Json::Kind::String) {
                    throw std::runtime_error(std::string("no \"") + key + "\" text");
                }
            }
            // The kind is tested because a missing member's text is the word "null", which would
            // otherwise end up in the Case.
            auto text = [&](std::string_view key) {
                return row[key].kind == Json::Kind::String ? row[key].text : std::u16string();
            };
            // A missing member has no items and so gives an empty list.
            auto strings = [&](std::string_view key) {
                std::vector<std::string> out;
                for (const Json& item : row[key].items) {
                    out.push_back(utf8(item.text));
                }
                return out;
            };
            // Designated initializers must keep the order in which Case declares its fields.
            Case c{.line = number,
                   .symbology = row["symbology"].text,
                   .data = row["data"].text,
                   .options = utf8(row["options"].text),
                   .encoded = row["encoded"].text,
                   .humanText = row["human_text"].text,
                   .codes = strings("codes"),
                   .severities = strings("severities"),
                   .hasIsbnText = row["isbn_text"].kind == Json::Kind::String,
                   .isbnText = text("isbn_text"),
                   .note = utf8(text("note"))};
            if (c.codes.size() != c.severities.size()) {
                throw std::runtime_error("codes and severities differ in number");
            }
            cases.push_back(std::move(c));
        } catch (const std::runtime_error& e) {
            // Puts the line number before errors from the parser and from the checks above alike;
            // the first bad row ends the reading.
            throw std::runtime_error("encode_cases.jsonl line " + std::to_string(number) + ": " + e.what());
        }
    }
    return cases;
}

} // namespace orvane::test
