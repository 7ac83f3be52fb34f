#pragma once
// An invisible region behind a tile that reports whether the pointer is inside it and where the
// pointer is on the screen (PointerRegion). It watches the scene's own pointer events
// (SceneWatcherItem), so it works whichever application is active, takes no clicks and no hover,
// and is silent while a button is held. Only its part inside its clipping ancestors counts.
#include "panel/pointer_region.h"
#include "panel/views/scene_watcher_item.h"

namespace ovinta {

class PointerRegionItem : public SceneWatcherItem {
    Q_OBJECT
public:
    PointerRegionItem(QSizeF size, std::function<void(bool inside, QPointF screenLocation)> onChange,
                      QGraphicsItem* parent = nullptr);
    ~PointerRegionItem() override;

    void setOnChange(std::function<void(bool inside, QPointF screenLocation)> onChange);
    bool isInside() const { return region_.isInside(); }

protected:
    void watchedEvent(QEvent* event) override;

private:
    PointerRegion region_;
    QPointF lastLocation_;
    bool buttonHeld_ = false;
};

}  // namespace ovinta
