// The Python module orvane._orvane: a thin layer over liborvane. It converts Python text to the
// library's UTF-16 and back, hands the keyword options to the library's option parser, and leaves every
// decision about the data to the library.

#include "Encoders.h"
#include "FastEncode.h"
#include "TextCodec.h"
#include "orvane/Draw.h"
#include "orvane/Encode.h"
#include "orvane/Symbology.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

// Surrogate units, which a \u escape cannot name.
constexpr char16_t HIGH_FIRST = 0xD800;
constexpr char16_t HIGH_LAST = 0xDBFF;
constexpr char16_t LOW_FIRST = 0xDC00;
constexpr char16_t LOW_LAST = 0xDFFF;

bool isSurrogate(char16_t unit)
{
    return unit >= HIGH_FIRST && unit <= LOW_LAST;
}

/// Appends the first UTF-16 units of a Python str, at most `limit` of them. A lone surrogate in the str
/// stays one unit, as `orvane-cli --input jsonl` passes it, so every str reaches the encoders exactly.
void appendUnits(PyObject* text, std::u16string& out, std::size_t limit = SIZE_MAX)
{
    const auto length = static_cast<std::size_t>(PyUnicode_GET_LENGTH(text));
    const void* data = PyUnicode_DATA(text);
    switch (PyUnicode_KIND(text)) {
    case PyUnicode_1BYTE_KIND: {
        const auto* chars = static_cast<const Py_UCS1*>(data);
        out.append(chars, chars + std::min(length, limit));
        break;
    }
    case PyUnicode_2BYTE_KIND: {
        const auto* chars = static_cast<const Py_UCS2*>(data);
        out.append(chars, chars + std::min(length, limit));
        break;
    }
    default: {
        const auto* chars = static_cast<const Py_UCS4*>(data);
        out.reserve(out.size() + std::min(2 * length, limit));
        for (std::size_t i = 0, taken = 0; i < length && taken < limit; ++i, ++taken) {
            const Py_UCS4 c = chars[i];
            if (c > 0xFFFF) {
                out.push_back(static_cast<char16_t>(HIGH_FIRST + ((c - 0x10000) >> 10)));
                if (++taken == limit) {
                    break; // the pair cut in two where the reading stops, as the library cuts it
                }
                out.push_back(static_cast<char16_t>(LOW_FIRST + ((c - 0x10000) & 0x3FF)));
            } else {
                out.push_back(static_cast<char16_t>(c));
            }
        }
        break;
    }
    }
}

/// The number of UTF-16 units of a Python str, counted without copying it.
std::size_t unitCount(PyObject* text)
{
    const auto length = static_cast<std::size_t>(PyUnicode_GET_LENGTH(text));
    if (PyUnicode_KIND(text) != PyUnicode_4BYTE_KIND) {
        return length;
    }
    const auto* chars = static_cast<const Py_UCS4*>(PyUnicode_DATA(text));
    return length + static_cast<std::size_t>(
                        std::count_if(chars, chars + length, [](Py_UCS4 c) { return c > 0xFFFF; }));
}

/// A TypeError naming `what` unless `text` is a str.
void requireStr(const py::handle& text, const char* what)
{
    if (!PyUnicode_Check(text.ptr())) {
        throw py::type_error(std::string(what) + " must be str, not " +
                             std::string(py::str(py::type::handle_of(text).attr("__name__"))));
    }
}

/// The str as UTF-16, or a TypeError naming `what`.
std::u16string unitsOf(const py::handle& text, const char* what)
{
    requireStr(text, what);
    std::u16string units;
    appendUnits(text.ptr(), units);
    return units;
}

/// A Python str of UTF-16 units: pairs join into one character, a lone surrogate stays one character.
py::str toPython(std::u16string_view units)
{
    PyObject* text = nullptr;
    if (std::none_of(units.begin(), units.end(), isSurrogate)) {
        text = PyUnicode_FromKindAndData(PyUnicode_2BYTE_KIND, units.data(),
                                         static_cast<Py_ssize_t>(units.size()));
    } else {
        int order = std::endian::native == std::endian::little ? -1 : 1;
        text = PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(units.data()),
                                     static_cast<Py_ssize_t>(2 * units.size()), "surrogatepass", &order);
    }
    if (text == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::str>(text);
}

py::str toPython(std::string_view utf8)
{
    PyObject* text = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "replace");
    if (text == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::str>(text);
}

