// Every module's tile drawn at twice the size, live, empty and in a preview, on a board-like
// backing, into screenshots/boards/module-tiles.png for people to look at. A row and an icon
// are hovered through the board's widget pointer so the feedback shows too.
#include "board_fixture.h"
#include "boards/views/bookmark_card.h"
#include "boards/views/module_view.h"
#include "boards/views/quick_launch.h"
#include "boards/views/tile_scroll_item.h"
#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/views/symbol_icon.h"
#include "panel/views/widget_pointer_surface.h"

#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QTemporaryDir>

namespace ovinta::test {
namespace {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

// Builds a sheet of tiles and compares two of its pixels once it is drawn. The test sets up the
// widget pointers and one Column per Variant, then goes down the sheet: place() records a backing
// and a caption and hands back the content rectangle, and the tile is built there under the shared
// sheet item. render() paints the recorded backings and captions itself, beneath the scene's
// items. Hovering has to come after the tiles are built and before render(), and it finds its
// tiles by index in backings, so the order of the rows matters to the checks.
constexpr double cellWidth = 300;
constexpr double cellHeight = 210;
constexpr double padding = 12;
constexpr double captionHeight = 22;
constexpr double margin = 18;

// The order is used as a number: int(v) is the column's place from the left and the index into the
// test's list of columns, so live is 0, empty 1 and preview 2.
enum class Variant { live, empty, preview };

class ModuleTilesScreenshot : public TileSceneTest {
protected:
    ModuleTilesScreenshot() {
        SymbolIcon::setResourceFolder(QStringLiteral(OVINTA_SOURCE_DIR "/resources/symbols"));
        // A tiny rectangle without pen or brush, so it draws nothing itself. Its size doesn't
        // limit the tiles, since a graphics item doesn't clip its children unless told to. The
        // scene owns it once it is added, and it owns the items parented to it.
        sheet = new QGraphicsRectItem(0, 0, 1, 1);
        sheet->setPen(Qt::NoPen);
        scene.addItem(sheet);
    }

    // The QFile closes, and so flushes, when it goes out of scope on return. A failed open is
    // reported, but the test goes on and the URL is returned all the same.
    QUrl file(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return QUrl::fromLocalFile(path);
    }

    // A tile's backing at (x, y) under its caption; answers the tile's content rectangle, inside
    // the board's padding.
    QRectF place(double x, double y, QSizeF size, QString caption) {
        const QRectF cell(x, y + captionHeight, size.width(), size.height());
        // At least a full cell wide, so that the caption over the 190 wide tile isn't cut off at
        // the tile's edge.
        captions.push_back({QRectF(cell.left(), y, std::max(cell.width(), cellWidth), captionHeight), std::move(caption)});
        backings.push_back(cell);
        return cell.adjusted(padding, padding, -padding, -padding);
    }

    // Hands the item over to the sheet and moves it to the rectangle's corner. The size isn't
    // applied here, so the caller has to give it to the item's constructor.
    template <typename Item>
    Item* at(Item* item, const QRectF& rect) {
        item->setParentItem(sheet);
        item->setPos(rect.topLeft());
        return item;
    }

