/*
 * Decides what a music widget shows and carries out its commands. current() picks the track: the
 * reading of the desktop player the controller targets, or else the local song. content() turns
 * that and the setup flags into sample, live or chooser, and cardTrack(), cardImage() and
 * cardSource() branch on it, so they agree with one another. Signals from the library and the
 * controller end in follow(), which re-keys the polling, song and cover tasks while on screen and
 * then emits changed(). appear() has to come before those tasks can start, and disappear() cancels
 * them.
 */
#include "music/music_widget_model.h"

#include "model/gallery_library.h"
#include "music/track_artwork.h"
#include "platform/audio_player.h"
#include "platform/workspace.h"
#include "runtime/localization.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
QString& exampleImagePath() {
    static QString path;
    return path;
}

// The pointer is a parameter, so it is copied into the coroutine's frame and outlives the lambda
// in follow() that makes the task. A controller already destroyed when the body starts ends the
// task at once. The two tasks below work the same way.
Task<void> pollUntilCancelled(QPointer<MusicController> music) {
    if (music) co_await music->observe();
}
Task<void> loadLocalSong(QPointer<MusicController> music, std::optional<QUrl> song) {
    if (music) co_await music->loadLocal(song);
}
Task<void> loadCover(QPointer<MusicController> music, DesktopPlayer player) {
    if (music) co_await music->loadArtwork(player);
}
}  // namespace

// --- Chooser ---

MusicChooserLayout MusicChooserLayout::of(double width, double height, int tiles, const WidgetSizing& sizing) {
    MusicChooserLayout l;
    const int n = std::max(tiles, 1);
    const double gap = sizing.gap().value_or(18);
    // Spacing is what remains after 42 a tile, held between 0 and the gap, which must not be
    // negative as std::clamp needs its bounds in order. Three tiles in 150: (150 - 126) / 2 = 12,
    // and each tile gets (150 - 24) / 3 = 42. In 120 the spacing is 0 and the tiles shrink to 40.
    const double spacing = n - 1 >= 1 ? (width - 42.0 * n) / (n - 1) : width - 42.0 * n;
    l.spacing = std::clamp(spacing, 0.0, gap);
    l.tileWidth = (width - (n - 1) * l.spacing) / n;
    l.cell = std::max(std::min(height - 18, l.tileWidth), 18.0);
    const double limit = sizing.icon().value_or(56);
    l.padding = sizing.padding() ? 2 * *sizing.padding() : 10;
    // The smallest of three limits wins, but not below 14. With height 100, tile width 100 and
    // default sizing, cell is 82 and padding 10, so the limits are 85.2, 79 and 56 and the glyph
    // is 56. The label is then 56 + 10 + 4 = 70.
    l.glyph = std::max(std::min({(l.cell - l.padding - 3) / 0.81, l.cell - 3, limit}), 14.0);
    l.label = std::min(std::max(l.glyph + l.padding + 4, 58.0), l.tileWidth);
    return l;
}

// Falls from 6 to 0 as the zoom grows: 1 gives min(7, 6) = 6, 1.2 gives 4, and 1.5 gives -0.5,
// held to 0.
double MusicChooserLayout::stackSpacing(double zoom) { return std::max(std::min(22 - 15 * zoom, 6.0), 0.0); }

// --- Widget ---

MusicWidgetModel::MusicWidgetModel(Setup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), library_(setup_.library), music_(setup_.music) {
    if (library_) {
        for (auto signal : {&GalleryLibrary::configChanged, &GalleryLibrary::songIndexChanged,
                            &GalleryLibrary::playingChanged, &GalleryLibrary::positionChanged})
            connect(library_, signal, this, &MusicWidgetModel::follow);
    }
    if (music_) {
        for (auto signal : {&MusicController::sourceChanged, &MusicController::progressChanged,
                            &MusicController::readingsChanged, &MusicController::localChanged,
                            &MusicController::coverChanged, &MusicController::cleared})
            connect(music_, signal, this, &MusicWidgetModel::follow);
    }
    // Seeds the flag follow() compares with, so the first change is measured against the state at
    // construction.
    if (auto track = current()) shownPlaying_ = track->playing;
}

const TrackInfo& MusicWidgetModel::example() {
    static const TrackInfo track = [] {
        TrackInfo t;
        t.title = QStringLiteral("Etterglød");
        t.artist = QStringLiteral("Nordlys");
        t.album = QStringLiteral("Kveld");
        t.duration = 36;
        t.position = 14;
        t.playing = false;
        t.measuredAt = wallClock().now();
        return t;
    }();
    return track;
}

