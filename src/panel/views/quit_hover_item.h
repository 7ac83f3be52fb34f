#pragma once
// The quit button's overlay on one tile: covers the tile's content (`size`), shows a
// QuitButtonItem at QuitHover::buttonFrame while the hover says so, and tells the tile's badge to
// step aside (a BadgeOverlayItem given with setBadge, and/or the `onReplacesBadge` callback for a
// tile that draws its badge itself). The tile gives the target while the pointer is over it.
#include "panel/quit_hover.h"

#include <QGraphicsObject>
#include <QPainterPath>
#include <QPointer>

#include <functional>

namespace ovinta {

class BadgeOverlayItem;
class QuitButtonItem;

class QuitHoverItem : public QGraphicsObject {
    Q_OBJECT
public:
    // Takes `hover` (it becomes the item's child object).
    QuitHoverItem(QuitHover* hover, QSizeF size, QGraphicsItem* parent = nullptr);
    ~QuitHoverItem() override;

    QuitHover& hover() { return *hover_; }
    // The target of the tile's application while the pointer is over the tile, else none.
    void setTarget(std::optional<QuitHover::Target> target) { hover_->setTarget(std::move(target)); }
    void setSize(QSizeF size);

    void setBadge(BadgeOverlayItem* badge);
    std::function<void(bool replaced)> onReplacesBadge;

    // The button while it shows.
    QuitButtonItem* button() const { return button_; }

    QRectF boundingRect() const override;
    // Never hit: clicks and hover go to the items around it.
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void refresh();

    QuitHover* hover_;
    QSizeF size_;
    QuitButtonItem* button_ = nullptr;
    QPointer<BadgeOverlayItem> badge_;
    bool replaced_ = false;
};

}  // namespace ovinta
