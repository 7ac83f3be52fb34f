// The compact row's content with its finished parts in place: the scrolling strip when there are
// more applications than cells, the Dock badge overlay on the tiles, the hover quit button that
// takes the badge's corner, and the pointer regions. Screenshots go to screenshots/panel.
#include "panel_fixture.h"

#include "panel/continuous_corners.h"
#include "panel/gallery_items.h"
#include "panel/navigable_strip.h"
#include "panel/panel_backing.h"
#include "panel/panel_presentation.h"
#include "panel/system_font.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/device_image.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/navigable_strip_item.h"
#include "panel/views/panel_content_view.h"
#include "panel/views/pointer_region_item.h"
#include "panel/views/quit_button_item.h"
#include "panel/views/quit_hover_item.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTimer>

#include <set>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

QImage letterIcon(const QColor& colour, const QString& letter) {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(26, 26, 204, 204);
    p.fillPath(continuousRoundedRect(body, 46), colour);
    p.setFont(SystemFont::font(110, SystemFont::Weight::semibold));
    p.setPen(Qt::white);
    p.drawText(body, Qt::AlignCenter, letter);
    return image;
}

bool isBadgeRed(const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }

class ContentTest : public PanelTest {
protected:
    ContentTest() {
        SystemFont::ensureLoaded();
        items = buildGalleryItems(host.sessionApps, 0);
        const char* names[] = {"Kart", "Bilder", "Meldinger", "Podkaster", "Kontakter", "Påminnelser", "Forhåndsvis",
                               "Numbers", "Pages", "Keynote", "Aksjer", "Bøker", "Notater", "Kalender", "Musikk",
                               "Terminal", "Lommebok", "Vær", "Klokke", "Hjem"};
        for (int i = 0; items.size() < 20; ++i) {
            const QString n = QString::fromUtf8(names[i]);
            items.push_back(GalleryItem{letterIcon(QColor::fromHsv((i * 37) % 360, 170, 200), n.left(1)), n, {}, {}});
        }
        style = rowStyle();
        style.names = GalleryStyle::Names::selected;
        style.setShowSettings(false);
    }

    // The row's plan as the panel's presentation builds it from the stored settings.
    PanelContentPlan content(StripMode mode = StripMode::circular, QSizeF available = QSizeF(1000, 800)) {
        defaults.set(QStringLiteral("navigation.compact"), rawValue(mode));
        return presentation.plan(style, items, available);
    }

    GalleryContentItem::Actions actions() {
        GalleryContentItem::Actions a;
        a.hover = [this](int i, bool inside, QPointF) { hovers.emplace_back(i, inside); };
        a.quitControl = [this](int key) -> std::optional<QuitHover::Target> {
            return QuitHover::Target{2000 + key, items[std::size_t(key)].name, [this] { ++menus; }};
        };
        return a;
    }

    // The settings' changes reach the row as the panel passes them on.
    void follow(GalleryContentItem& row) {
        QObject::connect(&presentation, &PanelPresentation::quitSettingsChanged, &row,
                         &GalleryContentItem::setQuitSettings);
    }

    static GallerySelection select(int index, std::optional<int> hovered = std::nullopt) {
        GallerySelection s;
        s.index = index;
        s.unwrappedIndex = index;
        s.hovered = hovered;
        return s;
    }

    static std::vector<int> indices(const GalleryContentItem& row) {
        std::vector<int> out;
        for (auto* t : row.tiles()) out.push_back(t->index());
        return out;
    }

    // Runs the item's making of tiles ahead to its end at once, as its timer would between paints;
    // how many times it ran.
    static int makeAhead(GalleryContentItem& row) {
        auto* timer = row.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        int runs = 0;
        for (; timer && timer->isActive() && runs < 1000; ++runs) {
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
        }
        return runs;
    }