// Must run before the first exampleImage() call, which keeps its result, even none, for the life
// of the process.
void MusicWidgetModel::setExampleImagePath(const QString& path) { exampleImagePath() = path; }

const std::optional<QImage>& MusicWidgetModel::exampleImage() {
    static const std::optional<QImage> image = []() -> std::optional<QImage> {
        QFile file(exampleImagePath());
        if (exampleImagePath().isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
        return TrackArtwork::decode(file.readAll());
    }();
    return image;
}

std::optional<TrackInfo> MusicWidgetModel::localTrack() const {
    if (!library_) return std::nullopt;
    const auto song = library_->currentSong();
    if (!song) return std::nullopt;
    std::optional<LocalTrack> local;
    // The controller's details count only if they belong to the current song. Until they match,
    // the file name serves as the title, and artist and album stay empty.
    if (music_ && music_->local() && music_->local()->url == *song) local = music_->local();
    TrackInfo t;
    t.title = local && !local->title.isEmpty() ? local->title : QFileInfo(song->path()).completeBaseName();
    t.artist = local ? local->artist : QString();
    t.album = local ? local->album : QString();
    const AudioPlayer* player = library_->player();
    if (player && player->duration() > 0)
        t.duration = player->duration();
    else if (local)
        t.duration = local->duration;
    t.position = player ? player->currentTime() : 0;
    t.playing = library_->playing();
    t.measuredAt = wallClock().now();
    return t;
}

std::optional<DesktopPlayer> MusicWidgetModel::target() const {
    if (!music_) return std::nullopt;
    return music_->target(library_ && library_->playing());
}

std::optional<TrackInfo> MusicWidgetModel::current() const {
    if (!music_) return std::nullopt;
    // A targeted player without a track gives none here; the local song is not used in its place.
    if (const auto player = target()) {
        const auto it = music_->readings().find(*player);
        if (it != music_->readings().end() && it->second.isTrack()) return it->second.info;
        return std::nullopt;
    }
    if (music_->source() == MusicSource::local || (library_ && library_->player())) return localTrack();
    return std::nullopt;
}

MusicWidgetModel::Content MusicWidgetModel::content() const {
    const bool live = current().has_value();
    // The settings page shows the sample until something is live; a preview shows it regardless.
    if (setup_.preview || (setup_.settings && !live)) return Content::sample;
    return live ? Content::live : Content::chooser;
}

TrackInfo MusicWidgetModel::cardTrack() const {
    if (content() == Content::sample) return example();
    return current().value_or(example());
}

std::optional<QImage> MusicWidgetModel::cardImage() const {
    if (content() == Content::sample) return exampleImage();
    if (!music_) return std::nullopt;
    if (const auto player = target()) return music_->artwork(*player);
    const auto& local = music_->local();
    if (local && library_ && library_->currentSong() == local->url) return local->cover;
    return std::nullopt;
}

QString MusicWidgetModel::cardSource() const {
    if (content() == Content::sample) return L(QStringLiteral("Eksempel"));
    if (const auto player = target()) return displayTitle(*player);
    return L(QStringLiteral("Lokale filer"));
}

ProgressDesign MusicWidgetModel::cardDesign() const {
    if (setup_.mirror || !music_) return ProgressDesign::line;
    return music_->progress();
}

std::optional<DesktopPlayer> MusicWidgetModel::cardPlayer() const {
    return content() == Content::live ? target() : std::nullopt;
}

bool MusicWidgetModel::reportMode() const {
    return setup_.workspace && setup_.workspace->arguments().contains(QStringLiteral("--report"));
}

void MusicWidgetModel::perform(const PlaybackCommand& command) {
    if (content() != Content::live || !music_ || !library_) return;
    if (!setup_.settings)
        if (auto* host = setup_.host.get()) host->keepOpenForWidget();
    const auto player = target();
    if (!player) {
        switch (command.kind) {
        case PlaybackCommand::Kind::setPlaying:
            // togglePlayback() flips the state, so a command for the state already reached must
            // not call it.
            if (library_->playing() != command.playing) library_->togglePlayback();
            break;
        case PlaybackCommand::Kind::seek: library_->seek(command.seconds); break;
        case PlaybackCommand::Kind::previous: library_->advance(-1); break;
        case PlaybackCommand::Kind::next: library_->advance(1); break;
        }
        return;
    }
    // Starts the report's clock; follow() stops it when the playing flag changes. Local playback
    // has returned above and is not timed.
    if (command.kind == PlaybackCommand::Kind::setPlaying && reportMode()) transportStart_ = mainExecutor().now();
    music_->control(command, *player);
}

void MusicWidgetModel::configure() {
    if (auto* host = setup_.host.get()) host->showMusicSettings();
}

std::vector<MusicWidgetModel::Tile> MusicWidgetModel::tiles() const {
    std::vector<Tile> result;
    for (DesktopPlayer player : desktopPlayers) {
        auto url = setup_.applicationURL ? setup_.applicationURL(bundleIdentifier(player)) : std::nullopt;
        // A player without an application URL gets no tile. The local tile below is added
        // regardless, so the list is never empty.
        if (!url) continue;
        const QString title = displayTitle(player);
        result.push_back({player, url, title, L(QStringLiteral("Velg ")) + title});
    }
    result.push_back({std::nullopt, std::nullopt, L(QStringLiteral("Lokalt")), L(QStringLiteral("Velg lokale lydfiler"))});
    return result;
}

void MusicWidgetModel::choose(const Tile& tile) {
    if (!music_ || !library_) return;
    auto* host = setup_.host.get();
    if (!tile.player) {
        music_->setSource(MusicSource::local);
        // Read before the host is called, so it tells whether there were songs at the moment of
        // the choice.
        const bool empty = library_->config().songs.isEmpty();
        if (host) host->showMusicSettings();
        if (empty && library_) library_->add(GalleryModule::music);
        return;
    }
    const DesktopPlayer player = *tile.player;
    music_->setSource(player == DesktopPlayer::music ? MusicSource::music : MusicSource::spotify);
    const bool running = music_->isRunning(player);
    const auto it = music_->readings().find(player);
    // A running player with an idle reading is opened like one that is not running. No reading yet
    // counts as not idle, so the settings page shows.
    const bool idle = it != music_->readings().end() && it->second.kind == PlayerReading::Kind::idle;
    if (!host) return;
    if ((!running || idle) && tile.application)
        host->open(*tile.application);
    else
        host->showMusicSettings();
}

void MusicWidgetModel::chooseSource() { configure(); }

void MusicWidgetModel::appear() {
    onScreen_ = true;
    follow();
}

void MusicWidgetModel::disappear() {
    // With this false, later signals still reach follow() but no longer start tasks.
    onScreen_ = false;
    polling_.cancel();
    localLoad_.cancel();
    artworkLoad_.cancel();
}

void MusicWidgetModel::follow() {
    if (!music_) return;
    // Report timing: the shown track's playing flag changed since the command.
    const auto track = current();
    const std::optional<bool> playing = track ? std::optional<bool>(track->playing) : std::nullopt;
    // Needs a flag from before and after. Having no track leaves shownPlaying_ as it was, so a
    // change across such a gap still counts. std::exchange clears the start, which gives one
    // report per command at most.
    if (playing && shownPlaying_ && *playing != *shownPlaying_ && transportStart_) {
        const Instant start = *std::exchange(transportStart_, std::nullopt);
        if (auto* host = setup_.host.get()) host->recordPlaybackUpdate(mainExecutor().now() - start);
    }
    if (playing) shownPlaying_ = playing;

    if (onScreen_) {
        QPointer<MusicController> music(music_);
        // A none key stands for no task. The settings page does not poll, though it still loads
        // the local song below; a preview or mirror does neither.
        const bool polls = !setup_.preview && !setup_.settings && !setup_.mirror;
        polling_.run(polls ? std::optional<MusicSource>(music_->source()) : std::nullopt,
                     [music](MusicSource) { return pollUntilCancelled(music); });
        const auto song = library_ ? library_->currentSong() : std::nullopt;
        const bool loads = !setup_.preview && !setup_.mirror;
        localLoad_.run(loads ? std::optional<QString>(song ? song->toString() : QString()) : std::nullopt,
                       [music, song](const QString&) { return loadLocalSong(music, song); });
        const auto player = content() == Content::live ? target() : std::nullopt;
        const auto artworkKey = player && !setup_.mirror ? music_->artworkID(*player) : std::nullopt;
        // The fallback player only fills the capture: without a player the key is none and no
        // cover is loaded.
        artworkLoad_.run(artworkKey, [music, p = player.value_or(DesktopPlayer::music)](const QString&) {
            return loadCover(music, p);
        });
    }
    emit changed();
}

}  // namespace ovinta
