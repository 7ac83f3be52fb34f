/*
 * Paints the editing grid's items and carries pointer events from them to the gesture. Cards and
 * handles pass scene points to the grid, which maps them to its own coordinates for gesture_. When
 * a move changes something, refresh() takes a new layout and presents it on the existing cards. A
 * change in the editor cancels the gesture and makes rebuild() replace the cards. The items read
 * look, metrics and layout through a reference to the grid, so they live as its descendants and
 * must not be used after it.
 */
#include "editor/views/gallery_editor_grid.h"

#include "editor/editor_spring.h"
#include "editor/gallery_editor.h"
#include "editor/views/tabular_text.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/symbol_icon.h"

#include <QEasingCurve>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ovinta {

namespace {

using Grid = EditorGridLayout;
using namespace panel_colors;

constexpr double handleSide = 30;
constexpr double chipHeight = 21;
constexpr double chipPadding = 10;
constexpr double chipSpacing = 6;
constexpr double chipTop = 4;
constexpr double chipSymbol = 11;

// The radius is held between zero and half the shorter side: a 10 by 40 rectangle asked for 16
// gets 5. The lower bound matters to callers that subtract a border from a look radius of 0.
QPainterPath roundedPath(const QRectF& r, double radius) {
    QPainterPath path;
    const double rr = std::max(0.0, std::min({radius, r.width() / 2, r.height() / 2}));
    path.addRoundedRect(r, rr, rr);
    return path;
}

// Multiplies the alpha the colour already has, so fades compound: a dot's 0.62 applies on top of
// the guide's own opacity.
QColor faded(QColor c, double opacity) {
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

// A soft shadow: rings of falling opacity around the shape, offset downward.
void paintShadow(QPainter& p, const QRectF& r, double radius, double opacity, double blur, double dy) {
    if (opacity <= 0) return;
    p.save();
    p.setPen(Qt::NoPen);
    constexpr int steps = 6;
    // Each pass fills a whole shape, widest first, so the alpha adds up toward the middle. With
    // blur 14 the growth runs from 14 down to about 2.3; opacity 0.22 gives each pass an alpha of
    // int(255 * 0.22 / 6) = 9.
    for (int i = steps; i >= 1; --i) {
        const double grow = blur * i / steps;
        p.setBrush(QColor(0, 0, 0, int(255 * opacity / steps)));
        p.drawPath(roundedPath(r.translated(0, dy).adjusted(-grow, -grow, grow, grow), radius + grow));
    }
    p.restore();
}

// Content the grid shows only: no pointer reaches it.
void makeInert(QGraphicsItem* item) {
    // The walk covers the children that exist at the call, so a content hook has to return its
    // item with the children already in place.
    item->setAcceptedMouseButtons(Qt::NoButton);
    item->setAcceptHoverEvents(false);
    item->setAcceptDrops(false);
    for (QGraphicsItem* child : item->childItems()) makeInert(child);
}

class GuideItem final : public QGraphicsObject {
public:
    GuideItem(const GalleryEditorGrid& grid, QGraphicsItem* parent) : QGraphicsObject(parent), grid_(grid) {
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
    }
    QRectF boundingRect() const override {
        return {0, 0, grid_.metrics().width, grid_.layout().height()};
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        // Dashed strokes are dear: the picture is kept for the device scale and window row, so
        // the frames of a drag only copy it.
        const QTransform& t = p->deviceTransform();
        // The length of the transformed x unit vector, which a rotation leaves unchanged. With m11
        // = 2 and m12 = 0 the scale is 2, and a grid 300 wide gets a picture 600 pixels wide. The
        // floor keeps a collapsed transform from giving a zero scale.
        const double scale = std::max(std::hypot(t.m11(), t.m12()), 0.01);
        const int row = grid_.layout().windowRow();
        if (picture_.isNull() || scale != pictureScale_ || row != pictureRow_) {
            const QSizeF size = boundingRect().size() * scale;
            // At least one pixel each way: an empty size would give a null image, which cannot be
            // painted on and would be made again at every paint.
            picture_ = QImage(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            // Lets draw() work in grid points and makes drawImage() put the picture back at its
            // point size. It must be set before the painter is opened on the picture.
            picture_.setDevicePixelRatio(scale);
            picture_.fill(Qt::transparent);
            QPainter inner(&picture_);
            draw(inner);
            pictureScale_ = scale;
            pictureRow_ = row;
        }
        p->drawImage(QPointF(0, 0), picture_);
    }

private:
    void draw(QPainter& p) const {
        const auto& look = grid_.look();
        const QColor ink = Grid::ink(look.scheme);
        const QColor guide = faded(ink, Grid::guideOpacity(look.increaseContrast));
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(guide, 1.3, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        // Qt counts dashes in pen widths, so dividing by 1.3 gives dashes and gaps of 5 points.
        pen.setDashPattern({5 / 1.3, 5 / 1.3});
        pen.setMiterLimit(10);
        // A dot is a round point 2 across.
        const QPen dot(faded(guide, 0.62), 2, Qt::SolidLine, Qt::RoundCap);
        // Collected over the cells and drawn in one call, since they share one pen.
        std::vector<QPointF> dots;
        for (const QRectF& cell : grid_.layout().guides()) {
            const QPainterPath path = roundedPath(cell, look.radius);
            p.fillPath(path, faded(ink, 0.055));
            p.strokePath(path, pen);
            const auto cellDots = Grid::dots(cell);
            dots.insert(dots.end(), cellDots.begin(), cellDots.end());
        }
        p.setPen(dot);
        p.drawPoints(dots.data(), int(dots.size()));
    }

    const GalleryEditorGrid& grid_;
    QImage picture_;
    double pictureScale_ = 0;
    int pictureRow_ = -1;
};

// The landing outline of a move. Its z of 0.5 lies above the guides at -1; cards take theirs from
// their level, so a card at level 1 or higher covers it.
class OutlineItem final : public QGraphicsObject {
public:
    OutlineItem(const GalleryEditorGrid& grid, QGraphicsItem* parent) : QGraphicsObject(parent), grid_(grid) {
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
        setZValue(0.5);
    }
    void place(const QRectF& box) {
        // Must come before size_ changes, because the scene still has to read the old bounding
        // rectangle to clear and reindex it.
        prepareGeometryChange();
        size_ = box.size();
        setPos(box.topLeft());
    }
    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QColor ink = Grid::ink(grid_.look().scheme);
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF r = boundingRect();
        p->fillPath(roundedPath(r, grid_.look().radius), faded(ink, 0.18));
        QPen pen(ink, 2, Qt::CustomDashLine, Qt::FlatCap);
        pen.setDashPattern({6 / 2.0, 4 / 2.0});
        // A stroke is centred on its path, so the 2-point pen is moved in by 1 to stay within the
        // box, and the radius shrinks by the same 1 to keep the corners parallel.
        p->strokePath(roundedPath(r.adjusted(1, 1, -1, -1), grid_.look().radius - 1), pen);
    }

private:
    const GalleryEditorGrid& grid_;
    QSizeF size_;
};

}  // namespace

// One resize handle, centred on its point and scaled by the control scale.
class GalleryEditorHandle final : public QGraphicsObject {
public:
    GalleryEditorHandle(GalleryEditorGrid& grid, const GalleryArrangement::Block& id, Grid::Handle handle,
                        double scale, QGraphicsItem* parent)
        : QGraphicsObject(parent), grid_(grid), id_(id), edit_(handle.edit) {
        // The handle is a child of its card, so its centre is in card coordinates and it travels
        // with the card. It keeps the tile's id rather than a pointer to the card.
        setAcceptedMouseButtons(Qt::LeftButton);
        setPos(handle.centre);
        setScale(scale);
        setData(0, int(handle.edit));
    }
    GalleryArrangement::Edit edit() const { return edit_; }
    // Centred on the origin, so setPos() places the middle and setScale() grows around it. With no
    // shape() of its own, the handle takes presses in the whole square, which makes the 5-point
    // bars easier to hit.
    QRectF boundingRect() const override { return {-handleSide / 2, -handleSide / 2, handleSide, handleSide}; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const auto& look = grid_.look();
        const QColor ink = Grid::ink(look.scheme);
        p->setRenderHint(QPainter::Antialiasing);
        QRectF mark;
        if (edit_ == GalleryArrangement::Edit::corner) mark = QRectF(-12, -12, 24, 24);
        else if (edit_ == GalleryArrangement::Edit::width) mark = QRectF(-2.5, -16, 5, 32);
        else mark = QRectF(-16, -2.5, 32, 5);
        // Half the shorter side: 12 turns the 24-point corner mark into a disc, and 2.5 gives the
        // bars round ends.
        const double radius = std::min(mark.width(), mark.height()) / 2;
        paintShadow(*p, mark, radius, 0.2, 3, 0);
        p->setPen(Qt::NoPen);
        p->setBrush(ink);
        p->drawPath(roundedPath(mark, radius));
        if (edit_ == GalleryArrangement::Edit::corner) {
            const QColor glyph = look.scheme == ColorScheme::dark ? Qt::black : Qt::white;
            SymbolIcon::paint(*p, QStringLiteral("arrow.up.left.and.arrow.down.right"), QRectF(-6, -6, 12, 12), glyph);
        }
    }

protected:
    // Scene points are used because the handle itself moves during a resize, which would shift its
    // own coordinates under the pointer. The base handler is not called: it could ignore the press
    // and let it fall through to the card, which would start a move.
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override { grid_.press(id_, edit_, e->scenePos()); }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override { grid_.move(e->scenePos()); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override { grid_.release(e->scenePos()); }

private:
    GalleryEditorGrid& grid_;
    GalleryArrangement::Block id_;
    GalleryArrangement::Edit edit_;
};

// --- Card ---

GalleryEditorCard::GalleryEditorCard(GalleryEditorGrid& grid, const Grid::Card& card, QGraphicsItem* parent)
    : QGraphicsObject(parent), grid_(grid), card_(card) {
    setAcceptedMouseButtons(Qt::LeftButton);
    // Takes the hover too, so the content under it never shows any.
    setAcceptHoverEvents(true);
    // Places the card without a glide. contentSize_ starts as an invalid size, so this first call
    // also builds the content.
    present(card, false);
}

// Written by the glide at each step. Only a new size changes the bounding rectangle; setPos()
// reports a new position to the scene by itself.
void GalleryEditorCard::setFrame(const QRectF& frame) {
    if (frame.size() != size_) {
        prepareGeometryChange();
        size_ = frame.size();
    }
    setPos(frame.topLeft());
}

void GalleryEditorCard::present(const Grid::Card& card, bool animate) {
    card_ = card;
    setZValue(card.level);
    // position is where the card is shown and box is where the layout puts it; the outline uses
    // box, so the two can differ during a drag.
    const QRectF target(card.position, card.box.size());
    // An old glide has to stop first, or it would go on writing the frame. The new one starts from
    // the frame reached so far, so a card pushed again midway does not jump back.
    if (glide_) glide_->stop();
    if (animate && frame() != target) {
        auto* a = new QPropertyAnimation(this, "frame", this);
        a->setStartValue(frame());
        a->setEndValue(target);
        // The spring's duration is in seconds and Qt's in milliseconds: 0.3501 becomes 351,
        // rounded up so that the end is not cut off.
        a->setDuration(int(std::ceil(EditorSpring::duration() * 1000)));
        QEasingCurve curve;
        curve.setCustomType([](qreal t) { return qreal(EditorSpring::eased(double(t))); });
        a->setEasingCurve(curve);
        glide_ = a;
        a->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        setFrame(target);
    }
    // Compared with the final size, so the content is built once for the target and not at each
    // step of the glide.
    if (contentSize_ != card.box.size()) rebuildContent();
    rebuildHandles();
    update();
}

void GalleryEditorCard::rebuildContent() {
    delete content_;
    content_ = nullptr;
    contentSize_ = card_.box.size();
    if (grid_.hooks().content) content_ = grid_.hooks().content(card_.tile, contentSize_, this);
    if (content_) {
        // Puts the content under the card's own painting, so the border, fill and chip stay
        // visible over it.
        content_->setFlag(ItemStacksBehindParent);
        makeInert(content_);
    }
}

void GalleryEditorCard::rebuildHandles() {
    // Moved in place when the set stays: the pressed handle holds the pointer grab.
    if (handles_.size() == card_.handles.size()) {
        // Handles are matched by index and only their count is compared, so the layout must list
        // the same edits in the same order while the count stays.
        for (size_t i = 0; i < handles_.size(); ++i) handles_[i]->setPos(card_.handles[i].centre);
        return;
    }
    for (QGraphicsObject* h : handles_) delete h;
    handles_.clear();
    for (const auto& h : card_.handles)
        handles_.push_back(new GalleryEditorHandle(grid_, card_.tile.id, h, grid_.layout().scale(), this));
}

QRectF GalleryEditorCard::boundingRect() const {
    // Room for the shadow of a dragged card.
    return QRectF(QPointF(0, 0), size_).adjusted(-16, -16, 16, 22);
}

// Limits presses and hover to the rounded card, leaving out the shadow margin that boundingRect()
// includes and the cut corners.
QPainterPath GalleryEditorCard::shape() const { return roundedPath(QRectF(QPointF(0, 0), size_), grid_.look().radius); }

void GalleryEditorCard::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const auto& look = grid_.look();
    const QColor ink = Grid::ink(look.scheme);
    const QColor c = card_.emphasized ? ink : faded(ink, Grid::borderOpacity(look.increaseContrast));
    const QRectF r(QPointF(0, 0), size_);
    p->setRenderHint(QPainter::Antialiasing);
    if (card_.active) paintShadow(*p, r, look.radius, 0.22, 14, 6);
    p->fillPath(roundedPath(r, look.radius), faded(ink, card_.emphasized ? 0.09 : 0.018));
    const double border = card_.emphasized ? 3 : 1.5;
    // The path is moved in by half the border, 1.5 for an emphasized card and 0.75 otherwise, so
    // the whole stroke lies inside the frame.
    p->strokePath(roundedPath(r.adjusted(border / 2, border / 2, -border / 2, -border / 2), look.radius - border / 2),
                  QPen(c, border));

    const double s = grid_.layout().scale();
    // The bar takes the place of the chip, hence the return. Its measures are multiplied by s by
    // hand because the painter is not scaled until the chip is drawn.
    if (card_.grabBar) {
        const QRectF bar(r.center().x() - 13.5 * s, 0, 27 * s, 4 * s);
        p->setPen(Qt::NoPen);
        p->setBrush(c);
        p->drawRoundedRect(bar, 2 * s, 2 * s);
        return;
    }
    // The chip, drawn at its own size and scaled about its top edge.
    QFont font = SystemFont::font(11, SystemFont::Weight::semibold);
    const double textWidth = TabularText::width(font, card_.chip);
    // A label 60 wide gives 20 + 11 + 6 + 60 = 97. The label is measured and drawn by TabularText
    // with the same font, so it fits its part of the chip exactly.
    const double width = chipPadding * 2 + chipSymbol + chipSpacing + textWidth;
    p->save();
    // Translating before scaling keeps the chip's top centre fixed at chipTop for every scale.
    p->translate(r.center().x(), chipTop);
    p->scale(s, s);
    const QRectF chip(-width / 2, 0, width, chipHeight);
    const QColor fill = card_.emphasized ? ink : windowBackground(look.scheme);
    const QColor text = card_.emphasized ? (look.scheme == ColorScheme::dark ? QColor(Qt::black) : QColor(Qt::white))
                                         : primary(look.scheme);
    p->setPen(Qt::NoPen);
    p->setBrush(fill);
    p->drawRoundedRect(chip, chipHeight / 2, chipHeight / 2);
    p->setPen(QPen(c, 1));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), chipHeight / 2 - 0.5, chipHeight / 2 - 0.5);
    const double x = chip.left() + chipPadding;
    SymbolIcon::paint(*p, QStringLiteral("line.3.horizontal"),
                      QRectF(x, (chipHeight - chipSymbol) / 2, chipSymbol, chipSymbol), text);
    p->setPen(text);
    TabularText::draw(*p, QRectF(x + chipSymbol + chipSpacing, 0, textWidth, chipHeight), card_.chip, font,
                      Qt::AlignLeft);
    p->restore();
}

