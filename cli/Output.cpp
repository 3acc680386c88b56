#include "Output.h"

#include <cerrno>
#include <cstring>
#include <iostream>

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

bool writeAll(std::string_view text)
{
    Output output;
    output.buffer() = text;
    return output.finish();
}

std::string printable(std::string_view utf8)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    auto escape = [&out](unsigned value) {
        out += "\\x";
        out.push_back(HEX[(value >> 4) & 0xF]);
        out.push_back(HEX[value & 0xF]);
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) { // C1 controls, U+0080 to U+009F
            escape(next);
            ++i;
        } else {
            out.push_back(utf8[i]);
        }
    }
    return out;
}

} // namespace orvane::cli
