/*
 * Draws a gallery panel as one graphics item: the window's glass and the surface's layers are kept
 * in one device-pixel image, and header, tiles or strip, settings control, footer and outline are
 * children over it. The setters change `plan_` and then do the least that shows it: they touch the
 * tiles in place, lay out again with the tiles reused, or rebuild the children. `surface_` and
 * `layout_` are derived from the plan and have to be fresh before tiles are made or placed. After
 * the first paint from kept images, a timer prepares tiles likely to be shown next, in small
 * passes.
 */
#include "panel/views/gallery_content_item.h"

#include "panel/continuous_corners.h"
#include "panel/navigable_strip.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/navigable_strip_item.h"
#include "panel/views/panel_caption.h"
#include "panel/views/prepared_item.h"
#include "panel/views/surface_painter.h"
#include "panel/views/symbol_icon.h"
#include "runtime/localization.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;
using panel_colors::withOpacity;

namespace {

// A drawn child: its own paint function, then its captions over it, each laid out once; and an
// optional click.
class PaintedItem : public QGraphicsObject, public PreparedItem {
public:
    // Takes no mouse button until setClick gives it an action, so a press on a plain caption goes
    // on to whatever lies beneath it.
    PaintedItem(QRectF frame, std::function<void(QPainter&, const QRectF&)> paint, QGraphicsItem* parent)
        : QGraphicsObject(parent), frame_(frame), bounds_(frame), paint_(std::move(paint)) {
        setAcceptedMouseButtons(Qt::NoButton);
    }
    // An empty function turns clicking off again, the accepted buttons going back to none.
    void setClick(std::function<void()> click) {
        click_ = std::move(click);
        setAcceptedMouseButtons(click_ ? Qt::LeftButton : Qt::NoButton);
    }
    // A null rectangle stands for the whole frame; see area().
    void setClickArea(QRectF area) { clickArea_ = area; }
    // Texts in boxes of the item's coordinates. Only what changed is laid out again, and the item
    // repaints only then.
    void setCaptions(const std::vector<std::pair<PanelText, QRectF>>& texts) {
        // A different number of texts counts as a change by itself. Going from two captions to one
        // equal to the old first, the loop below finds nothing to lay out, yet the second has to
        // vanish from the screen.
        bool changed = texts.size() != captions_.size();
        captions_.resize(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (captions_[i].text() == texts[i].first && captions_[i].box() == texts[i].second) continue;
            captions_[i].set(texts[i].first, texts[i].second);
            changed = true;
        }
        if (!changed) return;
        // The bounds start from the frame and grow with the captions that hold something, so text
        // reaching past the frame is still repainted and erased in full.
        QRectF reach = frame_;
        for (const auto& c : captions_)
            if (!c.isEmpty()) reach |= c.bounds();
        if (reach != bounds_) {
            // The scene has to hear of the change while boundingRect() still gives the old bounds,
            // or its index and the area to erase go wrong. Hence the call comes before the
            // assignment.
            prepareGeometryChange();
            bounds_ = reach;
        }
        update();
    }
    QRectF boundingRect() const override { return bounds_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        // The paint function may be null, as for the header and the footer, which are captions
        // only. It gets the frame rather than the grown bounds, so a long caption doesn't shift
        // the drawing.
        if (paint_) paint_(*p, frame_);
        for (auto& c : captions_) c.paint(*p);
    }
    void prepareFor(const QTransform& device) override {
        for (auto& c : captions_) c.prepare(device);
    }

protected:
    // Accepting the press makes this item the mouse grabber, which is what brings the release
    // here. An ignored press is offered to the items below instead.
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        if (click_ && area().contains(e->pos())) e->accept();
        else e->ignore();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override {
        // The click counts at the release, and only if the pointer is still inside: pressing and
        // dragging off cancels it.
        if (click_ && area().contains(e->pos())) click_();
    }

private:
    QRectF area() const { return clickArea_.isNull() ? frame_ : clickArea_; }
    QRectF frame_;
    QRectF clickArea_;
    QRectF bounds_;
    std::function<void(QPainter&, const QRectF&)> paint_;
    std::function<void()> click_;
    std::vector<PanelCaption> captions_;
};

// The surface's outline over the content, kept as images of its corners and edges in device
// pixels: a repaint inside the panel touches none of it. It never takes the pointer.
class OutlineItem : public QGraphicsObject, public PreparedItem {
public:
    // Disabled and without buttons or hover, and with an empty shape, the item is passed over by
    // hit tests, while its bounding rectangle still gets it painted across the whole panel.
    OutlineItem(QRectF rect, const SurfacePlan& plan, QGraphicsItem* parent)
        : QGraphicsObject(parent), rect_(rect), plan_(plan) {
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
        setEnabled(false);
    }
    QRectF boundingRect() const override { return rect_; }
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (!plan_.outline) return;
        const QTransform device = p->deviceTransform();
        // A transform that no image can be kept for gets the outline drawn directly, at the cost
        // of drawing it anew in each such paint.
        if (!DeviceImage::keepable(device)) {
            surface_painter::paintOutline(*p, rect_, plan_);
            return;
        }
        // Covers a paint under a transform that nobody prepared for: the image is made now, within
        // the paint.
        if (!image_.fits(device)) prepareFor(device);
        image_.paint(*p);
    }
    void prepareFor(const QTransform& device) override {
        if (!plan_.outline || image_.fits(device) || !DeviceImage::keepable(device)) return;
        const double width = plan_.outline->width;
        // The key carries what the outline's pixels depend on besides the transform. If the
        // drawing comes to read another value of the plan, that value has to join the key.
        DeviceImage::Key key("outline");
        key << rect_ << plan_.cornerRadius << plan_.outline->color << width;
        image_.ensure(key, device, [&] {
            image_.render(device, surface_painter::ringPieces(device, rect_, plan_.cornerRadius, width),
                          [this](QPainter& q) { surface_painter::paintOutline(q, rect_, plan_); });
        });
    }
    int renders() const { return image_.renders(); }

private:
    QRectF rect_;
    SurfacePlan plan_;
    DeviceImage image_;
};

