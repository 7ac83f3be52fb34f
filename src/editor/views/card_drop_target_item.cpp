/*
 * Feeds drags over a card into a CardDropTarget and draws the feedback that comes back. The drag
 * handlers only tell the target; its signals lead to changed(), which copies the feedback into
 * shown_ and starts or skips a fade. paint() reads shown_ alone, so a badge can still be drawn
 * after the target has dropped its feedback. The target is held weakly and may vanish first, so
 * the handlers check it before use.
 */
#include "editor/views/card_drop_target_item.h"

#include "editor/mime_item_provider.h"
#include "panel/continuous_corners.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/symbol_icon.h"

#include <QFontMetricsF>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>

#include <chrono>

namespace ovinta {

CardDropTargetItem::CardDropTargetItem(CardDropTarget& target, QSizeF size, bool reduceMotion, QGraphicsItem* parent)
    : QGraphicsObject(parent), target_(&target), size_(size), reduceMotion_(reduceMotion) {
    setAcceptDrops(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    // Above the card's own items.
    setZValue(100);
    // One animation serves every fade, so changed() must stop it and clear its old handler before
    // using it again.
    fade_ = new QPropertyAnimation(this, "opacity", this);
    fade_->setEasingCurve(QEasingCurve::OutCubic);
    connect(&target, &CardDropTarget::targetedChanged, this, &CardDropTargetItem::changed);
    connect(&target, &CardDropTarget::resultChanged, this, &CardDropTargetItem::changed);
    // Feedback the target already has is shown at once, without a fade.
    shown_ = target.feedback();
}

void CardDropTargetItem::setSize(QSizeF size) {
    // Must come before size_ changes, because the scene still needs the old boundingRect() to
    // clear what was drawn there.
    prepareGeometryChange();
    size_ = size;
}

void CardDropTargetItem::changed() {
    const auto next = target_ ? target_->feedback() : std::nullopt;
    // A fade runs only between no badge and a badge. Going from one feedback to another is neither
    // appearing nor leaving and just redraws. A badge that returns while it fades out still has
    // shown_ set, so it jumps straight to full opacity.
    const bool appearing = next && !shown_;
    const bool leaving = !next && shown_;
    // A leaving badge keeps drawing its last state while it fades.
    if (next) shown_ = next;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(CardDropTarget::animation(reduceMotion_));
    fade_->stop();
    if (ms.count() == 0 || !(appearing || leaving)) {
        if (!next) shown_.reset();
        // The stopped fade may have left the opacity part way, so it is put back to full.
        setOpacity(1);
        update();
        return;
    }
    fade_->setDuration(int(ms.count()));
    fade_->setStartValue(appearing ? 0.0 : 1.0);
    fade_->setEndValue(appearing ? 1.0 : 0.0);
    // Without this, a handler from an earlier leave would stay connected and one more would be
    // added at each leave.
    disconnect(fade_, &QPropertyAnimation::finished, this, nullptr);
    if (leaving)
        connect(fade_, &QPropertyAnimation::finished, this, [this] {
            // Clears the badge only if there is still no feedback. The opacity returns to 1 with
            // nothing to draw, ready for a change that skips the fade.
            if (!target_ || !target_->feedback()) shown_.reset();
            setOpacity(1);
            update();
        });
    fade_->start();
    update();
}

void CardDropTargetItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!shown_) return;
    const CardDropFeedback& f = *shown_;
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF box = boundingRect();
    const QPainterPath shape = continuousRoundedRect(box, f.radius);
    QColor tint = f.color();
    QColor fill = tint;
    fill.setAlphaF(float(f.fillOpacity()));
    p->fillPath(shape, fill);
    // The border inside the shape.
    p->save();
    p->setClipPath(shape);
    // The clip cuts away the outer half of the stroke, so a pen of twice borderWidth leaves
    // exactly borderWidth visible.
    p->setPen(QPen(tint, 2 * CardDropFeedback::borderWidth));
    p->setBrush(Qt::NoBrush);
    p->drawPath(shape);
    p->restore();

