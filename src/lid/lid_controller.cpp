/*
 * Connects the lid sensor to the overlay while the conditions for a run hold. Enabling, screen
 * changes and session notifications lead to restart() or stopWork(); restart() builds a feed, and
 * both the feed's wake and the overlay's frame callback end in consume(), which passes the sample
 * through motion_ to overlay_. A test drives the same overlay from a coroutine, with testing_
 * keeping consume() from updating it meanwhile. The start angle and the pause are stored raw and
 * clamped when read.
 */
#include "lid/lid_controller.h"

#include "platform/platform_services.h"
#include "platform/screen_capture.h"
#include "platform/screens.h"
#include "platform/user_defaults.h"
#include "platform/workspace.h"
#include "platform/workspace_notification.h"
#include "runtime/actor_call.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ovinta {

namespace {

using namespace std::chrono_literals;

// A stored number that is not a number counts as missing.
double storedNumber(const UserDefaults& defaults, const char* key, double fallback) {
    const auto n = defaults.number(QString::fromLatin1(key));
    return n && std::isfinite(*n) ? *n : fallback;
}

}  // namespace

LidController::Environment LidController::Environment::of(const PlatformServices& platform) {
    Environment e;
    e.defaults = &platform.defaults;
    e.workspace = &platform.workspace;
    e.hid = platform.hid;
    e.overlay = LidOverlay::Services::of(platform);
    return e;
}

// env_ is declared first in the class, so the initializers after it can read the moved-in
// environment. Settings are read here, but polling waits for restart().
LidController::LidController(Environment environment, QObject* parent)
    : QObject(parent),
      env_(std::move(environment)),
      store_(*env_.defaults),
      enabled_(env_.defaults->boolean(QString::fromLatin1(enabledKey), false)),
      preferences_(LidPreferences::load(store_)),
      startAngle_(storedNumber(*env_.defaults, startAngleKey, 78)),
      holdUntilOpen_(env_.defaults->boolean(QString::fromLatin1(holdUntilOpenKey), false)),
      pauseSeconds_(storedNumber(*env_.defaults, pauseSecondsKey, 5)),
      sensor_(std::make_shared<LidSensor>(env_.hid)),
      overlay_(std::make_unique<LidOverlay>(env_.overlay)) {}

LidController::~LidController() {
    // Not stop(): a subclass is already gone here.
    for (auto& c : connections_) disconnect(c);
    connections_.clear();
    stopWork();
}

const LidProfile& LidController::effectiveProfile(const LidPreferences& p, LidDirection direction) {
    if (p.separate && direction == LidDirection::opening && p.opening) return *p.opening;
    return p.closing;
}

// A start of 5 degrees or less divides by zero; a pause of 0 ends every effect at once.
double LidController::startAngle() const { return std::clamp(startAngle_, 30.0, 95.0); }
double LidController::pauseSeconds() const { return std::clamp(pauseSeconds_, 0.5, 120.0); }

// Restarts even when the value is unchanged, which also ends a test in progress. enabled_ is set
// first because restart() reads it.
void LidController::setEnabled(bool on) {
    enabled_ = on;
    env_.defaults->set(QString::fromLatin1(enabledKey), on);
    emit enabledChanged();
    restart();
}

// A live run is not restarted: consume() and trial() look the profile up again for each update, so
// the new one applies from the next. The last test's text goes, since it told of the old
// preferences.
void LidController::setPreferences(const LidPreferences& preferences) {
    preferences_ = preferences;
    preferences_.save(store_);
    emit preferencesChanged();
    setLastTest(std::nullopt);
}

// Stores 120 as 120 while startAngle() gives 95. NaN is refused because clamp would let it
// through. A live feed gets the clamped angle for its polling rate; motion_ gets it with the next
// sample.
void LidController::setStartAngle(double degrees) {
    if (!std::isfinite(degrees)) return;
    startAngle_ = degrees;
    env_.defaults->set(QString::fromLatin1(startAngleKey), degrees);
    if (feed_) feed_->setStart(startAngle());
    emit startAngleChanged();
}

void LidController::setHoldUntilOpen(bool on) {
    holdUntilOpen_ = on;
    env_.defaults->set(QString::fromLatin1(holdUntilOpenKey), on);
    emit holdUntilOpenChanged();
}

