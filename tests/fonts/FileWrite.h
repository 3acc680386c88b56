#pragma once

#include <cstdio>
#include <string>

namespace orvane::test {

/// Writes `bytes` to `path`, whole: false when the file cannot be written or closed.
inline bool writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace orvane::test
