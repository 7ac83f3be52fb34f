#pragma once
// What the music controller asks of the players and of the files: the seam between it and the
// system (SystemMusicAccess), so that tests drive it with players of their own on virtual time.
// Main thread; the tasks do their blocking work elsewhere and resume on the main executor.
#include "music/desktop_player.h"
#include "music/local_track.h"
#include "music/player_reading.h"
#include "runtime/task.h"

#include <QImage>
#include <QUrl>

#include <optional>

namespace ovinta {

class MusicAccess {
public:
    virtual ~MusicAccess() = default;

    virtual std::optional<std::int32_t> running(DesktopPlayer player) const = 0;
    virtual Task<PlayerReading> read(DesktopPlayer player, std::int32_t pid) = 0;
    virtual Task<PlayerReading> connect(DesktopPlayer player, std::int32_t pid) = 0;
    // True when the player took the command.
    virtual Task<bool> send(DesktopPlayer player, std::int32_t pid, PlaybackCommand command) = 0;
    // Whether the player's state ("pPlS") is playing; none when it could not be read.
    virtual Task<std::optional<bool>> playing(DesktopPlayer player, std::int32_t pid) = 0;
    virtual Task<std::optional<QImage>> artwork(DesktopPlayer player, std::int32_t pid, TrackInfo track) = 0;
    virtual Task<LocalTrack> localTrack(QUrl url) = 0;
};

}  // namespace ovinta