void LidController::setPauseSeconds(double seconds) {
    if (!std::isfinite(seconds)) return;
    pauseSeconds_ = seconds;
    env_.defaults->set(QString::fromLatin1(pauseSecondsKey), seconds);
    emit pauseSecondsChanged();
}

void LidController::setAllowed(bool allowed) {
    if (allowed == allowed_) return;
    allowed_ = allowed;
    emit allowedChanged();
}

void LidController::requestScreenAccess() {
    ScreenCapture* capture = env_.overlay.capture;
    if (!capture) return;
    if (capture->preflightAccess()) return setAllowed(true);
    setAllowed(capture->requestAccess());
}

void LidController::setAvailable(bool on) {
    if (on == available_) return;
    available_ = on;
    emit availableChanged();
}

void LidController::setTesting(bool on) {
    if (on == testing_) return;
    testing_ = on;
    emit testingChanged();
}

void LidController::setLastTest(std::optional<QString> text) {
    if (text == lastTest_) return;
    lastTest_ = std::move(text);
    emit lastTestChanged();
}

void LidController::start() {
    if (started()) return;
    if (env_.workspace) {
        connections_.push_back(connect(env_.workspace, &Workspace::notified, this,
                                       [this](const WorkspaceNotification& n) { sessionChanged(n.name); }));
        connections_.push_back(
            connect(env_.workspace, &Workspace::distributedNotified, this, [this](const QString& name) { sessionChanged(name); }));
    }
    if (env_.overlay.screens)
        connections_.push_back(connect(env_.overlay.screens, &Screens::screensChanged, this, [this] { restart(); }));
    // Keeps started() true without a workspace.
    if (connections_.empty()) connections_.push_back(connect(this, &QObject::objectNameChanged, this, [] {}));
    restart();
}

void LidController::stop() {
    for (auto& c : connections_) disconnect(c);
    connections_.clear();
    stopWork();
}

void LidController::sessionChanged(const QString& name) {
    // Only the display's and the session's names; SwitcherSession knows them all.
    const bool screens = name == QLatin1String(WorkspaceNotification::screensDidSleep) ||
                         name == QLatin1String(WorkspaceNotification::screensDidWake);
    if (!screens && !SwitcherSession::workspaceEvents().contains(name) && name != SwitcherSession::locked() &&
        name != SwitcherSession::unlocked())
        return;
    // Both branches below end a running test and take the overlay down, so a name for which
    // receive() returns false must stop here.
    if (!session_.receive(name)) return;
    if (session_.interrupted())
        stopWork();
    else
        restart();
}

bool LidController::presentable() const {
    const auto display = overlay_->display();
    return display && overlay_->canPresent(display->displayID);
}

void LidController::restart() {
    stopWork();
    if (!enabled_ || session_.interrupted() || !presentable() || !overlay_->canRender()) return;
    auto feed = std::make_shared<LidFeed>();
    feed->setStart(startAngle());
    feed_ = feed;
    // A fresh model takes the first angle as its baseline and returns 0, so movement between two
    // runs is not counted.
    motion_ = {};
    QPointer<LidController> self(this);
    std::weak_ptr<LidFeed> weakFeed = feed;
    // Serves both as the overlay's frame callback and as the feed's wake. Whichever runs first
    // takes the sample; the other finds the mailbox empty. The weak pointer keeps the overlay's
    // copy from holding the feed alive.
    auto consumeThis = [self, weakFeed] {
        if (auto f = weakFeed.lock(); f && self) self->consume(f);
    };
    overlay_->onFrame = consumeThis;
    monitor_ = feed->poll(sensor_, consumeThis);
}

// feed_ goes before the join, and a wake already queued may still hold the old feed; consume()
// turns it away because it is no longer feed_. The cancelled trial returns without resetting
// testing_, so that is done here.
void LidController::stopWork() {
    overlay_->onFrame = nullptr;
    feed_.reset();
    monitor_ = {};  // stops and joins the polling thread
    trial_.cancel();
    trial_ = {};
    overlay_->dismiss();
    setTesting(false);
    // Queued behind any read in flight.
    sensor_->closeLater();
}

