#pragma once
// Movie playback on the host: Qt Multimedia on its GStreamer backend, with no audio output at all
// (muted), its frames handed on as images; at the end of the movie the last frame stays.
#include "platform/media_player.h"

namespace ovinta {

class HostMediaPlayerService final : public MediaPlayerService {
public:
    // Chooses the GStreamer backend unless QT_MEDIA_BACKEND already names one; construct before
    // the first media object of the process.
    HostMediaPlayerService();

    std::unique_ptr<MediaPlayer> open(const QUrl& url) override;
};

}  // namespace ovinta
