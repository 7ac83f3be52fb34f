#pragma once
// The lid effect's full-screen overlay: takes the controller's target amounts, effects and
// projections, takes one still of the built-in display when the style needs one, shows its window
// over that screen, and on every display-link tick eases the shown amount towards the target and
// draws it. Tears everything down when the amount returns to 0 or the samples stop. Main thread.
#include "lid/lid_effect.h"
#include "lid/lid_motion.h"
#include "lid/lid_overlay_window.h"
#include "platform/display_link.h"
#include "runtime/report_sink.h"
#include "runtime/serial_executor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

class DisplayOptions;
class ScreenCapture;
class Screens;
struct PlatformServices;

class LidOverlay {
public:
    struct Services {
        Screens* screens = nullptr;
        ScreenCapture* capture = nullptr;
        DisplayOptions* displayOptions = nullptr;
        // Makes the window; none: nothing can be shown.
        std::function<std::unique_ptr<LidOverlayWindow>()> makeWindow;
        // Whether drawing is possible (the shared renderer exists).
        std::function<bool()> canRender;
        static Services of(const PlatformServices& platform);
    };

    LidOverlay() = default;
    explicit LidOverlay(Services services);
    virtual ~LidOverlay();
    LidOverlay(const LidOverlay&) = delete;
    LidOverlay& operator=(const LidOverlay&) = delete;

    // Diagnostic line writer, set only in report mode.
    ReportSink report;
    // Called at the start of every tick; the controller pulls its newest sample through it.
    std::function<void()> onFrame;

    void update(double amount, const LidEffect& effect, const LidMotion::Projection& projection);
    void dismiss();

    // The built-in, active, unmirrored screen, or none; whether an effect may be shown on it now.
    std::optional<ScreenInfo> display() const;
    bool canPresent(std::uint32_t display) const;
    bool canRender() const { return services_.canRender && services_.canRender(); }

    LidOverlayWindow* canvas() const { return window_.get(); }
    bool usingSnapshot() const { return usingSnapshot_; }
    DisplayLink* link() const { return link_.get(); }
    bool running() const { return bool(transition_); }
    double target() const { return target_; }
    const LidEffect& current() const { return current_; }

    // The link's frame-rate range for a screen's maximum rate.
    static DisplayLink::Range linkRange(double maximumFramesPerSecond);
    // One tick's easing from `amount` towards `goal` over `dt` seconds.
    static double eased(double amount, double goal, double dt, bool projected);
    // The neutral shade that Reduce Motion shows instead of any effect.
    static LidEffect neutralShade();

private:
    struct Run {};
    void startTransition(const LidEffect& effect, std::uint32_t display);
    void finishTransition(const std::weak_ptr<Run>& run, std::uint32_t display, std::shared_ptr<LidPyramid> still);
    void show(const ScreenInfo& screen, const LidPyramid* still);
    void drawFrame(DisplayLink& link);

    Services services_;
    std::unique_ptr<DisplayLink> link_;
    double longestReadGap_ = 0;
    double longestFrameGap_ = 0;
    Instant lastFrame_{};
    LidMotion::Projection projection_;
    std::unique_ptr<LidOverlayWindow> window_;
    std::shared_ptr<Run> transition_;
    double target_ = 0;
    LidEffect current_ = neutralShade();
    Instant lastSample_{};
    bool usingSnapshot_ = false;
    std::shared_ptr<SerialExecutor> pyramids_ = std::make_shared<SerialExecutor>(QStringLiteral("lid still"));
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ovinta