    // One column's world: its own library, catalog and coordinator stand-in, so one column's
    // changes never reach the tiles of another.
    struct Column {
        // Declared first so that it is destroyed last: the library is given a pointer to it, and
        // the host is built from the catalog and the library. Members go in reverse order, host
        // first.
        MemoryDefaults defaults;
        std::unique_ptr<GalleryLibrary> library;
        std::unique_ptr<WindowCatalog> catalog;
        std::unique_ptr<RecordingBoardHost> host;
    };
    // Fills a new column's library, then its catalog and host, and keeps it in columns. Each
    // Column is allocated on its own, so the returned reference and the pointer to defaults stay
    // valid when the vector grows.
    Column& column(Variant v, const QList<QUrl>& files, const QList<QUrl>& apps) {
        auto c = std::make_unique<Column>();
        GalleryLibrary::Environment env;
        env.defaults = &c->defaults;
        env.chooser = &chooser;
        c->library = std::make_unique<GalleryLibrary>(env, *thumbnails, *music);
        auto config = c->library->config();
        config.files = files;
        config.apps = apps;
        c->library->setConfig(config);
        c->catalog = std::make_unique<WindowCatalog>(windowServices(), &c->defaults);
        c->host = std::make_unique<RecordingBoardHost>(*c->catalog, *c->library);
        // The empty column keeps a single application, one that the quit tile doesn't list, so
        // that tile shows its empty state.
        c->host->sessionApps = v == Variant::empty ? std::vector<RunningApplicationPtr>{mac.workspace().application(301)}
                                                   : host->sessionApps;
        // The empty column's catalog isn't started, which leaves its conversation and tab tiles
        // without entries. For the others, work queued by the start is run to its end here, before
        // tiles are built on the catalog.
        if (v != Variant::empty) {
            c->catalog->start(c->host->sessionApps, *c->library, *thumbnails, WindowSnapshot::Ordering{}, false,
                              {GalleryModule::conversations, GalleryModule::tabs}, false, nullptr, nullptr);
            c->catalog->setTabs(true, c->host->sessionApps);
            runtime.runUntilIdle();
        }
        columns.push_back(std::move(c));
        return *columns.back();
    }

    // Builds a module's tile in the column's world, filling rect. It reads the member pointer at
    // the time of the call, so whichever pointer is set then is the one the tile follows.
    ModuleView* module(Column& c, GalleryModule m, const QRectF& rect, Variant v,
                       std::optional<Tile> tile = std::nullopt, bool compact = false) {
        WidgetEnvironment env = environment;
        if (v != Variant::preview) env.widgetPointer = pointer;
        return at(new ModuleView(m, *c.host, *c.library, *c.catalog, v == Variant::preview, compact, std::move(tile), env,
                                 {&mac.workspace(), {}}, rect.size()),
                  rect);
    }

    static QString variantName(Variant v) {
        switch (v) {
        case Variant::live: return QStringLiteral("live");
        case Variant::empty: return QStringLiteral("tom");
        case Variant::preview: return QStringLiteral("forhåndsvisning");
        }
        return {};
    }

