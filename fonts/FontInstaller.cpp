#include "FontInstaller.h"

#include "FontCharacters.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>

extern char** environ;

namespace orvane::fonts {
namespace {

namespace fs = std::filesystem;

constexpr const char* LICENCE_FILE = "OFL.txt";

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        out += static_cast<char>(c); // family names are ASCII
    }
    return out;
}

/// The folder of the running program.
fs::path programDir()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

bool hasEveryFont(const fs::path& dir)
{
    std::error_code error;
    for (const FamilyCharacters& family : familyCharacters()) {
        if (!fs::is_regular_file(dir / (toUtf8(family.family) + ".ttf"), error)) {
            return false;
        }
    }
    return true;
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
    const fs::path program = programDir();
    const fs::path candidates[] = {
        program / ".." / "fonts", // the build tree: build/cli, build/app beside build/fonts
        program / ".." / "share" / "fonts" / "orvane", // installed: bin/ beside share/fonts/orvane
        fs::path(ORVANE_BUILD_FONT_DIR),
        fs::path(ORVANE_INSTALL_FONT_DIR),
    };
    for (const fs::path& dir : candidates) {
        if (!dir.empty() && hasEveryFont(dir)) {
            return dir.lexically_normal();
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
        files.push_back(dir / (toUtf8(family.family) + ".ttf"));
    }
    return files;
}

fs::path userFontDir()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return fs::path(dataHome) / "fonts" / "orvane";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return {};
    }
    return fs::path(home) / ".local" / "share" / "fonts" / "orvane";
}

Outcome installForUser()
{
    const std::vector<fs::path> files = bundledFontFiles();
    if (files.empty()) {
        return {false, "the generated barcode fonts were not found next to this program (build the target "
                       "orvane_fonts first)"};
    }
    const fs::path target = userFontDir();
    if (target.empty()) {
        return {false, "no folder for the user's fonts: neither XDG_DATA_HOME nor HOME is set"};
    }
    std::error_code error;
    fs::create_directories(target, error);
    if (error) {
        return {false, "cannot create " + target.string() + ": " + error.message()};
    }
    std::vector<fs::path> copies = files;
    if (const fs::path licence = files.front().parent_path() / LICENCE_FILE;
        fs::is_regular_file(licence, error)) {
        copies.push_back(licence);
    }
    for (const fs::path& file : copies) {
        fs::copy_file(file, target / file.filename(), fs::copy_options::overwrite_existing, error);
        if (error) {
            return {false,
                    "cannot copy " + file.string() + " to " + target.string() + ": " + error.message()};
        }
    }
    if (!refreshCache(target)) {
        return {false, "installed " + std::to_string(files.size()) + " fonts in " + target.string() +
                           ", but fc-cache failed: programs may see them only after their next start"};
    }
    return {true, "installed " + std::to_string(files.size()) + " fonts in " + target.string()};
}

Outcome uninstallForUser()
{
    const fs::path target = userFontDir();
    if (target.empty()) {
        return {false, "no folder for the user's fonts: neither XDG_DATA_HOME nor HOME is set"};
    }
    std::error_code error;
    int removed = 0;
    for (const FamilyCharacters& family : familyCharacters()) {
        if (fs::remove(target / (toUtf8(family.family) + ".ttf"), error)) {
            ++removed;
        }
        if (error) {
            return {false, "cannot remove a font from " + target.string() + ": " + error.message()};
        }
    }
    fs::remove(target / LICENCE_FILE, error);
    if (fs::is_directory(target, error) && fs::is_empty(target, error)) {
        fs::remove(target, error);
    }
    const fs::path parent = target.parent_path();
    if (removed > 0 && fs::is_directory(parent, error) && !refreshCache(parent)) {
        return {false, "removed " + std::to_string(removed) + " fonts from " + target.string() +
                           ", but fc-cache failed"};
    }
    return {true, "removed " + std::to_string(removed) + " fonts from " + target.string()};
}

} // namespace orvane::fonts
