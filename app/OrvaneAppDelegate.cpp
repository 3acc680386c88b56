#include "OrvaneAppDelegate.h"

void OrvaneAppDelegate::applicationDidFinishLaunching()
{
    // Everything the window needs was set up when it was loaded.
}
