/*
 * Models the preview of the lid effect: an angle, the effect to draw at it, and a timed
 * demonstration that moves the angle by itself. The owner feeds in preferences and start angle
 * through update(), while the edited direction is fetched through a callback each time it is
 * needed. A valid `playing_` means that a demonstration runs; it then decides the direction, and
 * the adjustments of the angle in update() and reconsider() hold back. The panel and sheet
 * functions are pure geometry, and LidPreviewState tells whether a preview's input has changed.
 */
#include "settings/lid_stage.h"

#include "lid/lid_controller.h"
#include "lid/lid_style.h"
#include "runtime/localization.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ovinta {

using namespace std::chrono_literals;

LidStage::LidStage(Editing editing, QObject* parent) : QObject(parent), editing_(std::move(editing)) {}

// Stops a running demonstration, which would otherwise go on waking up for a stage that is gone.
LidStage::~LidStage() { playing_.cancel(); }

// Share of the closing done: 0 at `start`, 1 at 5 degrees. With start 100 and angle 62 it is 38 /
// 95 = 0.4. Start and angle both at 5 give 0 / 0, which is not a number and is answered with 0.
double LidStage::amountAt(double start, double angle) {
    const double a = (start - angle) / (start - 5);
    if (std::isnan(a)) return 0;
    return std::clamp(a, 0.0, 1.0);
}

LidDirection LidStage::active() const {
    if (playing_.valid()) return playDirection_;
    return editing_.get ? editing_.get() : LidDirection::closing;
}

LidEffect LidStage::effect() const {
    const LidProfile& p = LidController::effectiveProfile(preferences_, active());
    return LidEffect{p.style, p.controls()};
}

// With the start going from 100 to 80, an angle of 62 becomes 49.6. The division is sound because
// angles are never below 0 here, so an angle under the old start means that start was above 0.
void LidStage::update(const LidPreferences& preferences, double start) {
    const double old = start_;
    preferences_ = preferences;
    start_ = start;
    // Keeps the shown closing fraction; an angle at or above the old start stays.
    if (appeared_ && start != old && !playing_.valid() && angle_ < old) angle_ = angle_ * start / old;
    reconsider();
    emit changed();
}

// Records the effect even before the page appears or during a demonstration, so a later call
// compares with the latest one seen. The angle moves only if the present one would show nothing or
// a fully closed lid.
void LidStage::reconsider() {
    const LidEffect now = effect();
    const bool changedEffect = shown_ && *shown_ != now;
    shown_ = now;
    if (!appeared_ || !changedEffect || playing_.valid()) return;
    // A new style, direction or adjustment is seen half-way rather than not at all.
    if (angle_ >= start_ || angle_ <= 5) angle_ = 0.6 * start_;
}

void LidStage::appear() {
    appeared_ = true;
    // With a start of 100 this gives 62, unless `initialAngle` is lower.
    angle_ = std::min(0.62 * start_, initialAngle);
    shown_ = effect();
    emit changed();
}

void LidStage::setAngle(double degrees) {
    if (!std::isfinite(degrees)) return;
    degrees = std::clamp(degrees, 0.0, 120.0);
    if (degrees == angle_) return;
    angle_ = degrees;
    emit changed();
}

void LidStage::setCompare(bool on) {
    if (compare_ == on) return;
    compare_ = on;
    emit changed();
}

void LidStage::setLarge(bool on) {
    if (large_ == on) return;
    large_ = on;
    emit changed();
}

QString LidStage::title() const {
    const QString style = ovinta::title(effect().style);
    if (!preferences_.separate) return style;
    return L(rawValue(active())) + QStringLiteral(" · ") + style;
}

bool LidStage::showsBadges() const { return compare_ || preferences_.separate; }