    // A grid of two pages in `scene`, prepared for 2x and painted once.
    GalleryContentItem* paintedGrid(QGraphicsScene& scene) {
        style.layout = GalleryStyle::Layout::grid;
        auto plan = content(StripMode::standard, QSizeF(520, 420));
        plan.selection = select(0);
        auto* row = new GalleryContentItem(std::move(plan), actions());
        scene.addItem(row);
        const QTransform device = QTransform::fromScale(2, 2);
        row->prepareFor(device);
        QImage shown(1200, 1000, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&shown);
        p.setTransform(device);
        row->paint(&p, nullptr, nullptr);
        return row;
    }

    // Ends a step that glides.
    static void settle(GalleryContentItem& row) {
        if (auto* a = row.strip()->stepAnimation(); a && row.strip()->isStepping()) {
            a->pause();
            a->setCurrentTime(a->duration());
        }
    }

    PanelPresentation presentation{services()};
    std::vector<GalleryItem> items;
    GalleryStyle style;
    std::vector<std::pair<int, bool>> hovers;
    int menus = 0;
};

TEST_F(ContentTest, RowWithMoreItemsThanColumnsScrollsAStripThatFollowsTheSelection) {
    GalleryContentItem row(content(), actions());
    ASSERT_NE(row.strip(), nullptr);
    const int columns = row.plan().metrics.columns;
    ASSERT_LT(columns, 20);
    const int h = (columns - 1) / 2;
    // Placed where the layout puts the cells, as wide as the columns.
    EXPECT_EQ(row.strip()->pos(), row.layout().tiles.front().frame.topLeft());
    EXPECT_DOUBLE_EQ(row.strip()->boundingRect().width(), row.layout().stripWidth);

    // Opened with the first application at the left (centring on open is off by default).
    std::vector<int> expected;
    for (int i = 0; i < columns; ++i) expected.push_back(i);
    EXPECT_EQ(indices(row), expected);
    EXPECT_TRUE(row.tile(0)->isSelected());

    // The selection walks to the middle cell, then the strip keeps it there; the tiles follow
    // its state.
    const int last = h + 3;
    for (int i = 1; i <= last; ++i) {
        runtime.advance(1s);
        row.setSelection(select(i));
        settle(row);
        ASSERT_EQ(int(row.tiles().size()), columns);
        const std::size_t at = std::size_t(std::min(i, h));
        EXPECT_EQ(row.tiles()[at]->index(), i);
        EXPECT_TRUE(row.tiles()[at]->isSelected());
        EXPECT_FALSE(row.tiles()[at - 1]->isSelected());
    }
    // Badges reach the strip's cells.
    row.setBadges({{4, AppBadge::label(QStringLiteral("7"))}});
    EXPECT_EQ(row.tile(4)->badgeOverlay().kind, BadgeOverlay::Kind::label);
    EXPECT_EQ(row.tile(4)->accessibilityValue(), AppBadge::label(QStringLiteral("7")).accessibilityValue());

    // A new count starts the strip afresh at the selection.
    items.resize(15);
    row.setItems(items);
    EXPECT_EQ(row.strip()->strip().layout().count, 15);
    EXPECT_EQ(row.tiles()[std::size_t(h)]->index(), last);

    // A rebuild (another confirmation text) keeps the strip and its position.
    auto* strip = row.strip();
    row.setConfirmation(false, QStringLiteral("Klikk"));
    EXPECT_EQ(row.strip(), strip);
    EXPECT_EQ(row.tiles()[std::size_t(h)]->index(), last);
}

TEST_F(ContentTest, StripKeepsItsTilesAcrossTheWrapAndTheRenumbering) {
    // Centred and circular: stepping back past the first application wraps, and the strip
    // renumbers into its middle copy at rest. The tiles in view stay the same items: nothing is
    // built again but the one tile coming in.
    defaults.set(QString::fromLatin1(NavigableStrip::compactCenterOnOpenKey), true);
    GalleryContentItem row(content(), actions());
    ASSERT_NE(row.strip(), nullptr);
    std::map<int, AppTileItem*> seen;
    for (auto* t : row.tiles()) seen[t->index()] = t;
    GallerySelection s = select(0);
    for (int step = 1; step <= 4; ++step) {
        runtime.advance(1s);
        s.unwrappedIndex -= 1;
        s.index = (s.index + 19) % 20;
        row.setSelection(s);
        settle(row);
        int built = 0;
        for (auto* t : row.tiles()) {
            if (auto it = seen.find(t->index()); it != seen.end()) EXPECT_EQ(it->second, t) << t->index();
            else ++built;
            seen[t->index()] = t;
        }
        EXPECT_LE(built, 1) << "step " << step;
    }
}

