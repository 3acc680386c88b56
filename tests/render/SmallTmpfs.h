#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace orvane::test {

/// A 64 kB tmpfs mounted at `dir` for as long as the object lives: a disk that fills up for real.
/// mounted() is false where mounting is not allowed (not root, or a container without the right);
/// a test then skips what needs it.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(std::filesystem::path dir) : dir_(std::move(dir))
    {
        std::filesystem::create_directories(dir_);
        mounted_ =
            ::geteuid() == 0 &&
            std::system(("mount -t tmpfs -o size=64k tmpfs " + quoted() + " 2>/dev/null").c_str()) == 0;
    }
    ~SmallTmpfs()
    {
        if (mounted_) {
            [[maybe_unused]] const int status = std::system(("umount " + quoted()).c_str());
        }
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::string quoted() const
    {
        std::string out = "'";
        for (const char c : dir_.string()) {
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return out + "'";
    }

    std::filesystem::path dir_;
    bool mounted_ = false;
};

} // namespace orvane::test
