#pragma once
// The pointer over a Graphics View scene, as a board's view hands its events to the scene: moves
// with no button held, and a left-button press, drag and release.
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace ovinta::test {

struct ScenePointer {
    QGraphicsScene& scene;

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons, Qt::MouseButton button) const {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        e.setButtonDownScenePos(Qt::LeftButton, at);
        e.setButtons(buttons);
        e.setButton(button);
        QCoreApplication::sendEvent(&scene, &e);
    }
    void move(QPointF at) const { send(QEvent::GraphicsSceneMouseMove, at, Qt::NoButton, Qt::NoButton); }
    void press(QPointF at) const { send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton, Qt::LeftButton); }
    void drag(QPointF at) const { send(QEvent::GraphicsSceneMouseMove, at, Qt::LeftButton, Qt::NoButton); }
    void release(QPointF at) const { send(QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton, Qt::LeftButton); }
};

}  // namespace ovinta::test
