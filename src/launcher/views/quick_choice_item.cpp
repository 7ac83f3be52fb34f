/*
 * Draws one round button of the bar and turns Qt's pointer events into the two callbacks onHover
 * and onPress. The bar sets its state through the setters and place(). A change that alters the
 * picture empties a cache with one image per blur radius, which paint() refills as radii are
 * needed. Hovering is derived from two flags, Qt's own tracking and whether the button takes the
 * pointer, and is reported only when the result changes.
 */
#include "launcher/views/quick_choice_item.h"

#include "launcher/views/box_blur.h"
#include "launcher/views/launcher_glass.h"
#include "panel/panel_color_scheme.h"
#include "panel/views/symbol_icon.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
constexpr double pixelScale = 2;
}

QuickChoiceItem::QuickChoiceItem(LauncherButton button, QGraphicsItem* parent)
    : QGraphicsObject(parent), button_(std::move(button)) {
    setAcceptedMouseButtons(Qt::NoButton);
    // Qt's hovering is followed throughout; it counts only while the button takes the pointer.
    setAcceptHoverEvents(true);
    setIndex(0);
}

void QuickChoiceItem::setButton(LauncherButton button) {
    button_ = std::move(button);
    dropImages();
    // Sets the same index again to rebuild the tooltip, which contains the title.
    setIndex(index_);
}

void QuickChoiceItem::setIndex(int index) {
    index_ = index;
    // The index counts from zero, so the first button shows ⌘1.
    setToolTip(button_.title + QStringLiteral("  ⌘") + QString::number(index + 1));
}

void QuickChoiceItem::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // The symbol's colour follows.
    dropImages();
}

void QuickChoiceItem::setGlass(bool glass) {
    if (glass == glass_) return;
    glass_ = glass;
    // The glass is painted directly and is not part of the cached images, so they stay valid.
    update();
}

void QuickChoiceItem::setColorScheme(ColorScheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    dropImages();
}

void QuickChoiceItem::place(double diameter, double slot, double reveal, bool hits) {
    if (diameter != diameter_) {
        // Qt must be told before the diameter changes, because boundingRect() is computed from it.
        prepareGeometryChange();
        diameter_ = diameter;
    }
    if (slot != slot_) {
        slot_ = slot;
        dropImages();
    }
    reveal_ = reveal;
    if (hits != hits_) {
        hits_ = hits;
        setAcceptedMouseButtons(hits ? Qt::LeftButton : Qt::NoButton);
    }
    update();
    // The pointer may rest on the button while hits changes, and Qt sends no event for that, so
    // the hover state is worked out again here.
    refreshHover();
}

// A reveal of 1 gives 0, 0.5 gives 2.5 rounded to 3, and 0 gives 5. The clamp keeps the result a
// valid image index when the reveal leaves 0 to 1: 1.2 would give -1.
int QuickChoiceItem::blurRadius() const { return std::clamp(int(std::lround((1 - reveal_) * 5)), 0, blurSteps - 1); }

bool QuickChoiceItem::endHover() {
    // Cleared as well, so a later place() doesn't report the hover anew.
    under_ = false;
    return std::exchange(hovered_, false);
}

void QuickChoiceItem::refreshHover() {
    const bool hovered = under_ && hits_;
    if (hovered == hovered_) return;
    hovered_ = hovered;
    if (onHover) onHover(hovered);
}

QPainterPath QuickChoiceItem::shape() const {
    QPainterPath path;
    path.addEllipse(boundingRect());
    return path;
}

void QuickChoiceItem::dropImages() {
    for (auto& image : images_) image = QImage();
    update();
}

const QImage& QuickChoiceItem::image(int radius) {
    QImage& image = images_[size_t(radius)];
    if (!image.isNull()) return image;
    QImage base;
    if (!button_.icon.isNull()) {
        // Scaled to fit a square of 0.55 × D, its own colours kept.
        const double side = 0.55 * slot_;
        // A slot of 40 gives 22 points, or 44 pixels. At least one pixel is kept, so the box is
        // never empty.
        const QSize box(std::max(1, int(std::lround(side * pixelScale))), std::max(1, int(std::lround(side * pixelScale))));
        base = button_.icon.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        base.setDevicePixelRatio(pixelScale);
    } else {
        const QColor color = active_ ? QColor(Qt::white) : panel_colors::primary(scheme_);
        base = SymbolIcon::image(button_.symbol, 0.39 * slot_, color, pixelScale);
    }
    image = boxBlurred(base, radius * pixelScale / 2);
    return image;
}

void QuickChoiceItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF frame = boundingRect();
    if (frame.isEmpty()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (glass_) paintLauncherGlass(*painter, frame, diameter_ / 2, scheme_);
    if (active_) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(panel_colors::accent(scheme_));
        painter->drawEllipse(frame.adjusted(4, 4, -4, -4));
    }
    if (reveal_ > 0 && slot_ > 0) {
        const QImage& picture = image(blurRadius());
        const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
        // Multiplied into the painter's opacity, so a fade set from outside still counts; a reveal
        // above 1 is capped.
        painter->setOpacity(painter->opacity() * std::min(reveal_, 1.0));
        painter->drawImage(QRectF(frame.center() - QPointF(size.width(), size.height()) / 2, size), picture);
    }
    painter->restore();
}

void QuickChoiceItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    under_ = true;
    refreshHover();
}

void QuickChoiceItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    under_ = false;
    refreshHover();
}

void QuickChoiceItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Accepting the press makes Qt deliver the release to this item.
    event->accept();
}

void QuickChoiceItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Releasing outside the circle cancels the press, as does losing the pointer between press and
    // release.
    if (event->button() != Qt::LeftButton || !shape().contains(event->pos()) || !hits_) return;
    if (onPress) onPress();
}

}  // namespace ovinta