// Fixed values, independent of the preferences, so a comparison keeps the same yardstick whatever
// the user adjusts.
LidEffect LidStage::reference() {
    LidControls c;
    c.intensity = 1;
    c.detail = 1;
    c.levels = 6;
    c.monochrome = false;
    c.dimming = 1;
    c.depth = 1;
    c.edge = LidEdge::top;
    c.curve = LidCurve::linear;
    return LidEffect{LidStyle::depth, c};
}

QString LidStage::referenceTitle() { return QStringLiteral("Duo · Original"); }

QString LidStage::angleText() const {
    return QString::number(static_cast<long long>(std::round(angle_))) + QStringLiteral("°");
}

// Each panel is as wide as its share of the row or as the box height permits, whichever is less,
// so the ratio holds and nothing outgrows the box. The row is then centred both ways.
std::vector<QRectF> LidStage::panels(QSizeF box, int count) {
    std::vector<QRectF> out;
    if (count <= 0 || box.isEmpty()) return out;
    const double share = std::max(0.0, (box.width() - panelSpacing * (count - 1)) / count);
    const double width = std::min(share, box.height() * panelRatio);
    const double height = width / panelRatio;
    const double row = width * count + panelSpacing * (count - 1);
    double x = (box.width() - row) / 2;
    for (int i = 0; i < count; ++i, x += width + panelSpacing)
        out.emplace_back(x, (box.height() - height) / 2, width, height);
    return out;
}

// An unknown screen counts as 1280 x 800, which gives 1120 x 530; a screen of 1024 x 768 gives 944
// x 530.
LidStage::Sheet LidStage::sheet(std::optional<QSizeF> mainScreen) {
    const QSizeF s = mainScreen.value_or(QSizeF(1280, 800));
    return Sheet{std::min(s.width() - 80, 1120.0), std::min(s.height() - 230, 530.0)};
}

void LidStage::togglePlaying() {
    if (playing_.valid())
        stop();
    else
        play();
}

void LidStage::play() {
    if (playing_.valid()) return;
    playing_ = spawn(demonstrate(QPointer<LidStage>(this), angle_));
    emit changed();
}

Task<void> LidStage::demonstrate(QPointer<LidStage> self, double remembered) {
    if (!self) co_return;
    auto& main = mainExecutor();
    const Instant begun = main.now();
    TaskState* task = co_await currentTask();
    while (true) {
        // The stage may have been destroyed or the demonstration stopped during the wait, so both
        // are tested after each resumption before `self` is used.
        if (!self || task->isCancelled()) co_return;
        const double e = std::chrono::duration<double>(main.now() - begun).count();
        self->playDirection_ = e < 3 ? LidDirection::closing : LidDirection::opening;
        // A cosine sweep: 120 degrees at 0 s, 60 at 1.5 s, 0 at 3 s and back to 120 at 6 s, where
        // min() holds it.
        self->angle_ = (std::cos(std::min(e / 3, 2.0) * std::numbers::pi) + 1) * 60;
        emit self->changed();
        if (e >= demonstrationSeconds) break;
        co_await sleepUntil(main.now() + 16ms);
    }
    // Cleared before reconsider(), which leaves the angle alone while `playing_` is valid.
    self->playing_ = {};
    self->angle_ = remembered;
    self->reconsider();
    emit self->changed();
}

// Unlike a demonstration that runs out, stopping keeps the angle reached. `playing_` is cleared
// before the callback, so that the update it triggers already uses the edited direction.
void LidStage::stop() {
    if (!playing_.valid()) return;
    const LidDirection shown = playDirection_;
    playing_.cancel();
    playing_ = {};
    if (preferences_.separate && editing_.set) editing_.set(shown);
    reconsider();
    emit changed();
}

// True means the preview has to be redrawn; the first call returns true because no effect is
// stored yet.
bool LidPreviewState::update(const LidEffect& effect, double amount) {
    if (effect_ && *effect_ == effect && amount_ == amount) return false;
    effect_ = effect;
    amount_ = amount;
    return true;
}

}  // namespace ovinta