void GalleryEditorCard::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    // A press on the card's body always means a move; resizing begins on the handles, which are
    // child items and get their presses first.
    grid_.press(card_.tile.id, GalleryArrangement::Edit::move, e->scenePos());
}
void GalleryEditorCard::mouseMoveEvent(QGraphicsSceneMouseEvent* e) { grid_.move(e->scenePos()); }
void GalleryEditorCard::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) { grid_.release(e->scenePos()); }

// --- Grid ---

GalleryEditorGrid::GalleryEditorGrid(GalleryEditor& editor, const GalleryGridMetrics& metrics, const Look& look,
                                     Hooks hooks, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      editor_(&editor),
      metrics_(metrics),
      look_(look),
      hooks_(std::move(hooks)),
      gesture_(editor),
      layout_(gesture_.layout(metrics)) {
    // layout_ is initialised from gesture_ and metrics_, so both must stay declared before it in
    // the class.
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    guides_ = new GuideItem(*this, this);
    guides_->setZValue(-1);
    auto* outline = new OutlineItem(*this, this);
    outline->hide();
    outline_ = outline;
    // The guides and outline must exist by now, because rebuild() hides the one and updates the
    // other.
    rebuild();
    changes_ = editor.observe([this] {
        // Dropping the gesture first means rebuild() takes its layout without a preview based on
        // the editor's earlier state.
        gesture_.cancel();
        rebuild();
    });
}

QRectF GalleryEditorGrid::boundingRect() const { return {0, 0, metrics_.width, layout_.height()}; }

void GalleryEditorGrid::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

GalleryEditorCard* GalleryEditorGrid::card(const Block& id) const {
    for (GalleryEditorCard* c : cards_)
        if (c->card().tile.id == id) return c;
    return nullptr;
}

void GalleryEditorGrid::rebuild() {
    if (!editor_) return;
    for (GalleryEditorCard* c : cards_) {
        // A rebuild can start inside a card's own release handler, so deleting at once would
        // destroy an object still in use. Hiding takes the old card out of sight and away from the
        // pointer until the event loop deletes it.
        c->hide();
        c->deleteLater();
    }
    cards_.clear();
    layout_ = gesture_.layout(metrics_);
    for (const Grid::Card& c : layout_.cards()) {
        auto* item = new GalleryEditorCard(*this, c, this);
        // The hook belongs to the card object, so it runs again for each replacement.
        if (hooks_.cardFileDrop) hooks_.cardFileDrop(*editor_, *item, c.tile.id, look_.radius);
        cards_.push_back(item);
    }
    outline_->hide();
    guides_->update();
}

void GalleryEditorGrid::refresh() {
    if (!editor_) return;
    // Kept from the old layout to tell below whether the guide window moved; only then do the
    // guides need repainting.
    const int guideRow = layout_.windowRow();
    layout_ = gesture_.layout(metrics_);
    bool outlined = false;
    for (const Grid::Card& c : layout_.cards()) {
        GalleryEditorCard* item = card(c.tile.id);
        // Cards are created in rebuild() alone, so a tile without one is skipped here.
        if (!item) continue;
        item->present(c, !c.active && !look_.reduceMotion);
        if (c.outline) {
            static_cast<OutlineItem*>(outline_)->place(c.box);
            outlined = true;
        }
    }
    // Worked out anew on each refresh, so the outline disappears as soon as no card asks for it.
    outline_->setVisible(outlined);
    if (layout_.windowRow() != guideRow) guides_->update();
}

void GalleryEditorGrid::press(const Block& id, Edit edit, QPointF scenePos) {
    // Mapping to grid coordinates keeps the gesture independent of how the board is scrolled or
    // scaled in the scene.
    gesture_.press(id, edit, mapFromScene(scenePos));
}

void GalleryEditorGrid::move(QPointF scenePos) {
    if (gesture_.move(metrics_, mapFromScene(scenePos))) refresh();
}

void GalleryEditorGrid::release(QPointF scenePos) {
    if (!editor_ || !gesture_.isPressed()) return;
    // Read before the release, which may end the drag. A plain press and release previews nothing,
    // so it needs no refresh afterwards.
    const bool dragged = gesture_.drag().has_value();
    // The release may rebuild the cards through the editor's changes; the pointer's card stays
    // alive until control is back in the loop.
    gesture_.release(metrics_, mapFromScene(scenePos));
    // A refused commit changes nothing in the editor: the cards go back to its layout.
    if (dragged) refresh();
}

}  // namespace ovinta
