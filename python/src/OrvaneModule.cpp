// The Python module orvane._orvane: a thin layer over liborvane. It converts Python text to the
// library's UTF-16 and back, maps the Python keyword options onto orvane::Options, and leaves every
// decision about the data to the library.

#include "orvane/Encode.h"
#include "orvane/Symbology.h"
#include "orvane/TextCodec.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

/// Appends the UTF-16 units of a Python str. A lone surrogate in the str stays one unit, as
/// `orvane-cli --input jsonl` passes it, so every str reaches the encoders exactly.
void appendUnits(PyObject* text, std::u16string& out)
{
    const Py_ssize_t length = PyUnicode_GET_LENGTH(text);
    const void* data = PyUnicode_DATA(text);
    const auto count = static_cast<std::size_t>(length);
    switch (PyUnicode_KIND(text)) {
    case PyUnicode_1BYTE_KIND: {
        const auto* chars = static_cast<const Py_UCS1*>(data);
        out.append(chars, chars + count);
        break;
    }
    case PyUnicode_2BYTE_KIND: {
        const auto* chars = static_cast<const Py_UCS2*>(data);
        out.append(chars, chars + count);
        break;
    }
    default: {
        const auto* chars = static_cast<const Py_UCS4*>(data);
        out.reserve(out.size() + 2 * count);
        for (std::size_t i = 0; i < count; ++i) {
            const Py_UCS4 c = chars[i];
            if (c > 0xFFFF) {
                out.push_back(static_cast<char16_t>(HIGH_FIRST + ((c - 0x10000) >> 10)));
                out.push_back(static_cast<char16_t>(LOW_FIRST + ((c - 0x10000) & 0x3FF)));
            } else {
                out.push_back(static_cast<char16_t>(c));
            }
        }
        break;
    }
    }
}

/// The str as UTF-16, or a TypeError naming `what`.
std::u16string unitsOf(const py::handle& text, const char* what)
{
    if (!PyUnicode_Check(text.ptr())) {
        throw py::type_error(std::string(what) + " must be str, not " +
                             std::string(py::str(py::type::handle_of(text).attr("__name__"))));
    }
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
    std::string message =
        "unknown symbology " + py::repr(symbology).cast<std::string>() + "; the symbologies are: ";
    bool first = true;
    for (const orvane::Symbology& row : orvane::symbologies()) {
        message += first ? "" : ", ";
        orvane::appendUtf8(message, row.name);
        first = false;
    }
    throw py::value_error(message);
}

orvane::Options optionsOf(bool checkDigit, bool extended, std::string_view bearer)
{
    orvane::Options options{.checkDigit = checkDigit, .extended = extended};
    if (bearer == "rectangle") {
        options.bearer = orvane::Bearer::Rectangle;
    } else if (bearer != "top-bottom") {
        throw py::value_error("bearer must be 'top-bottom' or 'rectangle', not '" + std::string(bearer) +
                              "'");
    }
    return options;
}

