#include "Output.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace orvane::cli {

void Output::write()
{
    if (!buffer_.empty() && error_ == 0) {
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) {
            error_ = errno != 0 ? errno : EIO;
        }
    }
    buffer_.clear();
}

bool Output::flush()
{
    write();
    errno = 0;
    if (std::fflush(stdout) != 0 && error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    return error_ == 0;
}

bool Output::finish()
{
    flush();
    // A write made through another path (a stream over stdout) that failed leaves its mark here only.
    if (std::ferror(stdout) != 0 && error_ == 0) {
        error_ = EIO;
    }
    errno = 0;
    // Closing reports what a flush may not: a deferred write error of the file system.
    if (std::fclose(stdout) != 0 && error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    if (error_ != 0) {
        std::cerr << "orvane-cli: error writing standard output: " << std::strerror(error_) << '\n';
        return false;
    }
    return true;
}

void* openModule(const char* name, std::string& error)
{
    void* module = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) {
        return module;
    }
    error = dlerror();
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        module = dlopen((self.parent_path() / name).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return module;
}

bool writeAll(std::string_view text)
{
    Output output;
    output.buffer() = text;
    return output.finish();
}

namespace {

/// The length of the valid UTF-8 sequence that starts at `i` (no overlong forms, no surrogates, nothing
/// above U+10FFFF), or 0.
std::size_t sequenceLength(std::string_view utf8, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;
    unsigned char low = 0x80; // the bounds of the second byte, which rule out the bad forms
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (utf8.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(utf8[i + k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string printable(std::string_view utf8)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    auto hex = [&out](unsigned value) {
        out.push_back(HEX[(value >> 4) & 0xF]);
        out.push_back(HEX[value & 0xF]);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                hex(byte);
            } else {
                out.push_back(utf8[i]);
            }
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(utf8, i);
        if (length == 0) { // a byte that starts no character: shown, never passed to the terminal
            out += "\\x";
            hex(byte);
            ++i;
        } else if (byte == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) { // C1 controls
            out += "\\u00";
            hex(static_cast<unsigned char>(utf8[i + 1]));
            i += 2;
        } else {
            out.append(utf8, i, length);
            i += length;
        }
    }
    return out;
}

} // namespace orvane::cli
