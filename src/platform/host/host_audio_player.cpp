/*
 * Plays local audio files with QMediaPlayer, once TagLib has found audio properties in them.
 * open() passes on the length TagLib read, which the player reports until the media backend knows
 * its own. The end of the media and errors both lead to finished(), which calls the handler, and
 * playing_ decides whether an end counts.
 */
#include "platform/host/host_audio_player.h"

#include "runtime/checked_cast.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QObject>

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
class HostAudioPlayer final : public AudioPlayer {
public:
    HostAudioPlayer(const QUrl& url, double duration) : duration_(duration) {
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
        // An error raised within play() itself shows here; finished() may by then have told the
        // handler of it.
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
        // QMediaPlayer gives 0 until the media is loaded, so the length read at opening stands in.
        // 2500 ms is returned as 2.5.
        return ms > 0 ? double(ms) / 1000.0 : duration_;
    }
    double currentTime() const override { return double(player_.position()) / 1000.0; }
    void setCurrentTime(double seconds) override {
        if (!std::isfinite(seconds)) return;
        // Negative times go to the start, and the rest round to whole milliseconds: 1.2346 s
        // becomes 1235.
        player_.setPosition(checkedCast<qint64>(std::round(std::max(seconds, 0.0) * 1000.0)));
    }
    void setFinishHandler(FinishHandler handler) override { handler_ = std::move(handler); }

private:
    // A failure is told even while nothing plays, for example when the source cannot be loaded.
    // playing_ is cleared first, so a handler sees a stopped player and may call play() again.
    void finished(bool successfully) {
        if (!playing_ && successfully) return;  // an end reached while stopped is no news
        playing_ = false;
        if (handler_) handler_(successfully);
    }

    // Declared before player_, so that it is destroyed after the player that points to it.
    QAudioOutput output_;
    QMediaPlayer player_;
    double duration_ = 0;
    bool playing_ = false;
    FinishHandler handler_;
};
}  // namespace

HostAudioPlayerService::HostAudioPlayerService() {
    // Qt reads this variable when it first loads its multimedia backend, so the service has to
    // exist before the first player. A non-empty value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

std::unique_ptr<AudioPlayer> HostAudioPlayerService::open(const QUrl& url) {
    if (!url.isLocalFile()) return nullptr;
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable()) return nullptr;
    TagLib::FileRef file(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Fast);
    if (file.isNull() || !file.audioProperties()) return nullptr;
    const double duration = double(file.audioProperties()->lengthInMilliseconds()) / 1000.0;
    return std::make_unique<HostAudioPlayer>(url, duration);
}

}  // namespace ovinta
