#pragma once
// A transport command for a desktop player.
namespace ovinta {

struct PlaybackCommand {
    enum class Kind { setPlaying, seek, previous, next };
    Kind kind = Kind::next;
    bool playing = false;  // setPlaying: true plays, false pauses
    double seconds = 0;    // seek: the target position

    static PlaybackCommand setPlaying(bool play) { return {Kind::setPlaying, play, 0}; }
    static PlaybackCommand seek(double to) { return {Kind::seek, false, to}; }
    static PlaybackCommand previous() { return {Kind::previous, false, 0}; }
    static PlaybackCommand next() { return {Kind::next, false, 0}; }
    bool operator==(const PlaybackCommand&) const = default;
};

}  // namespace ovinta
