/*
 * Keeps the card inspector in step with the editor. Editor signals and board size changes all end
 * in refresh(), which works out the placement, then closes, builds or updates the panel and lets
 * place() size it. shown_ remembers which tile the panel was built for, and so decides between
 * updating and rebuilding. A click beside the panel only clears the editor's open tile; the panel
 * closes when that change comes back through refresh().
 */
#include "editor/views/card_inspector_overlay.h"

#include "boards/file_icon_cache.h"
#include "editor/views/card_drop_target_item.h"
#include "panel/continuous_corners.h"
#include "panel/views/container_item.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QLayout>
#include <QPainter>

namespace ovinta {

namespace {

// Takes every click on the board beside the panel; a click closes the panel.
class ClickLayer final : public QGraphicsObject {
public:
    ClickLayer(std::function<void()> clicked, QGraphicsItem* parent)
        : QGraphicsObject(parent), clicked_(std::move(clicked)) {
        setAcceptedMouseButtons(Qt::AllButtons);
        setAcceptHoverEvents(true);
    }
    void setSize(QSizeF size) {
        prepareGeometryChange();
        size_ = size;
    }
    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    // Accepting the press makes this layer the mouse grabber; otherwise the release that closes
    // the panel would not arrive.
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override {
        // Only a left release inside the layer counts, so dragging off the board before letting go
        // cancels the click. Other buttons are swallowed without effect.
        if (e->button() == Qt::LeftButton && boundingRect().contains(e->pos()) && clicked_) clicked_();
    }
    // Keeps scrolling from reaching the board beneath.
    void wheelEvent(QGraphicsSceneWheelEvent* e) override { e->accept(); }

private:
    std::function<void()> clicked_;
    QSizeF size_;
};

// The panel's plate: the regular material cut to the panel's corners, a hairline border inside
// it, and the shadow beneath.
class PanelBack final : public QGraphicsObject {
public:
    explicit PanelBack(QGraphicsItem* parent) : QGraphicsObject(parent) {
        auto* shadow = new QGraphicsDropShadowEffect;
        shadow->setBlurRadius(2 * GalleryCardInspector::radius);
        shadow->setOffset(0, 8);
        shadow->setColor(QColor(0, 0, 0, 82));
        // The item takes ownership of the effect.
        setGraphicsEffect(shadow);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void setSize(QSizeF size) {
        prepareGeometryChange();
        size_ = size;
    }
    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = continuousRoundedRect(boundingRect(), GalleryCardInspector::radius);
        p->fillPath(shape, QColor(246, 246, 248, 240));
        p->save();
        p->setClipPath(shape);
        // Half of the 2-wide stroke is clipped away, leaving a 1-wide line inside the edge.
        p->setPen(QPen(QColor(0, 0, 0, 41), 2));
        p->drawPath(shape);
        p->restore();
    }

private:
    QSizeF size_;
};

}  // namespace

// icons_ reads services_, not the moved-from parameter, so services_ must stay declared before
// icons_ in the class.
CardInspectorOverlay::CardInspectorOverlay(GalleryEditor& editor, QSizeF board, Services services,
                                           QGraphicsItem* parent)
    : QGraphicsObject(parent),
      editor_(&editor),
      board_(board),
      services_(std::move(services)),
      icons_(std::make_unique<FileIconCache>(services_.workspace)) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    // Above the board's content, however often the board rebuilds it.
    setZValue(50);
    connect(&editor, &GalleryEditor::currentChanged, this, &CardInspectorOverlay::refresh);
    connect(&editor, &GalleryEditor::configuringChanged, this, &CardInspectorOverlay::refresh);
    // Opens the panel at once if the editor already has a tile's card open.
    refresh();
}

// Defined here, where FileIconCache is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CardInspectorOverlay::~CardInspectorOverlay() = default;

CardInspectorOverlay* CardInspectorOverlay::over(BoardEditor& editor, const Services& services,
                                                 QGraphicsItem* parent) {
    auto* gallery = dynamic_cast<GalleryEditor*>(&editor);
    if (!gallery || !parent) return nullptr;
    QRectF bounds = parent->boundingRect();
    // A parent that draws nothing itself may have empty bounds, so the extent of its children
    // stands in.
    if (bounds.isEmpty()) bounds = parent->childrenBoundingRect();
    return new CardInspectorOverlay(*gallery, bounds.size(), services, parent);
}

