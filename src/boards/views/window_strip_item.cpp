/*
 * Shows a catalog's windows as tiles below a title bar, either as one navigable row or, when
 * expanded, as a grid that grows with the number of entries. Entries are read first, build then
 * replaces title bar and body, and later setters update the tiles that exist while storing the
 * value for tiles made afterwards. Row and grid create tiles only through makeTile. Clicks,
 * hovering and the arrow buttons are passed to the board host, while the catalog supplies entries
 * and images and is told which tiles are on screen. Previews use fixed entries and a fixed
 * selection.
 */
#include "boards/views/window_strip_item.h"

#include "appearance/panel_preview.h"
#include "boards/views/panel_section_item.h"
#include "boards/views/symbol_item.h"
#include "boards/views/tile_label_item.h"
#include "boards/workspace_board_rules.h"
#include "panel/gallery_interaction.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/container_item.h"
#include "panel/views/navigable_strip_item.h"
#include "panel/views/widget_button_item.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"
#include "windows/window_catalog.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;
using panel_colors::withOpacity;
using Rules = WorkspaceBoardRules;

namespace {
constexpr double buttonSide = 24;
constexpr double buttonSymbol = 14;
// The expanded grid builds its cells this far beyond what the scroll view shows.
constexpr double buildMargin = 1;
// The share of a tile's area that must show before it counts as visible.
constexpr double visibleThreshold = 0.05;

// The symbol goes into the button's content, centred, and the label serves as both tooltip and
// accessibility text.
WidgetButtonItem* symbolButton(const QString& symbol, const QString& label, const WidgetEnvironment& environment,
                               ColorScheme scheme, QGraphicsItem* parent) {
    auto* b = new WidgetButtonItem(QSizeF(buttonSide, buttonSide), WidgetButtonStyle{true, false}, environment, parent);
    auto* s = new SymbolItem(symbol, buttonSymbol, withOpacity(primary(scheme), 0.85), b->content());
    s->setPos((buttonSide - buttonSymbol) / 2, (buttonSide - buttonSymbol) / 2);
    b->setToolTip(label);
    b->setAccessibilityLabel(label);
    return b;
}
}  // namespace

