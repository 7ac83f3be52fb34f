#include "panel/views/gallery_content_item.h"

#include "panel/continuous_corners.h"
#include "panel/navigable_strip.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/navigable_strip_item.h"
#include "panel/views/panel_text.h"
#include "panel/views/surface_painter.h"
#include "panel/views/symbol_icon.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;
using panel_colors::withOpacity;

GallerySurface GalleryContent::surface() const {
    GallerySurface s;
    s.style = style;
    s.preview = preview || embedded;
    s.opaque = environment.reduceTransparency;
    s.increasedContrast = environment.increaseContrast;
    s.scheme = PanelColorScheme::of(style.finish.scheme).resolve(environment.appearance);
    return s;
}

ColorScheme GalleryContent::scheme() const {
    const auto s = surface();
    return s.plan().contentScheme.value_or(s.scheme);
}

namespace {

// A drawn child with its own paint function and an optional click.
class PaintedItem : public QGraphicsObject {
public:
    PaintedItem(QRectF frame, std::function<void(QPainter&, const QRectF&)> paint, QGraphicsItem* parent)
        : QGraphicsObject(parent), frame_(frame), paint_(std::move(paint)) {
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void setClick(std::function<void()> click) {
        click_ = std::move(click);
        setAcceptedMouseButtons(click_ ? Qt::LeftButton : Qt::NoButton);
    }
    void setClickArea(QRectF area) { clickArea_ = area; }
    QRectF boundingRect() const override { return frame_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (paint_) paint_(*p, frame_);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override {
        if (click_ && area().contains(e->pos())) e->accept();
        else e->ignore();
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override {
        if (click_ && area().contains(e->pos())) click_();
    }

private:
    QRectF area() const { return clickArea_.isNull() ? frame_ : clickArea_; }
    QRectF frame_;
    QRectF clickArea_;
    std::function<void(QPainter&, const QRectF&)> paint_;
    std::function<void()> click_;
};

}  // namespace

GalleryContentItem::GalleryContentItem(GalleryContent content, QGraphicsItem* parent)
    : QGraphicsObject(parent), content_(std::move(content)) {
    if (content_.defaults) content_.centerOnOpen = NavigableStrip::compactCenterOnOpen(*content_.defaults);
    setFlag(QGraphicsItem::ItemHasNoContents, false);
    rebuild();
}

GalleryContentItem::~GalleryContentItem() = default;

QRectF GalleryContentItem::boundingRect() const { return QRectF(QPointF(0, 0), content_.metrics.size); }

void GalleryContentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    surface_painter::paintBacking(*painter, boundingRect(), plan_, content_.surface().scheme);
}

std::vector<AppTileItem*> GalleryContentItem::tiles() const {
    std::vector<AppTileItem*> out;
    if (strip_) {
        const int leading = strip_->strip().leading().value_or(0);
        const int capacity = strip_->strip().layout().capacity;
        for (const auto& cell : strip_->cells())
            if (cell.slot >= leading && cell.slot < leading + capacity)
                if (auto* t = dynamic_cast<AppTileItem*>(cell.view)) out.push_back(t);
        return out;
    }
    for (const auto& t : layout_.tiles)
        if (auto it = tiles_.find(t.index); it != tiles_.end()) out.push_back(it->second);
    return out;
}

AppTileItem* GalleryContentItem::tile(int index) const {
    if (strip_) {
        for (auto* t : tiles())
            if (t->index() == index) return t;
        const auto all = strip_->cellsOf(index);
        return all.empty() ? nullptr : dynamic_cast<AppTileItem*>(all.front());
    }
    auto it = tiles_.find(index);
    return it == tiles_.end() ? nullptr : it->second;
}

void GalleryContentItem::setSelection(const GallerySelection& selection) {
    if (selection == content_.selection) return;
    content_.selection = selection;
    if (strip_) strip_->setSelection(selection.index, selection.hovered.has_value(), selection.isRepeating);
    relayout();
}

void GalleryContentItem::setItems(std::vector<GalleryItem> items) {
    const bool recount = items.size() != content_.items.size();
    content_.items = std::move(items);
    if (recount) {
        // A new count lays the cells out again (the strip starts afresh).
        for (auto& [_, tile] : tiles_) delete tile;
        tiles_.clear();
        relayout();
        return;
    }
    for (auto& [index, tile] : tiles_)
        if (index >= 0 && std::size_t(index) < content_.items.size()) tile->setItem(content_.items[std::size_t(index)]);
    if (strip_)
        for (const auto& cell : strip_->cells())
            if (auto* t = dynamic_cast<AppTileItem*>(cell.view); t && std::size_t(cell.item) < content_.items.size())
                t->setItem(content_.items[std::size_t(cell.item)]);
}

void GalleryContentItem::setBadges(AppBadges badges) {
    content_.badges = std::move(badges);
    updateTiles();
}

void GalleryContentItem::setEnvironment(const PanelEnvironment& environment) {
    if (environment == content_.environment) return;
    content_.environment = environment;
    content_.motion.reduceMotion = environment.reduceMotion;
    rebuild();
}

void GalleryContentItem::setConfirmation(bool autoSelect, const QString& confirmation) {
    if (autoSelect == content_.autoSelect && confirmation == content_.confirmation) return;
    content_.autoSelect = autoSelect;
    content_.confirmation = confirmation;
    rebuild();
}

AppTileItem::Context GalleryContentItem::tileContext() const {
    AppTileItem::Context c;
    c.style = content_.style;
    c.cell = content_.metrics.cell;
    c.caption = content_.metrics.captionSize;
    c.scheme = content_.scheme();
    c.increaseContrast = content_.environment.increaseContrast;
    c.motion = content_.motion;
    c.preview = content_.preview;
    c.halo = plan_.haloColor;
    c.haloRadius = plan_.haloRadius;
    c.defaults = content_.defaults;
    if (!content_.preview) c.quitControl = content_.quitControl;
    return c;
}

AppTileItem* GalleryContentItem::makeTile(int index, QGraphicsItem* parent) {
    auto* tile = new AppTileItem(index, content_.items[std::size_t(index)], tileContext(), parent);
    tile->onChoose = [this](int i) {
        if (content_.choose) content_.choose(i);
    };
    if (!content_.preview)
        tile->onHover = [this](int i, bool inside, QPointF screen) {
            if (content_.hover) content_.hover(i, inside, screen);
        };
    return tile;
}

void GalleryContentItem::applyState(AppTileItem* tile, int index) const {
    const auto& sel = content_.selection;
    tile->setState(sel.index == index, sel.hovered && *sel.hovered == index);
    const int key = content_.items[std::size_t(index)].key(index);
    if (auto b = content_.badges.find(key); b != content_.badges.end()) tile->setBadge(b->second);
    else tile->setBadge(std::nullopt);
}

void GalleryContentItem::rebuild() {
    for (auto& [_, tile] : tiles_) delete tile;
    tiles_.clear();
    // The strip keeps its scroll position; its cells take the new look below.
    delete header_;
    delete settings_;
    delete footer_;
    delete outline_;
    header_ = settings_ = footer_ = outline_ = nullptr;

    const GallerySurface surface = content_.surface();
    plan_ = surface.plan();
    const ColorScheme scheme = content_.scheme();
    const GalleryStyle& style = content_.style;
    const QColor halo = plan_.haloColor;
    const double haloRadius = plan_.haloRadius;
    if (strip_)
        for (const auto& cell : strip_->cells())
            if (auto* t = dynamic_cast<AppTileItem*>(cell.view)) t->setContext(tileContext());

    layout_ = GalleryContentLayout::make(style, content_.metrics,
                                         {int(content_.items.size()), content_.selection, content_.autoSelect,
                                          content_.confirmation, content_.centerOnOpen});

    if (layout_.header) {
        const auto header = *layout_.header;
        auto* item = new PaintedItem(header.frame, [this, header, scheme, halo, haloRadius](QPainter& p, const QRectF&) {
            PanelText title;
            title.text = header.title;
            title.font = SystemFont::font(13, SystemFont::Weight::semibold);
            title.color = withOpacity(primary(scheme), 0.88);
            title.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            title.minimumScale = 0.75;
            title.halo = halo;
            title.haloRadius = haloRadius;
            double right = header.text.right();
            if (header.settingsButton) {
                const QFont f = SystemFont::font(header.settingsTextSize, SystemFont::Weight::medium);
                const QString label = L(QStringLiteral("Oppsett"));
                const double w = SystemFont::width(f, label) + header.settingsTextSize + 6;
                right -= w + 10;
            }
            if (header.counter) {
                PanelText counter = title;
                counter.text = GalleryContentLayout::counterText(content_.selection.index, int(content_.items.size()));
                counter.font = SystemFont::font(13, SystemFont::Weight::medium);
                counter.color = secondary(scheme);
                counter.alignment = Qt::AlignRight | Qt::AlignVCenter;
                const double w = SystemFont::width(counter.font, counter.text) + 2;
                counter.paint(p, QRectF(right - w, header.text.top(), w, header.text.height()));
                right -= w + 8;
            }
            title.paint(p, QRectF(header.text.left(), header.text.top(), std::max(right - header.text.left(), 0.0),
                                  header.text.height()));
        }, this);
        header_ = item;
        if (header.settingsButton) {
            const QFont f = SystemFont::font(header.settingsTextSize, SystemFont::Weight::medium);
            const QString label = L(QStringLiteral("Oppsett"));
            const double w = SystemFont::width(f, label) + header.settingsTextSize + 6;
            const QRectF frame(header.text.right() - w, header.text.top(), w, header.text.height());
            auto* button = new PaintedItem(frame, [f, label, scheme, header](QPainter& p, const QRectF& r) {
                const double s = header.settingsTextSize;
                SymbolIcon::paint(p, QStringLiteral("gearshape"), QRectF(r.left(), r.center().y() - s / 2, s, s),
                                  withOpacity(primary(scheme), 0.75));
                PanelText text;
                text.text = label;
                text.font = f;
                text.color = withOpacity(primary(scheme), 0.75);
                text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
                text.paint(p, r.adjusted(s + 6, 0, 0, 0));
            }, this);
            button->setClick([this] {
                if (content_.openSettings) content_.openSettings();
            });
            button->setToolTip(L(QStringLiteral("Oppsett")));
            settings_ = button;
        }
    }

    if (layout_.settings) {
        const auto cell = *layout_.settings;
        const QRectF frame = cell.divider.united(cell.frame);
        auto* item = new PaintedItem(frame, [cell, scheme, halo, haloRadius](QPainter& p, const QRectF&) {
            p.fillRect(cell.divider, withOpacity(primary(scheme), 0.18));
            SymbolIcon::paint(p, QStringLiteral("gearshape"),
                              QRectF(cell.symbol.center().x() - cell.symbolSize / 2,
                                     cell.symbol.center().y() - cell.symbolSize / 2, cell.symbolSize, cell.symbolSize),
                              withOpacity(primary(scheme), 0.7));
            if (cell.caption) {
                PanelText text;
                text.text = L(QStringLiteral("Oppsett"));
                text.font = SystemFont::font(cell.textSize, SystemFont::Weight::medium);
                text.color = withOpacity(primary(scheme), 0.8);
                text.minimumScale = 0.7;
                text.halo = halo;
                text.haloRadius = haloRadius;
                text.paint(p, *cell.caption);
            }
        }, this);
        item->setClickArea(cell.frame);
        item->setClick([this] {
            if (content_.openSettings) content_.openSettings();
        });
        item->setToolTip(L(QStringLiteral("Oppsett (⌘,)")));
        settings_ = item;
    }

    if (layout_.footer) {
        const auto footer = *layout_.footer;
        footer_ = new PaintedItem(footer.frame, [footer, scheme, halo, haloRadius](QPainter& p, const QRectF& r) {
            PanelText text;
            text.text = footer.text;
            text.font = SystemFont::font(12, SystemFont::Weight::regular);
            text.color = secondary(scheme);
            text.minimumScale = 0.8;
            text.halo = halo;
            text.haloRadius = haloRadius;
            text.paint(p, r);
        }, this);
    }

    outline_ = new PaintedItem(boundingRect(), [this](QPainter& p, const QRectF& r) {
        surface_painter::paintOutline(p, r, plan_);
    }, this);
    outline_->setZValue(100);
    outline_->setAcceptedMouseButtons(Qt::NoButton);
    outline_->setAcceptHoverEvents(false);
    // The outline draws over the content but never takes the pointer.
    outline_->setFlag(QGraphicsItem::ItemStacksBehindParent, false);
    outline_->setEnabled(false);

    updateTiles();
    update();
}

void GalleryContentItem::relayout() {
    const auto before = layout_;
    layout_ = GalleryContentLayout::make(content_.style, content_.metrics,
                                         {int(content_.items.size()), content_.selection, content_.autoSelect,
                                          content_.confirmation, content_.centerOnOpen});
    updateTiles();
    if (header_) header_->update();
}

void GalleryContentItem::updateTiles() {
    if (layout_.strip) {
        for (auto& [_, tile] : tiles_) delete tile;
        tiles_.clear();
        updateStrip();
        return;
    }
    delete strip_;
    strip_ = nullptr;
    std::map<int, AppTileItem*> keep;
    for (const auto& t : layout_.tiles) {
        if (t.index < 0 || std::size_t(t.index) >= content_.items.size()) continue;
        AppTileItem* tile = nullptr;
        if (auto it = tiles_.find(t.index); it != tiles_.end()) {
            tile = it->second;
            tiles_.erase(it);
        } else {
            tile = makeTile(t.index, this);
        }
        tile->setPos(t.frame.topLeft());
        applyState(tile, t.index);
        keep[t.index] = tile;
    }
    for (auto& [_, tile] : tiles_) delete tile;
    tiles_ = std::move(keep);
}

void GalleryContentItem::updateStrip() {
    const auto& m = content_.metrics;
    const auto& sel = content_.selection;
    const StripLayout layout{int(content_.items.size()), m.columns, m.navigation, !content_.centerOnOpen};
    if (!strip_) {
        NavigableStrip strip(layout, sel.index, sel.hovered.has_value(), sel.isRepeating, m.cell.width(),
                             content_.style.gap());
        strip_ = new NavigableStripItem(std::move(strip), m.cell.height(),
                                        [this](int item, int, QGraphicsItem* parent) -> QGraphicsItem* {
                                            if (item < 0 || std::size_t(item) >= content_.items.size()) return nullptr;
                                            auto* tile = makeTile(item, parent);
                                            applyState(tile, item);
                                            return tile;
                                        },
                                        this);
        strip_->follow(content_.defaults, content_.display);
    } else {
        // A change of count, capacity, mode or start setting starts the strip afresh.
        strip_->setLayout(layout);
    }
    strip_->setPos(layout_.tiles.front().frame.topLeft());
    for (const auto& cell : strip_->cells())
        if (auto* t = dynamic_cast<AppTileItem*>(cell.view)) applyState(t, cell.item);
}

}  // namespace ovinta