// The header's settings button: its gear, a gap and its label.
QFont settingsButtonFont(const GalleryContentLayout::Header& header) {
    return SystemFont::font(header.settingsTextSize, SystemFont::Weight::medium);
}
// The label's width plus a gear as wide as the text size plus a gap of 6: a label of 50 at size 12
// gives 68. Both the button's placing in rebuild() and the title's room in updateHeader() rest on
// this sum, so they can't drift apart.
double settingsButtonWidth(const GalleryContentLayout::Header& header) {
    return SystemFont::width(settingsButtonFont(header), L(QStringLiteral("Oppsett"))) + header.settingsTextSize + 6;
}

}  // namespace

GalleryContentItem::GalleryContentItem(PanelContentPlan plan, Actions actions, QGraphicsItem* parent)
    : QGraphicsObject(parent), plan_(std::move(plan)), actions_(std::move(actions)) {
    setFlag(QGraphicsItem::ItemHasNoContents, false);
    warmUp_ = new QTimer(this);
    warmUp_->setSingleShot(true);
    // Apart enough that the loop sleeps between them: a key press waits for one tile at most.
    warmUp_->setInterval(4);
    // The timer is single-shot and starts itself again only while warmUpOne() reports work. Once
    // that returns false it stays quiet until scheduleWarmUp() starts it.
    connect(warmUp_, &QTimer::timeout, this, [this] {
        if (warmUpOne()) warmUp_->start();
    });
    rebuild();
}

GalleryContentItem::~GalleryContentItem() = default;

QRectF GalleryContentItem::boundingRect() const { return QRectF(QPointF(0, 0), plan_.metrics.size); }

// The cast relies on rebuild() being the one place that sets `outline_`, and on it being an
// OutlineItem there.
int GalleryContentItem::outlineRenders() const {
    return outline_ ? static_cast<const OutlineItem*>(outline_)->renders() : 0;
}

void GalleryContentItem::setWindowGlass(const PanelBacking& glass, ColorScheme scheme) {
    windowGlass_ = glass;
    windowGlassScheme_ = scheme;
    // The image's fitting test is given only the transform and can't notice new glass, so the
    // image is cleared to make prepareFor() go on to its key.
    backing_.clear();
    update();
}

void GalleryContentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // Every tile paints after this item: what an earlier paint's run left on them goes first.
    for (auto& [_, tile] : tiles_) tile->leaveRun();
    // Counted afresh in each paint, and left at 0 when the surface is drawn directly below.
    runTiles_ = 0;
    const QTransform device = painter->deviceTransform();
    // Without kept images the glass and layers are drawn straight to the painter, the glass first
    // as it lies behind. No tile joins a run, so the tiles paint themselves, and `painted_` is
    // left alone, so this path starts no warm-up.
    if (!DeviceImage::keepable(device)) {
        surface_painter::paintGlass(*painter, windowGlass_.frame, windowGlass_.cornerRadius, windowGlass_.glass,
                                    windowGlassScheme_);
        surface_painter::paintBacking(*painter, boundingRect(), surface_, plan_.surface().scheme);
        return;
    }
    if (!backing_.fits(device)) prepareFor(device);
    // The surface is added before the tiles because it lies under them; nothing reaches the
    // painter through the run until draw().
    DeviceImage::Run run(*painter);
    run.add(backing_, device, painter->opacity());
    addTiles(run, *painter, device);
    run.draw();
    if (!painted_) {
        painted_ = true;
        scheduleWarmUp();
    }
}

