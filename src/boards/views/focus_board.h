#pragma once
// The "Fokus" presentation of the switcher panel: the centre row (FocusRow) on the middle track
// and the user's module tiles around it on the band of FocusMetrics, each built at its unscaled
// grid size and scaled with the band; a tile's content is inset, laid out at its zoomed-down size
// and zoomed from its top-left corner, clipped to the tile's corners. On a unified board one
// common surface lies behind everything and the tiles are flat bordered plates; otherwise every
// tile carries its own panel surface. A right click on a live board outside the editor offers
// "Rediger Fokus …".
//
// With the layout editor open the editor's tools come from the seam the editor fills
// (Services::editTools); until then the board draws the editor's layout read-only. The card
// inspector over the board is a seam as well.
#include "boards/board_edit_seat.h"
#include "boards/board_host.h"
#include "boards/focus_metrics.h"
#include "boards/views/focus_row.h"
#include "boards/views/module_view.h"
#include "model/strip_mode.h"
#include "panel/gallery_surface.h"
#include "panel/panel_content_plan.h"
#include "panel/panel_environment.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace ovinta {

class FileIconCache;
class UserDefaults;
class WidgetPointerSurface;
class WindowCatalog;

class FocusBoard : public QGraphicsObject {
    Q_OBJECT
public:
    struct Context {
        GalleryStyle style;
        FocusMetrics metrics;
        // The centre row's settings and the app items.
        PanelContentPlan row;
        bool preview = false;
        // The stored navigation mode of the compact row.
        StripMode compact = StripMode::circular;
        PanelEnvironment display;
        // The panel's conversion of a screen location to event space.
        std::function<QPointF(QPointF)> toEvent;
    };
    struct Services {
        ModuleView::Services modules;
        // "pointer.widgetHover" for the tiles' buttons.
        const UserDefaults* defaults = nullptr;
        // The editor's toolbar, grid and inspector over the board; none until they exist.
        std::function<QGraphicsObject*(BoardEditor& editor, const BoardEditSeat& seat, QGraphicsItem* parent)> editTools;
        // The card inspector over the board while the editor is open; none until it exists.
        std::function<QGraphicsObject*(BoardEditor& editor, QGraphicsItem* parent)> cardInspectorOverlay;
        // Reduce Motion and "navigation.centerPointer", read at every selection change.
        std::function<NavigableStrip::Environment()> stripEnvironment;
    };

    FocusBoard(BoardHost& host, std::shared_ptr<WindowCatalog> catalog, Context context, Services services,
               QGraphicsItem* parent = nullptr);
    ~FocusBoard() override;

    const Context& context() const { return context_; }
    ColorScheme scheme() const { return scheme_; }
    bool isEditing() const { return editing_; }

    void setBadges(const AppBadges& badges);
    void setQuitSettings(const QuitHover::Settings& settings);

    // Built now.
    FocusRow* row() const { return row_; }
    // The one surface of a unified board; none otherwise.
    QGraphicsObject* commonSurface() const { return common_; }
    // By the tiles' place in the drawn layout (null for the window tile): the tile's surface,
    // and its content (a ModuleView or FocusShortcuts).
    const std::vector<QGraphicsObject*>& surfaces() const { return surfaces_; }
    const std::vector<QGraphicsObject*>& cells() const { return cells_; }
    // The zoom each drawn tile shows its content at (0 for the window tile).
    const std::vector<double>& zooms() const { return zooms_; }
    WidgetPointerSurface* pointerSurface() const { return pointer_; }
    QGraphicsObject* editTools() const { return tools_; }

    // Whether a right click offers the menu, and the menu opened last while it is open.
    bool offersMenu() const;
    QMenu* menu() const { return menu_; }
    // Opens the menu at a global point; none when the board offers none.
    QMenu* openMenu(QPoint global, QWidget* parent);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void build();
    void buildTiles(const GalleryArrangement& layout, const FocusContentSize& base);
    struct BuiltTile {
        QGraphicsObject* surface = nullptr;
        QGraphicsObject* cell = nullptr;
    };
    // One tile's surface and content at its unscaled size, under `holder`.
    BuiltTile buildTile(const GalleryArrangement::Tile& tile, QSizeF size, double zoom, const SurfacePlan& plan,
                        const std::shared_ptr<FileIconCache>& icons, QGraphicsItem* holder);
    SurfacePlan tilePlan() const;
    // What the editor's tools need of the board: its area, grid, look, tile content and finish.
    BoardEditSeat editSeat(BoardEditor& editor);
    // Tells the catalog when the edited layout gains or loses the tabs module.
    void followTabs();
    WidgetEnvironment environment(const std::optional<WidgetSizing>& sizing, double zoom) const;

    BoardHostRef host_;
    std::shared_ptr<WindowCatalog> catalog_;
    Context context_;
    Services services_;
    ColorScheme scheme_ = ColorScheme::light;
    bool editing_ = false;
    AppBadges badges_;

    QGraphicsObject* common_ = nullptr;
    WidgetPointerSurface* pointer_ = nullptr;
    QGraphicsObject* tools_ = nullptr;
    FocusRow* row_ = nullptr;
    std::vector<QGraphicsObject*> surfaces_;
    std::vector<QGraphicsObject*> cells_;
    std::vector<double> zooms_;
    QPointer<QMenu> menu_;
    bool tabs_ = false;
    Subscription editorChanges_;
};

}  // namespace ovinta
