/*
 * Each player call builds a short-lived PlayerEvents for the given process identifier and awaits
 * its answer, while covers and local tags are loaded by blocking functions run on media_. The
 * services are held as bare pointers, so the platform's objects have to outlive this one.
 */
#include "music/system_music_access.h"

#include "music/player_events.h"
#include "music/track_artwork.h"
#include "runtime/actor_call.h"

namespace ovinta {

SystemMusicAccess::Services SystemMusicAccess::Services::of(const PlatformServices& platform) {
    return {&platform.workspace, platform.appleEvents, platform.http, platform.audioMetadata, {}};
}

SystemMusicAccess::SystemMusicAccess(Services services) : services_(std::move(services)) {
    // Filled in once here, so artwork() can pass the list on untested; an empty list would make
    // loadNow() refuse every Spotify address.
    if (services_.artworkHosts.isEmpty()) services_.artworkHosts = TrackArtwork::spotifyHosts();
}

PlayerEvents SystemMusicAccess::events(DesktopPlayer player, std::int32_t pid) const {
    return PlayerEvents(player, pid, services_.appleEvents);
}

std::optional<std::int32_t> SystemMusicAccess::running(DesktopPlayer player) const {
    // With no workspace to ask, the player counts as not running.
    if (!services_.workspace) return std::nullopt;
    return runningPlayer(player, *services_.workspace);
}

Task<PlayerReading> SystemMusicAccess::read(DesktopPlayer player, std::int32_t pid) {
    // The temporary PlayerEvents lives to the end of the full expression, so it outlasts the
    // suspension.
    auto reading = co_await events(player, pid).read();
    co_return reading;
}

Task<PlayerReading> SystemMusicAccess::connect(DesktopPlayer player, std::int32_t pid) {
    auto reading = co_await events(player, pid).connect();
    co_return reading;
}

Task<bool> SystemMusicAccess::send(DesktopPlayer player, std::int32_t pid, PlaybackCommand command) {
    const std::int32_t status = co_await events(player, pid).send(command);
    // The error code stops here; the caller learns only whether it was 0.
    co_return status == 0;
}

Task<std::optional<bool>> SystemMusicAccess::playing(DesktopPlayer player, std::int32_t pid) {
    auto state = co_await events(player, pid).playing();
    co_return state;
}

Task<std::optional<QImage>> SystemMusicAccess::artwork(DesktopPlayer player, std::int32_t pid, TrackInfo track) {
    // The closure owns copies of the events, track and host list because it runs on another actor,
    // while http stays a borrowed pointer.
    auto call = callOnActor(media_, [e = events(player, pid), track, http = services_.http,
                                     hosts = services_.artworkHosts](const CancelFlag& cancelled) {
        return TrackArtwork::loadNow(e, track, http, hosts, &cancelled);
    });
    auto image = co_await call;
    co_return image;
}

Task<LocalTrack> SystemMusicAccess::localTrack(QUrl url) {
    // loadNow() gets no cancel flag here, unlike the artwork load.
    auto call = callOnActor(media_, [url, reader = services_.audioMetadata](const CancelFlag&) {
        return LocalTrack::loadNow(url, reader);
    });
    auto track = co_await call;
    co_return track;
}

}  // namespace ovinta