// The grid's tiles that are all kept parts go into the surface's run, so that a page's repaint is
// blended on the pool in one go (a smaller repaint, a step's two tiles, leaves them to paint
// themselves). Each child paints after this item in stacking order: a tile joins only when
// nothing that paints before it, and stays out of the run, overlaps it.
void GalleryContentItem::addTiles(DeviceImage::Run& run, const QPainter& painter, const QTransform& device) {
    // The clip is in device pixels. An empty one, or a painter without an engine, is taken to mean
    // that nothing is clipped and the whole panel is shown.
    const QRegion shown = painter.paintEngine() ? painter.paintEngine()->systemClip() : QRegion();
    const QRect panel = DeviceImage::pixelsOf(device, boundingRect());
    if (!DeviceImage::Run::mayGoToPool(shown.isEmpty() ? QRegion(panel) : shown & panel)) return;
    // What this paint shows, in this item's coordinates: a tile outside it draws nothing here.
    const QRectF exposed = shown.isEmpty() ? boundingRect() : device.inverted().mapRect(QRectF(shown.boundingRect()));
    // The areas of the children that will paint themselves, gathered bottom to top: childItems()
    // comes in stacking order, so at each tile this holds just what paints before it.
    std::vector<QRectF> before;
    for (QGraphicsItem* child : childItems()) {
        auto* tile = dynamic_cast<AppTileItem*>(child);
        // Hidden children paint nothing, and those stacked behind this item are painted before it,
        // so neither can end up in the wrong order with the run.
        if (!child->isVisible() || (child->flags() & ItemStacksBehindParent)) continue;
        if (tile) {
            const QRectF area = tile->mapRectToParent(tile->boundingRect());
            if (!area.intersects(exposed)) continue;
            const bool apart = std::none_of(before.begin(), before.end(), [&](const QRectF& r) { return r.intersects(area); });
            // A tile in the run is drawn with the surface, before any child paints. With a header
            // down to y = 30 and a tile starting at y = 20, joining would put the header over the
            // tile although the tile belongs on top, so it stays out. A tile that declines the run
            // falls through to `before` as well.
            if (apart && tile->addTo(run, QTransform::fromTranslate(tile->x(), tile->y()) * device, painter.opacity(), &painter)) {
                ++runTiles_;
                continue;
            }
        }
        // The child's own children count too, since they may reach past its bounds, and they paint
        // along with it.
        before.push_back(child->mapRectToParent(child->boundingRect() | child->childrenBoundingRect()));
    }
}

// Renders the glass and the layers for the given transform, ahead of the paint or from within it.
// The transform is remembered first, even when the image already fits, because the warm-up works
// out its tiles' positions from it.
void GalleryContentItem::prepareFor(const QTransform& device) {
    if (device_ != device) {
        device_ = device;
        // Looks rendered ahead were made for the old transform, so the strip's record of them and
        // its tile in progress are dropped and the work begins again.
        stripAhead_.clear();
        stripPending_.reset();
        scheduleWarmUp();
    }
    if (backing_.fits(device) || !DeviceImage::keepable(device)) return;
    const QRectF rect = boundingRect();
    // The drawing below works on copies, so it reads the same values the key was built from and
    // nothing of the item itself.
    const SurfacePlan surface = surface_;
    const ColorScheme scheme = plan_.surface().scheme;
    const PanelBacking glass = windowGlass_;
    const ColorScheme glassScheme = windowGlassScheme_;
    DeviceImage::Key key("surface");
    key << rect << surface.cornerRadius << surface.layersOpacity << int(scheme) << int(glass.glass) << glass.frame
        << glass.cornerRadius << int(glassScheme);
    // Tells whether the image would hold anything. With no window glass and a single plain layer
    // of alpha 0 it stays false and an empty rectangle is rendered; a layers' opacity of 0 rules
    // out the glass layers as well.
    bool visible = glass.glass != PanelBacking::Glass::none;
    for (const auto& layer : surface.layers) {
        key << int(layer.layer) << layer.color;
        // Glass draws with colours of its own.
        visible = visible || (surface.layersOpacity > 0 && (layer.color.alpha() > 0 ||
                                                            layer.layer == SurfacePlan::Layer::regularGlass ||
                                                            layer.layer == SurfacePlan::Layer::clearGlass));
    }
    // The area is the union of panel and glass frame, so glass reaching past the panel isn't cut
    // off.
    backing_.ensure(key, device, [&] {
        // Nothing to keep for layers that draw nothing (a glass panel without tint).
        backing_.render(device, visible ? rect | glass.frame : QRectF(), [=](QPainter& p) {
            surface_painter::paintGlass(p, glass.frame, glass.cornerRadius, glass.glass, glassScheme);
            surface_painter::paintBacking(p, rect, surface, scheme);
        });
    });
}

std::vector<AppTileItem*> GalleryContentItem::tiles() const {
    std::vector<AppTileItem*> out;
    // The strip may hold cells outside its viewport. With a leading slot of 3 and a capacity of 5,
    // the slots 3 to 7 are taken and the others left out.
    if (strip_) {
        const int leading = strip_->strip().leading().value_or(0);
        const int capacity = strip_->strip().layout().capacity;
        for (const auto& cell : strip_->cells())
            if (cell.slot >= leading && cell.slot < leading + capacity)
                if (auto* t = dynamic_cast<AppTileItem*>(cell.view)) out.push_back(t);
        return out;
    }
    // Goes by the layout and not by `tiles_`, which also holds the hidden tiles of neighbouring
    // pages.
    for (const auto& t : layout_.tiles)
        if (auto it = tiles_.find(t.index); it != tiles_.end()) out.push_back(it->second);
    return out;
}

