/*
 * Turns audio levels into a sliding window of bar heights and shapes them for drawing. update()
 * stores the inputs and gives their key to run_, which drives the sample() coroutine; that writes
 * levels_, hasSignal_ and failed_ and emits changed(). trackPath() then reads these states to
 * choose between bars and line, using static helpers that work from their arguments alone.
 */
#include "music/track_scale.h"

#include "model/gallery_library.h"
#include "music/player_audio_tap.h"
#include "panel/continuous_corners.h"
#include "platform/audio_player.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

TrackScale::TrackScale(GalleryLibrary* library, AudioTapService* taps, QObject* parent)
    : QObject(parent), library_(library), taps_(taps) {}

std::optional<QString> TrackScale::key(const Inputs& inputs) {
    if (!(inputs.wave && inputs.playing && !inputs.example && inputs.active)) return std::nullopt;
    if (!inputs.player) return QStringLiteral("local");
    return *inputs.player == DesktopPlayer::spotify ? QStringLiteral("Spotify") : QStringLiteral("Musikk");
}

void TrackScale::update(const Inputs& inputs) {
    const Inputs before = std::exchange(inputs_, inputs);
    // The first call has no earlier track to compare with. The key names just the source, so two
    // songs from one player share it and the identity needs its own comparison.
    if (started_ && before.identity != inputs.identity) {
        // A new track: fresh states and a fresh run.
        run_.cancel();
        reset();
    } else if (started_ && before.player != inputs.player) {
        // Until the new player is heard, showsWaveform() falls back to the line.
        hasSignal_ = false;
    }
    started_ = true;
    QPointer<TrackScale> self(this);
    const auto player = inputs.player;
    const bool reduced = inputs.reduced;
    run_.run(key(inputs), [self, player, reduced](const QString&) { return sample(self, player, reduced); });
    emit changed();
}

// The states stay as they are, so trackPath() can still draw the last window.
void TrackScale::stop() { run_.cancel(); }

void TrackScale::reset() {
    levels_.clear();
    hasSignal_ = false;
    failed_ = false;
}

Task<void> TrackScale::sample(QPointer<TrackScale> self, std::optional<DesktopPlayer> player, bool reduced) {
    if (!self) co_return;
    // Starting with a full window of zeros lets each sample drop one entry and add one, keeping
    // the length at 64.
    self->levels_.assign(windowSize, 0.0);
    self->hasSignal_ = false;
    self->failed_ = false;
    emit self->changed();

    std::shared_ptr<PlayerAudioTap> tap;
    TaskHandle<void> listening;
    if (player && self->taps_) {
        tap = PlayerAudioTap::make(*self->taps_);
        listening = spawn(tap->listen(*player));
    }
    // Held separately so that metering can still be turned off after self has gone.
    QPointer<GalleryLibrary> library(self->library_);
    const bool noTap = player && !tap;
    double normaliser = 0.0008;
    int silent = 0;
    for (;;) {
        double level = 0;
        if (player) {
            level = tap ? double(tap->rms()) : 0;
        } else if (AudioPlayer* local = library ? library->player() : nullptr; local && local->isPlaying()) {
            if (!local->isMeteringEnabled()) local->setMeteringEnabled(true);
            local->updateMeters();
            // Converts decibels to amplitude: -20 gives 0.1.
            level = std::pow(10.0, local->averagePower(0) / 20);
        }
        if (!std::isfinite(level)) level = 0;
        // A peak that rises at once and decays by 1.3 % a sample: after 0.5, quieter sound gives
        // 0.4935, and about half is left after 53 samples. The floor prevents division by zero and
        // keeps faint noise from filling the bars.
        normaliser = std::max({level, 0.987 * normaliser, 0.0008});
        if (level > 0.0001) {
            self->hasSignal_ = true;
            silent = 0;
        } else {
            ++silent;
        }
        const bool tapFailed = noTap || (tap && tap->failed());
        // The 61st silent sample in a row counts as failure, after about 2.9 s at the normal
        // interval. Silence leaves the loop running, so later sound clears the failure; a failed
        // tap ends it.
        if (silent > silenceLimit || tapFailed) {
            self->hasSignal_ = false;
            self->failed_ = true;
        } else if (self->hasSignal_) {
            self->failed_ = false;
        }
        if (tapFailed) {
            emit self->changed();
            break;
        }
        self->levels_.erase(self->levels_.begin());
        // The ratio is at most 1 because the normaliser is never below the level. The exponent
        // lowers middling values: a ratio of 0.5 gives about 0.44.
        self->levels_.push_back(std::min(std::pow(level / normaliser, 1.2), 1.0));
        emit self->changed();
        const bool full = co_await sleepFor(reduced ? reducedInterval : interval);
        // The object may be destroyed during the sleep, so self is tested before its next use.
        if (!full || !self) break;
    }
    // Ending the listening run tears the tap down.
    listening.cancel();
    if (!player && library)
        if (AudioPlayer* local = library->player()) local->setMeteringEnabled(false);
}

int TrackScale::barCount(double width) {
    const double n = std::isfinite(width) ? std::floor(width / barSpacing) : 0;
    // Width 100 gives 21 bars and 300 is held to 64. The minimum of 2 keeps the divisor n - 1 in
    // bars() above zero, also for a width that is not finite.
    return int(std::clamp(n, 2.0, double(windowSize)));
}

std::vector<QRectF> TrackScale::bars(QSizeF size, const std::vector<double>& levels, bool example) {
    const double w = size.width(), h = size.height();
    const int n = barCount(w);
    std::vector<QRectF> result;
    result.reserve(n);
    const bool enough = levels.size() >= std::size_t(n);
    for (int i = 0; i < n; ++i) {
        // Spreads the bars so that the first starts at 0 and the last ends at w; at width 100 the
        // step is 97.4 / 20 = 4.87.
        const double x = (w - barWidth) * i / (n - 1);
        double level = 0;
        if (example)
            level = std::abs(0.52 * std::sin(0.24 * i + 0.4) + 0.32 * std::cos(1.09 * i)) + 0.12;
        else if (enough)
            level = levels[levels.size() - n + i];
        // A silent bar is as high as it is wide, so it shows as a dot.
        const double height = std::max(h * level, barWidth);
        result.emplace_back(x, (h - height) / 2, barWidth, height);
    }
    return result;
}

QPainterPath TrackScale::waveform(QSizeF size, const std::vector<double>& levels, bool example) {
    QPainterPath path;
    for (const QRectF& bar : bars(size, levels, example)) path.addPath(continuousRoundedRect(bar, 1.3));
    return path;
}

QPainterPath TrackScale::line(QSizeF size) {
    return continuousRoundedRect(QRectF(0, size.height() / 2 - 1.75, size.width(), 3.5), 2);
}

QPainterPath TrackScale::trackPath(QSizeF size) const {
    return showsWaveform() ? waveform(size, levels_, inputs_.example) : line(size);
}

QRectF TrackScale::knob(QSizeF size, double progress) {
    // The knob is centred on the fraction, so at 0 and 1 half of it lies outside the scale.
    return {size.width() * progress - 3.5, size.height() / 2 - 3.5, 7, 7};
}

}  // namespace ovinta