// Once painted, the strip renders ahead the looks of the cells that come into view next (and of
// those built beyond its edges), so a step shows a tile that draws what is kept; without that it
// renders its face.
TEST_F(ContentTest, StripRendersTheCellsComingIntoViewAhead) {
    const QTransform device = QTransform::fromScale(2, 2);
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "made ahead" : "not made ahead");
        DeviceImage::forgetKept();
        GalleryContentItem row(content(), actions());
        ASSERT_NE(row.strip(), nullptr);
        row.prepareFor(device);
        {
            QImage shown(2400, 600, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&shown);
            p.setTransform(device);
            row.paint(&p, nullptr, nullptr);
        }
        if (ahead) EXPECT_GT(makeAhead(row), 0);
        const auto initial = row.tiles();
        std::set<AppTileItem*> seen(initial.begin(), initial.end());
        const int columns = row.plan().metrics.columns;
        int built = 0;
        for (int i = 1; i <= columns; ++i) {
            runtime.advance(1s);
            row.setSelection(select(i));
            settle(row);
            for (auto* tile : row.tiles()) {
                if (!seen.insert(tile).second) continue;
                ++built;
                // Built now, or as the cell beyond the edge before: drawn here, it renders nothing.
                const int before = tile->faceRenders();
                const QPointF at = tile->mapToItem(&row, QPointF());
                tile->prepareFor(QTransform::fromTranslate(at.x(), at.y()) * device);
                EXPECT_EQ(tile->faceRenders() - before, ahead ? 0 : 1) << "tile " << tile->index();
            }
        }
        EXPECT_GT(built, 0) << "the strip scrolled";
    }
}

TEST_F(ContentTest, StripOnlyWhenTheItemsDoNotFitAndNotInTheStandardMode) {
    struct Case {
        const char* name;
        StripMode mode;
        int count;
        bool strip;
    };
    for (const Case& c : {Case{"circular, 20", StripMode::circular, 20, true}, Case{"bounded, 20", StripMode::bounded, 20, true},
                          Case{"standard pages", StripMode::standard, 20, false}, Case{"all fit", StripMode::circular, 4, false}}) {
        SCOPED_TRACE(c.name);
        items.resize(std::size_t(c.count));
        GalleryContentItem row(content(c.mode), actions());
        EXPECT_EQ(row.strip() != nullptr, c.strip);
        EXPECT_EQ(row.layout().strip, c.strip);
        EXPECT_FALSE(row.tiles().empty());
    }
}

TEST_F(ContentTest, StoredCentringDecidesWhereTheCircularStripOpens) {
    defaults.set(QString::fromLatin1(NavigableStrip::compactCenterOnOpenKey), true);
    GalleryContentItem centred(content(), actions());
    EXPECT_FALSE(centred.strip()->strip().layout().startAtLeft);
    EXPECT_NE(centred.tiles().front()->index(), 0);
    defaults.set(QString::fromLatin1(NavigableStrip::compactCenterOnOpenKey), false);
    GalleryContentItem atLeft(content(), actions());
    EXPECT_TRUE(atLeft.strip()->strip().layout().startAtLeft);
    EXPECT_EQ(atLeft.tiles().front()->index(), 0);
}

