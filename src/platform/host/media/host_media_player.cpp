/*
 * Plays a local movie by handing its frames as images to a handler. The service checks that the
 * URL names an existing file, and the player it returns joins a QMediaPlayer to a QVideoSink whose
 * frame signal feeds the handler. Playback state is read from the QMediaPlayer itself, and
 * removing the current item empties the source, after which play() does nothing.
 */
#include "platform/host/media/host_media_player.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>

namespace ovinta {

namespace {
class HostMediaPlayer final : public MediaPlayer {
public:
    explicit HostMediaPlayer(const QUrl& url) {
        // No audio output is set, so the movie plays silently.
        player_.setVideoSink(&sink_);
        // The number counts plays, not repeats, so 1 runs the movie once.
        player_.setLoops(1);
        player_.setSource(url);
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &sink_, [this](const QVideoFrame& frame) {
            // A stopped player sends an empty frame; the last real one stays shown.
            if (!frame.isValid() || !handler_) return;
            // Converted only when a handler is set; a frame that cannot be converted gives a null
            // image and is dropped.
            const QImage image = frame.toImage();
            if (!image.isNull()) handler_(image);
        });
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [this](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia) player_.pause();
        });
    }

    void play() override {
        if (player_.source().isEmpty()) return;
        player_.play();
    }
    void pause() override { player_.pause(); }
    void removeCurrentItem() override {
        player_.stop();
        player_.setSource(QUrl());
    }
    bool isPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
    void setFrameHandler(FrameHandler handler) override { handler_ = std::move(handler); }

private:
    // Declared before the player, so it is destroyed after it; the player holds a pointer to this
    // sink.
    QVideoSink sink_;
    QMediaPlayer player_;
    FrameHandler handler_;
};
}  // namespace

HostMediaPlayerService::HostMediaPlayerService() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

std::unique_ptr<MediaPlayer> HostMediaPlayerService::open(const QUrl& url) {
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()) return nullptr;
    return std::make_unique<HostMediaPlayer>(url);
}

}  // namespace ovinta