void CardInspectorOverlay::setBoardSize(QSizeF board) {
    prepareGeometryChange();
    board_ = board;
    refresh();
}

// The form is taken out of the proxy first, because a proxy deletes the widget it holds when it is
// destroyed, which would defeat the delayed deletion.
void CardInspectorOverlay::close() {
    if (form_) {
        // Deleted once control is back in the loop: the click that closed it may come from it.
        proxy_->setWidget(nullptr);
        form_->hide();
        form_->deleteLater();
    }
    ContainerItem::retire(panel_);
    // A click on the layer itself may be what closes it.
    ContainerItem::retire(blocker_);
    // The plate, proxy and drop target are children of panel_, so only their pointers need
    // clearing here.
    panel_ = back_ = blocker_ = nullptr;
    proxy_ = nullptr;
    drop_ = nullptr;
    shown_.reset();
    hide();
}

void CardInspectorOverlay::refresh() {
    GalleryEditor* editor = editor_;
    placement_ = editor ? CardInspectorPlacement::of(editor->layout(), editor->configuring(), board_) : std::nullopt;
    if (!placement_) {
        if (shown_) close();
        hide();
        return;
    }
    // Relies on there being no placement while no tile is open; otherwise this would read an empty
    // optional.
    const auto id = *editor->configuring();
    // The same tile keeps its form and only refreshes it. Another tile closes the old panel first,
    // since the form and drop target are made for one tile.
    if (!(shown_ == id)) {
        if (shown_) close();
        shown_ = id;
        auto* layer = new ClickLayer(
            [self = QPointer<CardInspectorOverlay>(this)] {
                // The overlay is held weakly, and the editor is checked too, as either may be gone
                // when the click arrives.
                if (self && self->editor_) self->editor_->setConfiguring(std::nullopt);
            },
            this);
        blocker_ = layer;
        // Made after the click layer: siblings of equal Z stack in order of creation, so the panel
        // lies above the layer and gets clicks first.
        panel_ = new ContainerItem(this);
        back_ = new PanelBack(panel_);
        proxy_ = new QGraphicsProxyWidget(panel_);
        GalleryCardInspectorView::Services formServices{services_.chooser, services_.applicationURL, icons_.get()};
        form_ = new GalleryCardInspectorView(GalleryCardInspector(editor, id, placement_->module), formServices);
        proxy_->setWidget(form_);
        // Null for tiles that take no files. The size is empty for now, as place() sets it once
        // the form has been measured.
        drop_ = cardFileDrop(editor, id, GalleryCardInspector::radius, panel_, QSizeF(), services_.reduceMotion);
    } else if (form_) {
        form_->refresh();
    }
    show();
    place();
}

void CardInspectorOverlay::place() {
    if (!form_ || !placement_) return;
    static_cast<ClickLayer*>(blocker_)->setSize(board_);
    // Brings the layout up to date first, so that sizeHint() counts rows the form has just added
    // or hidden.
    form_->layout()->activate();
    const QSizeF size = form_->sizeHint().expandedTo(QSize(int(GalleryCardInspector::width), 0));
    form_->resize(size.toSize());
    proxy_->resize(size);
    static_cast<PanelBack*>(back_)->setSize(size);
    if (drop_) drop_->setSize(size);
    // Form, plate and drop target keep their unscaled size and only panel_ is scaled, so positions
    // use the size times s. On a board 600 high, a panel of 400 at scale 0.5 takes 200 and gets y
    // = (600 - 200) / 2 = 200.
    const double s = placement_->scale;
    panel_->setScale(s);
    const double x = placement_->trailing ? board_.width() - CardInspectorPlacement::marginX - size.width() * s
                                          : CardInspectorPlacement::marginX;
    panel_->setPos(x, (board_.height() - size.height() * s) / 2);
}

QRectF CardInspectorOverlay::panelRect() const {
    if (!panel_ || !proxy_) return {};
    return panel_->mapRectToParent(QRectF(QPointF(0, 0), proxy_->size()));
}

}  // namespace ovinta
