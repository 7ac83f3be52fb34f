#pragma once
// The system's audio player for local files: one player per opened file, with play, pause, stop,
// seeking and a report when playback ends.
#include <QUrl>

#include <functional>
#include <memory>

namespace ovinta {

class AudioPlayer {
public:
    // Told when playback ends: true when the file played to its end, false when decoding failed.
    // May be called on any thread.
    using FinishHandler = std::function<void(bool successfully)>;

    virtual ~AudioPlayer() = default;

    // Starts or resumes playback; false when it did not start.
    virtual bool play() = 0;
    virtual void pause() = 0;
    // Stops playback and forgets the position.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    // Seconds.
    virtual double duration() const = 0;
    virtual double currentTime() const = 0;
    virtual void setCurrentTime(double seconds) = 0;

    virtual void setFinishHandler(FinishHandler handler) = 0;

    // Level metering, off until switched on. updateMeters() reads the level at the current
    // position; averagePower() answers it in decibels of full scale, -160 for silence and while
    // metering is off or nothing was read yet.
    static constexpr double silence = -160;
    virtual bool isMeteringEnabled() const = 0;
    virtual void setMeteringEnabled(bool enabled) = 0;
    virtual void updateMeters() = 0;
    virtual double averagePower(int channel) const = 0;
};

class AudioPlayerService {
public:
    virtual ~AudioPlayerService() = default;
    // A player for the audio file at `url`, or none when it cannot be opened.
    virtual std::unique_ptr<AudioPlayer> open(const QUrl& url) = 0;
};

}  // namespace ovinta
