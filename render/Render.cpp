#include "Render.h"

namespace orvane::render {

// Qt picks its platform plugin while the QGuiApplication is constructed, so both variables have to
// be set before that.
OffscreenApplication::OffscreenApplication(const char* program)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // With DISPLAY set, the offscreen platform would also open that X server, for OpenGL that drawing
    // never uses.
    qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    // Qt refers to argc and argv for the application's whole life. Both are therefore members
    // declared before application_, so they are destroyed after it, and the program string must
    // live as long. The second element stays null to end the list.
    argv_[0] = const_cast<char*>(program);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_.data());
}

} // namespace orvane::render
