/*
 * Puts off loading the media library until one of its services is used. MediaModule makes three
 * forwarding services at once; a call on one of them asks services(), which loads the library and
 * runs its entry function the first time, then goes on to the real service. The outcome is kept in
 * one atomic pointer, and a failed load is not tried again.
 */
#include "platform/host/media_module.h"

#include <QLibrary>

namespace ovinta {

class MediaModule::Audio final : public AudioPlayerService {
public:
    explicit Audio(MediaModule& module) : module_(module) {}
    std::unique_ptr<AudioPlayer> open(const QUrl& url) override {
        const MediaModuleServices* s = module_.services();
        // Null is also what the real service returns for a file it cannot open, so callers need
        // one check for both.
        return s && s->audio ? s->audio->open(url) : nullptr;
    }

private:
    MediaModule& module_;
};

class MediaModule::Movies final : public MediaPlayerService {
public:
    explicit Movies(MediaModule& module) : module_(module) {}
    std::unique_ptr<MediaPlayer> open(const QUrl& url) override {
        const MediaModuleServices* s = module_.services();
        return s && s->movies ? s->movies->open(url) : nullptr;
    }

private:
    MediaModule& module_;
};

class MediaModule::Metadata final : public AudioMetadataReader {
public:
    explicit Metadata(MediaModule& module) : module_(module) {}
    AudioFileMetadata read(const QString& path) const override {
        const MediaModuleServices* s = module_.services();
        return s && s->metadata ? s->metadata->read(path) : AudioFileMetadata{};
    }

private:
    MediaModule& module_;
};

// The forwarders only store the reference to this object while it is still being built; they use
// it on a later call.
MediaModule::MediaModule(QString path)
    : path_(std::move(path)),
      audio_(std::make_unique<Audio>(*this)),
      movies_(std::make_unique<Movies>(*this)),
      metadata_(std::make_unique<Metadata>(*this)) {
    // The ffmpeg backend crashes without an audio device; chosen here, on the main thread,
    // before any thread could load the module.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

// The module stays loaded: its players' threads and Qt Multimedia's own cannot be unloaded.
MediaModule::~MediaModule() = default;

AudioPlayerService& MediaModule::audio() { return *audio_; }
MediaPlayerService& MediaModule::movies() { return *movies_; }
AudioMetadataReader& MediaModule::metadata() { return *metadata_; }

const MediaModuleServices* MediaModule::services() {
    // Threads that arrive during the first load wait here until it ends, so none mistakes an
    // unfinished load for a failed one.
    std::call_once(once_, [this] {
        // Destroying a QLibrary does not unload the library, so the services found stay valid
        // after this local is gone.
        QLibrary library(path_);
        auto entry = library.load() ? reinterpret_cast<MediaModuleEntry>(library.resolve(mediaModuleEntry)) : nullptr;
        const MediaModuleServices* found = entry ? entry() : nullptr;
        if (!found)
            qWarning("Ovinta: cannot load the media module %s (%s); no audio, movies or tags",
                     qPrintable(path_), qPrintable(library.errorString()));
        services_.store(found);
    });
    return services_.load();
}

// Does not start a load: false before the first use as well as after a failure.
bool MediaModule::isLoaded() const { return services_.load() != nullptr; }

}  // namespace ovinta
