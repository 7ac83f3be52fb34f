#pragma once
// The host's audio, movie and tag services live in a module of their own beside the program: Qt
// Multimedia with GStreamer's and PulseAudio's clients and TagLib are some thirty libraries that a
// start which plays nothing should not map. The module is loaded the first time one of its
// services is used, from whichever thread asks first; the services handed out before that are
// stand-ins that load it and pass every call on.
#include "platform/audio_metadata.h"
#include "platform/audio_player.h"
#include "platform/media_player.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

namespace ovinta {

// What the module hands out, alive as long as the process.
struct MediaModuleServices {
    AudioPlayerService* audio = nullptr;
    MediaPlayerService* movies = nullptr;
    AudioMetadataReader* metadata = nullptr;
};

// Where the module lies in the program's bundle.
inline constexpr char mediaModuleInBundle[] = "Contents/PlugIns/libovinta-media.so";

// The module's one exported function, `extern "C"`: its services.
inline constexpr char mediaModuleEntry[] = "ovintaMediaServices";
using MediaModuleEntry = const MediaModuleServices* (*)();

class MediaModule {
public:
    // The module's file; nothing is loaded until a service is used.
    explicit MediaModule(QString path);
    ~MediaModule();
    MediaModule(const MediaModule&) = delete;
    MediaModule& operator=(const MediaModule&) = delete;

    AudioPlayerService& audio();
    MediaPlayerService& movies();
    AudioMetadataReader& metadata();

    // Loads the module the first time; null, with one warning, when it cannot be loaded. The
    // stand-ins then open nothing and read empty metadata.
    const MediaModuleServices* services();
    bool isLoaded() const;

private:
    class Audio;
    class Movies;
    class Metadata;

    QString path_;
    std::once_flag once_;
    std::atomic<const MediaModuleServices*> services_{nullptr};
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Movies> movies_;
    std::unique_ptr<Metadata> metadata_;
};

}  // namespace ovinta
