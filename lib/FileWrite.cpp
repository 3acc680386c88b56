#include "FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orvane {
namespace {

bool fail(std::string* error, const std::string& path, int cause)
{
    if (error != nullptr) {
        *error = path + ": " + std::strerror(cause != 0 ? cause : EIO);
    }
    return false;
}

/// Writes every byte, one call after another: a short write is retried, so that the call that fails is
/// the one whose errno tells why. Returns 0 or that errno.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        if (!temporary_.empty()) {
            ::unlink(temporary_.c_str()); // never committed: the target is left as it was
        }
    }
}

bool AtomicFile::open(const std::string& path, std::string* error)
{
    path_ = path;
    struct stat target
    {};
    const bool exists = ::stat(path.c_str(), &target) == 0; // follows a symbolic link to what it names
    if (exists && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
        // A device or a pipe: renaming a file over it would replace the device, so write it in place.
        fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd_ >= 0 || fail(error, path, errno);
    }
    // The file a symbolic link names is the one replaced, as the link stays.
    finalPath_ = path;
    if (exists) {
        std::vector<char> resolved(PATH_MAX + 1);
        if (::realpath(path.c_str(), resolved.data()) != nullptr) {
            finalPath_ = resolved.data();
        }
    }
    const std::size_t slash = finalPath_.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : finalPath_.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? finalPath_ : finalPath_.substr(slash + 1);
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return fail(error, path, errno);
    }
    fd_ = fd;
    temporary_ = temporary;
    // A new file gets the permissions the umask allows, as any program's would; a replaced one keeps its.
    mode_t mode = exists ? target.st_mode & 07777 : 0666;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    if (::fchmod(fd_, mode) != 0) {
        cause_ = errno;
    }
    return true;
}

bool AtomicFile::write(std::string_view bytes)
{
    if (cause_ == 0) {
        cause_ = fd_ < 0 ? EBADF : writeAll(fd_, bytes);
    }
    return cause_ == 0;
}

bool AtomicFile::commit(std::string* error)
{
    if (fd_ < 0) {
        return fail(error, path_, cause_ != 0 ? cause_ : EBADF);
    }
    if (::close(fd_) != 0 && cause_ == 0) {
        cause_ = errno;
    }
    fd_ = -1;
    if (!temporary_.empty()) {
        if (cause_ == 0 && ::rename(temporary_.c_str(), finalPath_.c_str()) != 0) {
            cause_ = errno;
        }
        if (cause_ != 0) {
            ::unlink(temporary_.c_str());
        }
    }
    return cause_ == 0 || fail(error, path_, cause_);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    AtomicFile file;
    if (!file.open(path, error)) {
        return false;
    }
    file.write(bytes); // a failure is reported by commit
    return file.commit(error);
}

std::optional<DrawFormat> formatForPath(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return std::nullopt;
    }
    return drawFormatNamed(path.substr(dot + 1));
}

} // namespace orvane