TEST_F(ContentTest, TileDrawsTheBadgeOverlaysCapsule) {
    items.resize(4);
    GalleryContentItem row(content(), actions());
    row.setSelection(select(2));
    row.setBadges({{1, AppBadge::label(QStringLiteral("12"))}, {3, AppBadge::dot()}});
    AppTileItem* tile = row.tile(1);
    const BadgeOverlay overlay = tile->badgeOverlay();
    const BadgeOverlay expected =
        BadgeOverlay::make(AppBadge::label(QStringLiteral("12")), style.iconSize(), style, false);
    ASSERT_EQ(overlay.kind, BadgeOverlay::Kind::label);
    EXPECT_EQ(overlay.frame, expected.frame);
    EXPECT_EQ(row.tile(3)->badgeOverlay().kind, BadgeOverlay::Kind::dot);

    QGraphicsScene scene;
    auto* item = new GalleryContentItem(content(), actions());
    scene.addItem(item);
    item->setSelection(select(2));
    item->setBadges({{1, AppBadge::label(QStringLiteral("12"))}});
    const double scale = 2;
    const QSizeF size = item->boundingRect().size();
    QImage image(int(size.width() * scale), int(size.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        scene.render(&p, QRectF(QPointF(0, 0), size * scale), QRectF(QPointF(0, 0), size));
    }
    // The capsule in the icon box: red from its top to its bottom edge at the left end's middle
    // (the earlier, smaller capsule ended well above the bottom checked here).
    const QRectF capsule = overlay.frame.translated(item->tile(1)->mapToScene(item->tile(1)->look().icon.topLeft()));
    const double r = capsule.height() / 2;
    for (double y : {capsule.top() + 2, capsule.center().y(), capsule.bottom() - 2}) {
        const QPoint at((capsule.center().x()) * scale, y * scale);
        EXPECT_TRUE(isBadgeRed(image.pixelColor(at))) << y << " " << image.pixelColor(at).name().toStdString();
    }
    EXPECT_TRUE(isBadgeRed(image.pixelColor(QPoint((capsule.left() + r) * scale, (capsule.bottom() - 2) * scale))));
    // Nothing red just past its trailing end.
    EXPECT_FALSE(isBadgeRed(image.pixelColor(QPoint((capsule.right() + 3) * scale, capsule.center().y() * scale))));
}

TEST_F(ContentTest, QuitButtonTakesTheBadgesPlaceAfterTheDelay) {
    items.resize(4);
    GalleryContentItem row(content(), actions());
    row.setBadges({{1, AppBadge::label(QStringLiteral("3"))}});
    AppTileItem* tile = row.tile(1);
    ASSERT_NE(tile->quitHover(), nullptr);
    ASSERT_NE(tile->pointerRegion(), nullptr);

    row.setSelection(select(0, 1));
    EXPECT_EQ(tile->quitHover()->hover().target()->pid, 2001);
    EXPECT_EQ(row.tile(0)->quitHover()->hover().target(), std::nullopt);
    runtime.advance(179ms);
    EXPECT_EQ(tile->quitHover()->button(), nullptr);
    EXPECT_EQ(tile->badgeOverlay().kind, BadgeOverlay::Kind::label);
    runtime.advance(1ms);
    ASSERT_NE(tile->quitHover()->button(), nullptr);
    EXPECT_TRUE(tile->badgeOverlay().isEmpty());
    tile->quitHover()->button()->trigger();
    EXPECT_EQ(menus, 1);

    // To another tile: gone at once, the badge is back, and the wait starts again there.
    row.setSelection(select(0, 2));
    EXPECT_EQ(tile->quitHover()->button(), nullptr);
    EXPECT_EQ(tile->badgeOverlay().kind, BadgeOverlay::Kind::label);
    EXPECT_EQ(row.tile(2)->quitHover()->button(), nullptr);
    runtime.advance(180ms);
    EXPECT_NE(row.tile(2)->quitHover()->button(), nullptr);

    // Turned off in the settings: no button, the badge stays.
    follow(row);
    row.setSelection(select(0));
    defaults.set(QString::fromLatin1(QuitHover::enabledKey), false);
    row.setSelection(select(0, 1));
    runtime.advance(1s);
    EXPECT_EQ(tile->quitHover()->button(), nullptr);
    EXPECT_EQ(tile->badgeOverlay().kind, BadgeOverlay::Kind::label);
}

TEST_F(ContentTest, PointerRegionsReportHoverAndPreviewsHaveNone) {
    items.resize(4);
    QGraphicsScene scene;
    auto* row = new GalleryContentItem(content(), actions());
    scene.addItem(row);
    AppTileItem* tile = row->tile(2);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(tile->mapToScene(tile->boundingRect().center()));
    QCoreApplication::sendEvent(&scene, &move);
    ASSERT_FALSE(hovers.empty());
    EXPECT_EQ(hovers.back(), std::make_pair(2, true));
    QGraphicsSceneMouseEvent away(QEvent::GraphicsSceneMouseMove);
    away.setScenePos(QPointF(-40, -40));
    QCoreApplication::sendEvent(&scene, &away);
    EXPECT_EQ(hovers.back(), std::make_pair(2, false));

    auto preview = content();
    preview.preview = true;
    GalleryContentItem shown(std::move(preview), actions());
    for (auto* t : shown.tiles()) {
        EXPECT_EQ(t->quitHover(), nullptr);
        EXPECT_EQ(t->pointerRegion(), nullptr);
    }
}

TEST_F(ContentTest, IconsStayInsideTheStripWhileItGlides) {
    // Centred on open, so the first step glides.
    defaults.set(QString::fromLatin1(NavigableStrip::compactCenterOnOpenKey), true);
    GalleryContentItem* row = nullptr;
    auto c = content();
    row = new GalleryContentItem(std::move(c), actions());
    const QSizeF size = row->plan().metrics.size;
    const auto backing = PanelBacking::plan(size, style, 1, false);
    PanelContentView view(row, size, backing, ColorScheme::light, 1);
    const QImage atRest = view.render(2);
    runtime.advance(1s);
    row->setSelection(select(1));
    ASSERT_TRUE(row->strip()->isStepping());
    row->strip()->stepAnimation()->pause();
    row->strip()->stepAnimation()->setCurrentTime(row->strip()->stepAnimation()->duration() / 2);
    const QImage gliding = view.render(2);
    gliding.save(screenshotFolder() + QStringLiteral("/row20-gliding.png"));
    // Between the panel's edge and the strip's viewport only the panel's own backing shows, as at
    // rest: the half-scrolled cell's icon is cut at the viewport.
    const QRectF strip = row->strip()->mapRectToScene(row->strip()->boundingRect());
    for (double dx : {1.0, 3.0}) {
        const QPoint at(int((strip.left() - dx) * 2), int(strip.center().y() * 2));
        EXPECT_EQ(gliding.pixelColor(at), atRest.pixelColor(at)) << dx;
    }
    // Inside the viewport the cut icon does show.
    const QPoint inside(int((strip.left() + 2) * 2), int(strip.center().y() * 2));
    EXPECT_NE(gliding.pixelColor(inside), atRest.pixelColor(inside));
}

// A grid of several pages makes the tiles of the pages before and after the shown one ahead,
// hidden and rendered, so a page turn shows tiles that are ready; pages passed keep theirs.
// A tile is made in one pass of the loop and rendered in the next.
TEST_F(ContentTest, GridMakesTheNeighbouringPagesTilesAheadAndTurnsToThem) {
    style.layout = GalleryStyle::Layout::grid;
    auto plan = content(StripMode::standard, QSizeF(520, 420));
    plan.selection = select(0);
    GalleryContentItem row(std::move(plan), actions());
    const GalleryContentLayout first = row.layout();
    ASSERT_FALSE(first.strip);
    ASSERT_LT(first.pageEnd, int(items.size())) << "more than one page";
    const auto hidden = [&row] {
        std::map<int, AppTileItem*> out;
        for (auto* child : row.childItems())
            if (auto* t = dynamic_cast<AppTileItem*>(child); t && !t->isVisible()) out[t->index()] = t;
        return out;
    };
    EXPECT_EQ(makeAhead(row), 0) << "nothing ahead before the host hands the device transform";
    EXPECT_TRUE(hidden().empty());

    const QTransform device = QTransform::fromScale(2, 2);
    row.prepareFor(device);
    EXPECT_EQ(makeAhead(row), 0) << "nothing ahead before the panel is painted";
    {
        QImage shown(1200, 1000, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&shown);
        p.setTransform(device);
        row.paint(&p, nullptr, nullptr);
    }
    {
        // One pass makes a tile, the next ones draw it a part at a time (its icon first, then
        // its captions): no pass holds the loop for more than one.
        auto* timer = row.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(timer && timer->isActive());
        const auto pass = [timer] {
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
        };
        pass();
        ASSERT_EQ(hidden().size(), 1u);
        AppTileItem* made = hidden().begin()->second;
        const QTransform at = QTransform::fromTranslate(made->pos().x(), made->pos().y()) * device;
        EXPECT_EQ(made->faceRenders(), 0);
        pass();
        EXPECT_EQ(hidden().size(), 1u);
        EXPECT_EQ(made->faceRenders(), 1);
        EXPECT_FALSE(made->isPreparedFor(at)) << "its name waits for a pass of its own";
        pass();
        EXPECT_EQ(hidden().size(), 1u) << "no tile made before this one is drawn";
        EXPECT_TRUE(made->isPreparedFor(at));
        EXPECT_EQ(made->faceRenders(), 1);
    }
    EXPECT_GT(makeAhead(row), 0);
    const auto ahead = hidden();
    const int next = first.pageEnd;
    const int last = int(items.size()) - 1;
    ASSERT_TRUE(ahead.count(next));
    EXPECT_TRUE(ahead.count(last)) << "the last page comes before the first";
    for (const auto& [index, tile] : ahead) {
        EXPECT_TRUE(index >= next || index == last || index < 0) << index;
        EXPECT_EQ(tile->faceRenders(), 1) << index;
    }
    EXPECT_EQ(row.tile(next), nullptr) << "not shown before its page";

    row.setSelection(select(next));
    ASSERT_EQ(row.tile(next), ahead.at(next)) << "the tile made ahead is the one shown";
    for (auto* tile : row.tiles()) {
        EXPECT_TRUE(tile->isVisible());
        QImage image(1200, 1000, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        p.setTransform(QTransform::fromTranslate(tile->pos().x(), tile->pos().y()) * device);
        tile->paint(&p, nullptr, nullptr);
        EXPECT_EQ(tile->faceRenders(), 1) << "drawn as made ahead, tile " << tile->index();
    }
    for (const auto& t : row.layout().tiles) EXPECT_EQ(row.tile(t.index)->pos(), t.frame.topLeft());

    // Back to the first page: its tiles were kept for the page before this one.
    AppTileItem* firstTile = nullptr;
    for (auto* child : row.childItems())
        if (auto* t = dynamic_cast<AppTileItem*>(child); t && t->index() == 0) firstTile = t;
    ASSERT_TRUE(firstTile);
    row.setSelection(select(0));
    EXPECT_EQ(row.tile(0), firstTile);
    EXPECT_EQ(row.tile(next), nullptr);
}

// A page turn repaints the area of both pages' tiles as one rectangle, the gaps between them too.
TEST_F(ContentTest, APageTurnRepaintsTheGridAsOneRectangle) {
    // Shown in a view: a scene without one repaints everything for a new item.
    QGraphicsScene scene(0, 0, 1200, 1000);
    QGraphicsView view(&scene);
    view.show();
    GalleryContentItem* row = paintedGrid(scene);
    const int next = row->layout().pageEnd;
    ASSERT_LT(next, int(items.size())) << "more than one page";
    const auto area = [row] {
        QRectF out;
        for (auto* tile : row->tiles()) out |= tile->sceneBoundingRect();
        return out;
    };
    // The next page's tiles made ahead, as they are once the panel has been painted.
    ASSERT_GT(makeAhead(*row), 1);
    std::vector<QRectF> changed;
    QObject::connect(&scene, &QGraphicsScene::changed, &scene,
                     [&changed](const QList<QRectF>& rects) { changed.insert(changed.end(), rects.begin(), rects.end()); });
    QCoreApplication::processEvents();
    changed.clear();
    const QRectF before = area();
    row->setSelection(select(1));
    QCoreApplication::processEvents();
    for (const QRectF& r : changed) EXPECT_FALSE(r.contains(before)) << "a step on the page repaints its tiles only";
    changed.clear();
    row->setSelection(select(next));
    QCoreApplication::processEvents();
    const QRectF both = before | area();
    EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const QRectF& r) { return r.contains(both); }));
}

