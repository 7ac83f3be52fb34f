/*
 * Keeps the gallery's configuration in one value and plays the songs listed in it. An edit copies
 * that value, changes the copy and hands it to setConfig, which purges thumbnails if needed, saves
 * and signals; layout edits get there through apply and list edits through update. Playback rests
 * on a song index and at most one open player. A paused player is kept for resuming, while moving
 * to another song calls stop first, so that the next togglePlayback opens the file at the new
 * index.
 */
#include "model/gallery_library.h"

#include "platform/audio_player.h"
#include "platform/file_chooser.h"
#include "platform/screen_capture.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
const QString configKey = QStringLiteral("workspace.gallery");

// The applications the first run offers as shortcuts, in this order, when installed.
const char* const firstRunApps[] = {"com.apple.finder", "com.apple.dt.Xcode", "com.apple.Terminal",
                                    "com.google.Chrome", "com.apple.Music"};
}  // namespace

// The defaults pointer is dereferenced here and must not be null; the other services are tested
// before use. store_ is built from env_, so env_ has to stay declared before it.
GalleryLibrary::GalleryLibrary(Environment environment, GalleryThumbnails& thumbnails, GalleryMusic& music,
                               QObject* parent)
    : QObject(parent),
      env_(std::move(environment)),
      thumbnails_(thumbnails),
      music_(music),
      store_(*env_.defaults, configKey) {
    screenAllowed_ = env_.screenCapture && env_.screenCapture->preflightAccess();
    if (auto stored = store_.load())
        config_ = std::move(*stored);
    else
        config_ = firstRun();
}

GalleryLibrary::~GalleryLibrary() = default;

// A folder or application that is not found is skipped, so either list may end up empty. The
// callbacks are tested first because calling an empty std::function throws.
GalleryConfiguration GalleryLibrary::firstRun() const {
    GalleryConfiguration c;
    c.modules = {GalleryModule::files, GalleryModule::shortcuts};
    for (const auto& folder : {env_.downloadsFolder, env_.documentsFolder})
        if (folder)
            if (auto url = folder()) c.files.append(*url);
    if (env_.applicationURL)
        for (const char* bundleID : firstRunApps)
            if (auto url = env_.applicationURL(QString::fromLatin1(bundleID))) c.apps.append(*url);
    return c;
}

// The old value is held just long enough to compare retentions. While thumbnails are off, every
// save purges again, whatever was edited. Listeners of configChanged already see the new value in
// config().
void GalleryLibrary::setConfig(GalleryConfiguration config) {
    const GalleryConfiguration previous = std::exchange(config_, std::move(config));
    if (!config_.thumbnails || config_.retention() != previous.retention()) thumbnails_.purge();
    store_.save(config_);
    emit configChanged();
}

void GalleryLibrary::setScreenAllowed(bool allowed) {
    screenAllowed_ = allowed;
    if (!allowed) thumbnails_.purge();
    emit screenAllowedChanged();
}

void GalleryLibrary::setLayoutProblem(bool problem) {
    layoutProblem_ = problem;
    emit layoutProblemChanged();
}

// --- Layouts and modules ----------------------------------------------------------------------

bool GalleryLibrary::musicOnABoard(const GalleryConfiguration& c) const {
    if (c.modules.contains(GalleryModule::music)) return true;
    // Without a layout of its own the focus board uses the main modules, the same fallback as in
    // includes().
    const GalleryModuleSet focus = c.focusArrangement ? c.focusArrangement->modules() : c.modules;
    return focus.contains(GalleryModule::music);
}

void GalleryLibrary::apply(const GalleryArrangement& layout, bool focus) {
    if (!layout.valid()) return;
    if (focus) {
        const auto* windows = layout.tile(GalleryArrangement::Block::windows());
        if (!windows || windows->y != GalleryArrangement::focusWindowRow) return;
    }
    // Read before setConfig replaces config_. Music is stopped and cleared only when this edit
    // takes it off the last board that had it: with music in both layouts, removing it from the
    // main one leaves the song playing.
    const bool musicBefore = musicOnABoard(config_);
    GalleryConfiguration next = config_;
    if (focus) {
        next.focusArrangement = layout;
    } else {
        // The module set mirrors the main layout. Both change together because includes() reads
        // the set, not the arrangement.
        next.arrangement = layout;
        next.modules = layout.modules();
    }
    setConfig(std::move(next));
    if (musicBefore && !musicOnABoard(config_)) {
        stop();
        music_.clear();
    }
}