AppTileItem* GalleryContentItem::tile(int index) const {
    // An item may have several cells in the strip, so one in the viewport is preferred and another
    // is taken only if there is none. In the grid a tile made ahead but still hidden counts as
    // absent.
    if (strip_) {
        for (auto* t : tiles())
            if (t->index() == index) return t;
        const auto all = strip_->cellsOf(index);
        return all.empty() ? nullptr : dynamic_cast<AppTileItem*>(all.front());
    }
    auto it = tiles_.find(index);
    return it == tiles_.end() || !it->second->isVisible() ? nullptr : it->second;
}

void GalleryContentItem::setSelection(const GallerySelection& selection) {
    if (selection == plan_.selection) return;
    plan_.selection = selection;
    // The strip is told first; relayout() then goes over its cells and gives their tiles the state
    // for the new selection. The strip learns only whether there is a hover, not where.
    if (strip_) strip_->setSelection(selection.index, selection.hovered.has_value(), selection.isRepeating);
    relayout();
}

void GalleryContentItem::setItems(std::vector<GalleryItem> items) {
    // With an equal count the layout holds and the tiles just get their new items, the hidden ones
    // included. Another count can move page limits and so goes through a new layout.
    const bool recount = items.size() != plan_.items.size();
    plan_.items = std::move(items);
    if (recount) {
        // A new count lays the cells out again (the strip starts afresh).
        for (auto& [_, tile] : tiles_) delete tile;
        // The map has to be emptied before relayout(), which would otherwise reuse the deleted
        // tiles.
        tiles_.clear();
        relayout();
        return;
    }
    for (auto& [index, tile] : tiles_)
        if (index >= 0 && std::size_t(index) < plan_.items.size()) tile->setItem(plan_.items[std::size_t(index)]);
    if (strip_)
        for (const auto& cell : strip_->cells())
            if (auto* t = dynamic_cast<AppTileItem*>(cell.view); t && std::size_t(cell.item) < plan_.items.size())
                t->setItem(plan_.items[std::size_t(cell.item)]);
}

// updateTiles() reaches the badges through applyState(). Hidden tiles aren't touched now; they get
// theirs when their page is shown, as each tile placed there has its state applied.
void GalleryContentItem::setBadges(AppBadges badges) {
    plan_.badges = std::move(badges);
    updateTiles();
}

void GalleryContentItem::setEnvironment(const PanelEnvironment& environment) {
    if (environment == plan_.environment) return;
    plan_.environment = environment;
    // The motion settings have a copy of this flag, and tiles read it from there, so the two are
    // kept in step before the rebuild hands out new contexts.
    plan_.motion.reduceMotion = environment.reduceMotion;
    rebuild();
}

// Both values feed the layout, and header, settings cell and footer are created only in rebuild(),
// so a relayout alone would not add or remove them.
void GalleryContentItem::setConfirmation(bool autoSelect, const QString& confirmation) {
    if (autoSelect == plan_.autoSelect && confirmation == plan_.confirmation) return;
    plan_.autoSelect = autoSelect;
    plan_.confirmation = confirmation;
    rebuild();
}

// Kept in the plan too, because updateStrip() hands it to a strip that is created later.
void GalleryContentItem::setStripEnvironment(const NavigableStrip::Environment& environment) {
    plan_.strip = environment;
    if (strip_) strip_->setEnvironment(environment);
}

// Existing tiles, shown, hidden or in the strip, take the settings in place; tiles made later get
// them from the plan through tileContext().
void GalleryContentItem::setQuitSettings(const QuitHover::Settings& settings) {
    plan_.quit = settings;
    for (auto& [_, tile] : tiles_) tile->setQuitSettings(settings);
    if (strip_)
        for (const auto& cell : strip_->cells())
            if (auto* t = dynamic_cast<AppTileItem*>(cell.view)) t->setQuitSettings(settings);
}

// A snapshot of the look for one tile. It reads the halo from `surface_`, so that has to be
// current first. A preview gets no quit control.
AppTileItem::Context GalleryContentItem::tileContext() const {
    AppTileItem::Context c;
    c.style = plan_.style;
    c.cell = plan_.metrics.cell;
    c.caption = plan_.metrics.captionSize;
    c.scheme = plan_.scheme();
    c.increaseContrast = plan_.environment.increaseContrast;
    c.motion = plan_.motion;
    c.preview = plan_.preview;
    c.halo = surface_.haloColor;
    c.haloRadius = surface_.haloRadius;
    c.quit = plan_.quit;
    if (!plan_.preview) c.quitControl = actions_.quitControl;
    return c;
}

