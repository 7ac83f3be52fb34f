#pragma once
// One reading of a player's current track.
#include "music/playback_command.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ovinta {

struct TrackInfo {
    QString title;
    QString artist;
    QString album;
    double duration = 0;  // seconds
    double position = 0;  // seconds, at measuredAt
    bool playing = false;
    QDateTime measuredAt;
    // Spotify: the cover's address exactly as the player reported it.
    std::optional<QString> artworkURL;

    // The track just after the command at `now`: the position advanced while playing (held to
    // the duration), then the command applied.
    TrackInfo anticipating(const PlaybackCommand& command, const QDateTime& now) const;

    bool operator==(const TrackInfo&) const = default;
};

}  // namespace ovinta
