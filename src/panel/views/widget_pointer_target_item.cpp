/*
 * Answers the pointer tracker's questions about one element: which scene it is in, whether it is
 * hidden, whether a point falls on its visible part and which of two targets is drawn on top. The
 * last answer comes from comparing the items' paths from the root of the scene. keep() makes and
 * deletes targets for their owners.
 */
#include "panel/views/widget_pointer_target_item.h"

#include <QGraphicsScene>

#include <algorithm>

namespace ovinta {

WidgetPointerTargetItem::WidgetPointerTargetItem(WidgetPointer* pointer, const QUuid& token, QSizeF size,
                                                 QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size) {
    setToken(token);
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    if (pointer) pointer->add(this);
}

WidgetPointerTargetItem::~WidgetPointerTargetItem() = default;

void WidgetPointerTargetItem::setSize(QSizeF size) {
    prepareGeometryChange();
    size_ = size;
}

void WidgetPointerTargetItem::keep(WidgetPointerTargetItem*& target, bool wanted, WidgetPointer* pointer,
                                   const QUuid& token, QSizeF size, QGraphicsItem* owner) {
    // The pointer, token and size are used only when a target is made; one that already exists is
    // left as it is. The target is a child of its owner and so is also deleted with it.
    if (wanted && !target) {
        target = new WidgetPointerTargetItem(pointer, token, size, owner);
        target->setFlag(ItemStacksBehindParent);
    } else if (!wanted && target) {
        delete target;
        target = nullptr;
    }
}

QRectF WidgetPointerTargetItem::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void WidgetPointerTargetItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

const QObject* WidgetPointerTargetItem::window() const { return scene(); }

// Qt hides the children of a hidden item too, so isVisible() covers the ancestors.
bool WidgetPointerTargetItem::isHiddenOrHasHiddenAncestor() const { return !isVisible(); }

bool WidgetPointerTargetItem::containsVisible(QPointF scenePoint) const {
    return visibleRect(this).contains(mapFromScene(scenePoint));
}

bool WidgetPointerTargetItem::isAbove(const WidgetPointer::Target& other) const {
    auto* item = dynamic_cast<const WidgetPointerTargetItem*>(&other);
    return item && stacksAbove(this, item);
}

QRectF WidgetPointerTargetItem::visibleRect(const QGraphicsItem* item) {
    QRectF rect = item->boundingRect();
    // An unclipped item has an empty clip path, which would leave nothing without this test. The
    // clip counts by its bounding rectangle, so a corner cut off by a rounded clip still belongs
    // to the result.
    if (item->isClipped()) rect = rect.intersected(item->clipPath().boundingRect());
    return rect;
}

namespace {
// The path from the top-level item down to the item itself, so that two paths can be compared from
// the front.
std::vector<const QGraphicsItem*> chain(const QGraphicsItem* item) {
    std::vector<const QGraphicsItem*> out;
    for (; item; item = item->parentItem()) out.push_back(item);
    std::reverse(out.begin(), out.end());
    return out;
}
bool behind(const QGraphicsItem* item) { return item->flags() & QGraphicsItem::ItemStacksBehindParent; }
}  // namespace

bool WidgetPointerTargetItem::stacksAbove(const QGraphicsItem* a, const QGraphicsItem* b) {
    if (a == b) return false;
    const auto ca = chain(a);
    const auto cb = chain(b);
    // k becomes the first place where the paths part. For board, row 1, button and board, row 2,
    // button it is 1, and the two rows decide.
    std::size_t k = 0;
    while (k < ca.size() && k < cb.size() && ca[k] == cb[k]) ++k;
    // One is the other's ancestor: children draw over their parent unless they stack behind it.
    if (k == cb.size()) return !behind(ca[k]);
    if (k == ca.size()) return behind(cb[k]);
    const QGraphicsItem* sa = ca[k];
    const QGraphicsItem* sb = cb[k];
    // Siblings that stack behind their parent lie below those that do not, whatever their order.
    // The flag means nothing without a parent, hence k > 0.
    if (k > 0 && behind(sa) != behind(sb)) return behind(sb);
    QList<QGraphicsItem*> order;
    if (k > 0) {
        // childItems() is sorted by stacking order, Z-values included, so a later index is drawn
        // higher.
        order = ca[k - 1]->childItems();
    } else if (sa->scene()) {
        for (QGraphicsItem* i : sa->scene()->items(Qt::AscendingOrder))
            if (!i->parentItem()) order.push_back(i);
    }
    const auto ia = order.indexOf(const_cast<QGraphicsItem*>(sa));
    const auto ib = order.indexOf(const_cast<QGraphicsItem*>(sb));
    // Top-level items without a scene are both missing from the list, which gives -1 twice and the
    // answer false.
    return ia > ib;
}

}  // namespace ovinta
