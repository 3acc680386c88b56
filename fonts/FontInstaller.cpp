#include "FontInstaller.h"

#include "FontCharacters.h"

#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

extern char** environ;

namespace orvane::fonts {
namespace {

namespace fs = std::filesystem;

constexpr const char* LICENCE_FILE = "OFL.txt";

/// The only folders our fonts are taken from, both fixed at build time: the build tree's fonts folder
/// and the installed data folder. A folder found beside the running program is never one of them, as
/// anyone can put a program copy next to a folder of their own.
constexpr const char* SOURCE_DIRS[] = {ORVANE_BUILD_FONT_DIR, ORVANE_INSTALL_FONT_DIR};

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c); // family names are ASCII
    }
    return out;
}

std::string fontFileName(const FamilyCharacters& family)
{
    return toUtf8(family.family) + ".ttf";
}

std::string errorText(int error)
{
    return std::generic_category().message(error);
}

/// An environment value for a message: control characters shown as '?', so they never reach a terminal.
std::string shown(std::string_view value)
{
    std::string out(value);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return out;
}

bool hasEveryFont(const fs::path& dir)
{
    std::error_code error;
    for (const FamilyCharacters& family : familyCharacters()) {
        if (!fs::is_regular_file(dir / fontFileName(family), error)) {
            return false;
        }
    }
    return true;
}

/// Why a folder others own or can write is no place to take fonts from (empty when it is one): it and
/// every folder above it must belong to root or to this user, and no one else may write to them. A
/// folder above it that anyone may write to (such as /tmp) is accepted when it has the sticky bit,
/// which keeps others from renaming or removing what they do not own in it.
std::string untrustedFolder(const fs::path& dir)
{
    std::error_code error;
    fs::path at = fs::canonical(dir, error);
    if (error) {
        return dir.string() + " cannot be examined: " + error.message();
    }
    const uid_t self = ::geteuid();
    for (bool first = true;; first = false) {
        struct stat info
        {};
        if (::lstat(at.c_str(), &info) != 0) {
            return at.string() + " cannot be examined: " + errorText(errno);
        }
        if (info.st_uid != 0 && info.st_uid != self) {
            return at.string() + " belongs to another user";
        }
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (first || (info.st_mode & S_ISVTX) == 0)) {
            return at.string() + " can be written by others";
        }
        if (at == at.root_path()) {
            return {};
        }
        at = at.parent_path();
    }
}

/// Why the fonts of `dir` must not be used (empty when they may be): a folder that does not hold every
/// font, that others own or can write, or a font that is not a regular file of root's or ours that
/// only its owner can change.
std::string whyNotSource(const fs::path& dir)
{
    if (!dir.is_absolute()) {
        return dir.string() + " is not an absolute path";
    }
    if (!hasEveryFont(dir)) {
        return dir.string() + " does not hold every font";
    }
    if (std::string why = untrustedFolder(dir); !why.empty()) {
        return why;
    }
    const uid_t self = ::geteuid();
    for (const FamilyCharacters& family : familyCharacters()) {
        const fs::path file = dir / fontFileName(family);
        struct stat info
        {};
        if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return file.string() + " is not a regular file";
        }
        if ((info.st_uid != 0 && info.st_uid != self) || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            return file.string() + (info.st_uid != 0 && info.st_uid != self ? " belongs to another user"
                                                                            : " can be written by others");
        }
    }
    return {};
}

