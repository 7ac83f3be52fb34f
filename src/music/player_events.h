#pragma once
// Reading and driving one desktop player over Apple Events. A value made of the player and the
// process identifier that runningPlayer() answered, used for one operation and dropped. The
// *Now operations block (each exchange up to 0.8 s) and run on the player's own actor; the
// asynchronous ones go there and come back to the main executor, so a pass reads both players at
// once and the main thread never waits.
#include "music/apple_event_endpoint.h"
#include "music/desktop_player.h"
#include "music/player_reading.h"
#include "runtime/serial_executor.h"
#include "runtime/task.h"

#include <QByteArray>

namespace ovinta {

class PlayerEvents final : public AppleEventEndpoint {
public:
    PlayerEvents(DesktopPlayer player, std::int32_t pid, AppleEventTransport* transport)
        : AppleEventEndpoint(transport), player_(player), pid_(pid) {}

    DesktopPlayer player() const { return player_; }
    std::int32_t pid() const override { return pid_; }

    // State and current track; every failure becomes a reading.
    Task<PlayerReading> read() const;
    // Asks for permission to control the player (the system's prompt while the user has not
    // decided), then reads.
    Task<PlayerReading> connect() const;
    // The command; the exchange's failure code, or 0 when the player answered.
    Task<std::int32_t> send(PlaybackCommand command) const;
    // The player's state by "pPlS": playing or not; none when the read failed.
    Task<std::optional<bool>> playing() const;
    // The current track's first artwork's bytes (Music only); none on any failure.
    Task<std::optional<QByteArray>> musicArtwork() const;

    PlayerReading readNow(const CancelFlag* cancelled = nullptr) const;
    PlayerReading connectNow() const;
    std::int32_t sendNow(const PlaybackCommand& command, const CancelFlag* cancelled = nullptr) const;
    std::optional<bool> playingNow(const CancelFlag* cancelled = nullptr) const;
    std::optional<QByteArray> musicArtworkNow(const CancelFlag* cancelled = nullptr) const;

    // The actor a player's exchanges run on.
    static SerialExecutor& executor(DesktopPlayer player);

private:
    AEDescriptor currentTrack() const;

    DesktopPlayer player_;
    std::int32_t pid_;
};

}  // namespace ovinta
