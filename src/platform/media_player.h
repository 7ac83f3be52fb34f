#pragma once
// The system's video player for a local movie file: one player per item, always muted, pausing
// on the last frame at the end of the item (it neither advances nor loops). Frames reach the
// view that shows them through the frame handler, on the main thread.
#include <QImage>
#include <QUrl>

#include <functional>
#include <memory>

namespace ovinta {

class MediaPlayer {
public:
    using FrameHandler = std::function<void(const QImage& frame)>;

    virtual ~MediaPlayer() = default;

    virtual void play() = 0;
    virtual void pause() = 0;
    // Drops the current item: nothing plays or shows afterwards.
    virtual void removeCurrentItem() = 0;
    virtual bool isPlaying() const = 0;
    virtual void setFrameHandler(FrameHandler handler) = 0;
};

class MediaPlayerService {
public:
    virtual ~MediaPlayerService() = default;
    // A muted player for the movie at `url`, paused at its start; none when it cannot be opened.
    virtual std::unique_ptr<MediaPlayer> open(const QUrl& url) = 0;
};

}  // namespace ovinta
