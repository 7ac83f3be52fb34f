#pragma once
// The outcome of one read of a player, or of a permission request.
#include "music/track_info.h"

namespace ovinta {

struct PlayerReading {
    enum class Kind { track, inactive, needsConsent, denied, unavailable, idle };
    Kind kind = Kind::unavailable;
    TrackInfo info;  // for `track` only

    static PlayerReading of(Kind kind) { return {kind, {}}; }
    static PlayerReading track(TrackInfo info) { return {Kind::track, std::move(info)}; }
    bool isTrack() const { return kind == Kind::track; }
    bool isPlayingTrack() const { return kind == Kind::track && info.playing; }
    // The system's or the player's error code, as a reading.
    static PlayerReading forError(std::int32_t code);

    bool operator==(const PlayerReading&) const = default;
};

}  // namespace ovinta