/// The row of a symbology given by name (or as one of `symbologies()`); a ValueError lists the names.
const orvane::Symbology& rowOf(const py::handle& symbology)
{
    if (py::isinstance<orvane::Symbology>(symbology)) {
        return symbology.cast<const orvane::Symbology&>();
    }
    const std::u16string name = unitsOf(symbology, "symbology");
    if (const orvane::Symbology* row = orvane::findSymbology(std::u16string_view(name))) {
        return *row;
    }
    // repr() escapes what UTF-8 cannot carry, so the message is always valid.
    std::string message = "unknown symbology " + py::repr(symbology).cast<std::string>();
    std::string utf8Name;
    orvane::appendUtf8(utf8Name, name);
    // As orvane-cli says it: the question, then the list.
    message += orvane::symbologyChoices(utf8Name);
    throw py::value_error(message);
}

/// Sets one option by name through the library's parser; a value it refuses is a ValueError with its
/// sentence.
void setOrRaise(orvane::Options& options, std::string_view name, std::string_view value)
{
    if (const std::string error = orvane::setOption(options, name, value); !error.empty()) {
        throw py::value_error(error);
    }
}

/// The options of the keyword arguments: the flags as Python's truth, the add-on as its UTF-16 units (a
/// lone surrogate stays one unit, as in the data), bearer and isbn (None: left out) by the library's
/// parser.
orvane::Options optionsOf(const orvane::Symbology& row, bool checkDigit, bool extended,
                          std::string_view bearer, const py::handle& addon, const py::handle& isbn)
{
    orvane::Options options{.checkDigit = checkDigit, .extended = extended, .addOn = unitsOf(addon, "addon")};
    setOrRaise(options, "bearer", bearer);
    if (!isbn.is_none()) {
        std::string mode;
        orvane::appendUtf8(mode, unitsOf(isbn, "isbn"));
        setOrRaise(options, "isbn", mode);
    }
    // As `orvane-cli encode --isbn`: asking another symbology for a book number is a mistake in the
    // call, not in the data, which the library would pass over without a word.
    if (options.isbn != orvane::IsbnMode::None && row.isbnSelector != orvane::Option::Enabled) {
        throw py::value_error("isbn is for \"EAN 13\" only");
    }
    return options;
}

/// A keyword argument's value as the library's option parser reads it: True and False as "1" and "0",
/// anything else as str() writes it.
std::string optionText(const py::handle& value)
{
    if (PyBool_Check(value.ptr())) {
        return value.ptr() == Py_True ? "1" : "0";
    }
    std::string text;
    orvane::appendUtf8(text, unitsOf(py::str(value), "option"));
    return text;
}

/// The encode and print options of keyword arguments (only print options without `options`), each by
/// the library's parser; None leaves an option out. A value it refuses is a ValueError
/// with its sentence.
void setOptions(const py::kwargs& kwargs, orvane::Options* options, orvane::PrintOptions& print)
{
    for (const auto& [key, value] : kwargs) {
        if (value.is_none()) {
            continue;
        }
        std::string name;
        orvane::appendUtf8(name, unitsOf(key, "option name"));
        const std::string text = optionText(value);
        const std::string error = options == nullptr
                                      ? orvane::setPrintOption(print, name, text)
                                      : orvane::setEncodeOrPrintOption(*options, print, name, text);
        if (!error.empty()) {
            throw py::value_error(error);
        }
    }
}

/// The other encode options (the 2D symbologies': qr_ecc, dm_size, gs1, ...) from keyword arguments, by
/// the library's parser; None leaves one out.
void setEncodeOptions(const py::kwargs& kwargs, orvane::Options& options)
{
    for (const auto& [key, value] : kwargs) {
        if (!value.is_none()) {
            std::string name;
            orvane::appendUtf8(name, unitsOf(key, "option name"));
            setOrRaise(options, name, optionText(value));
        }
    }
}

orvane::DrawFormat formatOf(std::string_view name)
{
    const std::optional<orvane::DrawFormat> format = orvane::drawFormatNamed(name);
    if (!format) {
        throw py::value_error("format is \"svg\", \"png\", \"pdf\" or \"eps\"");
    }
    return *format;
}

/// The bytes of a result drawn in a format, without the interpreter's lock; a drawing the library
/// refuses is a ValueError with its reason.
py::bytes drawn(const orvane::Result& result, const orvane::PrintOptions& print, orvane::DrawFormat format)
{
    std::string error;
    std::optional<std::string> bytes;
    {
        py::gil_scoped_release unlocked;
        bytes = orvane::drawBytes(result, print, format, &error);
    }
    if (!bytes) {
        throw py::value_error(error);
    }
    return py::bytes(*bytes);
}

