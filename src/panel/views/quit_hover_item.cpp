/*
 * Keeps the quit button and the badge's replaced state in step with hover_. A change of the hover
 * or of the size ends in refresh(), which compares the wanted state with the present one and acts
 * only on differences. The button is never altered: a new name or size deletes it and builds
 * another.
 */
#include "panel/views/quit_hover_item.h"

#include "panel/views/badge_overlay_item.h"
#include "panel/views/quit_button_item.h"

namespace ovinta {

QuitHoverItem::QuitHoverItem(QuitHover* hover, QSizeF size, QGraphicsItem* parent)
    : QGraphicsObject(parent), hover_(hover), size_(size) {
    hover_->setParent(this);
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(2);
    connect(hover_, &QuitHover::changed, this, [this] { refresh(); });
    refresh();
}

QuitHoverItem::~QuitHoverItem() = default;

void QuitHoverItem::setSize(QSizeF size) {
    if (size == size_) return;
    prepareGeometryChange();
    size_ = size;
    // The button's frame is computed from the size, so the old button goes and refresh() makes one
    // that fits.
    delete button_;
    button_ = nullptr;
    refresh();
}

void QuitHoverItem::setBadge(BadgeOverlayItem* badge) {
    badge_ = badge;
    // refresh() tells the badge only about changes, so a badge given later has to be brought up to
    // the present state here.
    if (badge_) badge_->setReplaced(replaced_);
}

QRectF QuitHoverItem::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void QuitHoverItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void QuitHoverItem::refresh() {
    const auto& target = hover_->target();
    const bool shows = hover_->shows() && target;
    const QString name = target ? target->name : QString();
    // A fresh target with the same name keeps its button, so a press already begun on it is not
    // lost.
    if (button_ && (!shows || button_->name() != name)) {
        delete button_;
        button_ = nullptr;
    }
    if (shows && !button_) {
        const QRectF frame = hover_->buttonFrame(size_);
        // The action reads the target at click time: the tile may have handed a fresh one.
        QPointer<QuitHover> hover(hover_);
        button_ = new QuitButtonItem(name, frame.width(), [hover] {
            if (hover && hover->target() && hover->target()->showMenu) hover->target()->showMenu();
        }, this);
        button_->setPos(frame.topLeft());
    }
    const bool replaced = hover_->replacesAppBadge();
    if (replaced != replaced_) {
        replaced_ = replaced;
        if (badge_) badge_->setReplaced(replaced);
        if (onReplacesBadge) onReplacesBadge(replaced);
    }
}

}  // namespace ovinta
