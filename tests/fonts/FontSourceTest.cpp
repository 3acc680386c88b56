// fonts install never takes fonts from a folder that another user owns or can write: the installer is
// built here with a source folder of the test's own in place of the build tree's, and each case changes
// the owner or mode of that folder, a folder above it or a font, then installs into a throwaway home.
#include "FontInstaller.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = ORVANE_TEST_SOURCE_ROOT; // holds build/fonts, the folder compiled in
const fs::path SOURCE = ORVANE_BUILD_FONT_DIR;
const fs::path HOME = ROOT / "home";

/// The source folder afresh (mode 0755, the built fonts in it at 0644) and an empty home.
void freshSource()
{
    fs::remove_all(ROOT);
    fs::create_directories(SOURCE);
    fs::create_directories(HOME);
    for (const fs::path& dir : {ROOT, SOURCE.parent_path(), SOURCE}) {
        fs::permissions(dir, fs::perms(0755));
    }
    for (const fs::directory_entry& font : fs::directory_iterator(ORVANE_FONT_DIR)) {
        if (font.path().extension() == ".ttf") {
            fs::copy_file(font.path(), SOURCE / font.path().filename());
            fs::permissions(SOURCE / font.path().filename(), fs::perms(0644));
        }
    }
}

std::size_t installedFonts()
{
    std::error_code error;
    std::size_t count = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(HOME / "fonts" / "orvane", error)) {
        count += file.path().extension() == ".ttf" ? 1 : 0;
    }
    return count;
}

void chmodOrFail(const fs::path& path, mode_t mode)
{
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

TEST(FontSourceTest, FoldersOthersOwnOrCanWriteAreRefused)
{
    const fs::path font = SOURCE / "Kvel39_S3.ttf";
    const bool root = ::geteuid() == 0; // only root can give a file to another user
    struct Case
    {
        const char* name;
        std::function<void()> change;
        const char* refusal; // empty: installed
    };
    const std::vector<Case> cases = {
        {"only ours", [] {}, ""},
        {"the folder writable by its group", [] { chmodOrFail(SOURCE, 0775); }, "can be written by others"},
        {"the folder writable by all", [] { chmodOrFail(SOURCE, 0757); }, "can be written by others"},
        {"a folder above writable by all", [] { chmodOrFail(SOURCE.parent_path(), 0777); },
         "can be written by others"},
        {"a sticky folder above writable by all, as /tmp", [] { chmodOrFail(SOURCE.parent_path(), 01777); },
         ""},
        {"the sticky folder itself", [] { chmodOrFail(SOURCE, 01777); }, "can be written by others"},
        {"a font writable by others", [font] { chmodOrFail(font, 0666); }, "can be written by others"},
        {"a font that is a link",
         [font] {
             fs::rename(font, ROOT / "elsewhere.ttf");
             fs::create_symlink(ROOT / "elsewhere.ttf", font);
         },
         "is not a regular file"},
        {"the folder of another user",
         [root] { ASSERT_TRUE(!root || ::chown(SOURCE.c_str(), 65534, 65534) == 0); },
         "belongs to another user"},
        {"a font of another user",
         [root, font] { ASSERT_TRUE(!root || ::chown(font.c_str(), 65534, 65534) == 0); },
         "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!root && std::string(c.refusal) == "belongs to another user") {
            continue;
        }
        freshSource();
        c.change();
        const orvane::fonts::Outcome outcome = orvane::fonts::installForUser();
        if (c.refusal[0] == '\0') {
            EXPECT_TRUE(outcome.ok) << outcome.message;
            EXPECT_GT(installedFonts(), 0u);
        } else {
            EXPECT_FALSE(outcome.ok);
            EXPECT_NE(outcome.message.find(c.refusal), std::string::npos) << outcome.message;
            EXPECT_EQ(installedFonts(), 0u);
            EXPECT_TRUE(orvane::fonts::bundledFontDir().empty());
        }
    }
    fs::remove_all(ROOT);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The throwaway home's fonts are the only ones fontconfig sees, with a cache of its own.
    fs::create_directories(ROOT.parent_path());
    const fs::path conf = ROOT.string() + ".conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir prefix=\"xdg\">fonts</dir><cachedir>"
                        << ROOT.string() << "-cache</cachedir></fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    ::setenv("HOME", HOME.c_str(), 1);
    ::setenv("XDG_DATA_HOME", HOME.c_str(), 1);
    return RUN_ALL_TESTS();
}
