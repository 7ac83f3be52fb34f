#pragma once
// Screen capture on the simulated Mac (see SimDesktop): images are drawn from the desktop state
// when the completion runs, after the desktop's capture delay in virtual time; they fail without the
// screen-recording permission, for a closed window, or on demand.
#include "platform/screen_capture.h"
#include "platform/sim/sim_desktop.h"

namespace ovinta {

class SimScreenCapture final : public ScreenCapture {
public:
    explicit SimScreenCapture(SimDesktop& desktop) : desktop_(desktop) {}

    bool preflightAccess() const override;
    bool requestAccess() override;
    void shareableContent(bool excludingDesktopWindows, bool onScreenWindowsOnly,
                          ContentCompletion completion) override;
    void captureImage(const CaptureFilter& filter, const CaptureConfiguration& configuration,
                      ImageCompletion completion) override;

private:
    SimDesktop& desktop_;
};

}  // namespace ovinta