bool GalleryLibrary::includes(GalleryModule module, bool focus) const {
    return includes(config_, module, focus);
}

bool GalleryLibrary::includes(const GalleryConfiguration& config, GalleryModule module, bool focus) {
    if (focus && config.focusArrangement) return config.focusArrangement->modules().contains(module);
    return config.modules.contains(module);
}

// Works on a layout built from the current configuration, so a module that does not fit changes
// nothing but the problem flag. A success leaves that flag as it was.
void GalleryLibrary::setIncluded(GalleryModule module, bool focus, bool enabled) {
    GalleryArrangement layout(config_, focus);
    if (layout.include(module, enabled, focus))
        apply(layout, focus);
    else
        setLayoutProblem(true);
}

// Both closures test the weak pointer at each call: once the library is gone, get answers false
// and set does nothing.
GalleryLibrary::Toggle GalleryLibrary::inclusion(GalleryModule module, bool focus) {
    QPointer<GalleryLibrary> self(this);
    return Toggle{[self, module, focus] { return self && self->includes(module, focus); },
                  [self, module, focus](bool enabled) {
                      if (self) self->setIncluded(module, focus, enabled);
                  }};
}

// --- Shared lists -----------------------------------------------------------------------------

QList<QUrl> GalleryLibrary::urls(GalleryModule module) const {
    switch (module) {
    case GalleryModule::music: return config_.songs;
    case GalleryModule::files: return config_.files;
    case GalleryModule::shortcuts: return config_.apps;
    default: return {};
    }
}

void GalleryLibrary::update(GalleryModule module, QList<QUrl> list) {
    GalleryConfiguration next = config_;
    switch (module) {
    case GalleryModule::files: next.files = std::move(list); break;
    case GalleryModule::shortcuts: next.apps = std::move(list); break;
    case GalleryModule::music: {
        // The current song keeps playing when it is still in the list, at its new place.
        const auto song = currentSong();
        // The song was looked up in the old list, which setConfig replaces further down. With
        // songs A, B, C and C current, removing A gives position 1 and the player is left alone;
        // removing C gives -1, which closes the player and returns to the first song.
        const qsizetype position = song ? list.indexOf(*song) : -1;
        if (position < 0) {
            stop();
            setSongIndex(0);
        } else {
            setSongIndex(int(position));
        }
        next.songs = std::move(list);
        break;
    }
    // Modules without a list leave here, so nothing is saved or signalled for them.
    default: return;
    }
    setConfig(std::move(next));
}

void GalleryLibrary::add(GalleryModule module) {
    if (!env_.chooser) return;
    const QList<QUrl> chosen = choose(*env_.chooser, module, true);
    if (chosen.isEmpty()) return;
    // Read after the panel returns, so the new items join the list as it is then. Addresses
    // already in it are skipped, as are repeats within the choice.
    QList<QUrl> list = urls(module);
    for (const QUrl& url : chosen)
        if (!list.contains(url)) list.append(url);
    update(module, std::move(list));
}

void GalleryLibrary::remove(const QUrl& url, GalleryModule module) {
    QList<QUrl> list = urls(module);
    list.removeAll(url);
    update(module, std::move(list));
}

QList<QUrl> GalleryLibrary::choose(FileChooser& chooser, GalleryModule module, bool multiple) {
    FileChooserRequest request;
    request.multiple = multiple;
    request.prompt = L(QStringLiteral("Legg til"));
    switch (module) {
    case GalleryModule::music: request.kind = FileChooserRequest::Kind::audio; break;
    case GalleryModule::shortcuts:
        request.kind = FileChooserRequest::Kind::applications;
        request.startDirectory = QStringLiteral("/Applications");
        break;
    case GalleryModule::files: request.kind = FileChooserRequest::Kind::filesAndFolders; break;
    default: return {};
    }
    return chooser.choose(request);
}

// The wish is stored even if access is then refused. Turning off needs only setConfig, which
// purges; turning on requests access only when the silent check fails.
void GalleryLibrary::requestImages(bool on) {
    GalleryConfiguration next = config_;
    next.thumbnails = on;
    setConfig(std::move(next));
    if (!on) return;
    bool allowed = env_.screenCapture && env_.screenCapture->preflightAccess();
    if (!allowed) allowed = env_.screenCapture && env_.screenCapture->requestAccess();
    setScreenAllowed(allowed);
    if (!allowed) thumbnails_.purge();
}

void GalleryLibrary::checkScreenAccess() {
    setScreenAllowed(env_.screenCapture && env_.screenCapture->preflightAccess());
}

