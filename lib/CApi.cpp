// The C interface: a thin shell over orvane::encode and orvane::drawBytes that keeps exceptions (only
// std::bad_alloc can arise) on this side and hands out UTF-8 copies owned by the result.
#include "orvane/orvane.h"

#include "TextCodec.h"
#include "orvane/Draw.h"
#include "orvane/Encode.h"

#include <cstdlib>
#include <cstring>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Holds everything an encode gives a C caller. orvane_encode_with_options fills it once, the
// orvane_result_ accessors lend out pointers into its strings, and orvane_draw reads the kept
// Result. The accessors take it as const, so a pointer they return stays valid until
// orvane_result_free deletes the whole object.
struct orvane_result
{
    std::string encoded;
    std::string humanText;
    std::string fontFamily;
    int fontSize = 0;
    std::string isbnText;
    struct Entry
    {
        std::string code;
        int severity = ORVANE_INFO;
        std::string message;
    };
    // Same order as result.diagnostics, entry for entry: orvane_result_diagnostic_changes_data
    // looks an index up in that other list, so an index must mean the same diagnostic in both.
    std::vector<Entry> diagnostics;
    orvane::Result result; // what orvane_draw draws
};

// Keeps two groups of settings side by side: encoding reads only `options`, drawing only `print`.
// One object can therefore serve both calls.
struct orvane_options
{
    orvane::Options options;
    orvane::PrintOptions print;
    // orvane_options_parse writes it as well. Both store whatever their setter returned, so a call
    // that succeeds empties it.
    std::string error; // what the last orvane_options_set refused, or empty
};

namespace {

std::string utf8(std::u16string_view text)
{
    std::string out;
    orvane::appendUtf8(out, text);
    return out;
}

/// The bytes of a drawing of `result`, or none with `error` saying why.
std::optional<std::string> drawing(const orvane_result* result, const orvane_options* options,
                                   const char* format, std::string& error)
{
    // Missing options are no error, unlike a missing result or format: the drawing then uses
    // default print options.
    if (result == nullptr || format == nullptr) {
        error = "no result or no format was given";
        return std::nullopt;
    }
    const std::optional<orvane::DrawFormat> named = orvane::drawFormatNamed(format);
    if (!named) {
        error = "the format is svg, png, pdf or eps";
        return std::nullopt;
    }
    return orvane::drawBytes(result->result, options == nullptr ? orvane::PrintOptions{} : options->print,
                             *named, &error);
}

// Lends the string's own buffer, so `text` must live in the result and never be a temporary. The
// length leaves out the terminating NUL and lets a caller read text that has NUL characters inside
// it.
const char* withLength(const std::string& text, size_t* length)
{
    if (length != nullptr) {
        *length = text.size();
    }
    return text.c_str();
}

} // namespace

