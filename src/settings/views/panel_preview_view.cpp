/*
 * Draws the switcher panel of one style as a graphics item tree inside a host widget, over a
 * painted backdrop. The constructor sets up the host, the board host and the badge source, then
 * calls build(), which makes the root item for the layout, gives it a shadow, hands it to the host
 * and finishes with showBadges() and place(). A change in the gallery library runs build() again
 * for the two board layouts, while a resize only runs place(). The settings context and the
 * workspace are held by reference and pointer, so both must outlive the view.
 */
#include "settings/views/panel_preview_view.h"

#include "appearance/panel_preview.h"
#include "appearance/views/preview_backdrop.h"
#include "boards/board_metrics.h"
#include "boards/focus_metrics.h"
#include "boards/preview_board_host.h"
#include "boards/views/focus_board.h"
#include "boards/views/workspace_board.h"
#include "model/gallery_library.h"
#include "model/strip_mode.h"
#include "music/views/music_widget.h"
#include "panel/panel_backing.h"
#include "panel/panel_color_scheme.h"
#include "panel/navigable_strip.h"
#include "panel/panel_presentation.h"
#include "panel/views/surface_painter.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/graphics_host.h"
#include "platform/user_defaults.h"
#include "windows/dock_badges.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace ovinta {

namespace {

// Each sample finds its icon by its own index, not by its place in the list. Without a workspace,
// or with an index past the end of the icons, the tile keeps a null image.
std::vector<GalleryItem> itemsFor(const GalleryStyle& style, const Workspace* workspace) {
    std::vector<GalleryItem> items;
    const std::vector<QImage>* icons = workspace ? &PanelPreview::icons(*workspace) : nullptr;
    for (const PanelPreview::Sample& s : PanelPreview::samples(style)) {
        GalleryItem item;
        item.name = s.name;
        item.detail = s.detail;
        if (icons && s.index < int(icons->size())) item.icon = (*icons)[std::size_t(s.index)];
        items.push_back(std::move(item));
    }
    return items;
}

// The panel's glass behind a board, as the panel window draws it.
class GlassItem : public QGraphicsObject {
public:
    GlassItem(const PanelBacking& backing, ColorScheme scheme, QSizeF size)
        : backing_(backing), scheme_(scheme), size_(size) {}
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setRenderHint(QPainter::Antialiasing);
        surface_painter::paintGlass(*p, backing_.frame, backing_.cornerRadius, backing_.glass, scheme_);
    }

private:
    PanelBacking backing_;
    ColorScheme scheme_;
    QSizeF size_;
};

// Lays out the tiles for the given room and then puts the preview's own choices over the plan,
// among them a selection started afresh.
PanelContentPlan rowPlan(const PreviewArguments& arguments, std::vector<GalleryItem> items, QSizeF available,
                         const UserDefaults& defaults) {
    PanelContentPlan plan = PanelPresentation::preview(arguments.style, std::move(items), available);
    plan.centerOnOpen = NavigableStrip::compactCenterOnOpen(defaults);
    plan.autoSelect = arguments.autoSelect;
    plan.confirmation = arguments.confirmation;
    plan.selection = GallerySelection{};
    // Selects the second tile: four items give 1, a single item gives 0 and an empty row gives -1.
    // The count comes from the plan because the items were moved into it above.
    plan.selection.index = std::min<int>(1, int(plan.items.size()) - 1);
    plan.selection.lastInputLocation = QPointF(0, 0);
    plan.selection.unwrappedIndex = plan.selection.index;
    return plan;
}

}  // namespace

