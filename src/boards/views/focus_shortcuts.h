#pragma once
// The "Appsnarveier" tile of the Fokus board when it carries no card: a header with the module's
// title and an add button over a vertically scrolling grid of the shared applications, each its
// icon over its name, opening the application on a click. An empty list shows one large
// "Legg til en app" button. The grid follows the tile's height, its sizing overrides and the
// content zoom (FocusShortcutsGrid); it rebuilds when the library's configuration changes.
#include "boards/board_host.h"
#include "boards/file_icon_cache.h"
#include "boards/focus_shortcuts_grid.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <vector>

namespace ovinta {

class GalleryLibrary;
class TileHeaderItem;
class TileLabelItem;
class TileScrollItem;
class WidgetButtonItem;

class FocusShortcuts : public QGraphicsObject {
    Q_OBJECT
public:
    // `size`: the unzoomed area the content is laid out in.
    FocusShortcuts(BoardHost& switcher, GalleryLibrary& library, const WidgetEnvironment& environment,
                   std::shared_ptr<FileIconCache> icons, QSizeF size, QGraphicsItem* parent = nullptr);

    TileHeaderItem* header() const { return header_; }
    // The header's add button, and the large one of an empty list (none otherwise).
    WidgetButtonItem* addButton() const;
    WidgetButtonItem* emptyButton() const { return empty_; }
    // None for an empty list.
    TileScrollItem* grid() const { return grid_; }
    const FocusShortcutsGrid& geometry() const { return geometry_; }
    // The cells built now, by index of the app list.
    WidgetButtonItem* cell(int index) const;

    void rebuild();

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    void add();
    QGraphicsItem* makeCell(const QUrl& url, QSizeF cell, QGraphicsItem* parent);

    BoardHostRef switcher_;
    QPointer<GalleryLibrary> library_;
    WidgetEnvironment environment_;
    std::shared_ptr<FileIconCache> icons_;
    QSizeF size_;

    QGraphicsObject* body_ = nullptr;
    TileHeaderItem* header_ = nullptr;
    WidgetButtonItem* empty_ = nullptr;
    TileScrollItem* grid_ = nullptr;
    FocusShortcutsGrid geometry_;
};

}  // namespace ovinta
