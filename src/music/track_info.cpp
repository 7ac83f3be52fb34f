/*
 * Predicts the next reading as a changed copy, restamping measuredAt so that a later prediction
 * counts on from the new position.
 */
#include "music/track_info.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

TrackInfo TrackInfo::anticipating(const PlaybackCommand& command, const QDateTime& now) const {
    TrackInfo t = *this;
    double elapsed = playing && measuredAt.isValid() ? double(measuredAt.msecsTo(now)) / 1000.0 : 0;
    if (!(elapsed > 0)) elapsed = 0;
    double advanced = position + elapsed;
    // Position 10 read 2.5 s ago gives 12.5; a duration of 0 sets no limit here.
    if (duration > 0 && advanced > duration) advanced = duration;
    // The negated test also turns a NaN position into 0.
    if (!(advanced >= 0)) advanced = 0;
    t.position = advanced;
    t.measuredAt = now;
    switch (command.kind) {
    case PlaybackCommand::Kind::setPlaying: t.playing = command.playing; break;
    case PlaybackCommand::Kind::seek: {
        const double target = std::max(command.seconds, 0.0);
        // std::max passes a NaN first argument through, hence the test. With duration 0 every seek
        // lands on 0.
        t.position = std::min(std::isnan(target) ? 0.0 : target, std::max(duration, 0.0));
        break;
    }
    case PlaybackCommand::Kind::previous:
    case PlaybackCommand::Kind::next: break;
    }
    return t;
}

}  // namespace ovinta