// The arguments are moved into the member first, so the body must read arguments_ and not the
// parameter.
PanelPreviewView::PanelPreviewView(const SettingsContext& context, PreviewArguments arguments,
                                   const Workspace* workspace, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)), context_(context), workspace_(workspace) {
    setObjectName(QStringLiteral("panelPreview"));
    setAccessibleName(PanelPreview::accessibilityLabel(arguments_.style.layout));
    if (arguments_.actualSize) {
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        // The scroll area and its canvas are see-through so that the backdrop painted by this
        // widget shows behind the panel and stays still while the panel scrolls.
        scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        // place() sizes the canvas itself; a resizable scroll area would override that size.
        scroll_->setWidgetResizable(false);
        canvas_ = new QWidget;
        canvas_->setAttribute(Qt::WA_TranslucentBackground);
        host_ = new GraphicsHost(canvas_);
        scroll_->setWidget(canvas_);
    } else {
        host_ = new GraphicsHost(this);
    }
    // A picture of the panel: no clicks, no hovering.
    host_->setAttribute(Qt::WA_TransparentForMouseEvents);
    host_->setInteractive(false);

    const GalleryStyle::Layout layout = arguments_.style.layout;
    if (layout == GalleryStyle::Layout::gallery || layout == GalleryStyle::Layout::focus) {
        // build() dereferences the board host for these two layouts, so it has to exist before the
        // first build. The other layouts leave it null and never touch it.
        boardHost_ = std::make_unique<PreviewBoardHost>(context.library, arguments_.style);
        // The boards draw the gallery's modules: a new configuration is a new board.
        connect(&context.library, &GalleryLibrary::configChanged, this, &PanelPreviewView::build);
        connect(&context.library, &GalleryLibrary::screenAllowedChanged, this, &PanelPreviewView::build);
    }

    // The badge example follows "switcher.badges".
    badges_ = std::make_unique<DockBadges>(nullptr, nullptr, &context.defaults, std::vector<RunningApplicationPtr>{}, true);
    connect(badges_.get(), &DockBadges::badgesChanged, this, &PanelPreviewView::showBadges);
    build();
    // Started after build(), so a badge change reported from here on finds a root item to show it
    // on.
    badges_->start();
}

// Makes a whole new item tree rather than updating the old one. The branches must each leave a
// root and its unscaled size for the shared steps at the end.
void PanelPreviewView::build() {
    const GalleryStyle& style = arguments_.style;
    const SettingsContext& context = context_;
    const Workspace* workspace = workspace_;
    QGraphicsObject* root = nullptr;
    QSizeF size;
    const GalleryConfiguration& config = context.library.config();
    ModuleView::Services modules;
    modules.workspace = workspace;
    modules.musicWidget = MusicWidget::factory({&context.music, workspace, context.applicationURL, context.audioTaps});
    row_ = nullptr;
    if (style.layout == GalleryStyle::Layout::gallery) {
        WorkspaceBoard::Context c;
        c.style = style;
        // Thumbnails need both the configuration's wish and the screen permission, which is why a
        // change of either signal leads to a new build.
        c.metrics = BoardMetrics(PanelPreview::boardScreen, style, config,
                                 config.thumbnails && context.library.screenAllowed(), arguments_.focusOnWindows, false);
        c.preview = true;
        c.navigation = galleryStripMode(context.defaults);
        WorkspaceBoard::Services services;
        services.modules = modules;
        services.defaults = &context.defaults;
        size = c.metrics.size;
        const PanelBacking backing = PanelBacking::plan(size, style, c.metrics.scale, false);
        auto* glass = new GlassItem(backing, PanelColorScheme::of(style.finish.scheme).resolve(ColorScheme::light), size);
        // The board is given the glass as its parent, and no pointer to it is kept here.
        // showBadges() finds it again among the glass's children.
        new WorkspaceBoard(*boardHost_, boardHost_->sharedCatalog(), c, services, glass);
        root = glass;
    } else if (style.layout == GalleryStyle::Layout::focus) {
        std::vector<GalleryItem> items = itemsFor(style, workspace);
        // The metrics come before the row plan for two reasons: they count the items before these
        // are moved away, and the plan needs their rowArea.
        const FocusMetrics metrics(PanelPreview::focusScreen, style, GalleryArrangement(config, true),
                                   int(items.size()), false);
        FocusBoard::Context c;
        c.style = style;
        c.metrics = metrics;
        c.row = rowPlan(arguments_, std::move(items), metrics.rowArea, context.defaults);
        c.preview = true;
        FocusBoard::Services services;
        services.modules = modules;
        services.defaults = &context.defaults;
        size = metrics.size;
        root = new FocusBoard(*boardHost_, boardHost_->sharedCatalog(), std::move(c), std::move(services));
    } else {
        row_ = new GalleryContentItem(
            rowPlan(arguments_, itemsFor(style, workspace), PanelPreview::available(style), context.defaults));
        root = row_;
        // A plain row has no metrics object, so its size is whatever the laid-out item reports.
        size = row_->boundingRect().size();
    }

    shadow_ = new QGraphicsDropShadowEffect;
    // A style without a shadow gets alpha 0, so the effect is still installed but draws nothing
    // visible. With one, the opacity is scaled to 0 to 255; 0.5 would give 128.
    shadow_->setColor(QColor(0, 0, 0, style.finish.shadow ? int(std::lround(PanelPreview::shadowOpacity * 255)) : 0));
    shadow_->setBlurRadius(2 * PanelPreview::shadowRadius);
    shadow_->setOffset(0, PanelPreview::shadowOffset);
    // The item takes ownership of the effect, so shadow_ is valid only as long as this root lives.
    root->setGraphicsEffect(shadow_);
    host_->setRoot(root, size);
    // Has to be set before showBadges(), which returns at once without a root. place() comes last
    // because it reads the content size given to the host.
    root_ = root;
    showBadges();
    place();
}

