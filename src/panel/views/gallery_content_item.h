#pragma once
// The compact row and grid panel drawn from its PanelContentPlan: the surface, the header with
// title, counter and settings button, the tiles of the page or strip, the trailing settings cell,
// the footer hint and the outline. It reports clicks, pointer movement and the settings button to
// its host through the actions; in a preview it tracks no pointer.
#include "panel/gallery_content_layout.h"
#include "panel/gallery_surface.h"
#include "panel/panel_backing.h"
#include "panel/panel_content_plan.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/device_image.h"
#include "panel/views/prepared_item.h"

#include <QGraphicsObject>
#include <QTimer>
#include <QTransform>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <vector>

namespace ovinta {

class NavigableStripItem;

class GalleryContentItem : public QGraphicsObject, public PreparedItem {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> openSettings;
        std::function<void(int index, bool inside, QPointF screenPos)> hover;
        std::function<void(int index)> choose;
        // The quit target of the application with the given key (none: no quit button).
        std::function<std::optional<QuitHover::Target>(int key)> quitControl;
    };

    explicit GalleryContentItem(PanelContentPlan plan, Actions actions = {}, QGraphicsItem* parent = nullptr);
    ~GalleryContentItem() override;

    const PanelContentPlan& plan() const { return plan_; }
    const GalleryContentLayout& layout() const { return layout_; }
    const SurfacePlan& surfacePlan() const { return surface_; }

    // Updates of the plan.
    void setSelection(const GallerySelection& selection);
    void setItems(std::vector<GalleryItem> items);
    void setBadges(AppBadges badges);
    void setEnvironment(const PanelEnvironment& environment);
    void setConfirmation(bool autoSelect, const QString& confirmation);
    // For the selection changes from now on.
    void setStripEnvironment(const NavigableStrip::Environment& environment);
    void setQuitSettings(const QuitHover::Settings& settings);
    // The window's glass behind the surface, drawn with the surface's layers in one image (the
    // content view then draws none of its own).
    void setWindowGlass(const PanelBacking& glass, ColorScheme scheme);

    // The scrolling strip, when the row has more items than columns in a strip mode.
    NavigableStripItem* strip() const { return strip_; }
    // The tiles shown, in page order (the strip: the cells in its viewport, left to right).
    std::vector<AppTileItem*> tiles() const;
    AppTileItem* tile(int index) const;
    // The settings controls (header button or trailing cell), when shown.
    QGraphicsObject* settingsControl() const { return settings_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The window's glass and the surface's layers, kept as one image of the display's pixels.
    void prepareFor(const QTransform& device) override;
    // How often the surface and the outline were rendered.
    int surfaceRenders() const { return backing_.renders(); }
    int outlineRenders() const;
    // How many tiles the last paint drew with the surface, in one run.
    int runTiles() const { return runTiles_; }

private:
    void addTiles(DeviceImage::Run& run, const QPainter& painter, const QTransform& device);
    void rebuild();
    void relayout();
    void updateTiles();
    void updateHeader();
    AppTileItem* makeTile(int index, QGraphicsItem* parent);
    AppTileItem::Context tileContext() const;
    void applyState(AppTileItem* tile, int index) const;
    void updateStrip();
    // Tiles of the pages next to the shown one, made hidden and rendered ahead one per pass of
    // the event loop after the first paint, so a page turn shows tiles that are ready; for the
    // strip, the looks of the cells that come into view next.
    void scheduleWarmUp();
    GalleryContentLayout pageLayout(int index) const;
    std::vector<int> neighbourStarts() const;
    bool warmUpOne();
    bool warmUpStripCell();
    // The device transform of a child placed at `point` (in this item's coordinates).
    QTransform deviceAt(QPointF point) const;

    PanelContentPlan plan_;
    Actions actions_;
    GalleryContentLayout layout_;
    SurfacePlan surface_;
    // The page's tiles, shown, and those made ahead for the pages next to it, hidden.
    std::map<int, AppTileItem*> tiles_;
    // The device transform the host prepared this item for, once it has.
    std::optional<QTransform> device_;
    // The tiles of the pages next to the one shown (`nearPage_`, for `nearCount_` items).
    std::vector<GalleryContentLayout::Tile> near_;
    std::pair<int, int> nearPage_{-1, -1};
    std::size_t nearCount_ = 0;
    // The items whose strip cells' looks were made ahead, and the tile being made for one: made
    // in one pass of the loop, then drawn a part a pass beside the selection, then as it.
    std::set<int> stripAhead_;
    std::unique_ptr<AppTileItem> stripPending_;
    QTransform stripPendingDevice_;
    QTimer* warmUp_ = nullptr;
    // Whether the item has been painted with its kept layers once.
    bool painted_ = false;
    int runTiles_ = 0;
    NavigableStripItem* strip_ = nullptr;
    QGraphicsObject* header_ = nullptr;
    QGraphicsObject* settings_ = nullptr;
    QGraphicsObject* footer_ = nullptr;
    QGraphicsObject* outline_ = nullptr;
    DeviceImage backing_;
    PanelBacking windowGlass_;
    ColorScheme windowGlassScheme_ = ColorScheme::light;
};

}  // namespace ovinta
