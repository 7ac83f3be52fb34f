#pragma once
// The scrolling strip: a clipped viewport of `capacity` cells over the strip's slots (three
// copies of the list in the endless mode), each slot showing the cell of its item. It builds only
// the cells near the viewport, moves as NavigableStrip says (the one-cell step eased over
// 0.085 s, everything else at once), renumbers into the middle copy when it comes to rest, and
// scrolls by hand with the wheel, snapping to cells. No scroll bars.
//
// The host builds the cells (`CellFactory`, called with the item index, the slot and the parent
// to use) with their current look, and reaches the built ones through cells() to update them.
#include "panel/navigable_strip.h"

#include <QEasingCurve>
#include <QGraphicsObject>
#include <QPointer>
#include <QPropertyAnimation>

#include <functional>
#include <map>
#include <vector>

namespace ovinta {

class NavigableStripItem : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(qreal offset READ offset WRITE setOffset)
public:
    using CellFactory = std::function<QGraphicsItem*(int item, int slot, QGraphicsItem* parent)>;

    // `cellHeight`: the height of the viewport. The strip's `visible` and `onScreen` callbacks
    // may be set on `strip` before or after.
    NavigableStripItem(NavigableStrip strip, double cellHeight, CellFactory cell, QGraphicsItem* parent = nullptr);
    ~NavigableStripItem() override;

    NavigableStrip& strip() { return strip_; }
    const NavigableStrip& strip() const { return strip_; }

    // Reduce Motion and "navigation.centerPointer" for the selection changes from now on.
    void setEnvironment(const NavigableStrip::Environment& environment) { environment_ = environment; }
    const NavigableStrip::Environment& environment() const { return environment_; }

    // The host's list changed: the strip starts afresh at the selection.
    void setLayout(const StripLayout& layout);
    // The host's selection changed (read at the main executor's now).
    void setSelection(int selection, bool fromPointer, bool isRepeating);

    // The content x at the viewport's left edge.
    qreal offset() const { return offset_; }
    void setOffset(qreal offset);
    // The step animation (running while a step glides); tests pause and step it.
    QPropertyAnimation* stepAnimation() const { return animation_; }
    bool isStepping() const;

    struct Cell {
        int slot = 0;
        int item = 0;
        QGraphicsItem* view = nullptr;
    };
    // The cells built now, by slot.
    std::vector<Cell> cells() const;
    // The built cells that show `item`.
    std::vector<QGraphicsItem*> cellsOf(int item) const;
    // The cell's frame in the strip's coordinates, for a slot.
    QRectF cellFrame(int slot) const;

    // The ease-out of the toolkit's default curve (0, 0, 0.58, 1).
    static QEasingCurve stepCurve();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void apply(const std::optional<NavigableStrip::Move>& move);
    void jumpTo(int leading);
    void settle();
    void placeCells();

    NavigableStrip strip_;
    double cellHeight_;
    CellFactory factory_;
    NavigableStrip::Environment environment_;
    QGraphicsObject* content_;
    std::map<int, Cell> cells_;
    qreal offset_ = 0;
    QPointer<QPropertyAnimation> animation_;
    double wheelRemainder_ = 0;
    bool shown_ = false;
};

}  // namespace ovinta