WindowStripItem::WindowStripItem(BoardHost& host, std::shared_ptr<WindowCatalog> catalog, const Context& context,
                                 double width, double height, bool expanded, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      host_(&host),
      catalog_(std::move(catalog)),
      context_(context),
      width_(width),
      height_(height),
      expanded_(expanded) {
    setAcceptedMouseButtons(Qt::NoButton);
    // The selection and the entries must be in place before build, which reads them for the
    // counter, the tile states and the item's height.
    if (context_.preview) selection_.index = Rules::previewSelection;
    else selection_ = host.interaction().value();
    readEntries();
    build();
}

WindowStripItem::~WindowStripItem() = default;

int WindowStripItem::selectedIndex() const { return context_.preview ? Rules::previewSelection : selection_.index; }

void WindowStripItem::readEntries() {
    // A missing catalog reads as an empty list and leads to the empty text.
    if (context_.preview) entries_ = Rules::previewEntries(context_.workspace);
    else entries_ = catalog_ ? catalog_->entries() : std::vector<GalleryEntry>{};
}

double WindowStripItem::gridTileHeight() const {
    return Rules::expandedTileHeight(context_.style, context_.metrics.windowHeight);
}

int WindowStripItem::gridColumns() const {
    const double w = width_ - 2 * Rules::stripPadding;
    const double gap = context_.style.gap();
    // n cells need n - 1 gaps, so one gap is added to the width before dividing. A width of 500, a
    // gap of 10 and a minimum cell of 120 give 510 / 130 = 3.9, hence 3 columns. A strip narrower
    // than one cell still gets one.
    return std::max(1, int(std::floor((w + gap) / (BoardMetrics::minimumCell(context_.style) + gap))));
}

// Entries run row by row from the left. With 3 columns, index 7 lands in column 1 of row 2, both
// counted from zero. The height includes the captions, unlike the height given to the tile itself.
QRectF WindowStripItem::tileFrame(int index) const {
    const double w = width_ - 2 * Rules::stripPadding;
    const double gap = context_.style.gap();
    const int columns = gridColumns();
    const double cell = Rules::cellWidth(w, gap, columns);
    const double h = gridTileHeight() + context_.metrics.captions;
    const double top = Rules::stripPadding + Rules::stripTitleHeight + Rules::stripSpacing;
    return {Rules::stripPadding + (index % columns) * (cell + gap), top + (index / columns) * (h + gap), cell, h};
}

void WindowStripItem::build() {
    // The old title bar and body are retired with everything in them, so the pointers into them
    // are cleared below. counter_ in particular must be null before the new title bar is built,
    // since updateCounter deletes the counter it finds.
    ContainerItem::retire(titleBar_);
    ContainerItem::retire(body_);
    titleBar_ = new ContainerItem(this);
    body_ = new ContainerItem(this);
    counter_ = nullptr;
    empty_ = nullptr;
    row_ = nullptr;
    grid_.clear();
    // With the reports forgotten, each visible cell is reported to the catalog again.
    gridVisible_.clear();
    const double content = context_.metrics.windowHeight + context_.metrics.captions;
    double h = height_;
    if (expanded_ && !entries_.empty()) {
        // Rounds up, so 7 entries in 3 columns make (7 + 2) / 3 = 3 rows.
        const int rows = (int(entries_.size()) + gridColumns() - 1) / gridColumns();
        const double gridHeight = rows * (gridTileHeight() + context_.metrics.captions) +
                                  std::max(rows - 1, 0) * context_.style.gap();
        h = Rules::stripPadding * 2 + Rules::stripTitleHeight + Rules::stripSpacing + gridHeight;
    } else if (expanded_) {
        // An expanded strip without entries keeps the height of one row of windows, which the
        // empty text fills.
        h = Rules::stripPadding * 2 + Rules::stripTitleHeight + Rules::stripSpacing + content;
    }
    // Qt needs this notice before the bounds change, to clear the area the item covered until now.
    prepareGeometryChange();
    size_ = QSizeF(width_, h);
    buildTitleBar();
    buildContent();
    update();
}

void WindowStripItem::buildTitleBar() {
    const auto scheme = context_.scheme;
    const double left = Rules::stripPadding + Rules::stripTitlePadding;
    const double right = width_ - Rules::stripPadding - Rules::stripTitlePadding;
    const double top = Rules::stripPadding;
    TileLabelItem::Look title;
    title.text = L(QStringLiteral("Vinduer"));
    title.font = TextStyles::font(TextStyle::title3, SystemFont::Weight::semibold);
    title.color = primary(scheme);
    // Rounded up so that the box is never narrower than the measured text, which would shorten the
    // title.
    const double titleWidth = std::ceil(TileLabelItem::idealWidth(title));
    auto* t = new TileLabelItem(title, QSizeF(titleWidth, Rules::stripTitleHeight), titleBar_);
    t->setPos(left, top);

    // The buttons from the right: expand, next, previous.
    const WidgetEnvironment& env = context_.widgets;
    expand_ = symbolButton(expanded_ ? QStringLiteral("rectangle.split.3x1") : QStringLiteral("square.grid.2x2"),
                           expanded_ ? L(QStringLiteral("Vis én rad")) : L(QStringLiteral("Vis alle vinduer")), env,
                           scheme, titleBar_);
    expand_->setPos(right - buttonSide, top);
    // The handler passes on the state that is wanted and leaves expanded_ as it is; switching is
    // up to the receiver.
    expand_->onClick = [this] {
        if (onExpand) onExpand(!expanded_);
    };
    next_ = symbolButton(QStringLiteral("chevron.right"), L(QStringLiteral("Neste vindu")), env, scheme, titleBar_);
    next_->setPos(right - 2 * buttonSide - Rules::stripTitleSpacing, top);
    next_->onClick = [this] { step(1); };
    previous_ = symbolButton(QStringLiteral("chevron.left"), L(QStringLiteral("Forrige vindu")), env, scheme, titleBar_);
    // Each button stands one side and one spacing further left. With the right edge at 400 and a
    // spacing of 4, the three start at 376, 348 and 320.
    previous_->setPos(right - 3 * buttonSide - 2 * Rules::stripTitleSpacing, top);
    previous_->onClick = [this] { step(-1); };
    const bool inert = context_.preview;
    // In a preview the arrows do nothing, while the expand button still reacts.
    for (auto* b : {expand_, next_, previous_}) b->setInert(inert && b != expand_);

    updateCounter();
    // A newly made counter has no earlier place to inherit, so it is put behind the title here.
    if (counter_) counter_->setPos(left + titleWidth + Rules::stripTitleSpacing, top);
}

// Brings the counter in line with the selection and the number of entries. It is replaced instead
// of changed, because a label is fitted to its text when it is made.
void WindowStripItem::updateCounter() {
    const auto text = Rules::counter(context_.style, selectedIndex(), int(entries_.size()));
    if (!text) {
        delete counter_;
        counter_ = nullptr;
        return;
    }
    // An unchanged text keeps its label, so a hover change alone makes no new item.
    if (counter_ && counter_->look().text == *text) return;
    // The new label takes over the old position, which only buildTitleBar works out.
    const QPointF at = counter_ ? counter_->pos() : QPointF();
    delete counter_;
    TileLabelItem::Look look;
    look.text = *text;
    look.font = SystemFont::monospaced(TextStyles::size(TextStyle::body));
    look.color = secondary(context_.scheme);
    counter_ = new TileLabelItem(look, QSizeF(std::ceil(TileLabelItem::idealWidth(look)), Rules::stripTitleHeight),
                                 titleBar_);
    counter_->setPos(at);
}

void WindowStripItem::step(int by) {
    // Only with entries of the coordinator's own catalog.
    BoardHost* host = host_.get();
    if (context_.preview || !host || !catalog_ || catalog_->entries().empty()) return;
    // The buttons act as arrow keys do, with 1 for the next and -1 for the previous window.
    // selection_ is not touched here; it changes through setSelection.
    host->handle(ShortcutFilter::Action::arrow(by), false, mainExecutor().now());
}

// Makes a tile for row or grid and brings it up to date at once. `index` must lie within entries_.
// The callbacks capture copies of what they need and not this item.
WindowTile* WindowStripItem::makeTile(int index, double width, double height, QGraphicsItem* parent) {
    WindowTile::Context c;
    c.style = context_.style;
    c.format = context_.format;
    c.height = height;
    c.showImages = context_.showImages;
    c.sampleImage = context_.preview && context_.showImages;
    c.increaseContrast = context_.increaseContrast;
    c.scheme = context_.scheme;
    // Tiles follow the pointer only outside previews and editing. Otherwise they get neither a
    // hover handler nor a quit control.
    c.tracksPointer = !context_.preview && !context_.editing;
    c.quit = context_.quit;
    BoardHostRef ref = host_;
    if (c.tracksPointer)
        c.quitControl = [ref](int appIndex) -> std::optional<QuitHover::Target> {
            BoardHost* h = ref.get();
            return h ? h->quitControl(appIndex) : std::nullopt;
        };
    std::optional<QString> sample;
    // Samples are given to the first entries only, as far as the list of titles reaches.
    if (context_.preview && index < PanelPreview::titles().size()) sample = PanelPreview::titles()[index];
    auto* tile = new WindowTile(index, entries_[std::size_t(index)], c, width, sample, parent);
    tile->onChoose = [ref](int i) {
        if (BoardHost* h = ref.get()) h->choose(i, PanelHost::Selection::click);
    };
    if (c.tracksPointer) {
        auto toEvent = context_.toEvent;
        tile->onHover = [ref, toEvent](int i, bool inside, QPointF screen) {
            if (BoardHost* h = ref.get()) h->pointerChanged(i, inside, toEvent ? toEvent(screen) : screen);
        };
    }
    if (!context_.preview && entries_[std::size_t(index)].key) {
        // Held weakly, so a tile does not keep the catalog alive. The key is copied because
        // entries_ can be replaced while the tile exists.
        std::weak_ptr<WindowCatalog> catalog = catalog_;
        const auto key = *entries_[std::size_t(index)].key;
        tile->presented = [catalog, key] {
            if (auto c = catalog.lock()) c->markAppeared(key);
        };
    }
    // Image, selection, hover and badge are set here because a tile scrolled into view later has
    // missed the earlier updates.
    tile->setImage(imageFor(entries_[std::size_t(index)]));
    applyState(tile);
    return tile;
}

QImage WindowStripItem::imageFor(const GalleryEntry& entry) const {
    // Previews, entries without a key and a missing catalog all give a null image, as does a
    // window with no image so far.
    if (context_.preview || !entry.key || !catalog_) return {};
    const QImage* image = catalog_->images().find(*entry.key);
    return image ? *image : QImage();
}

void WindowStripItem::applyState(WindowTile* tile) const {
    const int i = tile->index();
    // The stored hover is ignored while editing and in previews, so no tile is highlighted then.
    const bool hovered = !context_.preview && !context_.editing && selection_.hovered && *selection_.hovered == i;
    tile->setState(i == selectedIndex(), hovered);
    const auto& item = tile->item();
    // Badges are looked up by application, so all windows of one application show the same badge.
    // No match clears the tile's badge.
    auto b = badges_.find(item.appIndex);
    tile->setBadge(b == badges_.end() ? std::nullopt : std::optional<AppBadge>(b->second));
}

void WindowStripItem::buildContent() {
    const double left = Rules::stripPadding;
    const double top = Rules::stripPadding + Rules::stripTitleHeight + Rules::stripSpacing;
    const double w = width_ - 2 * Rules::stripPadding;
    const double content = context_.metrics.windowHeight + context_.metrics.captions;
    if (entries_.empty()) {
        TileLabelItem::Look look;
        look.text = L(QStringLiteral("Ingen åpne vinduer"));
        look.font = TextStyles::font(TextStyle::body);
        look.color = secondary(context_.scheme);
        look.alignment = Qt::AlignCenter;
        empty_ = new TileLabelItem(look, QSizeF(w, content), body_);
        empty_->setPos(left, top);
        return;
    }
    if (expanded_) {
        layoutGrid();
        return;
    }
    const int count = int(entries_.size());
    // The row's cells are sized so that `capacity` of them and their gaps fill the inner width.
    const int capacity = Rules::stripCapacity(w, context_.style, context_.navigation, count);
    const double cell = Rules::cellWidth(w, context_.style.gap(), capacity);
    StripLayout layout;
    layout.count = count;
    layout.capacity = capacity;
    layout.mode = context_.navigation;
    layout.startAtLeft = false;
    // The index can lie outside the list when the selection and the entries changed at different
    // times, so it is clamped. The list is not empty here, which keeps the upper limit at 0 or
    // more.
    NavigableStrip strip(layout, std::clamp(selectedIndex(), 0, count - 1), selection_.hovered.has_value(),
                         selection_.isRepeating, cell, context_.style.gap());
    const double tileHeight = context_.metrics.windowHeight;
    // The strip's callbacks can outlive this item, and the guarded pointer then reads as null.
    QPointer<WindowStripItem> self(this);
    // The callbacks must be set before the strip is moved into the row item. Previews get none and
    // so report nothing to the catalog.
    if (!context_.preview) {
        strip.visible = [self](const std::vector<int>& indices) {
            if (!self || self->expanded_ || !self->catalog_) return;
            self->catalog_->setStripIndices(indices);
        };
        strip.onScreen = [self](const std::vector<int>& indices) {
            if (!self || self->expanded_) return;
            // Goes through all built tiles, so those that left the screen are switched off as well
            // as the others on.
            for (auto* t : self->tiles())
                t->setOnScreen(std::find(indices.begin(), indices.end(), t->index()) != indices.end());
            if (self->catalog_) self->catalog_->setViewport(indices);
        };
    }
    row_ = new NavigableStripItem(std::move(strip), content,
                                  [this, cell, tileHeight](int item, int, QGraphicsItem* parent) -> QGraphicsItem* {
                                      return makeTile(item, cell, tileHeight, parent);
                                  },
                                  body_);
    row_->setEnvironment(context_.stripEnvironment);
    row_->setPos(left, top);
}

void WindowStripItem::setViewport(const QRectF& visible) {
    viewport_ = visible;
    if (expanded_) layoutGrid();
}

// Builds the grid's cells near the scroll view's visible part, drops the others, and reports
// each cell crossing 5 % visibility to the catalog.
void WindowStripItem::layoutGrid() {
    // Until a viewport has been set the grid stays empty, as there is no telling which cells are
    // near.
    if (!expanded_ || entries_.empty() || viewport_.isEmpty()) return;
    const double margin = viewport_.height() * buildMargin;
    // One viewport height is added above and below. A visible part from 300 to 500 builds the
    // cells that touch 100 to 700.
    const QRectF near = viewport_.adjusted(0, -margin, 0, margin);
    const double h = gridTileHeight();
    for (int i = 0; i < int(entries_.size()); ++i) {
        const QRectF frame = tileFrame(i);
        const bool build = frame.intersects(near);
        auto it = grid_.find(i);
        if (build && it == grid_.end()) {
            auto* tile = makeTile(i, frame.width(), h, body_);
            tile->setPos(frame.topLeft());
            it = grid_.emplace(i, tile).first;
        } else if (!build && it != grid_.end()) {
            // Dropped tiles are deleted at once, and the iterator is reset so that the code below
            // sees no tile. The visibility report still runs for such a cell.
            delete it->second;
            grid_.erase(it);
            it = grid_.end();
        }
        const QRectF shown = frame.intersected(viewport_);
        const double area = frame.width() * frame.height();
        // A cell of 100 by 80 has an area of 8000 and needs 400 of it shown, a band 4 high across
        // its full width. A cell without area is never visible.
        const bool visible = area > 0 && shown.width() * shown.height() >= visibleThreshold * area;
        if (it != grid_.end()) it->second->setOnScreen(visible);
        auto reported = gridVisible_.find(i);
        // A cell with no record counts as hidden, so cells that have not yet been seen cause no
        // report.
        const bool was = reported != gridVisible_.end() && reported->second;
        if (visible == was) continue;
        gridVisible_[i] = visible;
        if (!context_.preview && catalog_) catalog_->setVisible(entries_[std::size_t(i)], visible);
    }
}

// Collects the tiles of both layouts; build clears both before filling one. A row that shows an
// entry in several copies yields a tile for each copy.
std::vector<WindowTile*> WindowStripItem::tiles() const {
    std::vector<WindowTile*> out;
    if (row_)
        for (const auto& cell : row_->cells())
            if (auto* t = dynamic_cast<WindowTile*>(cell.view)) out.push_back(t);
    for (const auto& [_, t] : grid_) out.push_back(t);
    return out;
}

WindowTile* WindowStripItem::tile(int index) const {
    if (auto it = grid_.find(index); it != grid_.end()) return it->second;
    if (row_) {
        // The cell in the viewport when the list shows in several copies.
        const int leading = row_->strip().leading().value_or(0);
        const int capacity = row_->strip().layout().capacity;
        WindowTile* any = nullptr;
        for (const auto& cell : row_->cells()) {
            auto* t = dynamic_cast<WindowTile*>(cell.view);
            if (!t || cell.item != index) continue;
            // With a leading slot of 5 and a capacity of 4, slots 5 to 8 are in view. A copy
            // outside them is returned only when none inside matches.
            if (cell.slot >= leading && cell.slot < leading + capacity) return t;
            if (!any) any = t;
        }
        return any;
    }
    return nullptr;
}

void WindowStripItem::setSelection(const GallerySelection& selection) {
    if (context_.preview) return;
    // Stored first, because applyState, updateCounter and any tile made by the row while it moves
    // read it from here.
    selection_ = selection;
    if (row_) row_->setSelection(selection.index, selection.hovered.has_value(), selection.isRepeating);
    // The tiles are collected after the row has taken the selection, so cells it adds at that
    // point are included.
    for (auto* t : tiles()) applyState(t);
    updateCounter();
}

void WindowStripItem::setBadges(const AppBadges& badges) {
    // Kept for tiles made later, which look their badge up in applyState.
    badges_ = badges;
    for (auto* t : tiles()) applyState(t);
}

void WindowStripItem::setQuitSettings(const QuitHover::Settings& settings) {
    // makeTile copies these settings from the context, so later tiles get the same ones as those
    // updated below.
    context_.quit = settings;
    for (auto* t : tiles()) t->setQuitSettings(settings);
}

void WindowStripItem::setStripEnvironment(const NavigableStrip::Environment& environment) {
    // Kept in the context too, for the row that the next build creates.
    context_.stripEnvironment = environment;
    if (row_) row_->setEnvironment(environment);
}

void WindowStripItem::refreshEntries() {
    if (context_.preview) return;
    const auto old = entries_;
    readEntries();
    // An unchanged list ends here, so repeated calls cost neither a rebuild nor the row's
    // position.
    if (entries_ == old) return;
    // A list of another length gets a fresh strip; the same length keeps the row's position.
    if (entries_.size() != old.size() || expanded_ || !row_) {
        build();
        return;
    }
    for (auto* t : tiles()) {
        // The row stays only if every built tile still shows its entry. A change further along
        // needs no rebuild, because those tiles are made from the new entries when they come into
        // view.
        if (t->item() == entries_[std::size_t(t->index())]) continue;
        build();
        return;
    }
}

void WindowStripItem::refreshImages() {
    // Looks the image up by the entry the tile holds. An image that is gone from the catalog
    // clears the tile's one.
    for (auto* t : tiles()) t->setImage(imageFor(t->item()));
}

void WindowStripItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // Draws only the section's background; the title bar, the tiles and the empty text are child
    // items that paint themselves above it.
    PanelSectionItem::paint(*painter, boundingRect(), context_.radius, context_.scheme);
}

}  // namespace ovinta
