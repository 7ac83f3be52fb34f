/*
 * Shows the lid effect in a window on the built-in display and eases it towards the latest target.
 * update() records target, effect and projection and, when nothing is up, begins a transition;
 * that may capture a still and build its pyramid on a queue before finishTransition() opens the
 * window. From then on the display link calls drawFrame(), which pauses the link once the target
 * is reached, and update() wakes it again. dismiss() ends a run at any stage, and dropping
 * transition_ makes callbacks still on their way give up.
 */
#include "lid/lid_overlay.h"

#include "lid/lid_presentation_stats.h"
#include "lid/lid_renderer.h"
#include "platform/display_options.h"
#include "platform/platform_services.h"
#include "platform/screen_capture.h"
#include "platform/screens.h"
#include "runtime/main_executor.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

double seconds(Duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

LidOverlay::Services LidOverlay::Services::of(const PlatformServices& platform) {
    Services s;
    s.screens = &platform.screens;
    s.capture = &platform.screenCapture;
    s.displayOptions = &platform.displayOptions;
    s.canRender = [] { return LidRenderer::shared() != nullptr; };
    return s;
}

LidOverlay::LidOverlay(Services services) : services_(std::move(services)) {
    lastFrame_ = lastSample_ = mainExecutor().now();
}

LidOverlay::~LidOverlay() {
    *alive_ = false;
    // The link goes first because its callback draws into window_.
    link_.reset();
    window_.reset();
}

// Stands in for the chosen effect when the system asks for reduced motion: no offset, rotation,
// zoom or depth.
LidEffect LidOverlay::neutralShade() {
    LidEffect e;
    e.style = LidStyle::shade;
    e.controls = LidControls{};
    e.controls.intensity = 1;
    e.controls.detail = 1;
    e.controls.levels = 6;
    e.controls.monochrome = false;
    e.controls.dimming = 1;
    e.controls.depth = 0;
    e.controls.offsetX = 0;
    e.controls.offsetY = 0;
    e.controls.rotation = 0;
    e.controls.zoom = 0;
    e.controls.edge = LidEdge::top;
    e.controls.curve = LidCurve::linear;
    return e;
}

// A 120 Hz screen gives 60 to 120 with 120 preferred, a 48 Hz one 48 throughout. The negated test
// also catches NaN.
DisplayLink::Range LidOverlay::linkRange(double f) {
    if (!(f > 0)) return {1, 1, 1};
    return {std::min(f, 60.0), f, f};
}

// Exponential approach, independent of the frame rate: after 15 ms, or 34 ms when projected, 63
// percent of the distance is covered. A negative dt counts as 0, which leaves amount where it is.
double LidOverlay::eased(double amount, double goal, double dt, bool projected) {
    const double k = projected ? 0.034 : 0.015;
    return amount + (goal - amount) * (1 - std::exp(-std::max(dt, 0.0) / k));
}

std::optional<ScreenInfo> LidOverlay::display() const {
    if (!services_.screens) return std::nullopt;
    for (const auto& s : services_.screens->screens())
        if (s.displayID != 0 && s.builtIn && s.active && !s.mirrored) return s;
    return std::nullopt;
}

// Asked again after each asynchronous step, since the session may have locked or the built-in
// display changed in the meantime.
bool LidOverlay::canPresent(std::uint32_t display) const {
    if (!services_.screens) return false;
    const auto session = services_.screens->session();
    if (!session || !session->onConsole || session->locked) return false;
    const auto shown = this->display();
    return shown && shown->displayID == display && !shown->asleep;
}

void LidOverlay::update(double amount, const LidEffect& given, const LidMotion::Projection& projection) {
    if (amount <= 0) {
        if (transition_) dismiss();
        return;
    }
    LidEffect effect = given;
    if (services_.displayOptions && services_.displayOptions->reduceMotion()) effect = neutralShade();
    // A run never switches between a still and the live desktop.
    if (needsScreenImage(effect.style) != needsScreenImage(current_.style)) dismiss();
    const bool change = !(effect == current_ && amount == target_ && projection == projection_);
    const Instant now = mainExecutor().now();
    if (report && link_ && !link_->isPaused())
        longestReadGap_ = std::max(longestReadGap_, milliseconds(now - lastSample_));
    // Renewed by unchanged samples too; a lid held still would otherwise be dismissed by
    // drawFrame() after 450 ms.
    lastSample_ = now;
    if (change) {
        target_ = amount;
        current_ = effect;
        projection_ = projection;
        if (window_) window_->setEffect(effect);
        if (link_ && link_->isPaused()) {
            // Without this the first dt would span the whole pause and the effect would jump to
            // its goal.
            lastFrame_ = now;
            link_->setPaused(false);
        }
    }
    if (transition_ || window_) return;
    const auto shown = display();
    if (shown && canPresent(shown->displayID) && canRender()) startTransition(effect, shown->displayID);
}

void LidOverlay::startTransition(const LidEffect& effect, std::uint32_t display) {
    auto run = std::make_shared<Run>();
    transition_ = run;
    // transition_ holds the lasting reference, so once dismiss() drops it the pending callbacks
    // find this one expired.
    std::weak_ptr<Run> weakRun = run;
    std::weak_ptr<bool> alive = alive_;
    auto& main = mainExecutor();
    // Without a need for a still, or without screen access, the window opens with none. It is
    // posted so that it finishes on a later pass, as a capture would.
    if (!needsScreenImage(effect.style) || !services_.capture || !services_.capture->preflightAccess()) {
        main.post([this, alive, weakRun, display] {
            if (alive.lock()) finishTransition(weakRun, display, nullptr);
        });
        return;
    }
    const auto screen = this->display();
    CaptureConfiguration configuration;
    configuration.width = int(std::lround(screen->frame.width() * screen->backingScale));
    configuration.height = int(std::lround(screen->frame.height() * screen->backingScale));
    configuration.showsCursor = false;
    services_.capture->captureImage(
        CaptureFilter::display(display), configuration,
        [this, alive, weakRun, display, pyramids = pyramids_](std::optional<QImage> image, QString) {
            if (!alive.lock() || weakRun.expired() || !canPresent(display)) return;
            if (!image || image->isNull()) return finishTransition(weakRun, display, nullptr);
            // The pyramid is a pure function of the picture: built off the main thread.
            auto& main = mainExecutor();
            main.beginExternalWork();
            // The queue's thread uses the picture alone; this is touched again in the posted step,
            // after the alive check. Holding pyramids_ by copy keeps the queue usable in the
            // callback.
            pyramids->enqueue([this, alive, weakRun, display, still = std::move(*image), &main] {
                auto pyramid = std::make_shared<LidPyramid>(LidPyramid::of(still));
                main.post([this, alive, weakRun, display, pyramid] {
                    if (!alive.lock() || weakRun.expired() || !canPresent(display)) return;
                    finishTransition(weakRun, display, pyramid);
                });
                // Ended after the post, so the work is not counted as done before its result is
                // queued.
                main.endExternalWork();
            });
        });
}

void LidOverlay::finishTransition(const std::weak_ptr<Run>& run, std::uint32_t display,
                                  std::shared_ptr<LidPyramid> still) {
    // A dismissal meanwhile dropped the run.
    if (run.expired() || run.lock() != transition_ || !canPresent(display) || target_ <= 0) return;
    if (!services_.screens) return;
    // Looked up afresh, since the screen's geometry may have changed during the capture.
    for (const auto& s : services_.screens->screens())
        if (s.displayID == display) return show(s, still.get());
}

void LidOverlay::show(const ScreenInfo& screen, const LidPyramid* still) {
    if (!services_.makeWindow) return;
    auto window = services_.makeWindow();
    if (!window) return;
    std::function<void(double)> presented;
    if (report) {
        presented = [this, alive = std::weak_ptr<bool>(alive_), stats = std::make_shared<LidPresentationStats>()](double x) {
            if (!alive.lock() || !report) return;
            if (auto line = stats->presented(x)) report(*line);
        };
    }
    window_ = std::move(window);
    // Opens at 0.03 or less and lets drawFrame() ease up from there, so a lid already half closed
    // does not make the effect pop in.
    usingSnapshot_ = window_->show(screen, still, current_, std::min(target_, 0.03), std::move(presented)) && still;
    lastFrame_ = mainExecutor().now();
    link_ = std::make_unique<DisplayLink>(mainExecutor(), [this](DisplayLink& l) { drawFrame(l); });
    link_->setPreferredRange(linkRange(screen.maximumFramesPerSecond));
    window_->draw();
}

void LidOverlay::drawFrame(DisplayLink& link) {
    if (&link != link_.get()) return;
    // Takes in a sample that arrived since the last wake, so this frame is drawn with the newest
    // target.
    if (onFrame) onFrame();
    // onFrame may have dismissed or replaced the run.
    if (!window_ || &link != link_.get()) return;
    const Instant now = mainExecutor().now();
    if (now - lastSample_ >= fromMilliseconds(450)) return dismiss();
    const double dt = seconds(now - lastFrame_);
    if (report) longestFrameGap_ = std::max(longestFrameGap_, 1000 * dt);
    lastFrame_ = now;
    const double offset = projection_.offset(now);
    const double goal = std::clamp(target_ + offset, 0.0, 1.0);
    const double next = eased(window_->amount(), goal, dt, projection_.instant.has_value());
    // Close enough and with no extrapolation left: lands exactly on the target and pauses the link
    // until update() brings a change.
    if (std::abs(next - target_) < 0.000015 && offset == 0) {
        window_->setAmount(target_);
        window_->draw();
        link_->setPaused(true);
        return;
    }
    window_->setAmount(next);
    window_->draw();
}

// Can be called with nothing on display. current_ is kept, so update() compares the next style
// with the last one drawn; the gap figures start over for the next run.
void LidOverlay::dismiss() {
    if (link_ && report)
        report(QStringLiteral("lid maxInputMs=%1 maxTickMs=%2")
                   .arg(std::llround(longestReadGap_))
                   .arg(std::llround(longestFrameGap_)));
    longestReadGap_ = longestFrameGap_ = 0;
    if (link_) link_->invalidate();
    link_.reset();
    projection_ = {};
    target_ = 0;
    transition_.reset();
    // Closing the window drops its still.
    window_.reset();
    usingSnapshot_ = false;
}

}  // namespace ovinta
