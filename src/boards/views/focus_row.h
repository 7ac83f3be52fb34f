#pragma once
// The centre row of the Fokus board: the compact row content, embedded (no glass of its own
// window), showing the app items or, when Fokus switches windows, one item per window row of the
// catalog; laid out for the metrics' row area and scaled by the row scale, centred on the board.
// It follows the catalog (a new number of items lays it out again), the switcher's selection and
// confirmation, and sends clicks, hover and the quit buttons to the host. While the layout editor
// is open it takes no clicks and is hidden from accessibility.
#include "boards/board_host.h"
#include "boards/focus_metrics.h"
#include "model/strip_mode.h"
#include "panel/navigable_strip.h"
#include "panel/panel_content_plan.h"
#include "runtime/observation.h"

#include <QGraphicsObject>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <vector>

namespace ovinta {

class GalleryContentItem;
class WindowCatalog;

class FocusRow : public QGraphicsObject {
    Q_OBJECT
public:
    struct Context {
        // The row's settings and the app items (`plan.items`); its metrics are made here.
        PanelContentPlan plan;
        // The board's style (its Fokus options).
        GalleryStyle style;
        FocusMetrics metrics;
        StripMode compact = StripMode::circular;
        bool preview = false;
        // The panel's conversion of a screen location to event space.
        std::function<QPointF(QPointF)> toEvent;
        // Reduce Motion and "navigation.centerPointer", read at every selection change.
        std::function<NavigableStrip::Environment()> stripEnvironment;
    };

    FocusRow(BoardHost& host, std::shared_ptr<WindowCatalog> catalog, Context context,
             QGraphicsItem* parent = nullptr);
    ~FocusRow() override;

    GalleryContentItem* content() const { return content_; }
    const std::vector<GalleryItem>& items() const { return items_; }
    // Clicks and hover reach the switcher (not while editing, nor before a window-switching
    // row's catalog has published).
    bool takesChoices() const;
    bool accessibilityHidden() const { return context_.metrics.editing; }

    void setBadges(const AppBadges& badges);
    void setQuitSettings(const QuitHover::Settings& settings);
    // The catalog's entries changed.
    void refresh();

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    void build();
    void selectionChanged();

    BoardHostRef host_;
    std::shared_ptr<WindowCatalog> catalog_;
    Context context_;
    std::vector<GalleryItem> items_;
    GalleryContentItem* content_ = nullptr;
    Subscription hostState_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace ovinta
