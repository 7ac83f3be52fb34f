/*
 * Scrolling moves the one content item up under the viewport's clip: its y is the negative of the
 * offset. Each change of offset passes through setOffset, which clamps it, moves the content and
 * then calls onScrolled, so a listener already reads the new position.
 */
#include "boards/views/board_scroll_item.h"

#include <QGraphicsSceneWheelEvent>
#include <QPainter>

#include <algorithm>

namespace ovinta {

namespace {
constexpr double wheelStep = 40;  // points per notch
}

BoardScrollItem::BoardScrollItem(QSizeF viewport, QGraphicsItem* parent) : QGraphicsObject(parent), viewport_(viewport) {
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::NoButton);
}

void BoardScrollItem::setContent(QGraphicsItem* content, double contentHeight) {
    // Passing the current item again keeps it and takes only the new height; a different one
    // replaces and deletes it.
    if (content_ && content_ != content) delete content_;
    content_ = content;
    contentHeight_ = contentHeight;
    if (content_) content_->setParentItem(this);
    // Fits the old offset to the new height: in a viewport of 400, offset 300 falls to 100 when
    // the content shrinks to 500.
    setOffset(offset_);
}

double BoardScrollItem::maxOffset() const { return std::max(contentHeight_ - viewport_.height(), 0.0); }

void BoardScrollItem::setOffset(double offset) {
    offset_ = std::clamp(offset, 0.0, maxOffset());
    if (content_) content_->setPos(0, -offset_);
    if (onScrolled) onScrolled();
}

void BoardScrollItem::scrollTo(const QRectF& rect, bool anchorTop) {
    if (anchorTop) {
        setOffset(rect.top());
        return;
    }
    // A rect already in view moves nothing.
    if (rect.top() < offset_) setOffset(rect.top());
    else if (rect.bottom() > offset_ + viewport_.height()) setOffset(rect.bottom() - viewport_.height());
}

QRectF BoardScrollItem::visibleRect() const { return {0, offset_, viewport_.width(), viewport_.height()}; }

QPainterPath BoardScrollItem::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void BoardScrollItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void BoardScrollItem::wheelEvent(QGraphicsSceneWheelEvent* event) {
    if (event->orientation() != Qt::Vertical || maxOffset() <= 0) {
        event->ignore();
        return;
    }
    setOffset(offset_ - event->delta() / 120.0 * wheelStep);
    event->accept();
}

}  // namespace ovinta
