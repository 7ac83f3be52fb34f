#pragma once
// The About page's brand movie: one muted player for the movie, started once, the first time its
// window is or becomes key while the movie is in it; later key changes do not restart it, and it
// stays on its last frame. Showing the page anew makes a new one, which plays once more. The view
// that shows the frames tells it where it is; removing it pauses the player and drops the item.
//
// Main thread only.
#include "platform/media_player.h"

#include <QString>

#include <memory>

namespace ovinta {

class OvintaPulse {
public:
    OvintaPulse(MediaPlayerService& media, const QString& path);

    MediaPlayer* player() const { return player_.get(); }
    bool started() const { return started_; }
    bool observing() const { return observing_; }

    // The view joined a window (or left it): the old window is no longer watched; a new one is,
    // and when it is key already the movie starts.
    void movedToWindow(bool hasWindow, bool windowIsKey);
    // The watched window became key.
    void windowBecameKey();
    void playOnce();
    // The view goes: no more watching, the player paused and its item dropped.
    void remove();

private:
    std::unique_ptr<MediaPlayer> player_;
    bool started_ = false;
    bool observing_ = false;
};

}  // namespace ovinta
