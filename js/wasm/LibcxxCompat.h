#pragma once

// What the C++20 code of the library uses and the libc++ of Debian's emscripten (3.1.6, libc++ 13)
// does not have yet, force-included into every C++ file of the WebAssembly build and nowhere else:
// std::ranges::all_of, and std::to_chars and std::from_chars for double. The module runs in the "C"
// locale, so the C library's conversions read and write the same text.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
namespace ranges {
struct AllOf
{
    template <class Range, class Predicate>
    constexpr bool operator()(const Range& range, Predicate predicate) const
    {
        return std::all_of(std::begin(range), std::end(range), predicate);
    }
    template <class Iterator, class Predicate>
    constexpr bool operator()(Iterator first, Iterator last, Predicate predicate) const
    {
        return std::all_of(first, last, predicate);
    }
};
inline constexpr AllOf all_of{};
} // namespace ranges

inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    const std::string text(first, last);
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    value = parsed;
    return {first + (end - text.c_str()), std::errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision)
{
    // The printf conversion that writes the number as the chars_format asks.
    const char* conversion = format == chars_format::fixed        ? "%.*f"
                             : format == chars_format::scientific ? "%.*e"
                                                                  : "%.*g";
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), conversion, precision, value);
    if (written < 0 || written >= last - first) {
        return {last, std::errc::value_too_large};
    }
    return {first + written, std::errc()};
}
} // namespace std
#endif
