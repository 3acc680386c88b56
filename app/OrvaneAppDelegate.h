#pragma once

class QWidget;

/// The application's delegate. It keeps a reference to the main window and has nothing to do when
/// launching has finished.
class OrvaneAppDelegate
{
public:
    QWidget* window = nullptr;

    void applicationDidFinishLaunching();
};
