#pragma once
// The compact row and grid panel drawn from its style, metrics, tiles and selection: the surface,
// the header with title, counter and settings button, the tiles of the page or strip, the
// trailing settings cell, the footer hint and the outline. It reports clicks, pointer movement
// and the settings button to its host through the closures; in a preview it tracks no pointer.
#include "model/icon_hover_motion.h"
#include "model/gallery_style.h"
#include "panel/gallery_content_layout.h"
#include "panel/gallery_item.h"
#include "panel/gallery_metrics.h"
#include "panel/gallery_selection.h"
#include "panel/gallery_surface.h"
#include "panel/views/app_tile_item.h"
#include "panel/panel_environment.h"
#include "panel/quit_hover.h"
#include "windows/app_badge.h"

#include <QGraphicsObject>

#include <functional>
#include <map>
#include <vector>

namespace ovinta {

class DisplayOptions;
class NavigableStripItem;
class UserDefaults;

struct GalleryContent {
    GalleryStyle style;
    GalleryMetrics metrics;
    std::vector<GalleryItem> items;
    GallerySelection selection;
    bool autoSelect = true;
    QString confirmation;
    bool preview = false;
    bool embedded = false;
    bool centerOnOpen = false;
    PanelEnvironment environment;
    IconHoverMotion motion;
    AppBadges badges;

    std::function<void()> openSettings;
    std::function<void(int index, bool inside, QPointF screenPos)> hover;
    std::function<void(int index)> choose;
    // The quit target of the application with the given key (none: no quit button).
    std::function<std::optional<QuitHover::Target>(int key)> quitControl;
    // Where the strip and the quit button read their settings, and the display's Reduce Motion;
    // either may be null. With defaults, centerOnOpen is read from there.
    UserDefaults* defaults = nullptr;
    DisplayOptions* display = nullptr;

    // The surface as drawn: in its preview form when previewed or embedded.
    GallerySurface surface() const;
    // The scheme the content is drawn in.
    ColorScheme scheme() const;
};

class GalleryContentItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit GalleryContentItem(GalleryContent content, QGraphicsItem* parent = nullptr);
    ~GalleryContentItem() override;

    const GalleryContent& content() const { return content_; }
    const GalleryContentLayout& layout() const { return layout_; }
    const SurfacePlan& surfacePlan() const { return plan_; }

    void setSelection(const GallerySelection& selection);
    void setItems(std::vector<GalleryItem> items);
    void setBadges(AppBadges badges);
    void setEnvironment(const PanelEnvironment& environment);
    void setConfirmation(bool autoSelect, const QString& confirmation);

    // The scrolling strip, when the row has more items than columns in a strip mode.
    NavigableStripItem* strip() const { return strip_; }
    // The tiles shown, in page order (the strip: the cells in its viewport, left to right).
    std::vector<AppTileItem*> tiles() const;
    AppTileItem* tile(int index) const;
    // The settings controls (header button or trailing cell), when shown.
    QGraphicsObject* settingsControl() const { return settings_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void rebuild();
    void relayout();
    void updateTiles();
    AppTileItem* makeTile(int index, QGraphicsItem* parent);
    AppTileItem::Context tileContext() const;
    void applyState(AppTileItem* tile, int index) const;
    void updateStrip();

    GalleryContent content_;
    GalleryContentLayout layout_;
    SurfacePlan plan_;
    std::map<int, AppTileItem*> tiles_;
    NavigableStripItem* strip_ = nullptr;
    QGraphicsObject* header_ = nullptr;
    QGraphicsObject* settings_ = nullptr;
    QGraphicsObject* footer_ = nullptr;
    QGraphicsObject* outline_ = nullptr;
};

}  // namespace ovinta