/// Runs `fc-cache -f DIR` so that every program sees the change at once; false when it fails.
bool refreshCache(const fs::path& dir)
{
    std::string program = "fc-cache";
    std::string force = "-f";
    std::string folder = dir.string();
    char* argv[] = {program.data(), force.data(), folder.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "fc-cache", nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct ConfigDeleter
{
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter
{
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter
{
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter
{
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

/// The status of one family: the first font fontconfig lists under exactly that name.
FamilyStatus statusOf(FcConfig* config, const FamilyCharacters& family)
{
    FamilyStatus status{.family = std::u16string(family.family),
                        .file = {},
                        .missing = std::u16string(family.characters),
                        .required = family.characters.size()};
    const std::string name = toUtf8(family.family);
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_CHARSET, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, pattern.get(), objects.get()));
    if (!fonts) {
        return status;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* foundFamily = nullptr;
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &foundFamily) != FcResultMatch ||
            name != reinterpret_cast<const char*>(foundFamily) ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        status.file = reinterpret_cast<const char*>(file);
        status.missing.clear();
        for (char16_t c : family.characters) {
            if (FcCharSetHasChar(charset, c) == FcFalse) {
                status.missing += c;
            }
        }
        break;
    }
    return status;
}

/// The user's font folder, or why there is none.
struct UserDir
{
    fs::path dir;
    std::string problem;
};

UserDir locateUserFontDir()
{
    // An empty XDG_DATA_HOME counts as unset; a relative one (or a relative HOME) would put the fonts
    // wherever the program happens to run, so it is refused rather than guessed at.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] != '\0') {
        if (dataHome[0] != '/') {
            return {{},
                    "XDG_DATA_HOME is not an absolute path (\"" + shown(dataHome) +
                        "\"): set it to a full path or unset it"};
        }
        return {fs::path(dataHome) / "fonts" / "orvane", {}};
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return {{}, "no folder for the user's fonts: neither XDG_DATA_HOME nor HOME is set"};
    }
    if (home[0] != '/') {
        return {{}, "HOME is not an absolute path (\"" + shown(home) + "\"): set it to a full path"};
    }
    return {fs::path(home) / ".local" / "share" / "fonts" / "orvane", {}};
}

/// A file descriptor, closed when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    /// Closes now; the errno of a failed close (a late write error), or 0.
    int close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int fd_;
};

std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::nullopt : std::optional<std::string>(std::move(bytes));
}

/// What a file in the user's folder must equal, byte for byte, to be taken for ours: every font and
/// licence in the build tree and in the installed data folder, so that a copy installed from either is
/// recognised.
struct Ours
{
    std::vector<std::string> fonts;
    std::vector<std::string> licences;
    std::size_t largest = 0;

    void add(std::vector<std::string>& to, std::optional<std::string> bytes)
    {
        if (bytes) {
            largest = std::max(largest, bytes->size());
            to.push_back(std::move(*bytes));
        }
    }
};

Ours ourFiles()
{
    Ours ours;
    for (const char* dir : SOURCE_DIRS) {
        if (!whyNotSource(dir).empty()) {
            continue; // what others could have put there tells nothing about what is ours
        }
        for (const FamilyCharacters& family : familyCharacters()) {
            ours.add(ours.fonts, readFile(fs::path(dir) / fontFileName(family)));
        }
        ours.add(ours.licences, readFile(fs::path(dir) / LICENCE_FILE));
    }
    return ours;
}

/// What is in the user's folder under one of our names.
struct Existing
{
    bool present = false;
    std::string notOurs; // why it must be left as it is; empty when absent or one of ours
};

/// Looks at `name` in the folder without following a link: a symbolic link, anything but a regular
/// file, and a file whose bytes are none of `known` are not ours.
Existing inspect(int dirFd, const std::string& name, const std::vector<std::string>& known,
                 std::size_t largest)
{
    struct stat info
    {};
    if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? Existing{} : Existing{true, "cannot be examined: " + errorText(errno)};
    }
    if (S_ISLNK(info.st_mode)) {
        return {true, "a symbolic link"};
    }
    if (!S_ISREG(info.st_mode)) {
        return {true, "not a regular file"};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > largest) {
        return {true, "a different file"};
    }
    // O_NOFOLLOW: a link put in its place since the look above is not followed either.
    FileDescriptor fd(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        return {true, errno == ELOOP ? "a symbolic link" : "cannot be read: " + errorText(errno)};
    }
    std::string bytes(largest + 1, '\0');
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {true, "cannot be read: " + errorText(errno)};
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    for (const std::string& ours : known) {
        if (bytes == ours) {
            return {true, {}};
        }
    }
    return {true, "a different file"};
}