    // The image has two pixels per unit and a device pixel ratio of 2, so the painter works in
    // scene units while the result is twice as large: a sheet 972 wide becomes 1944 pixels.
    QImage render(QSizeF size) {
        QImage image((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient desktop(0, 0, size.width(), size.height());
        desktop.setColorAt(0, QColor(196, 208, 226));
        desktop.setColorAt(1, QColor(226, 214, 232));
        p.fillRect(QRectF(QPointF(0, 0), size), desktop);
        for (const QRectF& b : backings) {
            p.fillPath(continuousRoundedRect(b, 22), QColor(246, 246, 248, 236));
            p.setPen(QPen(QColor(0, 0, 0, 24), 1));
            // Half a unit inside the edge, so the one unit line stays within the backing; the
            // radius shrinks by the same half, from 22 to 21.5, to keep the curves parallel.
            p.drawPath(continuousRoundedRect(b.adjusted(0.5, 0.5, -0.5, -0.5), 21.5));
        }
        p.setPen(QColor(40, 40, 46));
        p.setFont(SystemFont::font(12, SystemFont::Weight::semibold));
        for (const auto& [rect, text] : captions) p.drawText(rect.adjusted(4, 0, 0, -4), Qt::AlignLeft | Qt::AlignBottom, text);
        // Source and target are the same rectangle, so a tile lands exactly on the backing
        // recorded for it. This comes after the backings because it paints over them.
        scene.render(&p, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
        p.end();
        return image;
    }

    // Sends a move straight to the scene, without a view or a real mouse. It is delivered before
    // sendEvent returns, so the pointer can be checked on the next line.
    void hover(QPointF at) {
        QGraphicsSceneMouseEvent e(QEvent::GraphicsSceneMouseMove);
        e.setScenePos(at);
        QCoreApplication::sendEvent(&scene, &e);
    }

    QTemporaryDir folder;
    QGraphicsRectItem* sheet;
    WidgetPointer* pointer = nullptr;
    WidgetPointer* cardPointer = nullptr;
    std::vector<std::pair<QRectF, QString>> captions;
    std::vector<QRectF> backings;
    std::vector<std::unique_ptr<Column>> columns;
};

TEST_F(ModuleTilesScreenshot, EveryModuleLiveEmptyAndInAPreview) {
    const double boardWidth = 3 * cellWidth + 2 * margin;
    const double rowHeight = 96;
    const double narrowWidth = 190;
    // Eight rows of 210 + 22 + 18 = 250 and three of 96 + 22 + 18 = 136 under a top margin of 18
    // give a height of 2426. A row added to the list below needs the 8 raised too.
    const QSizeF size(2 * margin + boardWidth, margin + 8 * (cellHeight + captionHeight + margin) +
                                                   3 * (rowHeight + captionHeight + margin));
    auto* surface = new WidgetPointerSurface(size, true, sheet);
    // Has to be set before the first call to module(), which copies it into the tile's
    // environment.
    pointer = surface->widgetPointer();
    WidgetPointer own;
    cardPointer = &own;

    // Made on disk so that the fourth URL below names a real folder. The fifth names a path that
    // this test doesn't create.
    QDir(folder.path()).mkdir(QStringLiteral("Prosjekter"));
    const QList<QUrl> files = {
        file(QStringLiteral("Kvartalsrapport.pdf"), "%PDF-1.4\n"),
        file(QStringLiteral("Møtereferat 14. mars.txt"), "Referat"),
        file(QStringLiteral("Skisse.png"), QByteArray::fromHex("89504e470d0a1a0a")),
        QUrl::fromLocalFile(folder.filePath(QStringLiteral("Prosjekter"))),
        QUrl::fromLocalFile(QStringLiteral("/Users/kari/Dokumenter/Budsjett for hytteturen 2026.numbers")),
    };
    const QList<QUrl> apps = {
        QUrl::fromLocalFile(QStringLiteral("/Applications/Safari.app")),
        QUrl::fromLocalFile(QStringLiteral("/System/Applications/Calendar.app")),
        QUrl::fromLocalFile(QStringLiteral("/Applications/Xcode.app")),
        QUrl::fromLocalFile(QStringLiteral("/System/Applications/Utilities/Terminal.app")),
        QUrl::fromLocalFile(QStringLiteral("/System/Applications/Notes.app")),
    };
    GalleryCard iconCard;
    iconCard.layout = GalleryCard::Layout::icons;
    Tile filesTile(Block::module(GalleryModule::files), 0, 1, 1, 1);
    filesTile.card = iconCard;
    Tile appsTile(Block::module(GalleryModule::shortcuts), 1, 1, 1, 1);
    appsTile.card = GalleryCard();

    // One row per module, a column per variant; the empty column's library and session are empty.
    struct Shown {
        QString title;
        std::function<void(Column&, const QRectF&, Variant)> make;
        double width = cellWidth;
    };
    const std::vector<Shown> shown = {
        {QStringLiteral("Filer og mapper"), [&](Column& c, const QRectF& r, Variant v) { module(c, GalleryModule::files, r, v); }},
        {QStringLiteral("Filer og mapper · «Ikoner»"),
         [&](Column& c, const QRectF& r, Variant v) {
             // The live card has a tracker of its own, so its icon can be hovered with the row.
             if (v == Variant::live) {
                 // Swapped in for this one call and back again afterwards, so the tiles that
                 // follow get the surface's pointer.
                 std::swap(pointer, cardPointer);
                 module(c, GalleryModule::files, r, v, filesTile);
                 std::swap(pointer, cardPointer);
             } else {
                 module(c, GalleryModule::files, r, v, filesTile);
             }
         }},
        {QStringLiteral("Appsnarveier · «Liste», Fokus"),
         [&](Column& c, const QRectF& r, Variant v) { module(c, GalleryModule::shortcuts, r, v, appsTile, true); }},
        {QStringLiteral("Samtaler"), [&](Column& c, const QRectF& r, Variant v) { module(c, GalleryModule::conversations, r, v); }},
        {QStringLiteral("Nettleserfaner"), [&](Column& c, const QRectF& r, Variant v) { module(c, GalleryModule::tabs, r, v); }},
        {QStringLiteral("Avslutt apper"), [&](Column& c, const QRectF& r, Variant v) { module(c, GalleryModule::quit, r, v); }},
        {QStringLiteral("Avslutt apper · smal, Fokus"),
         [&](Column& c, const QRectF& r, Variant v) { module(c, GalleryModule::quit, r, v, std::nullopt, true); },
         narrowWidth},
        {QStringLiteral("Musikk"), [&](Column& c, const QRectF& r, Variant v) { module(c, GalleryModule::music, r, v); }},
    };
    std::vector<Column*> world;
    for (Variant v : {Variant::live, Variant::empty, Variant::preview}) {
        const bool empty = v == Variant::empty;
        world.push_back(&column(v, empty ? QList<QUrl>() : files, empty ? QList<QUrl>() : apps));
    }
    double y = margin;
    for (const Shown& row : shown) {
        for (Variant v : {Variant::live, Variant::empty, Variant::preview}) {
            // The columns start at 18, 336 and 654, and the last one ends at 954, the same right
            // edge as the full-width rows below.
            const double x = margin + int(v) * (cellWidth + margin);
            row.make(*world[std::size_t(v)],
                     place(x, y, QSizeF(row.width, cellHeight), row.title + QStringLiteral(" — ") + variantName(v)), v);
        }
        y += captionHeight + cellHeight + margin;
    }
    // The Galleri board's shortcuts row spans the board.
    for (Variant v : {Variant::live, Variant::empty, Variant::preview}) {
        // These rows are stacked rather than set side by side, since each takes the whole board
        // width; y moves on by 136 for each variant.
        const QRectF r = place(margin, y, QSizeF(boardWidth, rowHeight),
                               QStringLiteral("Appsnarveier · rad — ") + variantName(v));
        Column& c = *world[std::size_t(v)];
        WidgetEnvironment env = environment;
        if (v != Variant::preview) env.widgetPointer = pointer;
        at(new QuickLaunch(*c.host, *c.library, 48, env, std::make_shared<FileIconCache>(&mac.workspace()), r.size()), r);
        y += captionHeight + rowHeight + margin;
    }

    // The pointer over the live files tile's second row, and over the live card's third icon.
    const QRectF filesLive = backings[0].adjusted(padding, padding, -padding, -padding);
    hover(filesLive.topLeft() + QPointF(120, 80));
    EXPECT_TRUE(pointer->active());
    const QRectF cardLive = backings[3].adjusted(padding, padding, -padding, -padding);
    // Three backings per row make index 3 the live tile of the second row. No surface feeds this
    // pointer, so it is moved directly instead of through hover().
    cardPointer->move(&scene, cardLive.topLeft() + QPointF(230, 110));
    EXPECT_TRUE(cardPointer->active());

    const QImage image = render(size);
    const QString path = screenshotFolder() + QStringLiteral("/module-tiles.png");
    ASSERT_TRUE(image.save(path));

    // The hovered row's plate darkens the tile where a row without hover stays as it was.
    const QColor plate = image.pixelColor(((filesLive.topLeft() + QPointF(150, 80)) * 2).toPoint());
    const QColor plain = image.pixelColor(((filesLive.topLeft() + QPointF(150, 160)) * 2).toPoint());
    EXPECT_LT(plate.lightness(), plain.lightness());
}

}  // namespace
}  // namespace ovinta::test