    const QFont textFont = TextStyles::font(TextStyle::body, SystemFont::Weight::semibold);
    const QFont symbolFont = TextStyles::font(TextStyle::title3);
    const double symbolSide = QFontMetricsF(symbolFont).height();
    const double textHeight = QFontMetricsF(textFont).height();
    // The room left for the text once margins, padding, symbol and spacing are taken off; a card
    // too narrow for those gives 0, not a negative width.
    const double innerMax = std::max(0.0, box.width() - 2 * CardDropFeedback::marginX -
                                              2 * CardDropFeedback::capsulePaddingX - symbolSide -
                                              CardDropFeedback::spacing);
    const QString text = SystemFont::fittedMiddle(textFont, f.text(), innerMax);
    const double textWidth = SystemFont::width(textFont, text);
    // The taller of symbol and text sets the height, and half of it is used as the corner radius,
    // which makes the ends full half circles.
    const double h = std::max(symbolSide, textHeight) + 2 * CardDropFeedback::capsulePaddingY;
    const double w = symbolSide + CardDropFeedback::spacing + textWidth + 2 * CardDropFeedback::capsulePaddingX;
    const double x = box.center().x() - w / 2;
    const double y = f.atBottom() ? box.bottom() - CardDropFeedback::marginY - h : box.center().y() - h / 2;
    const QRectF capsule(x, y, w, h);
    QColor black(0, 0, 0);
    black.setAlphaF(float(CardDropFeedback::capsuleOpacity));
    p->setPen(Qt::NoPen);
    p->setBrush(black);
    p->drawRoundedRect(capsule, h / 2, h / 2);
    const QRectF symbolRect(x + CardDropFeedback::capsulePaddingX, capsule.center().y() - symbolSide / 2, symbolSide,
                            symbolSide);
    SymbolIcon::paint(*p, f.symbol(), symbolRect, tint);
    p->setFont(textFont);
    p->setPen(Qt::white);
    p->drawText(QRectF(symbolRect.right() + CardDropFeedback::spacing, capsule.top(), textWidth + 1, h),
                Qt::AlignLeft | Qt::AlignVCenter, text);
}

void CardDropTargetItem::dragEnterEvent(QGraphicsSceneDragDropEvent* e) {
    if (!target_ || !MimeItemProvider::carriesURLs(*e->mimeData())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    target_->setTargeted(true);
}

// Repeats the test made on entry, so the answer stays the same for the whole drag; the targeted
// state is already set and needs no change.
void CardDropTargetItem::dragMoveEvent(QGraphicsSceneDragDropEvent* e) {
    if (!target_ || !MimeItemProvider::carriesURLs(*e->mimeData())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
}

void CardDropTargetItem::dragLeaveEvent(QGraphicsSceneDragDropEvent*) {
    if (target_) target_->setTargeted(false);
}

// Qt sends no leave event after a drop, so the targeted state is cleared here, before drop() can
// bring a result.
void CardDropTargetItem::dropEvent(QGraphicsSceneDragDropEvent* e) {
    if (!target_) return e->ignore();
    target_->setTargeted(false);
    if (target_->drop(MimeItemProvider::of(*e->mimeData())))
        e->acceptProposedAction();
    else
        e->ignore();
}

// Returns null without an editor, an item to sit on, or a tile that accepts files. The new item
// becomes a child of `on` and is deleted with it.
CardDropTargetItem* cardFileDrop(GalleryEditor* editor, const GalleryArrangement::Block& id, double radius,
                                 QGraphicsObject* on, QSizeF size, bool reduceMotion) {
    if (!editor || !on || !CardDropTarget::accepts(id)) return nullptr;
    return new CardDropTargetItem(CardDropTarget::of(*editor, id, radius), size, reduceMotion, on);
}

}  // namespace ovinta