void LidController::consume(const std::shared_ptr<LidFeed>& feed) {
    if (feed != feed_) return;
    const auto sample = feed->take();
    if (!sample) return;
    // With the angle unknown the model starts over, and the next good reading becomes its new
    // baseline.
    if (!sample->reading) {
        overlay_->dismiss();
        indicator_.setDegrees(std::nullopt);
        motion_ = {};
        return;
    }
    indicator_.setDegrees(LidAngleIndicator::rounded(sample->reading->angle));
    const std::optional<double> timeout = holdUntilOpen_ ? std::nullopt : std::optional<double>(pauseSeconds());
    const double progress =
        motion_.sample(sample->reading->angle, startAngle(), sample->at, sample->reading->fine, timeout);
    // The model and the indicator keep following the lid during a test, but a progress of 0 from
    // an open lid would dismiss the test's effect.
    if (testing_) return;
    const LidProfile& profile = effectiveProfile(preferences_, motion_.direction);
    overlay_->update(progress, LidEffect{profile.style, profile.controls()}, motion_.projection);
}

void LidController::refresh() {
    setAllowed(env_.overlay.capture && env_.overlay.capture->preflightAccess());
    setAvailable(overlay_->display().has_value() && overlay_->canRender());
    // While enabled, the run's own samples feed the indicator, so the single read is for the
    // disabled case.
    if (enabled_ || session_.interrupted()) return;
    spawn(readOnce(QPointer<LidController>(this), sensor_));
}

Task<void> LidController::readOnce(QPointer<LidController> self, std::shared_ptr<LidSensor> sensor) {
    if (!self) co_return;
    auto call = callOnActor(sensor->executor(), [sensor](const CancelFlag&) { return sensor->read(); });
    const auto reading = co_await call;
    if (!self) co_return;
    self->indicator_.setDegrees(reading ? std::optional<int>(LidAngleIndicator::rounded(reading->angle)) : std::nullopt);
    // The effects may have been enabled during the read; the sensor is then left open for the
    // polling thread.
    if (self->enabled_) co_return;
    auto closing = callOnActor(sensor->executor(), [sensor](const CancelFlag&) {
        sensor->close();
        return true;
    });
    co_await closing;
}

void LidController::tryOnDisplay() {
    if (testing_) {
        trial_.cancel();
        trial_ = {};
        setTesting(false);
        overlay_->dismiss();
        return;
    }
    // enabled_ is not asked here, so a test can play with the effects turned off.
    if (session_.interrupted() || !presentable()) return;
    setTesting(true);
    setLastTest(std::nullopt);
    overlay_->dismiss();
    trial_ = spawn(trial());
}

// Plays one closing and one opening in 2.8 seconds. Each pass checks self and cancellation before
// it touches a member, since the controller may go while the coroutine sleeps. A cancelled test
// leaves no result text; whoever cancelled it resets testing_ and the overlay.
Task<void> LidController::trial() {
    QPointer<LidController> self(this);
    auto& main = mainExecutor();
    const Instant begun = main.now();
    bool shown = false, withImage = false;
    TaskState* task = co_await currentTask();
    while (true) {
        if (!self || task->isCancelled()) co_return;
        const double t = std::chrono::duration<double>(main.now() - begun).count() / 2.8;
        if (t >= 1) break;
        // A raised cosine: 0.39 after 0.7 seconds, a peak of 0.78 at 1.4 and 0 again at 2.8, with
        // the profile changing at the peak.
        const double amount = (1 - std::cos(2 * std::numbers::pi * t)) * 0.39;
        const LidProfile& profile =
            effectiveProfile(preferences_, t >= 0.5 ? LidDirection::opening : LidDirection::closing);
        overlay_->update(amount, LidEffect{profile.style, profile.controls()}, {});
        // Goes by what the canvas reports as presented, so a window that showed nothing ends in
        // the failure text.
        if (auto* canvas = overlay_->canvas(); canvas && canvas->presented()) {
            shown = true;
            withImage = withImage || overlay_->usingSnapshot();
        }
        if (!co_await sleepUntil(main.now() + 16ms)) co_return;
    }
    overlay_->dismiss();
    setTesting(false);
    setLastTest(shown && withImage ? L(QStringLiteral("Prøvd med skjermbilde i minnet"))
                : shown            ? L(QStringLiteral("Prøvd uten skjermopptak"))
                                   : L(QStringLiteral("Kunne ikke vise effekten.")));
    trial_ = {};
}

}  // namespace ovinta
