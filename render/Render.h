#pragma once

#include <QGuiApplication>

#include <array>
#include <cstdint>
#include <memory>

// What the label sheets still draw with Qt need: a Qt application on the offscreen platform, and the
// bound on a picture's size.
namespace orvane::render {

/// The largest picture drawn, in pixels: about a tenth of a gigabyte as 8-bit grey.
inline constexpr std::int64_t MAX_PIXELS = 100'000'000;

/// The Qt application the digits are drawn with, on the offscreen platform whatever DISPLAY,
/// WAYLAND_DISPLAY or QT_QPA_PLATFORM say: drawing needs Qt's fonts, never a display, and a display
/// that cannot be reached would abort the program.
class OffscreenApplication
{
public:
    explicit OffscreenApplication(const char* program);

private:
    int argc_ = 1;
    std::array<char*, 2> argv_{};
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace orvane::render
