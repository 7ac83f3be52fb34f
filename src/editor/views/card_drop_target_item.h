#pragma once
// Makes a board item (a grid card, the card inspector) take files and links dragged onto it:
// a transparent layer over the item that accepts drops, leaves clicks to what lies below, and
// draws the drop's badge, fading it in and out unless Reduce Motion is on.
#include "editor/card_drop_target.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QPropertyAnimation>

namespace ovinta {

class GalleryEditor;

class CardDropTargetItem final : public QGraphicsObject {
    Q_OBJECT
public:
    // Draws and feeds `target`, which may outlive the item (a board that redraws its tiles keeps
    // their drop state).
    CardDropTargetItem(CardDropTarget& target, QSizeF size, bool reduceMotion, QGraphicsItem* parent);

    CardDropTarget* target() const { return target_; }
    // The badge as drawn now (its opacity runs with the fade).
    const std::optional<CardDropFeedback>& shown() const { return shown_; }
    void setSize(QSizeF size);

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The fade of the latest change, for tests to step.
    QPropertyAnimation* fade() const { return fade_; }

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void changed();

    QPointer<CardDropTarget> target_;
    QSizeF size_;
    bool reduceMotion_;
    std::optional<CardDropFeedback> shown_;
    QPropertyAnimation* fade_ = nullptr;
};

// Attaches a drop target to `on` when the block is a files or shortcuts tile; null otherwise. The
// drop state is the editor's, one per tile and radius, kept while the edit lasts.
CardDropTargetItem* cardFileDrop(GalleryEditor* editor, const GalleryArrangement::Block& id, double radius,
                                 QGraphicsObject* on, QSizeF size, bool reduceMotion = false);

}  // namespace ovinta