// --- Local songs ------------------------------------------------------------------------------

std::optional<QUrl> GalleryLibrary::currentSong() const {
    if (songIndex_ < 0 || songIndex_ >= config_.songs.size()) return std::nullopt;
    return config_.songs.at(songIndex_);
}

void GalleryLibrary::setNotice(std::optional<QString> notice) {
    notice_ = std::move(notice);
    emit noticeChanged();
}

void GalleryLibrary::setSongIndex(int index) {
    songIndex_ = index;
    emit songIndexChanged();
}

void GalleryLibrary::setPlaying(bool playing) {
    playing_ = playing;
    emit playingChanged();
}

void GalleryLibrary::install(std::unique_ptr<AudioPlayer> player) {
    player_ = std::move(player);
    // The handler carries its player's number by value. If player 4 reports after player 5 was
    // installed, 4 no longer equals playerSerial_ and playerFinished drops the report.
    const quint64 serial = ++playerSerial_;
    QPointer<GalleryLibrary> self(this);
    player_->setFinishHandler([self, serial](bool successfully) {
        // The weak pointer is tested inside the posted task because the library may go away
        // between posting and running.
        mainExecutor().post([self, serial, successfully] {
            if (self) self->playerFinished(serial, successfully);
        });
    });
}

void GalleryLibrary::togglePlayback() {
    if (player_ && player_->isPlaying()) {
        player_->pause();
        setPlaying(false);
        return;
    }
    const auto song = currentSong();
    if (!song) return;
    bool ok = false;
    // A kept player resumes where it was paused. It also stays after a failed play(), so the next
    // call tries it again instead of reopening the file.
    if (player_) {
        ok = player_->play();
    } else {
        auto player = env_.audio ? env_.audio->open(*song) : nullptr;
        if (!player) {
            setNotice(L(QStringLiteral("Kan ikke åpne lydfilen. Velg en lokal fil på nytt.")));
            return;
        }
        install(std::move(player));
        ok = player_->play();
    }
    setPlaying(ok);
    if (ok)
        setNotice(std::nullopt);
    else
        setNotice(L(QStringLiteral("Kan ikke spille av lydfilen.")));
}

void GalleryLibrary::stop() {
    if (player_) {
        player_->stop();
        player_.reset();
    }
    setPlaying(false);
    setNotice(std::nullopt);
}

void GalleryLibrary::advance(int step) {
    const int count = int(config_.songs.size());
    if (count == 0) return;
    // Saved first because stop() clears playing_.
    const bool wasPlaying = playing_;
    stop();
    // Wraps in both directions. With three songs, index 0 and step -1, the first remainder is -1,
    // adding 3 gives 2, and the index becomes 2. The sum is 64-bit so that a large step cannot
    // overflow it.
    setSongIndex(int(((qint64(songIndex_) + step) % count + count) % count));
    if (wasPlaying) togglePlayback();
}

void GalleryLibrary::seek(double seconds) {
    if (!std::isfinite(seconds)) return;
    // Opens the song without playing it, so a position can be set before the first playback.
    if (!player_) {
        if (auto song = currentSong())
            if (env_.audio)
                if (auto player = env_.audio->open(*song)) install(std::move(player));
    }
    if (!player_) return;
    // The inner max keeps the upper bound from falling below zero, since std::clamp needs ordered
    // bounds. In a song of 180 seconds, 500 becomes 180 and -5 becomes 0.
    player_->setCurrentTime(std::clamp(seconds, 0.0, std::max(player_->duration(), 0.0)));
    emit positionChanged();
}

void GalleryLibrary::selectSong(int index) {
    if (index < 0 || index >= config_.songs.size()) return;
    // Choosing the current song keeps its player, so togglePlayback pauses or resumes it. Another
    // song has to close the old player first, or the toggle would act on that one.
    if (index != songIndex_) {
        stop();
        setSongIndex(index);
    }
    music_.useLocalFiles();
    togglePlayback();
}

void GalleryLibrary::playerFinished(quint64 serial, bool successfully) {
    // stop() drops the player without changing the serial, so the null test is what catches a
    // report arriving after it. Unlike advance(), the end of the list does not wrap: after the
    // last of three songs, 2 + 1 < 3 is false and playback stops.
    if (!player_ || serial != playerSerial_) return;  // a replaced player's late report
    if (successfully && songIndex_ + 1 < config_.songs.size())
        advance(1);
    else
        stop();
}

}  // namespace ovinta
