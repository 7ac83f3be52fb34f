#pragma once
// A files or shortcuts tile with a card: its header with the customise button, and its items as
// rows ("Liste"), an icon grid ("Ikoner") or one large icon ("Enkeltikon"); "Velg innhold" when
// the list is empty. Rows and cells are built, and their icons looked up, only near the view.
// A click hands the item's address to `open`; customising calls `edit`. It follows the library's
// configuration.
#include "boards/bookmark_grid.h"
#include "boards/bookmark_item.h"
#include "boards/file_icon_cache.h"
#include "model/gallery_card.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace ovinta {

class GalleryLibrary;
class TileHeaderItem;
class TileScrollItem;
class WidgetButtonItem;

class BookmarkCard : public QGraphicsObject {
    Q_OBJECT
public:
    BookmarkCard(GalleryModule module, GalleryCard options, GalleryLibrary& library, bool compact,
                 std::function<void(const QUrl&)> open, std::function<void()> edit, const WidgetEnvironment& environment,
                 std::shared_ptr<FileIconCache> icons, QSizeF size, QGraphicsItem* parent = nullptr);

    const std::vector<BookmarkItem>& items() const { return items_; }
    TileHeaderItem* header() const { return header_; }
    // "Velg innhold"; none while there are items.
    WidgetButtonItem* chooseButton() const { return choose_; }
    // The rows or the grid; none while empty.
    TileScrollItem* scroller() const { return scroller_; }
    const BookmarkGrid& grid() const { return grid_; }
    const BookmarkList& listGeometry() const { return list_; }
    FileIconCache& icons() { return *icons_; }

    void rebuild();

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QGraphicsItem* makeRow(int index, QGraphicsItem* parent);
    QGraphicsItem* makeCell(int index, QGraphicsItem* parent);
    WidgetButtonItem* link(int index, QSizeF size, QGraphicsItem* parent);

    GalleryModule module_;
    GalleryCard options_;
    QPointer<GalleryLibrary> library_;
    bool compact_;
    std::function<void(const QUrl&)> open_;
    std::function<void()> edit_;
    WidgetEnvironment environment_;
    std::shared_ptr<FileIconCache> icons_;
    QSizeF size_;

    std::vector<BookmarkItem> items_;
    BookmarkGrid grid_;
    BookmarkList list_;
    QGraphicsObject* body_ = nullptr;
    TileHeaderItem* header_ = nullptr;
    WidgetButtonItem* choose_ = nullptr;
    TileScrollItem* scroller_ = nullptr;
};

}  // namespace ovinta
