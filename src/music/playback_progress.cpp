/*
 * Works out what the progress bar shows and where a drag or a step seeks to, from one reading of
 * the track and a time passed in. While a drag is set, fraction() returns it instead of the
 * clock's position, and the time texts and adjusted() build on fraction(), so they follow the
 * pointer. endDrag() turns the drag into a seek and clears it. ProgressTimeline supplies the ticks
 * for redrawing.
 */
#include "music/playback_progress.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace ovinta {

QString PlaybackProgress::time(double seconds) {
    double t = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    t = std::min(t, 1e9);
    const auto s = static_cast<long long>(t);
    return QString::asprintf("%lld:%02lld", s / 60, s % 60);
}

double PlaybackProgress::current(const QDateTime& now) const {
    double elapsed = 0;
    if (track.playing && track.measuredAt.isValid() && now.isValid()) {
        // A reading dated after now, as when the clock was set back, counts as no time passed.
        // Position 34 of 36 read 5 s ago gives 39, held to 36.
        const double since = double(track.measuredAt.msecsTo(now)) / 1000.0;
        if (since >= 0) elapsed = since;
    }
    double position = track.position + elapsed;
    if (duration() > 0) position = std::min(position, duration());
    return std::max(position, 0.0);
}

double PlaybackProgress::fraction(const QDateTime& now) const {
    if (drag) return *drag;
    if (duration() > 0) return std::min(current(now) / duration(), 1.0);
    return 0;
}

QString PlaybackProgress::elapsedText(const QDateTime& now) const {
    return duration() > 0 ? time(fraction(now) * duration()) : time(current(now));
}

QString PlaybackProgress::totalText() const { return duration() > 0 ? time(duration()) : unknownTotal; }

QString PlaybackProgress::accessibilityValue(const QDateTime& now) const {
    return time(duration() * fraction(now)) + QStringLiteral(" av ") + time(duration());
}

std::optional<double> PlaybackProgress::adjusted(const QDateTime& now, int direction) const {
    if (duration() <= 0) return std::nullopt;
    return std::clamp(duration() * fraction(now) + 5.0 * direction, 0.0, duration());
}

void PlaybackProgress::dragTo(double x, double width) {
    if (duration() <= 0 || !std::isfinite(x)) return;
    // On a scale less than 1 wide x is not divided, which avoids a division by zero.
    const double share = width < 1 ? x : x / width;
    drag = std::clamp(share, 0.0, 1.0);
}

std::optional<double> PlaybackProgress::endDrag() {
    std::optional<double> seek;
    // Worked out before the reset: a drag at 0.25 of 200 s seeks to 50.
    if (drag) seek = duration() * *drag;
    drag.reset();
    return seek;
}

namespace {
// The await stays out of the loop's condition: g++ 12 destroys such a suspended frame wrongly.
Task<void> tick(QPointer<ProgressTimeline> self) {
    for (;;) {
        const bool full = co_await sleepFor(ProgressTimeline::interval);
        // The sleep gives false when it is cut short, and the timeline may have been destroyed
        // meanwhile.
        if (!full || !self) co_return;
        emit self->ticked();
    }
}
}  // namespace

void ProgressTimeline::setPlaying(bool playing) {
    QPointer<ProgressTimeline> self(this);
    run_.run(playing ? std::optional<bool>(true) : std::nullopt, [self](bool) { return tick(self); });
}

}  // namespace ovinta
