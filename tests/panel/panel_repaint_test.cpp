// What the panel paints again, and when its kept images are drawn anew: a Tab step, a hover and a
// badge repaint only the tiles whose look changed; a caption, a tile's face, the surface, the
// outline and a content view's glass are rendered once for their inputs and again exactly when
// one of them changes.
#include "panel_fixture.h"

#include "panel/badge_overlay.h"
#include "panel/system_font.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/badge_overlay_item.h"
#include "panel/views/device_image.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/panel_caption.h"
#include "panel/views/panel_content_view.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsWidget>
#include <QPaintEvent>

namespace ovinta::test {
namespace {

// The region of every paint event a widget receives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintRecorder() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
};

class RepaintTest : public PanelTest {
protected:
    RepaintTest() {
        DeviceImage::forgetKept();
        PanelCaption::forgetLayouts();
    }

    // The panel revealed and its first paint done.
    GalleryContentItem& show(const GalleryStyle& style) {
        host.currentStyle = style;
        panel->prepare(host, false);
        panel->reveal();
        deliver();
        return *panel->rowContent();
    }
    static void deliver() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QWidget* viewport() { return panel->contentView()->host().viewport(); }
    // A tile's area in the viewport's pixels.
    QRect area(const AppTileItem* tile) {
        return panel->contentView()->host().mapFromScene(tile->sceneBoundingRect()).boundingRect();
    }
    GallerySelection selection(int index, std::optional<int> hovered = std::nullopt) {
        GallerySelection s = host.selection.value();
        s.index = index;
        s.unwrappedIndex = index;
        s.hovered = hovered;
        return s;
    }

    // Every painted pixel lies on one of `tiles` (or the few pixels the view adds around an area
    // for anti-aliasing), each of them was painted, and no other tile's inside was.
    void expectOnly(const PaintRecorder& recorder, const GalleryContentItem& row, std::vector<int> tiles) {
        ASSERT_GT(recorder.paints, 0);
        QRegion allowed;
        for (int i : tiles) {
            const QRect a = area(row.tile(i));
            allowed += a.adjusted(-3, -3, 3, 3);
            EXPECT_TRUE(recorder.painted.intersects(a.adjusted(3, 3, -3, -3))) << "tile " << i;
        }
        EXPECT_TRUE((recorder.painted - allowed).isEmpty()) << (recorder.painted - allowed).boundingRect().x();
        for (AppTileItem* other : row.tiles()) {
            if (std::find(tiles.begin(), tiles.end(), other->index()) != tiles.end()) continue;
            EXPECT_FALSE(recorder.painted.intersects(area(other).adjusted(4, 4, -4, -4))) << "tile " << other->index();
        }
    }