// The index has to be valid, as the item is looked up unchecked. A parent owns the tile; without
// one the caller does. The callbacks look at `actions_` when they fire, and a preview gets no
// hover callback at all.
AppTileItem* GalleryContentItem::makeTile(int index, QGraphicsItem* parent) {
    auto* tile = new AppTileItem(index, plan_.items[std::size_t(index)], tileContext(), parent);
    tile->onChoose = [this](int i) {
        if (actions_.choose) actions_.choose(i);
    };
    if (!plan_.preview)
        tile->onHover = [this](int i, bool inside, QPointF screen) {
            if (actions_.hover) actions_.hover(i, inside, screen);
        };
    return tile;
}

// With selection 2 and hover 4, tile 2 gets (true, false) and tile 4 (false, true). The index has
// to be valid here too.
void GalleryContentItem::applyState(AppTileItem* tile, int index) const {
    const auto& sel = plan_.selection;
    tile->setState(sel.index == index, sel.hovered && *sel.hovered == index);
    // Badges are found by the item's key, not by its place. A tile without one has its badge
    // cleared explicitly, because tiles are reused and could still carry an old one.
    const int key = plan_.items[std::size_t(index)].key(index);
    if (auto b = plan_.badges.find(key); b != plan_.badges.end()) tile->setBadge(b->second);
    else tile->setBadge(std::nullopt);
}

// Throws away the children whose look is fixed when they are made and creates them again from the
// plan. The order matters: surface, then the strip's contexts that read its halo, then the layout,
// then the children, and the tiles last.
void GalleryContentItem::rebuild() {
    for (auto& [_, tile] : tiles_) delete tile;
    tiles_.clear();
    // No page has these limits, so updateTiles() is bound to work out the neighbouring pages
    // again.
    nearPage_ = {-1, -1};
    stripAhead_.clear();
    stripPending_.reset();
    // The strip keeps its scroll position; its cells take the new look below.
    delete header_;
    delete settings_;
    delete footer_;
    delete outline_;
    // Parts that the new layout lacks stay null, which updateHeader() and settingsControl()'s
    // callers can test for.
    header_ = settings_ = footer_ = outline_ = nullptr;

    const GallerySurface surface = plan_.surface();
    surface_ = surface.plan();
    const ColorScheme scheme = plan_.scheme();
    const GalleryStyle& style = plan_.style;
    const QColor halo = surface_.haloColor;
    const double haloRadius = surface_.haloRadius;
    if (strip_)
        for (const auto& cell : strip_->cells())
            if (auto* t = dynamic_cast<AppTileItem*>(cell.view)) t->setContext(tileContext());

    layout_ = GalleryContentLayout::make(style, plan_.metrics,
                                         {int(plan_.items.size()), plan_.selection, plan_.autoSelect,
                                          plan_.confirmation, plan_.centerOnOpen});

    if (layout_.header) {
        const auto header = *layout_.header;
        auto* item = new PaintedItem(header.frame, nullptr, this);
        // Set before updateHeader(), which finds the item through this member.
        header_ = item;
        updateHeader();
        if (header.settingsButton) {
            const QFont f = settingsButtonFont(header);
            const QString label = L(QStringLiteral("Oppsett"));
            const double w = settingsButtonWidth(header);
            // The button sits at the right end of the text area: with a right edge of 400 and a
            // width of 80 it spans 320 to 400.
            const QRectF frame(header.text.right() - w, header.text.top(), w, header.text.height());
            // Scheme and header are captured by value, since a later relayout() replaces `layout_`
            // while the button lives on.
            auto* button = new PaintedItem(frame, [scheme, header](QPainter& p, const QRectF& r) {
                const double s = header.settingsTextSize;
                SymbolIcon::paint(p, QStringLiteral("gearshape"), QRectF(r.left(), r.center().y() - s / 2, s, s),
                                  withOpacity(primary(scheme), 0.75));
            }, this);
            PanelText text;
            text.text = label;
            text.font = f;
            text.color = withOpacity(primary(scheme), 0.75);
            text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            // The label begins after the gear's square and the gap of 6, the same two amounts that
            // settingsButtonWidth() added.
            button->setCaptions({{text, frame.adjusted(header.settingsTextSize + 6, 0, 0, 0)}});
            button->setClick([this] {
                if (actions_.openSettings) actions_.openSettings();
            });
            button->setToolTip(L(QStringLiteral("Oppsett")));
            settings_ = button;
        }
    }

    if (layout_.settings) {
        const auto cell = *layout_.settings;
        // The item spans the divider as well so that it can draw it; the click area set further
        // down leaves the divider out.
        const QRectF frame = cell.divider.united(cell.frame);
        auto* item = new PaintedItem(frame, [cell, scheme](QPainter& p, const QRectF&) {
            p.fillRect(cell.divider, withOpacity(primary(scheme), 0.18));
            SymbolIcon::paint(p, QStringLiteral("gearshape"),
                              QRectF(cell.symbol.center().x() - cell.symbolSize / 2,
                                     cell.symbol.center().y() - cell.symbolSize / 2, cell.symbolSize, cell.symbolSize),
                              withOpacity(primary(scheme), 0.7));
        }, this);
        if (cell.caption) {
            PanelText text;
            text.text = L(QStringLiteral("Oppsett"));
            text.font = SystemFont::font(cell.textSize, SystemFont::Weight::medium);
            text.color = withOpacity(primary(scheme), 0.8);
            text.minimumScale = 0.7;
            text.halo = halo;
            text.haloRadius = haloRadius;
            item->setCaptions({{text, *cell.caption}});
        }
        item->setClickArea(cell.frame);
        item->setClick([this] {
            if (actions_.openSettings) actions_.openSettings();
        });
        item->setToolTip(L(QStringLiteral("Oppsett (⌘,)")));
        settings_ = item;
    }

    if (layout_.footer) {
        const auto footer = *layout_.footer;
        auto* item = new PaintedItem(footer.frame, nullptr, this);
        PanelText text;
        text.text = footer.text;
        text.font = SystemFont::font(12, SystemFont::Weight::regular);
        text.color = secondary(scheme);
        text.minimumScale = 0.8;
        text.halo = halo;
        text.haloRadius = haloRadius;
        item->setCaptions({{text, footer.frame}});
        footer_ = item;
    }

    // The outline draws over the content but never takes the pointer.
    outline_ = new OutlineItem(boundingRect(), surface_, this);
    // Tiles and strips created later would otherwise stack above the outline, as siblings of equal
    // Z stack in order of insertion.
    outline_->setZValue(100);
    // `surface_` may have changed under an unchanged transform, which the image's fitting test
    // wouldn't show.
    backing_.clear();

    updateTiles();
    update();
}