extern "C" {

orvane_options* orvane_options_new(void)
{
    try {
        return new orvane_options;
    } catch (...) {
        return nullptr;
    }
}

int orvane_options_set(orvane_options* options, const char* name, const char* value)
{
    // Returns before `error` is touched, so a null name leaves the previous message in place. A
    // null value, in contrast, counts as empty text.
    if (options == nullptr || name == nullptr) {
        return -1;
    }
    try {
        const std::string_view text = value == nullptr ? "" : value;
        options->error = orvane::setEncodeOrPrintOption(options->options, options->print, name, text);
        return options->error.empty() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

int orvane_options_parse(orvane_options* options, const char* text)
{
    if (options == nullptr) {
        return -1;
    }
    try {
        // Parses into the encode settings only; the print settings can be changed through
        // orvane_options_set alone.
        options->error = orvane::parseOptions(text == nullptr ? "" : text, options->options);
        return options->error.empty() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

// The pointer is borrowed from the options: the next set or parse may invalidate it, and freeing
// the options does. An empty string means nothing was refused.
const char* orvane_options_error(const orvane_options* options)
{
    return options == nullptr ? nullptr : options->error.c_str();
}

void orvane_options_free(orvane_options* options)
{
    delete options;
}

orvane_result* orvane_encode_with_options(const char* symbology, const char* data, size_t length,
                                          const orvane_options* options)
{
    // Null data is accepted as empty input when the length is 0. With any other length the
    // string_view would cover memory that is not there.
    if (symbology == nullptr || (data == nullptr && length != 0)) {
        return nullptr;
    }
    try {
        const orvane::Symbology* row = orvane::findSymbology(std::string_view(symbology));
        if (row == nullptr) {
            return nullptr;
        }
        orvane::Result result = orvane::encode(*row, std::string_view(data == nullptr ? "" : data, length),
                                               options == nullptr ? orvane::Options{} : options->options);
        auto* out = new orvane_result;
        out->encoded = utf8(result.encoded);
        out->humanText = utf8(result.humanText);
        out->fontFamily = utf8(result.fontFamily);
        out->fontSize = result.fontSize;
        out->isbnText = utf8(result.isbnText);
        for (const orvane::Diagnostic& d : result.diagnostics) {
            // The severity's numeric value goes straight to C callers, so orvane::Severity and the
            // ORVANE_ severity constants have to keep matching numbers.
            out->diagnostics.push_back({std::string(d.code), static_cast<int>(d.severity), d.message});
        }
        // Moved last: the copies above read the strings and diagnostics of `result`, which a move
        // may leave empty.
        out->result = std::move(result);
        return out;
    } catch (...) {
        return nullptr;
    }
}

orvane_result* orvane_encode(const char* symbology, const char* data, size_t length, unsigned options)
{
    return orvane_encode_with_addon(symbology, data, length, options, nullptr, 0);
}

orvane_result* orvane_encode_with_addon(const char* symbology, const char* data, size_t length,
                                        unsigned options, const char* addon, size_t addon_length)
{
    if (addon == nullptr && addon_length != 0) {
        return nullptr;
    }
    try {
        orvane_options opts;
        // Assigns the whole struct, so it has to come before the add-on and the ISBN mode are set;
        // done later it would put both back to their defaults.
        opts.options = {.checkDigit = (options & ORVANE_CHECK_DIGIT) != 0,
                        .extended = (options & ORVANE_EXTENDED) != 0,
                        .bearer = (options & ORVANE_BEARER_RECTANGLE) != 0 ? orvane::Bearer::Rectangle
                                                                           : orvane::Bearer::TopBottom};
        orvane::utf8ToUtf16Lossy(std::string_view(addon == nullptr ? "" : addon, addon_length),
                                 opts.options.addOn);
        // The first match wins when several bits are set: ORVANE_ISBN10 together with ORVANE_ISSN
        // gives Isbn10. With none of the three the mode stays at its default.
        if ((options & ORVANE_ISBN10) != 0) {
            opts.options.isbn = orvane::IsbnMode::Isbn10;
        } else if ((options & ORVANE_ISBN13) != 0) {
            opts.options.isbn = orvane::IsbnMode::Isbn13;
        } else if ((options & ORVANE_ISSN) != 0) {
            opts.options.isbn = orvane::IsbnMode::Issn;
        }
        return orvane_encode_with_options(symbology, data, length, &opts);
    } catch (...) {
        return nullptr;
    }
}

const char* orvane_result_encoded(const orvane_result* result, size_t* length)
{
    return result == nullptr ? nullptr : withLength(result->encoded, length);
}

const char* orvane_result_human_text(const orvane_result* result, size_t* length)
{
    return result == nullptr ? nullptr : withLength(result->humanText, length);
}

const char* orvane_result_font_family(const orvane_result* result)
{
    return result == nullptr ? nullptr : result->fontFamily.c_str();
}

int orvane_result_font_size(const orvane_result* result)
{
    return result == nullptr ? 0 : result->fontSize;
}

const char* orvane_result_isbn_text(const orvane_result* result)
{
    return result == nullptr ? nullptr : result->isbnText.c_str();
}

size_t orvane_result_diagnostic_count(const orvane_result* result)
{
    return result == nullptr ? 0 : result->diagnostics.size();
}

const char* orvane_result_diagnostic_code(const orvane_result* result, size_t index)
{
    return result == nullptr || index >= result->diagnostics.size() ? nullptr
                                                                    : result->diagnostics[index].code.c_str();
}

int orvane_result_diagnostic_severity(const orvane_result* result, size_t index)
{
    return result == nullptr || index >= result->diagnostics.size() ? -1
                                                                    : result->diagnostics[index].severity;
}

int orvane_result_diagnostic_changes_data(const orvane_result* result, size_t index)
{
    // Asks the kept Result, because an Entry does not store this answer. -1 means there is no such
    // diagnostic.
    return result == nullptr || index >= result->result.diagnostics.size()
               ? -1
               : static_cast<int>(orvane::changesData(result->result.diagnostics[index]));
}

const char* orvane_result_diagnostic_message(const orvane_result* result, size_t index)
{
    return result == nullptr || index >= result->diagnostics.size()
               ? nullptr
               : result->diagnostics[index].message.c_str();
}

void orvane_result_free(orvane_result* result)
{
    delete result;
}

unsigned char* orvane_draw(const orvane_result* result, const orvane_options* options, const char* format,
                           size_t* size)
{
    // Cleared first, so that each failure below leaves the caller with a size of 0 beside the null
    // pointer.
    if (size != nullptr) {
        *size = 0;
    }
    try {
        std::string error;
        const std::optional<std::string> bytes = drawing(result, options, format, error);
        if (!bytes) {
            return nullptr;
        }
        // malloc, so that a caller in any language can free it with free() as well.
        auto* out = static_cast<unsigned char*>(std::malloc(bytes->empty() ? 1 : bytes->size()));
        // Null means only that memory ran out: an empty drawing still requests one byte, since
        // malloc(0) may itself return null.
        if (out == nullptr) {
            return nullptr;
        }
        std::memcpy(out, bytes->data(), bytes->size());
        if (size != nullptr) {
            *size = bytes->size();
        }
        return out;
    } catch (...) {
        return nullptr;
    }
}

void orvane_draw_free(unsigned char* bytes)
{
    std::free(bytes);
}

// Nothing is remembered from orvane_draw: this makes the drawing again to learn the reason, at the
// full cost of a drawing. It returns the message's whole length even when the buffer is too small,
// so a first call with a null buffer tells how much to allocate, plus one byte for the NUL.
size_t orvane_draw_error(const orvane_result* result, const orvane_options* options, const char* format,
                         char* buffer, size_t size)
{
    try {
        std::string error;
        if (drawing(result, options, format, error)) {
            error.clear();
        }
        if (buffer != nullptr && size > 0) {
            // Leaves room for the NUL. The 32-byte "no result or no format was given" in a buffer
            // of 10 copies 9 bytes, "no result", puts the NUL at index 9 and returns 32.
            const size_t copied = error.size() < size ? error.size() : size - 1;
            error.copy(buffer, copied);
            buffer[copied] = '\0';
        }
        return error.size();
    } catch (...) {
        return 0;
    }
}

size_t orvane_symbology_count(void)
{
    return orvane::allSymbologies().size();
}

const char* orvane_symbology_name(size_t index)
{
    // The names are ASCII, so the table's UTF-16 names have fixed UTF-8 twins, made once.
    try {
        // Initialised once, even when threads race for it, and constant afterwards, so the
        // returned pointers stay valid and callers must not free them. If building it throws, the
        // next call tries again.
        static const std::vector<std::string> NAMES = [] {
            std::vector<std::string> names;
            for (const orvane::Symbology& row : orvane::allSymbologies()) {
                names.push_back(utf8(row.name));
            }
            return names;
        }();
        return index < NAMES.size() ? NAMES[index].c_str() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// Follows the buffer rules of orvane_draw_error: the text is cut to fit and ended with a NUL, and
// the full length is returned. A null name returns 0 and leaves the buffer unwritten.
size_t orvane_did_you_mean(const char* name, char* buffer, size_t size)
{
    if (name == nullptr) {
        return 0;
    }
    try {
        const std::string text = orvane::didYouMean(name);
        if (buffer != nullptr && size > 0) {
            const size_t copied = text.size() < size ? text.size() : size - 1;
            text.copy(buffer, copied);
            buffer[copied] = '\0';
        }
        return text.size();
    } catch (...) {
        return 0;
    }
}

const char* orvane_version(void)
{
    return ORVANE_VERSION;
}

} // extern "C"