// A panel put away (its view's window hidden) makes nothing ahead, nor does content dropped from
// a panel (its view hidden) while the panel's window is shown again with new content.
TEST_F(ContentTest, AHiddenPanelMakesNoTilesAhead) {
    for (const bool windowShown : {false, true}) {
        SCOPED_TRACE(windowShown ? "its view hidden in a shown window" : "its window hidden");
        QWidget window;
        window.resize(600, 500);
        QGraphicsScene scene(0, 0, 1200, 1000);
        auto* view = new QGraphicsView(&scene, &window);
        if (windowShown) {
            window.show();
            view->hide();
        }
        GalleryContentItem* row = paintedGrid(scene);
        const auto count = [row] { return row->childItems().size(); };
        const auto before = count();
        EXPECT_LE(makeAhead(*row), 1) << "the pass that finds it hidden ends the warm-up";
        EXPECT_EQ(count(), before);
    }
}

// A preview makes nothing ahead.
TEST_F(ContentTest, PreviewMakesNoTilesAhead) {
    style.layout = GalleryStyle::Layout::grid;
    auto plan = content(StripMode::standard, QSizeF(520, 420));
    plan.preview = true;
    GalleryContentItem row(std::move(plan), actions());
    row.prepareFor(QTransform::fromScale(2, 2));
    EXPECT_EQ(makeAhead(row), 0);
    for (auto* child : row.childItems())
        if (auto* t = dynamic_cast<AppTileItem*>(child)) EXPECT_TRUE(t->isVisible()) << t->index();
}

