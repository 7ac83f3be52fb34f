#include "panel/views/navigable_strip_item.h"

#include "runtime/checked_cast.h"
#include "runtime/main_executor.h"

#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

// The row of cells that the viewport slides over.
class StripContent final : public QGraphicsObject {
public:
    explicit StripContent(QGraphicsItem* parent) : QGraphicsObject(parent) {
        setFlag(ItemHasNoContents);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// One wheel notch (or 120 eighths of a degree) moves one cell.
constexpr double notch = 120;

}  // namespace

NavigableStripItem::NavigableStripItem(NavigableStrip strip, double cellHeight, CellFactory cell, QGraphicsItem* parent)
    : QGraphicsObject(parent), strip_(std::move(strip)), cellHeight_(cellHeight), factory_(std::move(cell)) {
    // Not ItemHasNoContents: Graphics View skips the clip of an item without contents.
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::NoButton);
    content_ = new StripContent(this);
    animation_ = new QPropertyAnimation(this, "offset", this);
    animation_->setDuration(checkedCast<int>(std::round(milliseconds(NavigableStrip::stepDuration))));
    animation_->setEasingCurve(stepCurve());
    connect(animation_, &QAbstractAnimation::finished, this, [this] { settle(); });
    offset_ = strip_.offset(strip_.leading().value_or(0));
    content_->setPos(-offset_, 0);
    placeCells();
}

NavigableStripItem::~NavigableStripItem() = default;

QEasingCurve NavigableStripItem::stepCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QRectF NavigableStripItem::boundingRect() const { return QRectF(0, 0, strip_.viewportWidth(), cellHeight_); }

QPainterPath NavigableStripItem::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void NavigableStripItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

bool NavigableStripItem::isStepping() const {
    return animation_ && animation_->state() != QAbstractAnimation::Stopped;
}

void NavigableStripItem::setLayout(const StripLayout& layout) {
    if (layout == strip_.layout()) return;
    if (animation_) animation_->stop();
    prepareGeometryChange();
    // The range change with the layout: every cell is built again.
    for (auto& [_, cell] : cells_) delete cell.view;
    cells_.clear();
    strip_.setLayout(layout);
    jumpTo(strip_.leading().value_or(0));
}

void NavigableStripItem::setSelection(int selection, bool fromPointer, bool isRepeating) {
    apply(strip_.select(selection, fromPointer, isRepeating, mainExecutor().now(), environment_));
}

void NavigableStripItem::apply(const std::optional<NavigableStrip::Move>& move) {
    if (!move) return;
    if (move->animated && animation_) {
        animation_->stop();
        animation_->setStartValue(offset_);
        animation_->setEndValue(strip_.offset(move->to));
        animation_->start();
        return;
    }
    jumpTo(move->to);
    // A move without animation is at rest at once.
    settle();
}

void NavigableStripItem::jumpTo(int leading) {
    if (animation_) animation_->stop();
    setOffset(strip_.offset(leading));
}

void NavigableStripItem::settle() {
    if (auto move = strip_.settle()) jumpTo(move->to);
}

void NavigableStripItem::setOffset(qreal offset) {
    offset_ = offset;
    content_->setPos(-offset_, 0);
    placeCells();
    strip_.reportOnScreen(offset_, strip_.viewportWidth());
}

QRectF NavigableStripItem::cellFrame(int slot) const {
    return QRectF(strip_.slotX(slot) - offset_, 0, strip_.cellWidth(), cellHeight_);
}

void NavigableStripItem::placeCells() {
    const auto wanted = strip_.slotsAround(offset_, 1);
    // Cells that leave: kept for a slot that comes and shows the same item (the strip renumbering
    // into its middle copy shows the same cells again), deleted otherwise.
    std::multimap<int, Cell> leaving;
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end()) {
            leaving.emplace(it->second.item, it->second);
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    for (int slot : wanted) {
        if (cells_.count(slot)) continue;
        const int item = strip_.item(slot);
        QGraphicsItem* view = nullptr;
        if (auto kept = leaving.find(item); kept != leaving.end()) {
            view = kept->second.view;
            leaving.erase(kept);
        } else if (factory_) {
            view = factory_(item, slot, content_);
        }
        if (!view) continue;
        if (view->parentItem() != content_) view->setParentItem(content_);
        view->setPos(strip_.slotX(slot), 0);
        cells_[slot] = Cell{slot, item, view};
    }
    for (auto& [_, cell] : leaving) delete cell.view;
    // The cells kept beside the viewport for the next step are not drawn until they come in
    // (a cell that paints outside its own clip would otherwise show past the strip's edge).
    const QRectF viewport = boundingRect();
    for (auto& [slot, cell] : cells_) cell.view->setVisible(cellFrame(slot).intersects(viewport));
}

std::vector<NavigableStripItem::Cell> NavigableStripItem::cells() const {
    std::vector<Cell> out;
    for (const auto& [_, cell] : cells_) out.push_back(cell);
    return out;
}

std::vector<QGraphicsItem*> NavigableStripItem::cellsOf(int item) const {
    std::vector<QGraphicsItem*> out;
    for (const auto& [_, cell] : cells_)
        if (cell.item == item) out.push_back(cell.view);
    return out;
}

void NavigableStripItem::wheelEvent(QGraphicsSceneWheelEvent* event) {
    const auto range = strip_.layout().slotRange();
    if (strip_.layout().capacity >= strip_.layout().count || range.upper <= range.lower) {
        event->ignore();
        return;
    }
    event->accept();
    if (animation_) animation_->stop();
    const Qt::ScrollPhase phase = event->phase();
    if (phase == Qt::ScrollBegin || phase == Qt::NoScrollPhase) strip_.beginScrolling();
    if (phase == Qt::NoScrollPhase) {
        // A wheel with notches: whole cells, at rest after each.
        wheelRemainder_ += event->delta();
        const int steps = checkedCast<int>(wheelRemainder_ / notch);
        if (steps == 0) return;
        wheelRemainder_ -= steps * notch;
        strip_.scrolled(strip_.leading().value_or(0) - steps);
        jumpTo(*strip_.leading());
        settle();
        return;
    }
    // A touch pad: follows the fingers, snaps to a cell when the gesture ends.
    const double first = strip_.slotX(range.lower);
    const double last = strip_.slotX(std::max(range.lower, range.upper - strip_.layout().capacity));
    const double dx = event->pixelDelta().x() != 0 ? event->pixelDelta().x() : event->pixelDelta().y();
    if (phase != Qt::ScrollEnd) setOffset(std::clamp(offset_ - dx, first, last));
    if (phase == Qt::ScrollEnd) {
        strip_.scrolled(strip_.nearestLeading(offset_));
        jumpTo(*strip_.leading());
        settle();
    }
}

QVariant NavigableStripItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemSceneHasChanged && !shown_ && value.value<QGraphicsScene*>()) {
        shown_ = true;
        strip_.reportVisible();
        strip_.reportOnScreen(offset_, strip_.viewportWidth());
    }
    return QGraphicsObject::itemChange(change, value);
}

}  // namespace ovinta