// The light counterpart of rebuild(): a new layout from the same inputs, while header, settings
// control, footer and outline stay and tiles are reused where possible.
void GalleryContentItem::relayout() {
    layout_ = GalleryContentLayout::make(plan_.style, plan_.metrics,
                                         {int(plan_.items.size()), plan_.selection, plan_.autoSelect,
                                          plan_.confirmation, plan_.centerOnOpen});
    updateTiles();
    // The counter follows the selection.
    if (layout_.header && layout_.header->counter) updateHeader();
}

// The title and the counter, the title giving way to the counter and the settings button.
void GalleryContentItem::updateHeader() {
    auto* header = static_cast<PaintedItem*>(header_);
    if (!header || !layout_.header) return;
    const auto& h = *layout_.header;
    const ColorScheme scheme = plan_.scheme();
    PanelText title;
    title.text = h.title;
    title.font = SystemFont::font(13, SystemFont::Weight::semibold);
    title.color = withOpacity(primary(scheme), 0.88);
    title.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    title.minimumScale = 0.75;
    title.halo = surface_.haloColor;
    title.haloRadius = surface_.haloRadius;
    // The free right edge moves left as room is given away. For text from 10 to 400, a button of
    // 80 leaves 310; a counter of 40 takes 270 to 310 and moves the edge to 262, so the title gets
    // 10 to 262.
    double right = h.text.right();
    if (h.settingsButton) right -= settingsButtonWidth(h) + 10;
    std::vector<std::pair<PanelText, QRectF>> texts;
    if (h.counter) {
        // Starts as a copy of the title and so shares its halo and its least scale.
        PanelText counter = title;
        counter.text = GalleryContentLayout::counterText(plan_.selection.index, int(plan_.items.size()));
        counter.font = SystemFont::font(13, SystemFont::Weight::medium);
        counter.color = secondary(scheme);
        counter.alignment = Qt::AlignRight | Qt::AlignVCenter;
        const double w = SystemFont::width(counter.font, counter.text) + 2;
        texts.emplace_back(counter, QRectF(right - w, h.text.top(), w, h.text.height()));
        right -= w + 8;
    }
    // The title goes in front although it is measured last. Captions are compared by position, so
    // it keeps the first place whether or not there is a counter. The width is held at 0 or more
    // when nothing is left.
    texts.emplace(texts.begin(), title,
                  QRectF(h.text.left(), h.text.top(), std::max(right - h.text.left(), 0.0), h.text.height()));
    header->setCaptions(texts);
}