TEST_F(ContentTest, ScreenshotsOfTheRowWithTwentyApplications) {
    struct Shot {
        const char* name;
        StripMode mode;
        int selected;
        std::optional<int> hovered;
        bool frosted;
    };
    for (const Shot& shot : {Shot{"row20-circular", StripMode::circular, 0, std::nullopt, false},
                             Shot{"row20-bounded", StripMode::bounded, 2, std::nullopt, false},
                             Shot{"row20-quit", StripMode::circular, 5, 6, true},
                             Shot{"row20-wrapped", StripMode::circular, 18, std::nullopt, true}}) {
        SCOPED_TRACE(shot.name);
        GalleryStyle s = rowStyle();
        s.names = GalleryStyle::Names::selected;
        s.setShowSettings(true);
        if (shot.frosted) {
            s.finish.material = PanelFinish::Material::frosted;
            s.finish.setTransparency(0.2);
            s.finish.tint = Swatch(0.1, 0.12, 0.2);
            s.finish.setTintAmount(0.5);
            s.finish.selection = Swatch(0.2, 0.5, 1);
            s.finish.setSelectionAmount(0.55);
            s.finish.setBorderWidth(1);
        }
        style = s;
        auto c = content(shot.mode);
        c.selection = select(shot.selected);
        auto* row = new GalleryContentItem(std::move(c), actions());
        row->setBadges({{1, AppBadge::label(QStringLiteral("3"))}, {6, AppBadge::label(QStringLiteral("128"))},
                        {7, AppBadge::dot()}});
        if (shot.hovered) {
            row->setSelection(select(shot.selected, shot.hovered));
            runtime.advance(200ms);
        }
        const QSizeF size = row->plan().metrics.size;
        const auto backing = PanelBacking::plan(size, s, 1, false);
        PanelContentView view(row, size, backing, row->plan().scheme(), 1);
        const QImage panelImage = view.render(2);
        QImage out(panelImage.width() + 80, panelImage.height() + 80, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&out);
        QLinearGradient g(0, 0, out.width(), out.height());
        g.setColorAt(0, QColor(38, 70, 120));
        g.setColorAt(1, QColor(230, 140, 90));
        p.fillRect(out.rect(), g);
        p.drawImage(QPointF(40, 40), panelImage);
        p.end();
        const QString path = screenshotFolder() + QStringLiteral("/%1.png").arg(QLatin1String(shot.name));
        EXPECT_TRUE(out.save(path)) << path.toStdString();
    }
}

}  // namespace
}  // namespace ovinta::test
