#pragma once
// The "Galleri" presentation of the switcher panel: a header ("Mitt galleri", the shortcut hint,
// "Rediger" and "Tilpass") above the user's arrangement on the board grid, in a vertical scroll
// view; the window strip tile shows the window strip, every other tile its module. Laid out at
// the metrics' unscaled content size and scaled as a whole. In a preview it shows sample windows,
// leaves out "Rediger" and tracks no pointer; with the layout editor open it draws the editor's
// layout read-only, again after every change of the editor, and leaves the editor's rows to the
// editor's own views.
//
// The board keeps the window catalog it was built with, so a board fading out after the
// coordinator moved on to a new catalog still reads a live one.
#include "boards/board_edit_seat.h"
#include "boards/board_host.h"
#include "boards/board_metrics.h"
#include "boards/views/module_view.h"
#include "boards/workspace_board_rules.h"
#include "model/strip_mode.h"
#include "panel/gallery_surface.h"
#include "panel/navigable_strip.h"
#include "panel/panel_environment.h"
#include "panel/quit_hover.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace ovinta {

class BoardScrollItem;
class QuickLaunch;
class TileLabelItem;
class UserDefaults;
class WidgetPointerSurface;
class WindowCatalog;
class WindowStripItem;

class WorkspaceBoard : public QGraphicsObject {
    Q_OBJECT
public:
    struct Context {
        GalleryStyle style;
        BoardMetrics metrics;
        bool preview = false;
        StripMode navigation = StripMode::circular;
        PanelEnvironment display;
        QuitHover::Settings quit;
        NavigableStrip::Environment strip;
        // The panel's conversion of a screen location to event space.
        std::function<QPointF(QPointF)> toEvent;
    };
    struct Services {
        ModuleView::Services modules;
        // "pointer.widgetHover" for the tiles' buttons.
        const UserDefaults* defaults = nullptr;
        // The editor's toolbar, grid and inspector over the board while the editor is open; none
        // until they exist.
        std::function<QGraphicsObject*(BoardEditor& editor, const BoardEditSeat& seat, QGraphicsItem* parent)> editTools;
        // The card inspector over the board while the editor is open; none until it exists.
        std::function<QGraphicsObject*(BoardEditor& editor, QGraphicsItem* parent)> cardInspectorOverlay;
        // Lets a tile drawn while editing take dropped files; none until it exists.
        std::function<void(BoardEditor& editor, const GalleryArrangement::Block& id, double radius,
                           QGraphicsObject* tile, QSizeF size)>
            cardFileDrop;
        // Reduce Motion and "navigation.centerPointer", read at every selection change; none
        // keeps the context's.
        std::function<NavigableStrip::Environment()> stripEnvironment;
    };

    WorkspaceBoard(BoardHost& host, std::shared_ptr<WindowCatalog> catalog, const Context& context,
                   const Services& services, QGraphicsItem* parent = nullptr);
    ~WorkspaceBoard() override;

    const Context& context() const { return context_; }
    WindowCatalog* catalog() const { return catalog_.get(); }
    double radius() const { return context_.style.sectionRadius(); }
    ColorScheme scheme() const { return scheme_; }

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

    void setBadges(const AppBadges& badges);
    void setQuitSettings(const QuitHover::Settings& settings);
    void setStripEnvironment(const NavigableStrip::Environment& environment);

    // Built now.
    QGraphicsObject* content() const { return content_; }
    TileLabelItem* titleLabel() const { return title_; }
    TileLabelItem* shortcutsHint() const { return hint_; }
    QGraphicsObject* editButton() const { return edit_; }
    QGraphicsObject* settingsButton() const { return settings_; }
    WidgetPointerSurface* pointerSurface() const { return pointer_; }
    BoardScrollItem* scroller() const { return scroll_; }
    WindowStripItem* strip() const { return strip_; }
    // The module tiles by their place in the arrangement (null for the strip).
    const std::vector<QGraphicsObject*>& cells() const { return cells_; }
    // The scroll view's offset (content points, downward).
    double scrollOffset() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void build();
    void buildHeader(QGraphicsItem* parent, double width);
    void buildGrid(QGraphicsItem* parent, const GalleryArrangement& arrangement, std::optional<int> windowRow);
    // One tile's cell at its size under `parent`: the window strip, or a section holding the
    // module's view (`content`, when asked).
    QGraphicsObject* buildCell(const GalleryArrangement::Tile& tile, QSizeF size, QGraphicsItem* parent,
                               QGraphicsObject** content = nullptr);
    BoardEditSeat editSeat(double width, double height);
    // Tells the catalog when the edited layout gains or loses the tabs module.
    void followTabs();
    WindowStripItem* makeStrip(QGraphicsItem* parent, double width, double height, bool expanded);
    WidgetEnvironment environment(const std::optional<WidgetSizing>& sizing) const;
    void selectionChanged();
    void scroll(const WorkspaceBoardRules::Scroll& to);
    void showViewport();

    BoardHostRef host_;
    std::shared_ptr<WindowCatalog> catalog_;
    Context context_;
    Services services_;
    ColorScheme scheme_ = ColorScheme::light;
    SurfacePlan surface_;
    bool expanded_ = false;
    bool editing_ = false;
    AppBadges badges_;
    int lastIndex_ = 0;

    QGraphicsObject* content_ = nullptr;
    QGraphicsObject* body_ = nullptr;
    WidgetPointerSurface* pointer_ = nullptr;
    TileLabelItem* title_ = nullptr;
    TileLabelItem* hint_ = nullptr;
    QGraphicsObject* edit_ = nullptr;
    QGraphicsObject* settings_ = nullptr;
    BoardScrollItem* scroll_ = nullptr;
    WindowStripItem* strip_ = nullptr;
    std::vector<QGraphicsObject*> cells_;
    std::vector<QMetaObject::Connection> connections_;
    Subscription editorChanges_;
    QPointer<QGraphicsObject> overlay_;
    bool tabs_ = false;
};

}  // namespace ovinta
