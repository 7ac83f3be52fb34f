// When the panel's kept images are drawn anew: a caption, the surface, the outline and the content
// view's glass are rendered once for their inputs and again exactly when one of them changes.
#include "panel_fixture.h"

#include "panel/system_font.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/device_image.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/panel_caption.h"
#include "panel/views/panel_content_view.h"

#include <QGraphicsRectItem>
#include <QGraphicsWidget>

namespace ovinta::test {
namespace {

class RepaintTest : public PanelTest {
protected:
    RepaintTest() { DeviceImage::forgetKept(); }

    GallerySelection selection(int index, std::optional<int> hovered = std::nullopt) {
        GallerySelection s = host.selection.value();
        s.index = index;
        s.unwrappedIndex = index;
        s.hovered = hovered;
        return s;
    }
};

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
        PanelText text = shown.text();
        QRectF b = box;
        double scale = 2;
        c.change(text, b, scale);
        shown.set(text, b);
        const QImage after = paint(shown, scale);
        EXPECT_EQ(shown.renders(), c.renders ? 2 : 1);
        paint(shown, scale);
        EXPECT_EQ(shown.renders(), c.renders ? 2 : 1) << "a second paint renders nothing";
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

TEST_F(RepaintTest, TilesFaceIsRenderedAgainForANewBadgeNotForANewSelection) {
    host.selection.setValue(selection(0));
    host.currentStyle = rowStyle();
    panel->prepare(host, false);
    GalleryContentItem& row = *panel->rowContent();
    AppTileItem* tile = row.tile(1);
    ASSERT_TRUE(tile);
    const int prepared = tile->faceRenders();
    EXPECT_EQ(prepared, 1) << "rendered when the panel was prepared";
    panel->contentView()->render(1);
    host.selection.setValue(selection(1));
    panel->contentView()->render(1);
    EXPECT_EQ(tile->faceRenders(), 1) << "the selection's plate is apart from the icon";
    AppBadges badges = row.plan().badges;
    badges.insert_or_assign(row.plan().items[1].key(1), AppBadge::label(QStringLiteral("4")));
    row.setBadges(badges);
    panel->contentView()->render(1);
    EXPECT_EQ(tile->faceRenders(), 2);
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
