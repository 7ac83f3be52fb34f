#pragma once
// The one window of a switcher session, as its coordinator drives it: prepared invisibly (laid out
// and drawn at alpha 0 ahead of the show delay's end), revealed, asked for its click areas and
// dismissed. The views implement it; the coordinator's tests use a recording fake.
//
// Calling order: cancelTransition() when a session starts over a running fade; prepare(stage:
// true) at the staging point of the show delay; prepare(stage: false) and reveal() when the panel
// is presented, then clickAreas() for the keyboard tap; dismiss() when the session ends. reveal()
// does nothing unless the panel is prepared.
#include "model/gallery_style.h"

#include <QRectF>

#include <functional>
#include <vector>

namespace ovinta {

class PanelHost;

class SwitcherPanel {
public:
    virtual ~SwitcherPanel() = default;

    // `stillRequested` is asked at every checkpoint; a no leaves the panel unprepared.
    virtual void prepare(PanelHost& host, bool stage, std::function<bool()> stillRequested = [] { return true; }) = 0;
    virtual void reveal() = 0;
    // True when a fade-out was started.
    virtual bool dismiss(bool animated) = 0;
    virtual void cancelTransition() = 0;
    // Event space (origin at the lower left of the main display, y up).
    virtual std::vector<QRectF> clickAreas(int count) const = 0;

    // Prepares the panel for `host` out of sight and drops it again, so that the captions, tiles
    // and layers the next session draws are kept ready. Does nothing while a session has it, or
    // where a rehearsal would start more than drawing (a board's widgets).
    virtual void rehearse(PanelHost& host) { (void)host; }

    virtual bool isPrepared() const = 0;
    virtual bool isRevealed() const = 0;
    // Whether the panel draws the window entries of `style`: a board draws its layout. Otherwise
    // it draws the application row, and a session steps through applications.
    virtual bool drawsWindowEntries(const GalleryStyle& style) const = 0;
};

}  // namespace ovinta