/// Opens the user's font folder, never through a symbolic link in its last component; with `create`,
/// makes it (and its parents) first. An empty result with `error` ENOENT means there is no folder.
FileDescriptor openUserDir(const fs::path& dir, bool create, int& error, std::string& problem)
{
    error = 0;
    if (create) {
        std::error_code made;
        fs::create_directories(dir.parent_path(), made);
        if (made) {
            error = made.value();
            problem = "cannot create " + dir.parent_path().string() + ": " + made.message();
            return FileDescriptor();
        }
        if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            error = errno;
            problem = "cannot create " + dir.string() + ": " + errorText(error);
            return FileDescriptor();
        }
    }
    FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        error = errno;
        problem = error == ELOOP || error == ENOTDIR
                      ? dir.string() + " is a symbolic link or not a folder: left as it is, nothing written"
                      : "cannot open " + dir.string() + ": " + errorText(error);
    }
    return fd;
}

/// Puts `bytes` in the folder under `name`: written to a new temporary file (O_EXCL, O_NOFOLLOW, so
/// never through a link or into an existing file), then renamed over the name, which replaces a file
/// or a link without ever writing through it. Empty when done, else the cause.
std::string writeReplacing(int dirFd, const std::string& name, const std::string& bytes)
{
    std::string temp;
    FileDescriptor fd;
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        temp = "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd = FileDescriptor(
            ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!fd && errno != EEXIST) {
            return "cannot create a temporary file: " + errorText(errno);
        }
    }
    if (!fd) {
        return "cannot create a temporary file: every name is taken";
    }
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t wrote = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno != EINTR) {
            error = errno;
        } else if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        }
    }
    if (error == 0 && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    if (const int closed = fd.close(); error == 0) {
        error = closed;
    }
    if (error == 0 && ::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlinkat(dirFd, temp.c_str(), 0);
        return errorText(error);
    }
    return {};
}

/// "A (why), B (why)".
std::string listLeft(const std::vector<std::pair<std::string, std::string>>& left)
{
    std::string out;
    for (const auto& [name, why] : left) {
        out += (out.empty() ? "" : ", ") + name + " (" + why + ")";
    }
    return out;
}

} // namespace

std::vector<FamilyStatus> familyStatus()
{
    std::vector<FamilyStatus> out;
    // A fresh configuration, so that fonts installed a moment ago are seen.
    const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    for (const FamilyCharacters& family : familyCharacters()) {
        out.push_back(statusOf(config.get(), family));
    }
    return out;
}

fs::path bundledFontDir()
{
    for (const char* dir : SOURCE_DIRS) {
        if (whyNotSource(dir).empty()) {
            return fs::path(dir).lexically_normal();
        }
    }
    return {};
}

std::vector<fs::path> bundledFontFiles()
{
    std::vector<fs::path> files;
    const fs::path dir = bundledFontDir();
    if (dir.empty()) {
        return files;
    }
    for (const FamilyCharacters& family : familyCharacters()) {
        files.push_back(dir / fontFileName(family));
    }
    return files;
}

fs::path userFontDir()
{
    return locateUserFontDir().dir;
}