    static GalleryStyle gridStyle() {
        GalleryStyle s = rowStyle();
        s.layout = GalleryStyle::Layout::grid;
        return s;
    }
};

TEST_F(RepaintTest, StepHoverAndBadgeRepaintOnlyTheTilesTheyChange) {
    for (const auto& style : {rowStyle(), gridStyle()}) {
        SCOPED_TRACE(int(style.layout));
        host.selection.setValue(selection(0));
        GalleryContentItem& row = show(style);
        ASSERT_GE(row.tiles().size(), 5u);
        {
            PaintRecorder recorder(viewport());
            host.selection.setValue(selection(1));
            deliver();
            expectOnly(recorder, row, {0, 1});
        }
        {
            // The pointer over the fourth tile: its hover look, nothing else.
            PaintRecorder recorder(viewport());
            host.selection.setValue(selection(1, 3));
            deliver();
            expectOnly(recorder, row, {3});
        }
        {
            PaintRecorder recorder(viewport());
            AppBadges badges = row.plan().badges;
            badges.insert_or_assign(row.plan().items[2].key(2), AppBadge::label(QStringLiteral("7")));
            row.setBadges(badges);
            deliver();
            expectOnly(recorder, row, {2});
        }
        panel->dismiss(false);
    }
}

TEST_F(RepaintTest, NothingChangedPaintsNothing) {
    host.selection.setValue(selection(0));
    show(rowStyle());
    PaintRecorder recorder(viewport());
    host.selection.setValue(selection(0));
    deliver();
    EXPECT_EQ(recorder.paints, 0);
}

// --- Captions ---

PanelText caption(const QString& text) {
    PanelText t;
    t.text = text;
    t.font = SystemFont::font(12, SystemFont::Weight::medium);
    t.color = QColor(20, 20, 20);
    t.shadow = QColor(0, 0, 0, 64);
    t.halo = Qt::white;
    t.haloRadius = 1;
    t.minimumScale = 0.7;
    return t;
}

// Paints the caption into an image at that many pixels per point.
QImage paint(PanelCaption& c, double scale) {
    QImage image(int(120 * scale), int(30 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(120, 130, 140));
    QPainter p(&image);
    p.scale(scale, scale);
    c.paint(p);
    return image;
}

TEST_F(RepaintTest, CaptionIsRenderedAgainOnlyWhenWhatItShowsChanges) {
    SystemFont::ensureLoaded();
    const QRectF box(10, 5, 100, 20);
    struct Case {
        const char* name;
        std::function<void(PanelText&, QRectF&, double&)> change;
        bool renders;
    };
    const Case cases[] = {
        {"nothing", [](PanelText&, QRectF&, double&) {}, false},
        {"colour of the text", [](PanelText& t, QRectF&, double&) { t.color = QColor(200, 0, 0); }, false},
        {"text", [](PanelText& t, QRectF&, double&) { t.text = QStringLiteral("Kalender"); }, true},
        {"size", [](PanelText& t, QRectF&, double&) { t.font = SystemFont::font(14, SystemFont::Weight::medium); }, true},
        {"box too narrow for it", [](PanelText&, QRectF& b, double&) { b.setWidth(40); }, true},
        {"scheme (the halo goes dark)", [](PanelText& t, QRectF&, double&) { t.halo = Qt::black; }, true},
        {"scale", [](PanelText&, QRectF&, double& s) { s = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceImage::forgetKept();
        PanelCaption shown(caption(QStringLiteral("Påminnelser")), box);
        paint(shown, 2);
        paint(shown, 2);
        ASSERT_EQ(shown.renders(), 1);
        ASSERT_EQ(shown.shownRenders(), 1);
        PanelText text = shown.text();
        QRectF b = box;
        double scale = 2;
        c.change(text, b, scale);
        shown.set(text, b);
        const QImage after = paint(shown, scale);
        EXPECT_EQ(shown.renders(), c.renders ? 2 : 1);
        paint(shown, scale);
        EXPECT_EQ(shown.renders(), c.renders ? 2 : 1) << "a second paint renders nothing";
        // What is painted follows every change, the colour's too, and only once.
        EXPECT_EQ(shown.shownRenders(), std::string(c.name) == "nothing" ? 1 : 2);
        if (std::string(c.name) == "colour of the text") {
            // The glyphs take the new colour all the same.
            bool red = false;
            for (int y = 0; y < after.height() && !red; ++y)
                for (int x = 0; x < after.width() && !red; ++x)
                    red = after.pixelColor(x, y).red() > 150 && after.pixelColor(x, y).green() < 60;
            EXPECT_TRUE(red);
        }
    }
}

TEST_F(RepaintTest, TheSameCaptionElsewhereFindsItsImageKept) {
    SystemFont::ensureLoaded();
    PanelCaption first(caption(QStringLiteral("Notater")), QRectF(0, 0, 100, 20));
    paint(first, 2);
    PanelCaption again(caption(QStringLiteral("Notater")), QRectF(0, 0, 100, 20));
    const QImage a = paint(first, 2), b = paint(again, 2);
    EXPECT_EQ(again.renders(), 0);
    EXPECT_EQ(a, b);
    // Half a pixel over, the anti-aliasing differs: drawn for that place.
    PanelCaption moved(caption(QStringLiteral("Notater")), QRectF(0.25, 0, 100, 20));
    paint(moved, 2);
    EXPECT_EQ(moved.renders(), 1);
}

TEST_F(RepaintTest, CaptionsHaloAndShadowLookAsRoundPensAroundTheOutlines) {
    // What the glyphs grown by the radii replace: the outlines stroked with a 2.5 point pen at half
    // the shadow's alpha, then with the halo's pen twice its radius wide. They part only on the
    // anti-aliased rim (the pens follow the unrounded outlines, the halo the glyphs as drawn):
    // where the pen's halo is solid white so is this one, and two pixels clear of the pens nothing
    // is drawn.
    SystemFont::ensureLoaded();
    const QColor background(120, 130, 140);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        PanelCaption kept(caption(QStringLiteral("Forhåndsvis")), QRectF(10, 5, 100, 20));
        const QImage image = paint(kept, scale);
        QImage stroked(image.size(), QImage::Format_ARGB32_Premultiplied);
        stroked.fill(background);
        {
            QPainter p(&stroked);
            p.scale(scale, scale);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addText(kept.baseline(), kept.font(), kept.shownText());
            p.setPen(QPen(QColor(0, 0, 0, 32), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
            p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
            p.setFont(kept.font());
            p.setPen(kept.text().color);
            p.drawText(kept.baseline(), kept.shownText());
        }
        const auto plain = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QPoint at(x + dx, y + dy);
                    if (stroked.rect().contains(at) && stroked.pixelColor(at) != background) return false;
                }
            return true;
        };
        int halo = 0, solid = 0, clear = 0, untouched = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pen = stroked.pixelColor(x, y), ours = image.pixelColor(x, y);
                if (pen.red() >= 250 && pen.green() >= 250 && pen.blue() >= 250) {
                    ++halo;
                    if (std::min({ours.red(), ours.green(), ours.blue()}) >= 200) ++solid;
                } else if (plain(x, y)) {
                    ++clear;
                    if (ours == background) ++untouched;
                }
            }
        EXPECT_GT(halo, 50);
        // At one pixel per point the halo is a pixel wide, and the glyphs' rows are rounded to
        // pixels where the pens' outlines are not: a few of its pixels fall a little short.
        if (scale == 1) EXPECT_GE(solid, halo * 4 / 5);
        else EXPECT_EQ(solid, halo);
        EXPECT_GT(clear, image.width() * image.height() / 2);
        EXPECT_EQ(untouched, clear);
    }
}

// --- The surface's layers ---

TEST_F(RepaintTest, SurfaceAndOutlineAreRenderedOncePerScaleAndStyle) {
    GalleryStyle style = rowStyle();
    style.finish.border = Swatch(1, 1, 1);
    style.finish.setBorderWidth(1);
    style.finish.setBorderOpacity(0.5);
    host.currentStyle = style;
    panel->prepare(host, false);
    GalleryContentItem& row = *panel->rowContent();
    EXPECT_EQ(row.surfaceRenders(), 1) << "rendered when the panel was prepared";
    EXPECT_EQ(row.outlineRenders(), 1);
    panel->contentView()->render(1);
    panel->contentView()->render(1);
    EXPECT_EQ(row.surfaceRenders(), 1);
    EXPECT_EQ(row.outlineRenders(), 1);
    panel->contentView()->render(2);
    EXPECT_EQ(row.surfaceRenders(), 2) << "a new scale";
    EXPECT_EQ(row.outlineRenders(), 2);
    panel->contentView()->render(2);
    // A new selection leaves them as they are.
    host.selection.setValue(selection(2));
    panel->contentView()->render(2);
    EXPECT_EQ(row.surfaceRenders(), 2);
    EXPECT_EQ(row.outlineRenders(), 2);
    // Another style is another panel: its own surface, rendered when it is prepared.
    style.finish.setBorderWidth(2);
    host.currentStyle = style;
    panel->prepare(host, false);
    EXPECT_EQ(panel->rowContent()->outlineRenders(), 1);
}

// A grid's tiles are drawn with its surface in one run when the repaint is large enough for the
// pool (a page's repaint goes there in one hand-over), and look exactly as they do when each tile
// paints itself: the selection's plate, a badge and the captions included. A smaller repaint
// (the whole grid at 1×) leaves them to paint themselves.
TEST_F(RepaintTest, AGridsTilesDrawnWithItsSurfaceLookAsTheyDoDrawnByThemselves) {
    host.selection.setValue(selection(2));
    host.currentStyle = gridStyle();
    panel->prepare(host, false);
    GalleryContentItem& grid = *panel->rowContent();
    AppBadges badges = grid.plan().badges;
    badges.insert_or_assign(grid.plan().items[1].key(1), AppBadge::label(QStringLiteral("12")));
    grid.setBadges(badges);
    const std::vector<AppTileItem*> tiles = grid.tiles();
    ASSERT_GE(tiles.size(), 5u);
    panel->contentView()->render(1);
    panel->contentView()->render(1);
    EXPECT_EQ(grid.runTiles(), 0) << "too small for the pool";
    for (const double scale : {2.0, 5.0}) {
        SCOPED_TRACE(scale);
        // The first paint at a new scale renders the parts as it goes.
        panel->contentView()->render(scale);
        const QImage run = panel->contentView()->render(scale);
        EXPECT_EQ(grid.runTiles(), int(tiles.size()));
        // A tile that clips itself to its shape paints itself.
        for (AppTileItem* tile : tiles) tile->setFlag(QGraphicsItem::ItemClipsToShape);
        const QImage apart = panel->contentView()->render(scale);
        EXPECT_EQ(grid.runTiles(), 0);
        for (AppTileItem* tile : tiles) tile->setFlag(QGraphicsItem::ItemClipsToShape, false);
        EXPECT_EQ(run, apart);
    }
    // Something drawn before the tiles (below them, over the surface) under the first tile: that
    // tile stays out of the run and is drawn over it, the others join.
    auto* under = new QGraphicsRectItem(tiles[0]->mapRectToParent(tiles[0]->look().icon), &grid);
    under->setZValue(-1);
    under->setBrush(QColor(0, 160, 255, 200));
    under->setPen(Qt::NoPen);
    panel->contentView()->render(5);
    const QImage run = panel->contentView()->render(5);
    EXPECT_EQ(grid.runTiles(), int(tiles.size()) - 1);
    for (AppTileItem* tile : tiles) tile->setFlag(QGraphicsItem::ItemClipsToShape);
    EXPECT_EQ(run, panel->contentView()->render(5));
}

// The icon and the badge are kept apart: a new badge renders the badge alone, a new selection
// neither; the badge is painted over the icon.
TEST_F(RepaintTest, ANewBadgeRendersTheTilesBadgeAloneAndANewSelectionNothing) {
    host.selection.setValue(selection(0));
    host.currentStyle = rowStyle();
    panel->prepare(host, false);
    GalleryContentItem& row = *panel->rowContent();
    AppTileItem* tile = row.tile(1);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->faceRenders(), 1) << "rendered when the panel was prepared";
    EXPECT_EQ(tile->badgeRenders(), 0);
    panel->contentView()->render(1);
    host.selection.setValue(selection(1));
    panel->contentView()->render(1);
    EXPECT_EQ(tile->faceRenders(), 1) << "the selection's plate is apart from the icon";
    const auto setBadge = [&row](std::optional<AppBadge> badge) {
        AppBadges badges = row.plan().badges;
        const int key = row.plan().items[1].key(1);
        if (badge) badges.insert_or_assign(key, *badge);
        else badges.erase(key);
        row.setBadges(badges);
    };
    setBadge(AppBadge::label(QStringLiteral("4")));
    const QImage shown = panel->contentView()->render(2);
    EXPECT_EQ(tile->badgeRenders(), 1);
    setBadge(AppBadge::label(QStringLiteral("5")));
    panel->contentView()->render(2);
    EXPECT_EQ(tile->badgeRenders(), 2);
    setBadge(std::nullopt);
    panel->contentView()->render(2);
    EXPECT_EQ(tile->badgeRenders(), 2);
    EXPECT_EQ(tile->faceRenders(), 2) << "once at each scale, whatever the badge";

    // Over the icon: the badge's red at its middle, the icon's own colour at the icon's.
    const BadgeOverlay badge = BadgeOverlay::make(AppBadge::label(QStringLiteral("4")),
                                                  host.currentStyle.iconSize(), host.currentStyle, false);
    const QPointF origin = tile->mapToScene(tile->look().icon.topLeft());
    const auto at = [&shown](QPointF p) { return shown.pixel(int(p.x() * 2), int(p.y() * 2)); };
    const QRgb red = at(origin + QPointF(badge.frame.left() + 1.5, badge.frame.center().y()));
    EXPECT_GT(qRed(red), 200);
    EXPECT_LT(qGreen(red), 110);
    const QRgb icon = at(origin + QPointF(tile->look().icon.width() / 2, tile->look().icon.height() * 0.75));
    EXPECT_FALSE(qRed(icon) > 200 && qGreen(icon) < 110) << "the icon's middle shows no badge";
}

// A badge is kept in an image of its own, its shape drawn off the main thread: painted from it,
// the tile shows every pixel of the badge drawn straight onto the icon, its shadow whole, at
// rest and magnified under the pointer; and the tile's bounds hold all of it, so a repaint of
// the tile leaves none behind.
TEST_F(RepaintTest, AKeptBadgeLooksAsTheBadgeDrawnStraightOntoTheIcon) {
    host.currentStyle = rowStyle();
    panel->prepare(host, false);
    AppTileItem* tile = panel->rowContent()->tile(1);
    ASSERT_TRUE(tile);
    QRectF bounds;
    // Painted with room around the bounds, to see what falls outside them.
    constexpr double room = 16;
    const auto paint = [tile, &bounds](const std::function<void(QPainter&)>& over = {}) {
        QImage image(((bounds.size() + QSizeF(2 * room, 2 * room)) * 2).toSize() + QSize(2, 2),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(120, 130, 140));
        QPainter p(&image);
        p.scale(2, 2);
        p.translate(-bounds.topLeft() + QPointF(room + 0.5, room + 0.5));
        tile->paint(&p, nullptr, nullptr);
        if (over) over(p);
        return image;
    };
    for (const auto& badge : {AppBadge::label(QStringLiteral("12")), AppBadge::dot()}) {
        for (const double scale : {1.0, 1.25}) {
            SCOPED_TRACE(testing::Message() << scale << (badge.isDot() ? " dot" : " label"));
            tile->setIconScale(scale);
            tile->setBadge(badge);
            bounds = tile->boundingRect();
            const int renders = tile->badgeRenders();
            const QImage kept = paint();
            EXPECT_EQ(tile->badgeRenders(), renders + 1);
            const BadgeOverlay overlay = tile->badgeOverlay();
            tile->setBadge(std::nullopt);
            const QImage straight = paint([&](QPainter& p) {
                const QPointF centre = tile->look().icon.center();
                p.translate(centre);
                p.scale(scale, scale);
                p.translate(-centre);
                BadgeOverlayItem::paint(p, tile->look().icon, overlay);
            });
            int differing = 0, badged = 0, outside = 0;
            const QImage bare = paint();
            const QRect inBounds = QRectF(QPointF(room, room) * 2, bounds.size() * 2).toAlignedRect().adjusted(0, 0, 2, 2);
            for (int y = 0; y < kept.height(); ++y)
                for (int x = 0; x < kept.width(); ++x) {
                    const QColor a = kept.pixelColor(x, y), b = straight.pixelColor(x, y);
                    if (b != bare.pixelColor(x, y)) {
                        ++badged;
                        if (!inBounds.contains(x, y)) ++outside;
                    }
                    const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                            std::abs(a.blue() - b.blue())});
                    if (d > 3) ++differing;
                }
            EXPECT_GT(badged, 100);
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(outside, 0);
        }
    }
}

TEST_F(RepaintTest, ContentViewsGlassIsRenderedOncePerSchemeAndScale) {
    // A board's content view draws the glass behind its root itself.
    GalleryStyle style = rowStyle();
    style.finish.material = PanelFinish::Material::regular;
    const QSizeF size(300, 120);
    const PanelBacking backing = PanelBacking::plan(size, style, 1, false);
    ASSERT_NE(backing.glass, PanelBacking::Glass::none);
    auto* root = new QGraphicsRectItem(QRectF(QPointF(0, 0), size));
    root->setPen(Qt::NoPen);
    QGraphicsObject* holder = new QGraphicsWidget;
    root->setParentItem(holder);
    PanelContentView view(holder, size, backing, ColorScheme::light, 1);
    view.grab();
    view.grab();
    EXPECT_EQ(view.glassRenders(), 1);
    view.setScheme(ColorScheme::dark);
    view.grab();
    EXPECT_EQ(view.glassRenders(), 2);
    view.setScale(2);
    view.grab();
    EXPECT_EQ(view.glassRenders(), 3);
    view.grab();
    EXPECT_EQ(view.glassRenders(), 3);
}

}  // namespace
}  // namespace ovinta::test
