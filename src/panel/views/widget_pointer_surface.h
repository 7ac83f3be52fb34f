#pragma once
// The board's pointer surface: an invisible item behind the board's content, filling it, that
// feeds the board's WidgetPointer with every pointer move over it, whether or not a button is
// held and whichever application is active, and clears it when the pointer leaves. It watches
// the scene's own pointer events rather than hover events (SceneWatcherItem), so the elements
// above it keep theirs and clicks pass through. Not tracking (a preview, the layout editor): no tracker is handed out.
#include "panel/views/scene_watcher_item.h"
#include "panel/widget_pointer.h"

namespace ovinta {

class WidgetPointerSurface : public SceneWatcherItem {
    Q_OBJECT
public:
    WidgetPointerSurface(QSizeF size, bool tracking, QGraphicsItem* parent = nullptr);
    ~WidgetPointerSurface() override;

    // The tracker the board's elements ask whether they are hovered: none while not tracking.
    WidgetPointer* widgetPointer() { return tracking_ ? pointer_ : nullptr; }
    bool isTracking() const { return tracking_; }
    void setTracking(bool tracking);

protected:
    void watchedEvent(QEvent* event) override;

private:
    bool tracking_;
    WidgetPointer* pointer_;
    bool inside_ = false;
};

}  // namespace ovinta
