#pragma once
// An item that only holds others: it draws nothing, takes no clicks and moves, scales or hides
// its children together.
#include <QGraphicsObject>

namespace ovinta {

class ContainerItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit ContainerItem(QGraphicsItem* parent = nullptr) : QGraphicsObject(parent) {
        setFlag(ItemHasNoContents);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    // Hides the item now and deletes it once control is back in the event loop: for content
    // replaced from inside one of its own event handlers.
    static void retire(QGraphicsObject* item) {
        if (!item) return;
        item->hide();
        item->deleteLater();
    }
};

}  // namespace ovinta