/// Rewrites the diagnostics' ranges from UTF-16 units to indices of the Python str, which counts a
/// character above U+FFFF once.
void rangesToCharacters(const std::u16string& data, orvane::Result& result)
{
    if (std::none_of(data.begin(), data.end(), isSurrogate)) {
        return;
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
    for (orvane::Diagnostic& diagnostic : result.diagnostics) {
        if (diagnostic.where) {
            const std::size_t last = data.size();
            diagnostic.where->start = characterAt[std::min(diagnostic.where->start, last)];
            diagnostic.where->end = characterAt[std::min(diagnostic.where->end, last)];
        }
    }
}

orvane::Result encodeOne(const orvane::Symbology& row, const std::u16string& data,
                         const orvane::Options& options)
{
    orvane::Result result = orvane::encode(row, data, options);
    rangesToCharacters(data, result);
    return result;
}

/// The data of encode_many as UTF-16, read in one pass over any iterable.
std::vector<std::u16string> unitsOfAll(const py::handle& items)
{
    // A str is iterable too, but encoding its characters one by one is never what was meant.
    if (PyUnicode_Check(items.ptr()) || PyBytes_Check(items.ptr())) {
        throw py::type_error("data must be an iterable of str, not a single str or bytes");
    }
    std::vector<std::u16string> data;
    if (PyList_Check(items.ptr()) || PyTuple_Check(items.ptr())) {
        data.reserve(static_cast<std::size_t>(PySequence_Size(items.ptr())));
    }
    std::size_t index = 0;
    for (const py::handle item : py::iter(items)) {
        if (!PyUnicode_Check(item.ptr())) {
            throw py::type_error("data[" + std::to_string(index) + "] must be str, not " +
                                 std::string(py::str(py::type::handle_of(item).attr("__name__"))));
        }
        data.emplace_back();
        appendUnits(item.ptr(), data.back());
        ++index;
    }
    return data;
}

py::list encodeMany(const py::handle& symbology, const py::handle& items, bool checkDigit, bool extended,
                    std::string_view bearer, bool results)
{
    const orvane::Symbology& row = rowOf(symbology);
    const orvane::Options options = optionsOf(checkDigit, extended, bearer);
    const std::vector<std::u16string> data = unitsOfAll(items);
    const auto count = static_cast<Py_ssize_t>(data.size());
    py::list out(count);
    if (results) {
        std::vector<orvane::Result> encoded(data.size());
        {
            py::gil_scoped_release unlocked;
            for (std::size_t i = 0; i < data.size(); ++i) {
                encoded[i] = encodeOne(row, data[i], options);
            }
        }
        for (std::size_t i = 0; i < data.size(); ++i) {
            out[i] = py::cast(std::move(encoded[i]));
        }
        return out;
    }
    // Only the encoded strings: the row's encoder call, without working out the diagnostics.
    std::vector<std::u16string> encoded(data.size());
    {
        py::gil_scoped_release unlocked;
        const orvane::EncodeFlags flags = orvane::flagsFor(row, options);
        for (std::size_t i = 0; i < data.size(); ++i) {
            encoded[i] = row.encode(data[i], flags).encoded;
        }
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        out[i] = toPython(encoded[i]);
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
        .def_property_readonly("diagnostics",
                               [](const orvane::Result& r) {
                                   py::list out;
                                   for (const orvane::Diagnostic& d : r.diagnostics) {
                                       out.append(py::cast(d));
                                   }
                                   return out;
                               })
        .def("__repr__", [](const orvane::Result& r) {
            return py::
                str("Result(encoded={!r}, human_text={!r}, font_family={!r}, font_size={}, diagnostics=[{} "
                    "item(s)])")
                    .format(toPython(r.encoded), toPython(r.humanText), toPython(r.fontFamily), r.fontSize,
                            r.diagnostics.size());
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

    m.def(
        "symbologies",
        [] {
            py::list out;
            for (const orvane::Symbology& row : orvane::symbologies()) {
                out.append(py::cast(&row, py::return_value_policy::reference));
            }
            return out;
        },
        "Every symbology, in the order of the window's selector.");

    m.def(
        "encode",
        [](const py::handle& symbology, const py::handle& data, bool checkDigit, bool extended,
           std::string_view bearer) {
            const orvane::Symbology& row = rowOf(symbology);
            const orvane::Options options = optionsOf(checkDigit, extended, bearer);
            const std::u16string units = unitsOf(data, "data");
            py::gil_scoped_release unlocked;
            return encodeOne(row, units, options);
        },
        py::arg("symbology"), py::arg("data"), py::arg("check_digit") = false, py::arg("extended") = false,
        py::arg("bearer") = "top-bottom",
        "Encodes one datum. Characters the symbology cannot carry are dropped, and so on; each such change "
        "is reported in the result's diagnostics.");

    m.def("encode_many", &encodeMany, py::arg("symbology"), py::arg("data"), py::arg("check_digit") = false,
          py::arg("extended") = false, py::arg("bearer") = "top-bottom", py::kw_only(),
          py::arg("results") = false,
          "Encodes every str of an iterable in one call, without the interpreter's lock. Returns the encoded "
          "strings, or the whole results with results=True.");
}
