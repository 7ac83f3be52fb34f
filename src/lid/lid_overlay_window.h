#pragma once
// The lid overlay's full-screen window as the overlay drives it: frameless, translucent,
// click-through, above every window, never activating, over one screen, with one canvas that
// draws the effect. Implemented by the views; tests use a recording fake. Main thread.
#include "lid/lid_effect.h"
#include "lid/lid_pyramid.h"
#include "platform/screens.h"

#include <functional>

namespace ovinta {

class LidOverlayWindow {
public:
    virtual ~LidOverlayWindow() = default;

    // Covers the screen and orders the window front. `still` is the display's picture (none:
    // draw over the live desktop). Answers whether the still could be taken up. `onPresented`
    // (may be empty) gets the continuous-clock time, in seconds, of every frame shown.
    virtual bool show(const ScreenInfo& screen, const LidPyramid* still, const LidEffect& effect, double amount,
                      std::function<void(double seconds)> onPresented) = 0;
    virtual void setEffect(const LidEffect& effect) = 0;
    virtual double amount() const = 0;
    virtual void setAmount(double amount) = 0;
    virtual void draw() = 0;
    // A frame has reached the screen.
    virtual bool presented() const = 0;
};

}  // namespace ovinta
