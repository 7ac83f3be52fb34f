#pragma once
// Screen capture on the simulated Mac (see SimMac): images are drawn from the desktop state when
// the completion runs, after SimMac's capture delay in virtual time; they fail without the
// screen-recording permission, for a closed window, or on demand.
#include "platform/screen_capture.h"

namespace ovinta {

class SimMac;

class SimScreenCapture final : public ScreenCapture {
public:
    explicit SimScreenCapture(SimMac& mac) : mac_(mac) {}

    bool preflightAccess() const override;
    bool requestAccess() override;
    void shareableContent(bool excludingDesktopWindows, bool onScreenWindowsOnly,
                          ContentCompletion completion) override;
    void captureImage(const CaptureFilter& filter, const CaptureConfiguration& configuration,
                      ImageCompletion completion) override;

private:
    SimMac& mac_;
};

}  // namespace ovinta
