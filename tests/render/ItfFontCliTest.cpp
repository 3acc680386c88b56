// The ITF-14 font built beside orvane-cli (the build tree's fonts/ folder, where the command line finds
// its fonts), read with fontTools: its bearer bars run on under the next glyph, so that a word
// processor's rounding of glyph positions never opens a white hairline across them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// For every glyph: the advance is unchanged and the ink starts at 0 (the font tests check both against
// the patterns); here, whatever reaches past the advance is a bearer (in the top or bottom 5 modules
// of 42), reaches at most a few units, and does so in every glyph but "~", whose side bearer ends the
// rectangle square.
constexpr const char* CHECK = R"(
import sys
from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
glyphs = font.getGlyphSet()
module = 60
bearer = 5 * module
for code, name in sorted(font.getBestCmap().items()):
    advance = font["hmtx"][name][0]
    pen = RecordingPen()
    glyphs[name].draw(pen)
    contours, points = [], []
    for op, args in pen.value:
        if op == "moveTo":
            points = [args[0]]
        elif op == "lineTo":
            points.append(args[0])
        elif op == "closePath":
            contours.append(points)
    top = max(y for c in contours for x, y in c)
    past = [c for c in contours if max(x for x, y in c) > advance]
    if chr(code) == "~":
        if past:
            print("~ reaches past its advance")
        continue
    if not past:
        print("%r: no bearer reaches past its advance %d" % (chr(code), advance))
    for c in past:
        low, high = min(y for x, y in c), max(y for x, y in c)
        if not (high <= bearer or low >= top - bearer):
            print("%r: a contour from y %d to %d, not a bearer, reaches past the advance" % (chr(code), low, high))
        if max(x for x, y in c) > advance + module // 4:
            print("%r: a bearer reaches %d units past the advance" % (chr(code), max(x for x, y in c) - advance))
)";

TEST(ItfFontCliTest, BearersRunOnUnderTheNextGlyph)
{
    const std::filesystem::path font =
        std::filesystem::path(ORVANE_CLI_PATH).parent_path().parent_path() / "fonts" / "KvelITF_S3.ttf";
    ASSERT_TRUE(std::filesystem::exists(font)) << font;
    const std::string command =
        "/usr/bin/python3 -c '" + std::string(CHECK) + "' '" + font.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_EQ(out, "");
}

} // namespace
