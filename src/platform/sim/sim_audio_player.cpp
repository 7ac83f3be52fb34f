/*
 * Simulates playback without sound: a player only changes the Record it shares with the service.
 * open() builds the record from a listed track and keeps a reference in opened_, so finish() can
 * still use it once the player is gone. No clock moves the position; it changes through
 * setCurrentTime(), stop() or a direct write to the record.
 */
#include "platform/sim/sim_audio_player.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
class SimAudioPlayer final : public AudioPlayer {
public:
    explicit SimAudioPlayer(std::shared_ptr<SimAudioPlayerService::Record> record) : record_(std::move(record)) {}
    // The handler stays in the record, which is what lets a finish report arrive after the
    // player's end.
    ~SimAudioPlayer() override {
        record_->alive = false;
        record_->playing = false;
    }

    bool play() override {
        ++record_->playCalls;
        if (record_->refusesToPlay) return false;
        record_->playing = true;
        return true;
    }
    void pause() override { record_->playing = false; }
    void stop() override {
        record_->playing = false;
        record_->time = 0;
    }
    bool isPlaying() const override { return record_->playing; }
    double duration() const override { return record_->duration; }
    double currentTime() const override { return record_->time; }
    void setCurrentTime(double seconds) override { record_->time = seconds; }
    void setFinishHandler(FinishHandler handler) override { record_->handler = std::move(handler); }

    bool isMeteringEnabled() const override { return record_->metering; }
    void setMeteringEnabled(bool enabled) override {
        record_->metering = enabled;
        // updateMeters() does nothing while metering is off, so the last reading has to be cleared
        // here.
        if (!enabled) power_ = silence;
    }
    void updateMeters() override {
        if (!record_->metering) return;
        ++record_->meterUpdates;
        // The built-in curve moves with every reading, so a paused position still shows motion.
        const double level = record_->level ? record_->level(record_->time)
                                            : SimAudioPlayerService::levelCurve(record_->time + 0.048 * record_->meterUpdates);
        // Converts a linear level to decibels: 1 gives 0 and 0.1 gives -20. Zero, negative and
        // non-finite levels skip the logarithm and read as silence, which is also the floor.
        power_ = level > 0 && std::isfinite(level) ? std::max(20 * std::log10(level), silence) : silence;
    }
    double averagePower(int) const override { return power_; }

private:
    std::shared_ptr<SimAudioPlayerService::Record> record_;
    double power_ = silence;
};
}  // namespace

double SimAudioPlayerService::levelCurve(double seconds) {
    // The sine of an infinite value is NaN, so a non-finite position counts as 0, where the curve
    // gives 0.35.
    const double t = std::isfinite(seconds) ? seconds : 0;
    return 0.35 + 0.25 * std::sin(t * 2.1) * std::sin(t * 0.37 + 0.5) + 0.15 * std::sin(t * 9.3);
}

// Adding an address again replaces its track; players already opened keep the values copied into
// their records.
void SimAudioPlayerService::addTrack(const QUrl& url, double duration, bool refusesToPlay) {
    tracks_.insert(url, Track{duration, refusesToPlay});
}

void SimAudioPlayerService::removeTrack(const QUrl& url) { tracks_.remove(url); }

std::unique_ptr<AudioPlayer> SimAudioPlayerService::open(const QUrl& url) {
    auto it = tracks_.constFind(url);
    if (it == tracks_.constEnd()) return nullptr;
    auto record = std::make_shared<Record>();
    record->url = url;
    record->duration = it->duration;
    record->refusesToPlay = it->refusesToPlay;
    opened_.push_back(record);
    return std::make_unique<SimAudioPlayer>(record);
}

void SimAudioPlayerService::finish(const std::shared_ptr<Record>& record, bool successfully) {
    if (!record) return;
    record->playing = false;
    // The handler is copied before the call, so it may replace the record's handler while it runs.
    if (auto handler = record->handler) handler(successfully);
}

}  // namespace ovinta
