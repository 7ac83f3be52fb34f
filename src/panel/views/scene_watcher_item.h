#pragma once
// The base of invisible items that follow the pointer by watching their scene's own events
// rather than receiving them: an event filter on whatever scene the item is in (moved along when
// the item changes scene, removed when it goes), so pointer moves, presses, releases and the
// pointer leaving reach the item whichever application is active and whatever item lies above.
// The item covers `size` from its origin, is never hit (clicks and hover go to the items around
// it), draws nothing and stacks behind its parent.
//
// A subclass implements watchedEvent() and reads what it needs of the event; it never consumes it.
#include <QGraphicsObject>
#include <QPainterPath>

namespace ovinta {

class SceneWatcherItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit SceneWatcherItem(QSizeF size, QGraphicsItem* parent = nullptr);
    ~SceneWatcherItem() override;

    void setSize(QSizeF size);
    QSizeF size() const { return size_; }
    // The scene whose events reach watchedEvent(), none while the item is in none.
    QGraphicsScene* watchedScene() const { return watched_; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Every event of the watched scene, before the scene handles it.
    virtual void watchedEvent(QEvent* event) = 0;

    bool eventFilter(QObject* watched, QEvent* event) final;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void watch(QGraphicsScene* scene);

    QSizeF size_;
    QGraphicsScene* watched_ = nullptr;
};

}  // namespace ovinta
