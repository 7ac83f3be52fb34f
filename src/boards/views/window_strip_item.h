#pragma once
// The Galleri board's window strip section: a title bar ("Vinduer", the counter, previous and
// next, the expand toggle) over the scrolling row of window tiles or, expanded, the grid of all
// window tiles, built lazily as the board's scroll view shows it. It tells the catalog which
// tiles are in view (never in a preview). Commands go to the coordinator, held weakly.
#include "boards/board_host.h"
#include "boards/board_metrics.h"
#include "model/strip_mode.h"
#include "panel/gallery_selection.h"
#include "panel/navigable_strip.h"
#include "panel/quit_hover.h"
#include "panel/views/window_tile.h"
#include "panel/widget_environment.h"
#include "windows/gallery_entry.h"

#include <QGraphicsObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ovinta {

class NavigableStripItem;
class TileLabelItem;
class WidgetButtonItem;
class WindowCatalog;
class Workspace;

class WindowStripItem : public QGraphicsObject {
    Q_OBJECT
public:
    struct Context {
        GalleryStyle style;
        BoardMetrics metrics;
        double radius = 0;
        bool preview = false;
        bool editing = false;
        StripMode navigation = StripMode::circular;
        bool increaseContrast = false;
        ColorScheme scheme = ColorScheme::light;
        GalleryConfiguration::WindowLabel format = GalleryConfiguration::WindowLabel::title;
        bool showImages = false;
        QuitHover::Settings quit;
        NavigableStrip::Environment stripEnvironment;
        WidgetEnvironment widgets;
        // The sample icons of a preview.
        const Workspace* workspace = nullptr;
        // The panel's conversion of a screen location to event space.
        std::function<QPointF(QPointF)> toEvent;
    };

    // `width`: the section's width; `height`: the cell's height (ignored when expanded: the
    // section is as tall as its grid).
    WindowStripItem(BoardHost& host, std::shared_ptr<WindowCatalog> catalog, const Context& context, double width,
                    double height, bool expanded, QGraphicsItem* parent = nullptr);
    ~WindowStripItem() override;

    bool isExpanded() const { return expanded_; }
    QSizeF size() const { return size_; }
    // The entries shown: the catalog's, or the preview's samples.
    const std::vector<GalleryEntry>& entries() const { return entries_; }
    int selectedIndex() const;

    // The board's scroll view shows this part of the section (section coordinates): the
    // expanded grid builds and reports its cells.
    void setViewport(const QRectF& visible);
    // The frame of tile `index` in the section (the expanded grid).
    QRectF tileFrame(int index) const;

    void setSelection(const GallerySelection& selection);
    void setBadges(const AppBadges& badges);
    void setQuitSettings(const QuitHover::Settings& settings);
    void setStripEnvironment(const NavigableStrip::Environment& environment);

    // The catalog's entries or images changed.
    void refreshEntries();
    void refreshImages();

    // Built now.
    TileLabelItem* counterLabel() const { return counter_; }
    TileLabelItem* emptyLabel() const { return empty_; }
    WidgetButtonItem* previousButton() const { return previous_; }
    WidgetButtonItem* nextButton() const { return next_; }
    WidgetButtonItem* expandButton() const { return expand_; }
    NavigableStripItem* row() const { return row_; }
    std::vector<WindowTile*> tiles() const;
    WindowTile* tile(int index) const;
    // The tile height of the expanded grid, its columns and their width.
    double gridTileHeight() const;
    int gridColumns() const;

    // Toggled by the expand button.
    std::function<void(bool expanded)> onExpand;

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void readEntries();
    void build();
    void buildTitleBar();
    void buildContent();
    void updateCounter();
    WindowTile* makeTile(int index, double width, double height, QGraphicsItem* parent);
    void applyState(WindowTile* tile) const;
    QImage imageFor(const GalleryEntry& entry) const;
    void step(int by);
    void layoutGrid();

    BoardHostRef host_;
    std::shared_ptr<WindowCatalog> catalog_;
    Context context_;
    QSizeF size_;
    double width_;
    double height_;
    bool expanded_;
    std::vector<GalleryEntry> entries_;
    GallerySelection selection_;
    AppBadges badges_;

    QGraphicsObject* titleBar_ = nullptr;
    QGraphicsObject* body_ = nullptr;
    TileLabelItem* counter_ = nullptr;
    TileLabelItem* empty_ = nullptr;
    WidgetButtonItem* previous_ = nullptr;
    WidgetButtonItem* next_ = nullptr;
    WidgetButtonItem* expand_ = nullptr;
    NavigableStripItem* row_ = nullptr;
    std::map<int, WindowTile*> grid_;  // built cells of the expanded grid
    std::map<int, bool> gridVisible_;  // reported visibility of the grid's cells
    QRectF viewport_;
};

}  // namespace ovinta