/// One datum as the library reads it, taken from a Python str that outlives it. The library reads at
/// most inputLimit(symbology) units of a datum, so no more is taken: an ASCII str is passed in place as
/// UTF-8, of which the library decodes only what it reads; any other str is copied up to that bound.
/// Either way a str of hundreds of megabytes costs no more memory than a short one.
struct Datum
{
    bool isAscii = false;
    std::string_view ascii;    // the str's own bytes, when it is ASCII
    std::u16string units;      // otherwise its first units, at most the input limit
    std::size_t unitTotal = 0; // the str's length in UTF-16 units
    std::size_t length = 0;    // and in Python characters
};

Datum datumOf(PyObject* text, const orvane::Symbology& row)
{
    Datum datum;
    datum.length = static_cast<std::size_t>(PyUnicode_GET_LENGTH(text));
    if (PyUnicode_IS_ASCII(text)) {
        datum.isAscii = true;
        datum.ascii = std::string_view(static_cast<const char*>(PyUnicode_DATA(text)), datum.length);
        datum.unitTotal = datum.length;
    } else {
        appendUnits(text, datum.units, orvane::inputLimit(row));
        datum.unitTotal = unitCount(text);
    }
    return datum;
}

/// The library's `cut` diagnostic for a datum of `unitTotal` units of which it read `limit`: the str was
/// copied only up to the bound, so the library did not see how long it is.
orvane::Diagnostic unreadDiagnostic(const orvane::Symbology& row, std::size_t limit, std::size_t unitTotal)
{
    std::string message = "The data has " + std::to_string(unitTotal) + " characters, far more than ";
    orvane::appendUtf8(message, row.name);
    message += " holds: only the first " + std::to_string(limit) + " were read.";
    return orvane::Diagnostic{.code = "cut",
                              .severity = orvane::Severity::Warning,
                              .message = std::move(message),
                              .where = orvane::Range{limit, unitTotal},
                              .suggestion = {}};
}

/// Rewrites the diagnostics' ranges from UTF-16 units to indices of the Python str, which counts a
/// character above U+FFFF once. `units` are the str's first units; the str's end maps to its length.
void rangesToCharacters(const Datum& datum, orvane::Result& result)
{
    const std::u16string& data = datum.units;
    if (datum.unitTotal == datum.length) {
        return; // no character above U+FFFF: units and characters are the same
    }
    // characterAt[u]: the index of the character that unit u begins or continues; one past the end too.
    std::vector<std::size_t> characterAt(data.size() + 1);
    std::size_t character = 0;
    for (std::size_t u = 0; u < data.size(); ++character) {
        const bool pair = data[u] >= HIGH_FIRST && data[u] <= HIGH_LAST && u + 1 < data.size() &&
                          data[u + 1] >= LOW_FIRST && data[u + 1] <= LOW_LAST;
        characterAt[u++] = character;
        if (pair) {
            characterAt[u++] = character;
        }
    }
    characterAt[data.size()] = character;
    auto toCharacter = [&](std::size_t unit) {
        return unit >= datum.unitTotal ? datum.length : characterAt[std::min(unit, data.size())];
    };
    for (orvane::Diagnostic& diagnostic : result.diagnostics) {
        if (diagnostic.where) {
            diagnostic.where->start = toCharacter(diagnostic.where->start);
            diagnostic.where->end = toCharacter(diagnostic.where->end);
        }
    }
}

/// orvane::encode of a datum, with its diagnostics' ranges in Python characters.
orvane::Result encodeDatum(const orvane::Symbology& row, const Datum& datum, const orvane::Options& options)
{
    if (datum.isAscii) {
        return orvane::encode(row, datum.ascii, options); // the library reads only what it needs
    }
    orvane::Result result = orvane::encode(row, datum.units, options);
    const std::size_t limit = orvane::inputLimit(row);
    if (datum.unitTotal > limit) {
        result.diagnostics.insert(result.diagnostics.begin(), unreadDiagnostic(row, limit, datum.unitTotal));
    }
    rangesToCharacters(datum, result);
    return result;
}

