#pragma once
// The platform services the window model reads: Accessibility for windows, tabs, focus and the
// Dock, the window server's list, screen capture and the workspace. Any of them may be missing
// (a store made without services captures nothing); they outlive every object given them.
#include "platform/platform_services.h"

namespace ovinta {

struct WindowServices {
    Accessibility* accessibility = nullptr;
    WindowServer* windowServer = nullptr;
    ScreenCapture* screenCapture = nullptr;
    Workspace* workspace = nullptr;

    static WindowServices of(const PlatformServices& platform) {
        return {&platform.accessibility, &platform.windowServer, &platform.screenCapture, &platform.workspace};
    }
};

}  // namespace ovinta
