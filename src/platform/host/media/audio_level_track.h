#pragma once
// The loudness of a whole audio file, read once for the local player's meter: the file decoded
// to mono float samples at a low rate, one root-mean-square level per 20 ms window.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

struct AudioLevelTrack {
    static constexpr double window = 0.02;  // seconds per level
    static constexpr int sampleRate = 8000;

    std::vector<float> levels;

    // Decibels of full scale of the window at `seconds`; -160 for silence, outside the file and
    // for a position that is not a number.
    double powerAt(double seconds) const;

    // Decodes the file; blocks until done. Needs a thread that may run an event loop (a QThread
    // or the main thread); `interrupted` is asked between buffers and ends the work early (no
    // result then). None when the file does not decode.
    static std::optional<AudioLevelTrack> decode(const QString& path, const std::function<bool()>& interrupted = {});
};

}  // namespace ovinta