/// The items of encode_many, each checked to be a str, in a tuple of their own: a list or any other
/// iterable is copied into one, a tuple is used as it is. The tuple holds a reference to every str,
/// and a str never changes, so their text stays valid and in place while the interpreter's lock is
/// released, whatever another thread does meanwhile to the list it was given.
py::tuple strItems(const py::handle& items)
{
    // A str is iterable too, but encoding its characters one by one is never what was meant.
    if (PyUnicode_Check(items.ptr()) || PyBytes_Check(items.ptr())) {
        throw py::type_error("data must be an iterable of str, not a single str or bytes");
    }
    auto tuple = py::reinterpret_steal<py::tuple>(PySequence_Tuple(items.ptr()));
    if (!tuple) {
        throw py::error_already_set();
    }
    const Py_ssize_t count = PyTuple_GET_SIZE(tuple.ptr());
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* item = PyTuple_GET_ITEM(tuple.ptr(), i);
        if (!PyUnicode_Check(item)) {
            throw py::type_error("data[" + std::to_string(i) + "] must be str, not " +
                                 std::string(py::str(py::type::handle_of(item).attr("__name__"))));
        }
#if PY_VERSION_HEX < 0x030C0000
        // Before 3.12 a str made through the old wide-character API is laid out on first use; that
        // happens here, under the lock, so that the encoding threads only read.
        if (PyUnicode_READY(item) != 0) {
            throw py::error_already_set();
        }
#endif
    }
    return tuple;
}

/// The encoded strings of a run of items, worked out without the interpreter's lock, each already in
/// the form its Python str keeps it (one byte a character when all are below U+0100, else two), so
/// that making the str under the lock is one copy. An ASCII str is read in place and, where the batch
/// path takes it, encoded straight from its bytes; the rest goes through the library.
struct EncodedRun
{
    std::string bytes;                  // the strings' characters, one after another
    std::vector<std::size_t> ends;      // where each item's bytes end; npos: see others
    std::vector<char16_t> widest;       // each item's largest unit (0 for the others)
    std::vector<std::u16string> others; // strings with a surrogate unit, in order, for the items marked npos

    void clear()
    {
        bytes.clear();
        ends.clear();
        widest.clear();
        others.clear();
    }
};

/// Appends the units of UTF-8 that the batch path wrote (characters of the Basic Multilingual Plane
/// only).
void appendBmpUnits(std::string_view utf8, std::u16string& units)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char16_t unit = lead;
        if (lead >= 0xE0) {
            unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) |
                                         (utf8[i + 2] & 0x3F));
            i += 3;
        } else if (lead >= 0xC0) {
            unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
            i += 2;
        } else {
            ++i;
        }
        units.push_back(unit);
    }
}

/// Appends units without surrogates as a Python str keeps them and returns the largest.
char16_t appendAsPythonKeepsThem(std::u16string_view units, std::string& bytes)
{
    char16_t widest = 0;
    for (const char16_t unit : units) {
        widest = std::max(widest, unit);
    }
    const std::size_t at = bytes.size();
    if (widest < 0x100) {
        bytes.resize(at + units.size());
        char* out = bytes.data() + at;
        for (std::size_t i = 0; i < units.size(); ++i) {
            out[i] = static_cast<char>(static_cast<unsigned char>(units[i]));
        }
    } else {
        bytes.resize(at + 2 * units.size());
        std::memcpy(bytes.data() + at, units.data(), 2 * units.size());
    }
    return widest;
}

void encodeRun(PyObject* const* items, std::size_t count, const orvane::Symbology& row,
               const orvane::Options& options, EncodedRun& run)
{
    const orvane::detail::FastEncoder fast(row, options);
    const orvane::EncodeFlags flags = orvane::flagsFor(row, options);
    const std::size_t limit = orvane::inputLimit(row); // the encoder reads no more of a datum
    std::u16string units;
    std::u16string encoded;
    std::string utf8;
    run.ends.reserve(count);
    run.widest.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        PyObject* text = items[i];
        encoded.clear();
        utf8.clear();
        if (PyUnicode_IS_ASCII(text) &&
            fast.encode(std::string_view(static_cast<const char*>(PyUnicode_DATA(text)),
                                         static_cast<std::size_t>(PyUnicode_GET_LENGTH(text))),
                        utf8, nullptr)) {
            appendBmpUnits(utf8, encoded);
        } else {
            units.clear();
            appendUnits(text, units, limit);
            // An add-on, or a 2D symbol, is the library's work; otherwise the encoder alone gives the same
            // string.
            encoded = options.addOn.empty() && row.dimension == orvane::Dimension::Linear
                          ? orvane::detail::encodeWith(row.id, units, flags).encoded
                          : orvane::encode(row, units, options).encoded;
            if (std::any_of(encoded.begin(), encoded.end(), isSurrogate)) {
                run.others.push_back(encoded);
                run.ends.push_back(std::string::npos);
                run.widest.push_back(0);
                continue;
            }
        }
        run.widest.push_back(appendAsPythonKeepsThem(encoded, run.bytes));
        run.ends.push_back(run.bytes.size());
    }
}

