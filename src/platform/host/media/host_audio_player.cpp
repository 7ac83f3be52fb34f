/*
 * Opens a local audio file for playback and metering. The service accepts a file only after TagLib
 * has found audio properties in it, then wraps a QMediaPlayer. Play, pause and stop maintain a
 * playing_ flag, which decides whether reaching the end is reported to the finish handler.
 * Metering runs beside this: a worker thread decodes the whole file into levels, and
 * updateMeters() looks up the one at the current position for averagePower() to return.
 */
#include "platform/host/media/host_audio_player.h"

#include "platform/host/media/audio_level_track.h"
#include "runtime/checked_cast.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QObject>
#include <QThread>

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace ovinta {

namespace {
class HostAudioPlayer final : public AudioPlayer {
public:
    HostAudioPlayer(const QUrl& url, double duration) : path_(url.toLocalFile()), duration_(duration) {
        player_.setAudioOutput(&output_);
        player_.setSource(url);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia) finished(true);
                         });
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                         [this](QMediaPlayer::Error error, const QString&) {
                             if (error != QMediaPlayer::NoError) finished(false);
                         });
    }

    bool play() override {
        if (player_.error() != QMediaPlayer::NoError) return false;
        player_.play();
        // QMediaPlayer::play() returns nothing, so its error state is read right after; a later
        // failure arrives through errorOccurred.
        playing_ = player_.error() == QMediaPlayer::NoError;
        return playing_;
    }
    void pause() override {
        player_.pause();
        playing_ = false;
    }
    void stop() override {
        player_.stop();
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }
    double duration() const override {
        const qint64 ms = player_.duration();
        // While the media player reports no length yet, the one TagLib read at opening stands in.
        return ms > 0 ? double(ms) / 1000.0 : duration_;
    }
    double currentTime() const override { return double(player_.position()) / 1000.0; }
    void setCurrentTime(double seconds) override {
        if (!std::isfinite(seconds)) return;
        // 1.2346 s becomes 1235 ms; a negative time becomes the start of the file.
        player_.setPosition(checkedCast<qint64>(std::round(std::max(seconds, 0.0) * 1000.0)));
    }
    void setFinishHandler(FinishHandler handler) override { handler_ = std::move(handler); }

    ~HostAudioPlayer() override {
        // A QThread must not be destroyed while it runs. The request is noticed between buffers,
        // so the wait can last until the next one arrives or decoding ends.
        if (decoding_) {
            decoding_->requestInterruption();
            decoding_->wait();
        }
    }

    bool isMeteringEnabled() const override { return metering_; }
    void setMeteringEnabled(bool enabled) override {
        metering_ = enabled;
        // Reset here because updateMeters() does nothing while metering is off, and the last
        // reading would stay.
        if (!enabled) power_ = silence;
        // decoding_ is kept after the thread ends, so switching metering off and on does not
        // decode again, even if the first attempt gave no levels.
        if (enabled && !decoding_) startDecoding();
    }
    void updateMeters() override {
        if (!metering_) return;
        // The loaded shared pointer keeps the track alive for the lookup, whatever the worker
        // stores meanwhile.
        const auto track = levels_->load();
        power_ = track ? track->powerAt(currentTime()) : silence;
    }
    double averagePower(int) const override { return power_; }

private:
    // The file is decoded once, off the main thread, the first time metering is switched on;
    // the meter reads silence until the levels are there.
    void startDecoding() {
        // The thread gets copies of the path and the shared pointer instead of this, so it touches
        // no member of the player.
        auto levels = levels_;
        decoding_.reset(QThread::create([path = path_, levels] {
            QThread* self = QThread::currentThread();
            auto track = AudioLevelTrack::decode(path, [self] { return self->isInterruptionRequested(); });
            if (track) levels->store(std::make_shared<const AudioLevelTrack>(std::move(*track)));
        }));
        decoding_->start();
    }

    void finished(bool successfully) {
        if (!playing_ && successfully) return;  // an end reached while stopped is no news
        // Cleared before the handler runs, so a handler that calls play() again does not have its
        // new state overwritten.
        playing_ = false;
        if (handler_) handler_(successfully);
    }

    QAudioOutput output_;
    QMediaPlayer player_;
    QString path_;
    double duration_ = 0;
    bool metering_ = false;
    double power_ = silence;
    // Written once by the decoding thread.
    std::shared_ptr<std::atomic<std::shared_ptr<const AudioLevelTrack>>> levels_ =
        std::make_shared<std::atomic<std::shared_ptr<const AudioLevelTrack>>>();
    std::unique_ptr<QThread> decoding_;
    bool playing_ = false;
    FinishHandler handler_;
};
}  // namespace

HostAudioPlayerService::HostAudioPlayerService() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

std::unique_ptr<AudioPlayer> HostAudioPlayerService::open(const QUrl& url) {
    if (!url.isLocalFile()) return nullptr;
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) return nullptr;
    // Fast reads as little of the file as possible; the length is only the fallback in duration().
    TagLib::FileRef file(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Fast);
    if (file.isNull() || !file.audioProperties()) return nullptr;
    const double duration = double(file.audioProperties()->lengthInMilliseconds()) / 1000.0;
    return std::make_unique<HostAudioPlayer>(url, duration);
}

}  // namespace ovinta
