#pragma once
// Local audio playback on the host: Qt Multimedia on its GStreamer backend (the ffmpeg backend
// crashes without an audio device). Opening reads the file's audio properties with TagLib first,
// so a file that is no audio fails at once, as the system player does.
#include "platform/audio_player.h"

namespace ovinta {

class HostAudioPlayerService final : public AudioPlayerService {
public:
    // Chooses the GStreamer backend unless QT_MEDIA_BACKEND already names one; construct before
    // the first media object of the process.
    HostAudioPlayerService();

    std::unique_ptr<AudioPlayer> open(const QUrl& url) override;
};

}  // namespace ovinta