void GalleryContentItem::updateTiles() {
    // Page tiles and a strip never stand side by side: each branch deletes what the other one
    // uses.
    if (layout_.strip) {
        for (auto& [_, tile] : tiles_) delete tile;
        tiles_.clear();
        updateStrip();
        scheduleWarmUp();
        return;
    }
    delete strip_;
    strip_ = nullptr;
    // Tiles that stay move from `tiles_` into this map, so what is left in `tiles_` after the loop
    // is no longer on the page.
    std::map<int, AppTileItem*> shown;
    const std::pair<int, int> page{layout_.pageStart, layout_.pageEnd};
    // A page turn repaints the grid as one rectangle, the old page's tiles and the new one's: the
    // surface under it is then drawn in whole rows at once, not tile by tile.
    const auto shownArea = [this] {
        QRectF area;
        for (const auto& [_, tile] : tiles_)
            if (tile->isVisible()) area |= tile->mapRectToParent(tile->boundingRect());
        return area;
    };
    // Taken before any tile is moved or hidden, while the old page is still what is visible. It is
    // empty when the page hasn't changed.
    const QRectF turned = page != nearPage_ ? shownArea() : QRectF();
    for (const auto& t : layout_.tiles) {
        if (t.index < 0 || std::size_t(t.index) >= plan_.items.size()) continue;
        AppTileItem* tile = nullptr;
        if (auto it = tiles_.find(t.index); it != tiles_.end()) {
            tile = it->second;
            tiles_.erase(it);
        } else {
            tile = makeTile(t.index, this);
        }
        tile->setPos(t.frame.topLeft());
        // A tile made ahead was hidden until now; showing it is all that a prepared page turn has
        // to do besides placing it and applying its state.
        tile->setVisible(true);
        applyState(tile, t.index);
        shown[t.index] = tile;
    }
    // The pages next to this one keep theirs, hidden; the rest go.
    if (page != nearPage_ || nearCount_ != plan_.items.size()) {
        // The neighbours depend on the page and the number of items, so they are worked out again
        // only when one of these changes.
        nearPage_ = page;
        nearCount_ = plan_.items.size();
        near_.clear();
        for (const int start : neighbourStarts())
            for (const auto& t : pageLayout(start).tiles) near_.push_back(t);
    }
    for (auto& [index, tile] : tiles_) {
        // Going from items 10–19 to 20–29 of 40, in pages of ten, the new neighbours are 30–39 and
        // 10–19: the old page is hidden and kept, and any tiles of 0–9 are deleted.
        if (std::any_of(near_.begin(), near_.end(), [i = index](const auto& t) { return t.index == i; })) {
            tile->setVisible(false);
            shown[index] = tile;
        } else {
            delete tile;
        }
    }
    tiles_ = std::move(shown);
    // Comes after the map's replacement, so that shownArea() now measures the new page, and the
    // union covers both.
    if (!turned.isEmpty()) update(turned | shownArea());
    scheduleWarmUp();
}

// The layout of the page holding `index`, as a selection there would show it.
GalleryContentLayout GalleryContentItem::pageLayout(int index) const {
    GallerySelection at = plan_.selection;
    at.index = index;
    // A hover belongs to the page on screen and mustn't influence the layout of another.
    at.hovered.reset();
    return GalleryContentLayout::make(plan_.style, plan_.metrics,
                                      {int(plan_.items.size()), at, plan_.autoSelect, plan_.confirmation,
                                       plan_.centerOnOpen});
}

// The first indices of the pages before and after the shown one (none with a single page).
std::vector<int> GalleryContentItem::neighbourStarts() const {
    const int count = int(plan_.items.size());
    if (layout_.strip || count == 0 || (layout_.pageStart == 0 && layout_.pageEnd >= count)) return {};
    // Pages wrap around, and any index within a page will do for pageLayout(). With 25 items and
    // page 0–9 shown, next is 10 and previous is 24, the last item, which finds the last page.
    // With 11 items both are 10 and one entry is enough.
    const int next = layout_.pageEnd >= count ? 0 : layout_.pageEnd;
    const int previous = layout_.pageStart == 0 ? count - 1 : layout_.pageStart - 1;
    return next == previous ? std::vector<int>{next} : std::vector<int>{next, previous};
}

// Starting a running timer begins its interval again, so quick successive changes push the work
// back rather than pile it up.
void GalleryContentItem::scheduleWarmUp() {
    // Only once the panel is on the screen: the press that shows it waits for none of this.
    if (painted_ && device_ && DeviceImage::keepable(*device_) && !plan_.preview && (!near_.empty() || strip_))
        warmUp_->start();
}

QTransform GalleryContentItem::deviceAt(QPointF point) const {
    // The translation stands on the left because Qt applies the left factor first: a child's own
    // origin moves to `point` and is then mapped to the device.
    return QTransform::fromTranslate(point.x(), point.y()) * device_.value_or(QTransform());
}

// Does at most one piece of work and returns true if the timer should come back for more. Each
// call looks for the next gap from scratch, so a selection or page change between passes needs no
// bookkeeping here.
bool GalleryContentItem::warmUpOne() {
    if (!device_) return false;
    // Not for a panel put away or drawn out of sight, nor for content a panel has dropped (its
    // view hidden, the panel's window shown again with the next content).
    const auto views = scene() ? scene()->views() : QList<QGraphicsView*>();
    // A scene without any view passes this test and is still prepared for; only views that are all
    // hidden stop the work.
    if (!views.isEmpty() &&
        std::none_of(views.begin(), views.end(), [](QGraphicsView* v) { return v->isVisible(); }))
        return false;
    if (layout_.strip) return warmUpStripCell();
    // A tile is made in one pass and drawn part by part in the next ones, so that no pass holds
    // the loop long.
    for (const auto& t : near_) {
        if (t.index < 0 || std::size_t(t.index) >= plan_.items.size()) continue;
        const QTransform device = deviceAt(t.frame.topLeft());
        if (auto it = tiles_.find(t.index); it != tiles_.end()) {
            // Only hidden tiles are drawn ahead. When one has nothing left to prepare, the search
            // moves on to the next neighbour.
            if (!it->second->isVisible() && it->second->prepareNext(device)) return true;
            continue;
        }
        AppTileItem* tile = makeTile(t.index, this);
        tile->setVisible(false);
        tile->setPos(t.frame.topLeft());
        applyState(tile, t.index);
        tiles_[t.index] = tile;
        return true;
    }
    return false;
}