/// A Python str from the bytes appendAsPythonKeepsThem wrote, whose largest unit is `widest`.
PyObject* pythonString(std::string_view bytes, char16_t widest)
{
    const std::size_t length = widest < 0x100 ? bytes.size() : bytes.size() / 2;
    PyObject* text = PyUnicode_New(static_cast<Py_ssize_t>(length), widest);
    if (text == nullptr) {
        throw py::error_already_set();
    }
    std::memcpy(PyUnicode_DATA(text), bytes.data(), bytes.size());
    return text;
}

/// Items per thread below which a second thread costs more than it saves.
constexpr std::size_t PARALLEL_ITEMS = 20000;
/// Items encoded before their str objects are made: buffers of a few MB, reused.
constexpr std::size_t SLICE_ITEMS = 1 << 16;

/// Work on a thread of its own. What the work throws (std::bad_alloc above all) is kept and thrown
/// again by finish(), on the thread that waits for it, so that it reaches Python as an exception
/// (MemoryError) instead of ending the process. When no thread can be started, the work runs at once
/// on the calling thread.
class Task
{
public:
    template <typename Work> explicit Task(Work&& work)
    {
        try {
            thread_ = std::thread([this, work = std::forward<Work>(work)]() mutable {
                claimExceptionState();
                run(work);
            });
        } catch (const std::system_error&) {
            run(work);
        }
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    /// Waits for the work and throws what it threw.
    void finish()
    {
        if (thread_.joinable()) {
            thread_.join();
        }
        if (error_) {
            std::rethrow_exception(std::exchange(error_, nullptr));
        }
    }

    /// Waits for the work when leaving early, by another exception; what it threw is left unsaid.
    ~Task()
    {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    /// The C++ runtime keeps each thread's exception state in thread-local storage, which the C loader
    /// allocates on first use when the runtime came in with this module, as it does into Python. Left
    /// to the first throw, that allocation would come just when memory has run out, and its failure
    /// aborts the process; made first thing, while the new thread's stack has only just been mapped,
    /// it leaves a std::bad_alloc later free to be thrown.
    static void claimExceptionState() noexcept
    {
        const volatile int uncaught = std::uncaught_exceptions();
        static_cast<void>(uncaught);
    }

    template <typename Work> void run(Work& work) noexcept
    {
        try {
            work();
        } catch (...) {
            error_ = std::current_exception();
        }
    }

    std::exception_ptr error_;
    std::thread thread_;
};

py::list encodeMany(const py::handle& symbology, const py::handle& items, bool checkDigit, bool extended,
                    std::string_view bearer, const py::handle& addon, const py::handle& isbn, bool results,
                    const py::kwargs& kwargs)
{
    const orvane::Symbology& row = rowOf(symbology);
    orvane::Options options = optionsOf(row, checkDigit, extended, bearer, addon, isbn);
    setEncodeOptions(kwargs, options);
    const py::tuple sequence = strItems(items);
    PyObject* const* item = PySequence_Fast_ITEMS(sequence.ptr());
    const auto count = static_cast<std::size_t>(PyTuple_GET_SIZE(sequence.ptr()));
    // PyList_New's MemoryError as it is (pybind11's list(size) would make it a RuntimeError).
    auto out = py::reinterpret_steal<py::list>(PyList_New(static_cast<Py_ssize_t>(count)));
    if (!out) {
        throw py::error_already_set();
    }
    if (results) {
        std::vector<Datum> data(count);
        for (std::size_t i = 0; i < count; ++i) {
            data[i] = datumOf(item[i], row);
        }
        std::vector<orvane::Result> encoded(count);
        {
            py::gil_scoped_release unlocked;
            for (std::size_t i = 0; i < count; ++i) {
                encoded[i] = encodeDatum(row, data[i], options);
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = py::cast(std::move(encoded[i]));
        }
        return out;
    }
    // Only the encoded strings: no diagnostics to work out, and no book number text, which does not
    // change them. The items go in slices, each split between two runs (the second on a thread of its
    // own when there are enough items). While the str objects of one slice are made under the
    // interpreter's lock, the next slice is encoded without it, into the other of two sets of buffers,
    // which are reused so that their memory stays warm.
    options.isbn = orvane::IsbnMode::None;
    const std::size_t parts = count >= 2 * PARALLEL_ITEMS ? 2 : 1;
    std::array<std::vector<EncodedRun>, 2> buffers{std::vector<EncodedRun>(parts),
                                                   std::vector<EncodedRun>(parts)};
    auto encodeSlice = [&](std::vector<EncodedRun>& runs, std::size_t first) {
        const std::size_t size = std::min(SLICE_ITEMS, count - first);
        const std::size_t half = parts == 2 ? size / 2 : size;
        for (EncodedRun& run : runs) {
            run.clear();
        }
        std::optional<Task> second;
        if (parts == 2) {
            second.emplace([&] { encodeRun(item + first + half, size - half, row, options, runs[1]); });
        }
        encodeRun(item + first, half, row, options, runs[0]);
        if (second) {
            second->finish();
        }
    };
    if (count > 0) {
        py::gil_scoped_release unlocked;
        encodeSlice(buffers[0], 0);
    }
    std::size_t index = 0;
    for (std::size_t first = 0, slice = 0; first < count; first += SLICE_ITEMS, ++slice) {
        // The next slice's task ends before this function does, whatever happens here.
        std::optional<Task> next;
        if (first + SLICE_ITEMS < count) {
            next.emplace([&, first, slice] { encodeSlice(buffers[(slice + 1) % 2], first + SLICE_ITEMS); });
        }
        for (const EncodedRun& run : buffers[slice % 2]) {
            std::size_t begin = 0;
            std::size_t other = 0;
            for (std::size_t i = 0; i < run.ends.size(); ++i) {
                PyObject* text = nullptr;
                if (run.ends[i] == std::string::npos) {
                    text = toPython(std::u16string_view(run.others[other++])).release().ptr();
                } else {
                    text = pythonString(std::string_view(run.bytes).substr(begin, run.ends[i] - begin),
                                        run.widest[i]);
                    begin = run.ends[i];
                }
                PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(index++), text);
            }
        }
        if (next) {
            // The wait lets other Python threads run.
            py::gil_scoped_release unlocked;
            next->finish();
        }
    }
    return out;
}

py::tuple optionNames(const orvane::Symbology& row)
{
    py::list names;
    if (row.checkDigitBox == orvane::Option::Enabled) {
        names.append("check_digit");
    }
    if (row.extendedStyleBox == orvane::Option::Enabled) {
        names.append("extended");
    }
    if (row.bearerSelector == orvane::Option::Enabled) {
        names.append("bearer");
    }
    for (std::string_view name : row.matrix.options) {
        names.append(py::str(name.data(), name.size()));
    }
    return py::tuple(names);
}

py::object rangeOf(const orvane::Diagnostic& diagnostic)
{
    if (!diagnostic.where) {
        return py::none();
    }
    return py::make_tuple(diagnostic.where->start, diagnostic.where->end);
}

py::object suggestionOf(const orvane::Diagnostic& diagnostic)
{
    if (!diagnostic.suggestion) {
        return py::none();
    }
    const orvane::Suggestion& suggestion = *diagnostic.suggestion;
    py::object symbology =
        suggestion.symbology.empty() ? py::object(py::none()) : toPython(suggestion.symbology);
    return py::make_tuple(toPython(suggestion.data), symbology);
}

/// Refuses `Result()` and the like from Python: the module's objects come from its own casts only.
PyObject* refuseNew(PyTypeObject* type, PyObject*, PyObject*)
{
    PyErr_Format(PyExc_TypeError, "cannot create '%s' instances", type->tp_name);
    return nullptr;
}

/// An instance's memory, or std::bad_alloc (a MemoryError in Python). pybind11 2.10 does not check what
/// tp_alloc gives (make_new_instance), so under a memory limit it would go on with a null pointer.
PyObject* allocateOrThrow(PyTypeObject* type, Py_ssize_t items)
{
    PyObject* self = PyType_GenericAlloc(type, items);
    if (self == nullptr) {
        PyErr_Clear();
        throw std::bad_alloc();
    }
    return self;
}

/// A type whose instances only pybind11's casts make, in C++ frames, where allocateOrThrow may throw.
void madeByCastsOnly(const py::handle& type)
{
    auto* object = reinterpret_cast<PyTypeObject*>(type.ptr());
    object->tp_new = refuseNew;
    object->tp_alloc = allocateOrThrow;
}

} // namespace

PYBIND11_MODULE(_orvane, m)
{
    m.doc() = "Encoded strings of barcode fonts for 21 symbologies.";
    m.attr("__version__") = toPython(orvane::version());

    py::class_<orvane::Diagnostic>(m, "Diagnostic", "One thing the encode did to the data.")
        .def_property_readonly("code", [](const orvane::Diagnostic& d) { return toPython(d.code); })
        .def_property_readonly(
            "severity",
            [](const orvane::Diagnostic& d) { return toPython(orvane::severityName(d.severity)); })
        .def_property_readonly("message", [](const orvane::Diagnostic& d) { return toPython(d.message); })
        .def_property_readonly("where", &rangeOf)
        .def_property_readonly("suggestion", &suggestionOf)
        .def_property_readonly("changes_data", &orvane::changesData,
                               "Whether the symbol carries other data than was passed in (characters left "
                               "out or cut, zeros put in front, a check digit replaced, digits taken "
                               "otherwise).")
        .def("__repr__", [](const orvane::Diagnostic& d) {
            return py::str("Diagnostic(code={!r}, severity={!r}, message={!r}, where={!r}, suggestion={!r})")
                .format(toPython(d.code), toPython(orvane::severityName(d.severity)), toPython(d.message),
                        rangeOf(d), suggestionOf(d));
        });

    py::class_<orvane::Result>(m, "Result", "The encoded string, its human-readable text and its font.")
        .def_property_readonly("encoded", [](const orvane::Result& r) { return toPython(r.encoded); })
        .def_property_readonly("human_text", [](const orvane::Result& r) { return toPython(r.humanText); })
        .def_property_readonly("font_family", [](const orvane::Result& r) { return toPython(r.fontFamily); })
        .def_property_readonly("font_size", [](const orvane::Result& r) { return r.fontSize; })
        .def_property_readonly("isbn_text",
                               [](const orvane::Result& r) -> py::object {
                                   if (r.isbnText.empty()) {
                                       return py::none();
                                   }
                                   return toPython(r.isbnText);
                               })
        .def_property_readonly("diagnostics",
                               [](const orvane::Result& r) {
                                   py::list out;
                                   for (const orvane::Diagnostic& d : r.diagnostics) {
                                       out.append(py::cast(d));
                                   }
                                   return out;
                               })
        .def(
            "svg",
            [](const orvane::Result& r, const py::kwargs& kwargs) {
                orvane::PrintOptions print;
                setOptions(kwargs, nullptr, print);
                return py::str(drawn(r, print, orvane::DrawFormat::Svg));
            },
            "The symbol as an SVG document at its physical size; the keyword arguments are render's print "
            "options. It is drawn as encoded: encode UPC and EAN with extended=True for the digits under the "
            "bars, as render does.")
        .def("_repr_svg_",
             [](const orvane::Result& r) { return py::str(drawn(r, {}, orvane::DrawFormat::Svg)); })
        .def("__repr__", [](const orvane::Result& r) {
            py::str isbn =
                r.isbnText.empty() ? py::str("") : py::str(", isbn_text={!r}").format(toPython(r.isbnText));
            return py::
                str("Result(encoded={!r}, human_text={!r}, font_family={!r}, font_size={}{}, diagnostics=[{} "
                    "item(s)])")
                    .format(toPython(r.encoded), toPython(r.humanText), toPython(r.fontFamily), r.fontSize,
                            isbn, r.diagnostics.size());
        });

    // The rows live for the whole program, so Python refers to them and never deletes one.
    py::class_<orvane::Symbology, std::unique_ptr<orvane::Symbology, py::nodelete>>(
        m, "Symbology", "One symbology of the table.")
        .def_property_readonly("name", [](const orvane::Symbology& s) { return toPython(s.name); })
        .def_property_readonly("font_family",
                               [](const orvane::Symbology& s) { return toPython(s.fontFamily); })
        .def_property_readonly("extended_font_family",
                               [](const orvane::Symbology& s) -> py::object {
                                   if (s.extendedFontFamily.empty()) {
                                       return py::none();
                                   }
                                   return toPython(s.extendedFontFamily);
                               })
        .def_property_readonly("font_size", [](const orvane::Symbology& s) { return s.fontSize; })
        .def_property_readonly("sample_data",
                               [](const orvane::Symbology& s) { return toPython(s.sampleData); })
        .def_property_readonly("check_digit_default",
                               [](const orvane::Symbology& s) { return s.checkDigitOn; })
        .def_property_readonly("options", &optionNames)
        .def("__repr__",
             [](const orvane::Symbology& s) { return py::str("Symbology({!r})").format(toPython(s.name)); });

    for (const char* type : {"Diagnostic", "Result", "Symbology"}) {
        madeByCastsOnly(m.attr(type));
    }

    m.def(
        "symbologies",
        [] {
            py::list out;
            for (const orvane::Symbology& row : orvane::allSymbologies()) {
                out.append(py::cast(&row, py::return_value_policy::reference));
            }
            return out;
        },
        "Every symbology: the linear ones in the order of the window's selector, then the 2D ones.");

    m.def(
        "option_choices",
        [](std::string_view name) {
            py::list values;
            for (const std::string& choice : orvane::optionChoices(name)) {
                values.append(py::str(choice));
            }
            return py::make_tuple(values, py::str(orvane::optionText(orvane::Options{}, name)));
        },
        py::arg("name"),
        "(values, default) of an option that takes one of a short list, as encode takes it: qr_ecc gives "
        "(['L', 'M', 'Q', 'H'], 'M'); ([], '') for an option that takes a flag, digits or a size.");

    m.def(
        "encode",
        [](const py::handle& symbology, const py::handle& data, bool checkDigit, bool extended,
           std::string_view bearer, const py::handle& addon, const py::handle& isbn,
           const py::kwargs& kwargs) {
            const orvane::Symbology& row = rowOf(symbology);
            orvane::Options options = optionsOf(row, checkDigit, extended, bearer, addon, isbn);
            setEncodeOptions(kwargs, options);
            requireStr(data, "data");
            const Datum datum = datumOf(data.ptr(), row);
            py::gil_scoped_release unlocked;
            return encodeDatum(row, datum, options);
        },
        py::arg("symbology"), py::arg("data"), py::arg("check_digit") = false, py::arg("extended") = false,
        py::arg("bearer") = "top-bottom", py::arg("addon") = "", py::arg("isbn") = py::none(),
        "Encodes one datum. Characters the symbology cannot carry are dropped, and so on; each such change "
        "is reported in the result's diagnostics.\n\n"
        "addon: the digits of an EXT 2 (two) or EXT 5 (five) add-on drawn after an EAN 13, UPC A, UPC E or "
        "EAN 8 symbol; what is done to other add-ons, or to one for another symbology, is in the "
        "diagnostics.\n"
        "isbn: \"EAN 13\" only: None, or 'isbn' (ISBN-10), 'isbn13' or 'issn' for the book or serial "
        "number text in result.isbn_text, hyphenated as printed (\"ISBN 978-0-201-37962-4\"), as "
        "orvane-cli encode --isbn gives it in isbn_hyphenated.\n"
        "The 2D symbologies' options by keyword: qr_ecc ('L', 'M', 'Q', 'H'), qr_version (1 to 40), "
        "dm_size ('16x16'), dm_shape ('square', 'rectangular'), pdf417_columns (1 to 30), "
        "pdf417_security (0 to 8), aztec_ecc (10, 23, 36, 50) and gs1 (True: GS1 element strings). A 2D "
        "result's encoded string is its rows of blocks, each ended by a line break.");

    m.def(
        "render",
        [](const py::handle& symbology, const py::handle& data, std::string_view format,
           const py::kwargs& kwargs) {
            const orvane::Symbology& row = rowOf(symbology);
            const orvane::DrawFormat drawFormat = formatOf(format);
            orvane::Options options;
            orvane::PrintOptions print;
            setOptions(kwargs, &options, print);
            const std::u16string units = unitsOf(data, "data");
            orvane::Result result;
            {
                py::gil_scoped_release unlocked;
                result = orvane::encodeForPrint(row, units, options, print);
            }
            return drawn(result, print, drawFormat);
        },
        py::arg("symbology"), py::arg("data"), py::arg("format") = "svg",
        "Encodes one datum and draws it at its physical size: the bytes of an SVG, PNG, PDF or EPS file. "
        "The keyword arguments are encode's options (check_digit, extended, bearer, addon, isbn) and the "
        "print options: x_dimension and height (lengths such as '0.33mm' or '13mil'), magnification "
        "(EAN and UPC, '100%'), dpi (PNG: every module on whole dots, default 300), text and quiet_zones "
        "(default True), bwr (bar-width reduction, dots or a length), foreground and background "
        "('#rrggbb', 'black', 'white', background 'none') and rotate (0, 90, 180 or 270). With text, UPC "
        "and EAN are drawn in their extended style, whose digits stand under the bars.");

    m.def("encode_many", &encodeMany, py::arg("symbology"), py::arg("data"), py::arg("check_digit") = false,
          py::arg("extended") = false, py::arg("bearer") = "top-bottom", py::arg("addon") = "",
          py::arg("isbn") = py::none(), py::kw_only(), py::arg("results") = false,
          "Encodes every str of an iterable in one call, without the interpreter's lock. Returns the encoded "
          "strings, or the whole results with results=True. The options are encode's; isbn changes only "
          "the results' isbn_text, not the encoded strings.");
}