Outcome installForUser()
{
    const fs::path source = bundledFontDir();
    if (source.empty()) {
        std::string why;
        for (const char* dir : SOURCE_DIRS) {
            why += (why.empty() ? "" : "; ") + whyNotSource(dir);
        }
        return {false, "no barcode fonts to install, nothing installed: " + why +
                           " (build the target orvane_fonts first, in a folder that only you or root can "
                           "write)"};
    }
    const UserDir user = locateUserFontDir();
    if (user.dir.empty()) {
        return {false, user.problem};
    }
    const fs::path& target = user.dir;
    int error = 0;
    std::string problem;
    const FileDescriptor dir = openUserDir(target, true, error, problem);
    if (!dir) {
        return {false, problem};
    }
    const Ours ours = ourFiles();
    std::vector<std::string> names;
    for (const FamilyCharacters& family : familyCharacters()) {
        names.push_back(fontFileName(family));
    }
    const std::size_t fontCount = names.size();
    names.emplace_back(LICENCE_FILE);

    std::size_t installed = 0;
    std::vector<std::pair<std::string, std::string>> left;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool isFont = i < fontCount;
        const std::optional<std::string> bytes = readFile(source / names[i]);
        if (!bytes) {
            if (!isFont) {
                continue; // a build without the licence beside the fonts
            }
            return {false, "cannot read " + (source / names[i]).string()};
        }
        const Existing existing =
            inspect(dir.get(), names[i], isFont ? ours.fonts : ours.licences, ours.largest);
        if (!existing.notOurs.empty()) {
            left.emplace_back(names[i], existing.notOurs);
            continue;
        }
        if (const std::string failed = writeReplacing(dir.get(), names[i], *bytes); !failed.empty()) {
            return {false, "cannot write " + (target / names[i]).string() + ": " + failed};
        }
        installed += isFont ? 1 : 0;
    }

    const std::string count = left.empty() ? std::to_string(installed)
                                           : std::to_string(installed) + " of " + std::to_string(fontCount);
    std::string message = "installed " + count + " fonts in " + target.string();
    if (!left.empty()) {
        message += "; left as they are, since they are not ours: " + listLeft(left) +
                   ". Move them away and install again to put ours in their place";
    }
    if (installed > 0 && !refreshCache(target)) {
        return {false, message + "; fc-cache failed: programs may see the fonts only after their next start"};
    }
    return {left.empty(), message};
}

Outcome uninstallForUser()
{
    const UserDir user = locateUserFontDir();
    if (user.dir.empty()) {
        return {false, user.problem};
    }
    const fs::path& target = user.dir;
    const Ours ours = ourFiles();
    if (ours.fonts.empty()) {
        return {false, "cannot tell our fonts from others: they were found neither in " +
                           std::string(ORVANE_BUILD_FONT_DIR) + " nor in " + ORVANE_INSTALL_FONT_DIR +
                           "; nothing removed"};
    }
    int error = 0;
    std::string problem;
    const FileDescriptor dir = openUserDir(target, false, error, problem);
    if (!dir) {
        if (error == ENOENT) {
            return {true, "removed 0 fonts from " + target.string()};
        }
        return {false, problem};
    }

    int removed = 0;
    std::vector<std::pair<std::string, std::string>> kept;
    auto removeIfOurs = [&](const std::string& name, const std::vector<std::string>& known) {
        const Existing existing = inspect(dir.get(), name, known, ours.largest);
        if (!existing.present) {
            return false;
        }
        if (!existing.notOurs.empty()) {
            kept.emplace_back(name, existing.notOurs);
            return false;
        }
        if (::unlinkat(dir.get(), name.c_str(), 0) != 0) {
            kept.emplace_back(name, "cannot be removed: " + errorText(errno));
            return false;
        }
        return true;
    };
    for (const FamilyCharacters& family : familyCharacters()) {
        removed += removeIfOurs(fontFileName(family), ours.fonts) ? 1 : 0;
    }
    removeIfOurs(LICENCE_FILE, ours.licences);
    // rmdir never removes a symbolic link, and only an empty folder.
    ::rmdir(target.c_str());

    std::string message = "removed " + std::to_string(removed) + " fonts from " + target.string();
    if (!kept.empty()) {
        message += "; kept: " + listLeft(kept);
    }
    std::error_code ignored;
    const fs::path parent = target.parent_path();
    if (removed > 0 && fs::is_directory(parent, ignored) && !refreshCache(parent)) {
        return {false, message + "; fc-cache failed"};
    }
    return {kept.empty(), message};
}

} // namespace orvane::fonts