// A step brings one cell into view at an end of the strip: the next items each way, as many as
// the strip shows, have their looks rendered ahead where that end's cell lies, beside the
// selection and as it, and kept program-wide; the tile made for that is not kept. One piece of
// that work a pass, so that no pass holds the loop long.
bool GalleryContentItem::warmUpStripCell() {
    if (!strip_) return false;
    // The pending tile goes through two rounds: unselected until prepareNext() has nothing left,
    // then switched to selected, then dropped when that round is finished too. Each step returns
    // true so the timer goes on.
    if (stripPending_) {
        // Rendered as it shows beside the selection, then as the selection.
        if (!stripPending_->prepareNext(stripPendingDevice_)) {
            if (stripPending_->isSelected()) stripPending_.reset();
            else stripPending_->setState(true, false);
        }
        return true;
    }
    const auto cells = strip_->cells();
    const int count = int(plan_.items.size());
    // When the strip has as many cells as there are items, or more, no further item can come into
    // view.
    if (cells.empty() || count <= int(cells.size())) return false;
    std::set<int> shown;
    const NavigableStripItem::Cell* first = &cells.front();
    const NavigableStripItem::Cell* last = &cells.front();
    for (const auto& cell : cells) {
        shown.insert(cell.item);
        // The ends are found by slot, without relying on the order in which the strip lists its
        // cells.
        if (cell.slot < first->slot) first = &cell;
        if (cell.slot > last->slot) last = &cell;
    }
    // A cell built beyond the view's edge for the next glide, drawn at its own place.
    for (const auto& cell : cells) {
        auto* tile = dynamic_cast<AppTileItem*>(cell.view);
        if (!tile) continue;
        if (tile->prepareNext(deviceAt(tile->mapToItem(this, QPointF())))) return true;
    }
    const int selected = plan_.selection.index;
    // Nearest items first, forward before backward at each distance, as a single step needs those
    // soonest.
    for (int d = 1; d <= int(cells.size()); ++d) {
        for (const bool forward : {true, false}) {
            // The second addition of `count` is needed because % keeps the sign in C++. With 20
            // items and selection 1, three back gives -2, then 18; three on from 18 gives 21, then
            // 1.
            const int item = ((selected + (forward ? d : -d)) % count + count) % count;
            if (shown.count(item) || stripAhead_.count(item)) continue;
            const NavigableStripItem::Cell& end = forward ? *last : *first;
            if (!end.view) continue;
            // The look is rendered for the place where the item would enter: the last cell's
            // position going forward, the first cell's going back.
            stripPendingDevice_ = deviceAt(end.view->mapToItem(this, QPointF()));
            // Made without a parent, so it belongs to the pointer and never appears in the scene.
            stripPending_.reset(makeTile(item, nullptr));
            applyState(stripPending_.get(), item);
            // Noted as soon as the tile is made, so the search doesn't pick the item again; a new
            // transform or a rebuild empties the set.
            stripAhead_.insert(item);
            return true;
        }
    }
    return false;
}

// Creates the strip at the current selection, or hands an existing one the layout, then places it
// and brings its tiles' state up to date.
void GalleryContentItem::updateStrip() {
    const auto& m = plan_.metrics;
    const auto& sel = plan_.selection;
    const StripLayout layout{int(plan_.items.size()), m.columns, m.navigation, !plan_.centerOnOpen};
    if (!strip_) {
        NavigableStrip strip(layout, sel.index, sel.hovered.has_value(), sel.isRepeating, m.cell.width(),
                             plan_.style.gap());
        strip_ = new NavigableStripItem(std::move(strip), m.cell.height(),
                                        [this](int item, int, QGraphicsItem* parent) -> QGraphicsItem* {
                                            // Without an item there is no tile. The loops over
                                            // cells cast the view dynamically and so pass over a
                                            // null one.
                                            if (item < 0 || std::size_t(item) >= plan_.items.size()) return nullptr;
                                            auto* tile = makeTile(item, parent);
                                            applyState(tile, item);
                                            return tile;
                                        },
                                        this);
        strip_->setEnvironment(plan_.strip);
    } else {
        // A change of count, capacity, mode or start setting starts the strip afresh.
        strip_->setLayout(layout);
    }
    // The strip starts at the corner of the layout's first tile, so a strip layout has to contain
    // at least one.
    strip_->setPos(layout_.tiles.front().frame.topLeft());
    for (const auto& cell : strip_->cells())
        if (auto* t = dynamic_cast<AppTileItem*>(cell.view)) applyState(t, cell.item);
}

}  // namespace ovinta
