/*
 * Shows a movable canvas through a clipped viewport, filled either with cells made on demand or
 * with one content item. setCells and setContent install the geometry; after that each change of
 * position goes through setOffset, which clamps it, moves the canvas the opposite way and lets
 * layoutCells add and drop cells. The wheel handler picks an axis and a distance and ends up in
 * the same place. The indicators are drawn from the same geometry and offset.
 */
#include "boards/views/tile_scroll_item.h"

#include "panel/panel_color_scheme.h"
#include "panel/views/container_item.h"

#include <QGraphicsSceneWheelEvent>
#include <QPainter>

#include <algorithm>

namespace ovinta {

namespace {
// The overlay bars along the right and bottom edges.
class Indicators final : public QGraphicsObject {
public:
    explicit Indicators(TileScrollItem* scroll, ColorScheme scheme) : QGraphicsObject(scroll), scroll_(scroll), scheme_(scheme) {
        setAcceptedMouseButtons(Qt::NoButton);
        // Keeps the bars above the canvas and its cells.
        setZValue(10);
    }
    QRectF boundingRect() const override { return scroll_->boundingRect(); }
    // An empty shape leaves the bars out of hit tests, so the pointer reaches the cells below
    // them.
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const TileScroll& s = scroll_->scroll();
        const QSizeF content = s.content();
        const QSizeF view = s.viewport;
        const QColor ink = panel_colors::withOpacity(panel_colors::primary(scheme_), 0.28);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        constexpr double thickness = 4;
        constexpr double inset = 2;
        if (content.height() > view.height() + 0.5) {
            const double track = view.height() - 2 * inset;
            // The bar's share of the track is the visible share of the content, but at least 16. A
            // view of 100 over a content of 400 has a track of 96 and a bar of 24.
            const double length = std::max(track * view.height() / content.height(), 16.0);
            // The divisor is at least 1, so a tiny scroll range cannot divide by zero.
            const double y = inset + (track - length) * scroll_->offset().y() / std::max(s.maxOffset().y(), 1.0);
            painter->drawRoundedRect(QRectF(view.width() - inset - thickness, y, thickness, length), 2, 2);
        }
        if (content.width() > view.width() + 0.5) {
            const double track = view.width() - 2 * inset;
            const double length = std::max(track * view.width() / content.width(), 16.0);
            const double x = inset + (track - length) * scroll_->offset().x() / std::max(s.maxOffset().x(), 1.0);
            painter->drawRoundedRect(QRectF(x, view.height() - inset - thickness, length, thickness), 2, 2);
        }
    }

private:
    TileScrollItem* scroll_;
    ColorScheme scheme_;
};
}  // namespace

TileScrollItem::TileScrollItem(QSizeF viewport, const WidgetEnvironment& environment, QGraphicsItem* parent)
    : QGraphicsObject(parent), viewport_(viewport), environment_(environment) {
    // The clip follows shape(), which is the viewport's rectangle.
    setFlag(ItemClipsChildrenToShape);
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    scroll_.viewport = viewport_;
    canvas_ = new ContainerItem(this);
    // A child of the scroll view and not of the canvas, so the bars stay put while the content
    // moves.
    indicators_ = new Indicators(this, environment_.scheme);
}

// Deletes the old cells and the old content item, both of which the view owns. The offset survives
// as far as the new geometry allows, and the viewport in `scroll` is replaced by the view's own.
void TileScrollItem::setCells(const TileScroll& scroll, Builder build) {
    for (auto& [index, item] : cells_) delete item;
    cells_.clear();
    delete content_;
    content_ = nullptr;
    scroll_ = scroll;
    scroll_.viewport = viewport_;
    build_ = std::move(build);
    offset_ = scroll_.clamped(offset_);
    canvas_->setPos(-offset_);
    layoutCells();
    indicators_->update();
}

void TileScrollItem::setContent(QGraphicsItem* content, const TileScroll& scroll) {
    // The null builder keeps layoutCells from making cells. This call also deletes the content
    // held so far, so the item passed in must be a different one.
    setCells(scroll, nullptr);
    content_ = content;
    if (content_) content_->setParentItem(canvas_);
}

void TileScrollItem::setOffset(QPointF offset) {
    const QPointF next = scroll_.clamped(offset);
    // Compared after clamping, so pushing on at either end costs no layout.
    if (next == offset_) return;
    offset_ = next;
    canvas_->setPos(-offset_);
    layoutCells();
    indicators_->update();
}

void TileScrollItem::scrollBy(QPointF delta) { setOffset(scroll_.resting(offset_ + delta)); }

void TileScrollItem::layoutCells() {
    if (!build_) return;
    const std::vector<int> wanted = scroll_.near(offset_, margin);
    for (auto it = cells_.begin(); it != cells_.end();) {
        // The search needs the wanted indices in ascending order.
        if (!std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            delete it->second;
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    for (int index : wanted) {
        if (cells_.count(index)) continue;
        QGraphicsItem* item = build_(index, canvas_);
        // An index whose builder returns null is not recorded, so it is asked for again at the
        // next layout.
        if (!item) continue;
        item->setParentItem(canvas_);
        item->setPos(scroll_.frame(index).topLeft());
        cells_[index] = item;
    }
}

std::vector<int> TileScrollItem::builtIndices() const {
    std::vector<int> out;
    for (const auto& [index, item] : cells_) out.push_back(index);
    return out;
}

QGraphicsItem* TileScrollItem::cell(int index) const {
    auto it = cells_.find(index);
    return it == cells_.end() ? nullptr : it->second;
}

bool TileScrollItem::showsIndicators() const {
    const QPointF end = scroll_.maxOffset();
    return end.x() > 0 || end.y() > 0;
}

QRectF TileScrollItem::boundingRect() const { return {QPointF(0, 0), viewport_}; }

QPainterPath TileScrollItem::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void TileScrollItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void TileScrollItem::wheelEvent(QGraphicsSceneWheelEvent* event) {
    const QPointF end = scroll_.maxOffset();
    const bool vertical = event->orientation() == Qt::Vertical;
    // A vertical wheel scrolls a row that only scrolls sideways.
    const bool alongY = vertical && end.y() > 0;
    const bool alongX = (!vertical && end.x() > 0) || (vertical && end.y() <= 0 && end.x() > 0);
    if (!alongY && !alongX) {
        // With nothing to scroll, the event is left for the items beneath or around this one.
        event->ignore();
        return;
    }
    // One notch moves a whole cell and its gap where the geometry snaps, so rows stay aligned.
    const QSizeF pitch(scroll_.snaps ? scroll_.cell.width() + scroll_.columnGap : wheelStep,
                       scroll_.snaps ? scroll_.cell.height() + scroll_.rowGap : wheelStep);
    const QPoint pixels = event->pixelDelta();
    double amount = 0;
    if (!pixels.isNull()) amount = -(vertical ? pixels.y() : pixels.x());
    else amount = -event->delta() / 120.0 * (alongY ? pitch.height() : pitch.width());
    const QPointF delta = alongY ? QPointF(0, amount) : QPointF(amount, 0);
    // A plain wheel has no phases and comes to rest at each step. A touchpad gesture follows the
    // fingers freely and comes to rest only when it ends.
    const bool ending = event->phase() == Qt::NoScrollPhase || event->phase() == Qt::ScrollEnd;
    if (ending) scrollBy(delta);
    else setOffset(offset_ + delta);
    event->accept();
}

}  // namespace ovinta
