/*
 * Keeps the players' readings, the command in flight, the local track and one cover, and signals
 * when they change. observe() repeats refresh(), which replaces all readings at once, while
 * control() shows a predicted reading, queues the send and lets confirm() check it before a fresh
 * pass. The passes stand back while a command is being confirmed or a permission request is open.
 * Work that resumes after an await first checks that the controller still exists, since it can be
 * destroyed meanwhile.
 */
#include "music/music_controller.h"

#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"

namespace ovinta {

using namespace std::chrono_literals;

MusicController::MusicController(UserDefaults& defaults, MusicAccess* access, QObject* parent)
    : QObject(parent), defaults_(defaults), access_(access) {
    // Unknown stored text falls back to the automatic source; for the progress design, everything
    // but the wave's text leaves the line.
    if (auto text = defaults_.text(QStringLiteral("music.source")))
        source_ = fromRaw<MusicSource>(*text).value_or(MusicSource::automatic);
    if (defaults_.text(QStringLiteral("music.progress")) == rawValue(ProgressDesign::wave))
        progress_ = ProgressDesign::wave;
}

void MusicController::setSource(MusicSource source) {
    source_ = source;
    defaults_.set(QStringLiteral("music.source"), rawValue(source));
    emit sourceChanged();
}

void MusicController::setProgress(ProgressDesign progress) {
    progress_ = progress;
    defaults_.set(QStringLiteral("music.progress"), rawValue(progress));
    emit progressChanged();
}

std::optional<std::int32_t> MusicController::runningPid(DesktopPlayer player) const {
    return access_ ? access_->running(player) : std::nullopt;
}

std::vector<DesktopPlayer> MusicController::polled() const {
    switch (source_) {
    case MusicSource::automatic: return {DesktopPlayer::music, DesktopPlayer::spotify};
    case MusicSource::music: return {DesktopPlayer::music};
    case MusicSource::spotify: return {DesktopPlayer::spotify};
    // With no player to poll, the next completed pass stores an empty map and so drops the
    // readings of both players.
    case MusicSource::local: return {};
    }
    return {};
}

void MusicController::setReadings(std::map<DesktopPlayer, PlayerReading> readings) {
    readings_ = std::move(readings);
    emit readingsChanged();
}

void MusicController::setReading(DesktopPlayer player, PlayerReading reading) {
    readings_[player] = std::move(reading);
    emit readingsChanged();
}

void MusicController::setCommandError(std::optional<QString> error) {
    // Compared before the move, so that setting the same error again, or clearing none, emits
    // nothing.
    const bool changed = error != commandError_;
    commandError_ = std::move(error);
    if (changed) emit commandErrorChanged();
}

Task<void> MusicController::observe() {
    TaskState* task = co_await currentTask();
    QPointer<MusicController> self(this);
    while (self && !task->isCancelled()) {
        co_await refresh();
        if (!self || task->isCancelled()) co_return;
        co_await sleepFor(pollInterval);
    }
}

Task<void> MusicController::refresh() {
    // A pass now could read the player before it has acted on the command and undo the predicted
    // reading on screen.
    if (confirmation_.valid() || connecting_) co_return;
    const quint64 generation = ++refreshID_;
    QPointer<MusicController> self(this);
    TaskState* task = co_await currentTask();
    const std::vector<DesktopPlayer> players = polled();
    std::vector<std::pair<DesktopPlayer, std::int32_t>> running;
    for (DesktopPlayer player : players)
        if (auto pid = runningPid(player)) running.emplace_back(player, *pid);
    TaskGroup group(task);
    std::vector<TaskHandle<PlayerReading>> reads;
    // All reads are added before the wait, so one slow player does not delay the start of the
    // other's read.
    for (const auto& [player, pid] : running) reads.push_back(group.add(access_->read(player, pid)));
    co_await group.waitAll();
    // The conditions from the start are tested again because a command, a request or a newer pass
    // may have begun during the reads.
    if (!self || refreshID_ != generation || task->isCancelled() || confirmation_.valid() || connecting_) co_return;
    std::map<DesktopPlayer, PlayerReading> fresh;
    // A read without a result leaves its player out, and its former reading disappears with the
    // replacement below.
    for (std::size_t i = 0; i < running.size(); ++i)
        if (reads[i].result()) fresh[running[i].first] = *reads[i].result();
    // The player that has just started playing keeps the automatic choice steady.
    for (DesktopPlayer player : players) {
        auto now = fresh.find(player);
        if (now == fresh.end() || !now->second.isPlayingTrack()) continue;
        auto before = readings_.find(player);
        // This compares with the previous readings, so it must run before setReadings(). If both
        // players start within one pass, the first in polling order wins.
        if (before == readings_.end() || !before->second.isPlayingTrack()) {
            lastPlayer_ = player;
            break;
        }
    }
    setReadings(std::move(fresh));
}

Task<void> MusicController::connect(DesktopPlayer player) {
    if (connecting_) co_return;
    const auto pid = runningPid(player);
    if (!pid) co_return;
    // Set before the await, so that a second request returns at once and passes hold off until the
    // answer is stored.
    connecting_ = player;
    emit connectingChanged();
    QPointer<MusicController> self(this);
    PlayerReading reading = co_await access_->connect(player, *pid);
    if (!self) co_return;
    // A pass begun before the request must not put its older reading back over this answer.
    ++refreshID_;
    if (reading.isTrack()) lastPlayer_ = player;
    setReading(player, std::move(reading));
    connecting_.reset();
    emit connectingChanged();
}

void MusicController::control(const PlaybackCommand& command, DesktopPlayer player) {
    auto it = readings_.find(player);
    if (it == readings_.end() || !it->second.isTrack()) return;
    ++refreshID_;
    // This cancels the earlier command's confirmation but not its send: that command still goes
    // out, and the new one waits for it in sendAfter().
    confirmation_.cancel();
    lastPlayer_ = player;
    setCommandError(std::nullopt);
    // A copy, because setReading() overwrites the entry that the iterator points to; confirm()
    // needs the old values if the send fails.
    const TrackInfo before = it->second.info;
    setReading(player, PlayerReading::track(before.anticipating(command, wallClock().now())));
    // Passing the current handle as the previous one chains the sends, so quick presses reach the
    // player in the order they were made.
    sending_ = spawn(sendAfter(access_, sending_, player, command));
    confirmation_ = spawn(confirm(QPointer<MusicController>(this), sending_, player, before, command));
}

Task<bool> MusicController::sendAfter(MusicAccess* access, TaskHandle<bool> previous, DesktopPlayer player,
                                      PlaybackCommand command) {
    // Waits for the earlier send whatever its outcome; a failed command does not stop the next.
    if (previous.valid()) {
        auto waiting = previous.value();
        co_await waiting;
    }
    TaskState* task = co_await currentTask();
    if (task->isCancelled() || !access) co_return false;
    // Looked up after the wait, since the player may have quit or restarted with another process
    // identifier meanwhile.
    const auto pid = access->running(player);
    if (!pid) co_return false;
    const bool took = co_await access->send(player, *pid, command);
    co_return took;
}

Task<void> MusicController::confirm(QPointer<MusicController> owner, TaskHandle<bool> send, DesktopPlayer player,
                                    TrackInfo before, PlaybackCommand command) {
    auto waiting = send.value();
    const bool took = co_await waiting;
    TaskState* task = co_await currentTask();
    // A confirmation replaced by a newer command stops here, before it can clear the newer
    // command's send handle or put back an outdated reading.
    if (!owner || task->isCancelled()) co_return;
    owner->sending_ = {};
    if (!took) {
        owner->setReading(player, PlayerReading::track(before));
        owner->setCommandError(L(QStringLiteral("Kunne ikke styre %@."), displayTitle(player)));
    } else if (const auto pid = owner->runningPid(player)) {
        if (command.kind == PlaybackCommand::Kind::setPlaying) {
            static constexpr std::chrono::milliseconds delays[] = {40ms, 80ms, 160ms, 320ms, 540ms};
            MusicAccess* access = owner->access_;
            // Asks up to five times with growing pauses, 1140 ms in all, and stops as soon as the
            // player reports the wanted state. An unreadable state counts as not yet. If the state
            // never matches, no error is set; the final refresh shows what the player reports.
            for (auto delay : delays) {
                const auto state = co_await access->playing(player, *pid);
                if (!owner || task->isCancelled()) co_return;
                if (state && *state == command.playing) break;
                if (!co_await sleepFor(delay) || !owner) co_return;
            }
        } else if (!co_await sleepFor(150ms) || !owner) {
            co_return;
        }
    }
    if (!owner || task->isCancelled()) co_return;
    // Must be emptied before refresh(), which returns at once while a confirmation is valid.
    owner->confirmation_ = {};
    co_await owner->refresh();
}

std::optional<DesktopPlayer> MusicController::target(bool localPlaying) const {
    // A fixed source returns its player even when that player has no reading; the choice below is
    // for the automatic source.
    switch (source_) {
    case MusicSource::music: return DesktopPlayer::music;
    case MusicSource::spotify: return DesktopPlayer::spotify;
    case MusicSource::local: return std::nullopt;
    case MusicSource::automatic: break;
    }
    if (localPlaying) return std::nullopt;
    std::vector<DesktopPlayer> candidates;
    for (DesktopPlayer player : desktopPlayers)
        if (auto it = readings_.find(player); it != readings_.end() && it->second.isTrack()) candidates.push_back(player);
    std::vector<DesktopPlayer> playing;
    for (DesktopPlayer player : candidates)
        if (readings_.at(player).info.playing) playing.push_back(player);
    // Playing beats paused: with Music paused and Spotify playing, the result is Spotify even if
    // Music was used last. With both paused, the last used player wins, or Music when there is
    // none.
    if (!playing.empty()) candidates = playing;
    if (candidates.empty()) return std::nullopt;
    if (lastPlayer_ && std::find(candidates.begin(), candidates.end(), *lastPlayer_) != candidates.end())
        return lastPlayer_;
    return candidates.front();
}

Task<void> MusicController::loadLocal(std::optional<QUrl> url) {
    if (!url) {
        const bool had = local_.has_value();
        local_.reset();
        if (had) emit localChanged();
        co_return;
    }
    // The same address is not read again. For a new one, the old track stays until the new one has
    // loaded.
    if (local_ && local_->url == *url) co_return;
    if (!access_) co_return;
    QPointer<MusicController> self(this);
    TaskState* task = co_await currentTask();
    LocalTrack track = co_await access_->localTrack(*url);
    if (!self || task->isCancelled()) co_return;
    local_ = std::move(track);
    emit localChanged();
}

std::optional<QString> MusicController::artworkID(DesktopPlayer player) const {
    auto it = readings_.find(player);
    if (it == readings_.end() || !it->second.isTrack()) return std::nullopt;
    const TrackInfo& t = it->second.info;
    // The separator keeps neighbouring fields apart: title "AB" without an artist must not equal
    // title "A" by artist "B".
    const QChar unit(0x1F);
    return QStringList{rawValue(player), t.title, t.artist, t.album, t.artworkURL.value_or(QString())}.join(unit);
}

std::optional<QImage> MusicController::artwork(DesktopPlayer player) const {
    // Without a track both keys can be empty and equal; the cover is then empty too, as it is
    // stored together with a key and cleared with it.
    if (coverKey_ == artworkID(player)) return cover_;
    return std::nullopt;
}

Task<void> MusicController::loadArtwork(DesktopPlayer player) {
    const auto pid = runningPid(player);
    const auto key = artworkID(player);
    if (!pid || !key) co_return;
    // The cover is tested as well as the key, so a load that gave no image is tried again on the
    // next call.
    if (coverKey_ == key && cover_) co_return;
    const TrackInfo track = readings_.at(player).info;
    QPointer<MusicController> self(this);
    TaskState* task = co_await currentTask();
    auto image = co_await access_->artwork(player, *pid, track);
    // The track may have changed while the image loaded; a late cover must not replace that of the
    // current track.
    if (!self || task->isCancelled() || self->artworkID(player) != key) co_return;
    coverKey_ = key;
    cover_ = std::move(image);
    emit coverChanged();
}

void MusicController::clear() {
    confirmation_.cancel();
    confirmation_ = {};
    sending_.cancel();
    sending_ = {};
    // A pass still waiting for its reads would otherwise bring the forgotten readings back.
    ++refreshID_;
    readings_.clear();
    coverKey_.reset();
    cover_.reset();
    local_.reset();
    lastPlayer_.reset();
    commandError_.reset();
    // The signals come after all the resets, so a handler that reads several values finds them all
    // cleared. The chosen source and progress design are kept.
    emit readingsChanged();
    emit coverChanged();
    emit localChanged();
    emit commandErrorChanged();
    emit cleared();
}

}  // namespace ovinta
