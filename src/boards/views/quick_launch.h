#pragma once
// The Galleri board's app shortcuts tile without a card: the shared applications in one row,
// each its icon with its name beside it, separated by dividers and closed by a divider and a
// small add button; the row scrolls sideways when it does not fit. An empty list shows one
// "Legg til en app" button. It follows the library's configuration.
#include "boards/board_host.h"
#include "boards/file_icon_cache.h"
#include "boards/quick_launch_layout.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace ovinta {

class GalleryLibrary;
class TileScrollItem;
class WidgetButtonItem;
class WidgetGlyph;

class QuickLaunch : public QGraphicsObject {
    Q_OBJECT
public:
    // `iconSize`: the icon side the board's shortcut row grants.
    QuickLaunch(BoardHost& switcher, GalleryLibrary& library, double iconSize, const WidgetEnvironment& environment,
                std::shared_ptr<FileIconCache> icons, QSizeF size, QGraphicsItem* parent = nullptr);

    struct Item {
        QUrl url;
        WidgetButtonItem* button = nullptr;
        WidgetGlyph* glyph = nullptr;
        bool divider = false;  // one stands before it
    };
    const std::vector<Item>& shortcuts() const { return items_; }
    // The add button at the end, or the one button of an empty list.
    WidgetButtonItem* addButton() const { return add_; }
    // The scrolling row; none while the row fits.
    TileScrollItem* scroller() const { return scroller_; }
    const QuickLaunchLayout::Placement& placement() const { return placement_; }
    // The dividers' frames (the items' and the closing one).
    const std::vector<QRectF>& dividers() const { return dividers_; }
    FileIconCache& icons() { return *icons_; }

    void rebuild();

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void add();
    WidgetButtonItem* makeAddButton(bool titled, QGraphicsItem* parent);

    BoardHostRef switcher_;
    QPointer<GalleryLibrary> library_;
    double iconSize_;
    WidgetEnvironment environment_;
    std::shared_ptr<FileIconCache> icons_;
    QSizeF size_;

    QGraphicsObject* body_ = nullptr;
    std::vector<Item> items_;
    WidgetButtonItem* add_ = nullptr;
    TileScrollItem* scroller_ = nullptr;
    QuickLaunchLayout::Placement placement_;
    std::vector<QRectF> dividers_;
};

}  // namespace ovinta
