/*
 * Starts the movie at most once per object: the first call that finds the window key sets a flag,
 * and later ones stop at it.
 */
#include "settings/ovinta_pulse.h"

#include <QUrl>

namespace ovinta {

OvintaPulse::OvintaPulse(MediaPlayerService& media, const QString& path)
    : player_(media.open(QUrl::fromLocalFile(path))) {}

void OvintaPulse::movedToWindow(bool hasWindow, bool windowIsKey) {
    observing_ = false;
    if (!hasWindow) return;
    observing_ = true;
    if (windowIsKey) playOnce();
}

void OvintaPulse::windowBecameKey() {
    if (observing_) playOnce();
}

void OvintaPulse::playOnce() {
    if (started_) return;
    // Set before the player is tested, so a missing player uses up the start too.
    started_ = true;
    if (player_) player_->play();
}

void OvintaPulse::remove() {
    observing_ = false;
    if (!player_) return;
    player_->pause();
    player_->removeCurrentItem();
}

}  // namespace ovinta
