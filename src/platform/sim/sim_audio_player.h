#pragma once
// Audio players of the simulated Mac. A test lists the files that can be played (with their
// length), makes a file fail to start, and ends playback by hand; every opened player leaves a
// record that outlives it, so a late finish report of a replaced player can be sent too.
#include "platform/audio_player.h"

#include <QHash>
#include <QUrl>

#include <functional>

#include <memory>
#include <vector>

namespace ovinta {

class SimAudioPlayerService final : public AudioPlayerService {
public:
    struct Record {
        QUrl url;
        bool alive = true;
        bool playing = false;
        double time = 0;
        double duration = 0;
        bool refusesToPlay = false;
        int playCalls = 0;
        AudioPlayer::FinishHandler handler;
        bool metering = false;
        int meterUpdates = 0;
        // The linear level (0...1) at a position in seconds; none: the built-in curve.
        std::function<double(double seconds)> level;
    };

    // The built-in level curve: a loud, slowly swelling signal that never falls silent.
    static double levelCurve(double seconds);

    // A playable file of `duration` seconds; `refusesToPlay`: it opens but never starts.
    void addTrack(const QUrl& url, double duration, bool refusesToPlay = false);
    void removeTrack(const QUrl& url);

    std::unique_ptr<AudioPlayer> open(const QUrl& url) override;

    // Every player opened, oldest first.
    const std::vector<std::shared_ptr<Record>>& opened() const { return opened_; }
    std::shared_ptr<Record> last() const { return opened_.empty() ? nullptr : opened_.back(); }
    // Sends the finish report of an opened player (alive or not), as the system would.
    void finish(const std::shared_ptr<Record>& record, bool successfully);

private:
    struct Track {
        double duration = 0;
        bool refusesToPlay = false;
    };
    QHash<QUrl, Track> tracks_;
    std::vector<std::shared_ptr<Record>> opened_;
};

}  // namespace ovinta