// The type of the root tells which layout was built: a row, a focus board, or the glass with a
// workspace board inside. Children that are not graphics objects turn into null in the cast and
// are skipped.
void PanelPreviewView::showBadges() {
    if (!root_ || !badges_) return;
    const AppBadges badges = badges_->badges();
    if (auto* row = qobject_cast<GalleryContentItem*>(root_.data()))
        row->setBadges(badges);
    else if (auto* board = qobject_cast<FocusBoard*>(root_.data()))
        board->setBadges(badges);
    else
        for (QGraphicsItem* child : root_->childItems())
            if (auto* gallery = qobject_cast<WorkspaceBoard*>(child->toGraphicsObject())) gallery->setBadges(badges);
}

// Deletes the widgets by hand because members are destroyed before the QWidget base deletes its
// children. Left to the base, the board items would still be alive when boardHost_ is gone.
// Deleting the scroll area also takes the canvas and the host inside it.
PanelPreviewView::~PanelPreviewView() {
    if (badges_) badges_->stop();
    // The items go before the host they were built over.
    if (scroll_)
        delete scroll_;
    else
        delete host_;
}

PreviewFactory PanelPreviewView::factory(const Workspace* workspace) {
    return [workspace](const PreviewRequest& request) -> QWidget* {
        return new PanelPreviewView(request.context, request.arguments, workspace);
    };
}

QSizeF PanelPreviewView::panelSize() const {
    return host_->contentSize();
}

// Depends on the widget's current size unless the preview is at actual size, so place() asks for
// it anew each time.
double PanelPreviewView::scale() const {
    if (arguments_.actualSize) return 1;
    return PanelPreview::previewScale(arguments_.style.layout, arguments_.focusOnWindows, panelSize(), QSizeF(size()),
                                      arguments_.comparisonScale);
}

void PanelPreviewView::resizeEvent(QResizeEvent*) {
    place();
}

// Sets the scale first, since pixelSize() is read for that scale, and then centres the host.
// Without content there is nothing to place.
void PanelPreviewView::place() {
    const QSizeF content = panelSize();
    if (content.isEmpty()) return;
    host_->setScale(scale());
    const QSize pixels = host_->pixelSize();
    if (scroll_) {
        const int margin = int(PanelPreview::actualSizeMargin);
        scroll_->setGeometry(rect());
        const QSize room = scroll_->viewport()->size();
        const QSize needed(pixels.width() + 2 * margin, pixels.height() + 2 * margin);
        // The canvas takes the larger of need and room in each direction. With a margin of 20, a
        // 1000 by 300 panel in an 800 by 600 viewport gives a 1040 by 600 canvas, with the host at
        // (20, 150): it scrolls sideways and is centred vertically. The bars are set after this
        // resize because their ranges follow from it, and each resize of the view centres them
        // again.
        canvas_->resize(needed.expandedTo(room));
        host_->setGeometry((canvas_->width() - pixels.width()) / 2, (canvas_->height() - pixels.height()) / 2,
                           pixels.width(), pixels.height());
        // Opened at the middle of the panel.
        for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
            bar->setValue((bar->minimum() + bar->maximum()) / 2);
        return;
    }
    host_->setGeometry((width() - pixels.width()) / 2, (height() - pixels.height()) / 2, pixels.width(),
                       pixels.height());
}

void PanelPreviewView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PreviewBackdrop::paint(p, QRectF(rect()), arguments_.pattern);
}

}  // namespace ovinta
