#pragma once
// The content of one module tile on a board: a bookmark card, the music widget, or the module's
// list (files, chat windows, browser tabs, the quit rows) under its header, each with its empty
// state. It fills the size the board gives it and rebuilds when the library's configuration or
// the catalog's entries change; the music widget is rebuilt when the tile gains or loses the
// primary role. Clicks reach the coordinator through the host, held weakly.
//
// The music widget comes from the seam the composition root fills (Services::musicWidget); until
// then the tile shows a plain placeholder.
#include "boards/board_host.h"
#include "boards/file_icon_cache.h"
#include "boards/module_tile.h"
#include "panel/widget_environment.h"
#include "runtime/observation.h"

#include <QGraphicsObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

class BookmarkCard;
class GalleryLibrary;
class QuitAppRows;
class TileHeaderItem;
class TileLabelItem;
class TileScrollItem;
class WidgetButtonItem;
class WindowCatalog;
class Workspace;

class ModuleView : public QGraphicsObject {
    Q_OBJECT
public:
    // What the music widget of a tile is made with: the coordinator, the library, the tile's
    // preview flag, whether it mirrors the primary music tile, and the environment (content zoom,
    // sizing, cardArtwork and cardProgress).
    struct MusicWidgetRequest {
        BoardHostRef switcher;
        GalleryLibrary* library = nullptr;
        bool preview = false;
        bool mirror = false;
        bool settings = false;
        WidgetEnvironment environment;
        QSizeF size;
    };
    using MusicWidgetFactory = std::function<QGraphicsObject*(const MusicWidgetRequest& request, QGraphicsItem* parent)>;

    struct Services {
        // The file icons and this program's process.
        const Workspace* workspace = nullptr;
        // Empty: the placeholder.
        MusicWidgetFactory musicWidget;
    };

    ModuleView(GalleryModule module, BoardHost& switcher, GalleryLibrary& library, WindowCatalog& catalog, bool preview,
               bool compact, std::optional<GalleryArrangement::Tile> tile, const WidgetEnvironment& environment,
               const Services& services, QSizeF size, QGraphicsItem* parent = nullptr);
    ~ModuleView() override;

    // The tile's rules with the current state.
    const ModuleTile& rules() const { return rules_; }
    const WidgetEnvironment& environment() const { return environment_; }

    // What is built now (none where the tile shows something else).
    BookmarkCard* bookmarkCard() const { return card_; }
    TileHeaderItem* header() const { return header_; }
    TileScrollItem* rows() const { return rows_; }
    QuitAppRows* quitRows() const { return quitRows_; }
    // The empty state's symbol and text, or its button (files).
    QGraphicsObject* emptyState() const { return empty_; }
    TileLabelItem* emptyText() const { return emptyText_; }
    WidgetButtonItem* emptyButton() const { return emptyButton_; }
    QGraphicsObject* musicWidget() const { return music_; }
    std::optional<bool> musicPrimary() const { return musicPrimary_; }
    const ModuleTile::List& list() const { return list_; }
    // The row heights of the list as built.
    double rowHeight() const { return rowHeight_; }
    FileIconCache& icons() { return *icons_; }

    // Builds everything again from the current state.
    void rebuild();

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    void buildList(QGraphicsObject* body);
    void buildRows(QGraphicsObject* body, const QRectF& area);
    void buildEmpty(QGraphicsObject* body, const QRectF& area, const ModuleTile::Empty& empty);
    void buildMusic(QGraphicsObject* body);
    // Rebuilds the music widget when the primary role changed.
    void followMusicRole();
    bool primaryNow() const;
    void add();
    void edit();

    ModuleTile rules_;
    BoardHostRef switcher_;
    QPointer<GalleryLibrary> library_;
    QPointer<WindowCatalog> catalog_;
    WidgetEnvironment environment_;
    Services services_;
    QSizeF size_;
    std::shared_ptr<FileIconCache> icons_;
    Subscription hostChanges_;

    QGraphicsObject* body_ = nullptr;
    BookmarkCard* card_ = nullptr;
    TileHeaderItem* header_ = nullptr;
    TileScrollItem* rows_ = nullptr;
    QuitAppRows* quitRows_ = nullptr;
    QGraphicsObject* empty_ = nullptr;
    TileLabelItem* emptyText_ = nullptr;
    WidgetButtonItem* emptyButton_ = nullptr;
    QGraphicsObject* music_ = nullptr;
    std::optional<bool> musicPrimary_;
    ModuleTile::List list_;
    double rowHeight_ = 0;
};

}  // namespace ovinta
