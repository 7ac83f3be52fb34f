// The compact row with twenty applications drawn with the scrolling strip, the Dock badges and
// the hover quit button together, the way the panel's row puts them on its tiles: the strip
// follows the selection (stepping, wrapping, renumbering), the mail application shows its Dock
// badge, and the pointer resting on a tile brings the quit button in the badge's place.
// Screenshots go to the build folder's screenshots/strip.
#include "panel/continuous_corners.h"
#include "panel/gallery_content_layout.h"
#include "panel/gallery_metrics.h"
#include "panel/gallery_surface.h"
#include "panel/panel_backing.h"
#include "panel/system_font.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/badge_overlay_item.h"
#include "panel/views/navigable_strip_item.h"
#include "panel/views/pointer_region_item.h"
#include "panel/views/quit_button_item.h"
#include "panel/views/quit_hover_item.h"
#include "panel/views/surface_painter.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "platform/workspace.h"
#include "support/virtual_runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

QString screenshotFolder() {
    QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
    dir.mkpath(QStringLiteral("screenshots/strip"));
    return dir.absoluteFilePath(QStringLiteral("screenshots/strip"));
}

// An application icon for the sample applications the scenario does not have.
QImage sampleIcon(const QColor& colour, const QString& letter) {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(26, 26, 204, 204);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour.darker(115));
    p.fillPath(continuousRoundedRect(body, 46), g);
    QFont f = SystemFont::font(110, SystemFont::Weight::semibold);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(body, Qt::AlignCenter, letter);
    return image;
}

// The row: the panel's surface with the strip of tiles, kept in step with a selection the way
// the panel's content does it.
class Row : public QGraphicsObject {
public:
    Row(GalleryStyle style, std::vector<GalleryItem> items, AppBadges badges, UserDefaults* defaults)
        : style_(std::move(style)), items_(std::move(items)), badges_(std::move(badges)), defaults_(defaults) {
        metrics_ = GalleryMetrics(style_, int(items_.size()), QSizeF(1000, 800), StripMode::circular);
        layout_ = GalleryContentLayout::make(style_, metrics_, {int(items_.size()), selection_, true, {}, false});
        const GallerySurface surface{style_, false, false, false, ColorScheme::light};
        plan_ = surface.plan();
        scheme_ = plan_.contentScheme.value_or(ColorScheme::light);

        NavigableStrip logic(StripLayout{int(items_.size()), metrics_.columns, StripMode::circular, false},
                             selection_.index, false, false, metrics_.cell.width(), style_.gap());
        strip_ = new NavigableStripItem(std::move(logic), metrics_.cell.height(),
                                        [this](int index, int, QGraphicsItem* parent) { return makeTile(index, parent); },
                                        this);
        strip_->setPos(layout_.tiles.front().frame.topLeft());
    }

    NavigableStripItem& strip() { return *strip_; }
    const GalleryMetrics& metrics() const { return metrics_; }
    const GallerySelection& selection() const { return selection_; }

    // What the coordinator does for a keyboard step.
    void step(int by, bool repeating = false) {
        selection_.unwrappedIndex += by;
        const int n = int(items_.size());
        selection_.index = ((selection_.unwrappedIndex % n) + n) % n;
        selection_.hovered.reset();
        selection_.isRepeating = repeating;
        changed();
    }
    // What the coordinator does for the pointer over a tile (pointer selects off).
    void pointer(int index, bool inside) {
        if (inside) selection_.hovered = index;
        else if (selection_.hovered == index) selection_.hovered.reset();
        changed();
    }

    // The tile views of an item.
    std::vector<AppTileItem*> tiles(int index) const {
        std::vector<AppTileItem*> out;
        for (auto* view : strip_->cellsOf(index)) out.push_back(static_cast<AppTileItem*>(view));
        return out;
    }
    // The badge as the tile draws it, and the tile's quit button overlay.
    static BadgeOverlay badge(AppTileItem* tile) { return tile->badgeOverlay(); }
    static QuitHoverItem* quit(AppTileItem* tile) { return tile->quitHover(); }

    int menus = 0;

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), metrics_.size); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        QPainter& p = *painter;
        const auto backing = PanelBacking::plan(metrics_.size, style_, 1, false);
        surface_painter::paintGlass(p, boundingRect(), backing.cornerRadius, backing.glass, scheme_);
        surface_painter::paintBacking(p, boundingRect(), plan_, scheme_);
        surface_painter::paintOutline(p, boundingRect(), plan_);
    }

private:
    void changed() {
        strip_->setSelection(selection_.index, selection_.hovered.has_value(), selection_.isRepeating);
        for (const auto& cell : strip_->cells()) update(static_cast<AppTileItem*>(cell.view), cell.item);
    }

    // The tile asks for its application's quit target while it is hovered.
    void update(AppTileItem* tile, int index) { tile->setState(selection_.index == index, selection_.hovered == index); }

    std::optional<QuitHover::Target> target(int index) {
        return QuitHover::Target{1000 + index, items_[std::size_t(index)].name, [this] { ++menus; }};
    }

    QGraphicsItem* makeTile(int index, QGraphicsItem* parent) {
        AppTileItem::Context c;
        c.style = style_;
        c.cell = metrics_.cell;
        c.caption = metrics_.captionSize;
        c.scheme = scheme_;
        c.halo = plan_.haloColor;
        c.haloRadius = plan_.haloRadius;
        c.quit = QuitHover::Settings::stored(*defaults_);
        c.quitControl = [this](int key) { return target(key); };
        // The tile brings its own badge overlay, quit button and pointer region.
        auto* tile = new AppTileItem(index, items_[std::size_t(index)], c, parent);
        tile->onHover = [this](int i, bool inside, QPointF) { pointer(i, inside); };
        tile->setBadge(badges_.count(index) ? std::optional(badges_.at(index)) : std::nullopt);
        update(tile, index);
        return tile;
    }

    GalleryStyle style_;
    std::vector<GalleryItem> items_;
    AppBadges badges_;
    UserDefaults* defaults_;
    GalleryMetrics metrics_;
    GalleryContentLayout layout_;
    SurfacePlan plan_;
    ColorScheme scheme_ = ColorScheme::light;
    GallerySelection selection_;
    NavigableStripItem* strip_;
};

class CompactRowTest : public test::RuntimeTest {
protected:
    CompactRowTest() {
        SystemFont::ensureLoaded();
        EXPECT_FALSE(mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json")));
        for (const auto& app : mac.workspace().runningApplications()) {
            if (app->activationPolicy() != ActivationPolicy::regular || app->processIdentifier() == mac.desktop().ownPid()) continue;
            if (app->localizedName() == QStringLiteral("Mail")) mail = int(items.size());
            items.push_back(GalleryItem{app->icon(), app->localizedName().value_or(QStringLiteral("App")), {}, {}});
        }
        const std::pair<const char*, QColor> extra[] = {
            {"Kart", QColor(76, 175, 80)},       {"Bilder", QColor(233, 30, 99)},    {"Meldinger", QColor(52, 199, 89)},
            {"Podkaster", QColor(142, 68, 173)}, {"Kontakter", QColor(121, 85, 72)}, {"Påminnelser", QColor(255, 149, 0)},
            {"Forhåndsvis", QColor(0, 122, 255)}, {"Numbers", QColor(48, 176, 80)},   {"Pages", QColor(255, 159, 10)},
            {"Keynote", QColor(10, 132, 255)},   {"Aksjer", QColor(60, 60, 67)},     {"Bøker", QColor(255, 120, 0)},
        };
        for (const auto& [name, colour] : extra) {
            if (items.size() >= 20) break;
            const QString n = QString::fromUtf8(name);
            items.push_back(GalleryItem{sampleIcon(colour, n.left(1)), n, {}, {}});
        }
        style.layout = GalleryStyle::Layout::row;
        style.names = GalleryStyle::Names::selected;
        style.setShowSettings(false);
    }

    void save(QGraphicsScene& scene, Row& row, const QString& name) {
        const double scale = 2;
        const QSizeF size = row.metrics().size;
        QImage image(int((size.width() + 80) * scale), int((size.height() + 80) * scale), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        QLinearGradient desktop(0, 0, image.width(), image.height());
        desktop.setColorAt(0, QColor(58, 96, 140));
        desktop.setColorAt(1, QColor(150, 110, 160));
        p.fillRect(image.rect(), desktop);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&p, QRectF(40 * scale, 40 * scale, size.width() * scale, size.height() * scale),
                     QRectF(QPointF(0, 0), size));
        p.end();
        const QString path = screenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
        ASSERT_TRUE(image.save(path)) << path.toStdString();
    }

    void finishStep(Row& row) {
        if (row.strip().isStepping()) {
            row.strip().stepAnimation()->pause();
            row.strip().stepAnimation()->setCurrentTime(row.strip().stepAnimation()->duration());
        }
    }

    void moveTo(QGraphicsScene& scene, QPointF at) {
        QGraphicsSceneMouseEvent e(QEvent::GraphicsSceneMouseMove);
        e.setScenePos(at);
        e.setScreenPos(at.toPoint());
        QCoreApplication::sendEvent(&scene, &e);
    }

    // The items of the cells fully in the viewport, left to right.
    static std::vector<int> inView(NavigableStripItem& strip) {
        std::vector<int> out;
        for (const auto& cell : strip.cells()) {
            const QRectF f = strip.cellFrame(cell.slot);
            if (f.left() >= -0.5 && f.right() <= strip.boundingRect().right() + 0.5) out.push_back(cell.item);
        }
        return out;
    }

    SimMac mac;
    MemoryDefaults defaults;
    GalleryStyle style;
    std::vector<GalleryItem> items;
    int mail = -1;
};

TEST_F(CompactRowTest, TwentyApplicationsScrollWithTheSelectionAndShowTheirBadges) {
    ASSERT_EQ(items.size(), 20u);
    ASSERT_GE(mail, 0);
    AppBadges badges{{mail, AppBadge::label(QStringLiteral("3"))}, {5, AppBadge::dot()}};
    QGraphicsScene scene;
    auto* row = new Row(style, items, badges, &defaults);
    scene.addItem(row);
    const int capacity = row->metrics().columns;
    ASSERT_LT(capacity, 20);
    ASSERT_EQ(capacity % 2, 1);
    const int h = (capacity - 1) / 2;

    // Opened at the first application, centred: the last ones sit to its left.
    std::vector<int> expected;
    for (int i = -h; i < capacity - h; ++i) expected.push_back((i + 20) % 20);
    EXPECT_EQ(inView(row->strip()), expected);
    save(scene, *row, QStringLiteral("01-opened"));

    // The mail application's tile carries its Dock badge.
    ASSERT_FALSE(row->tiles(mail).empty());
    EXPECT_EQ(Row::badge(row->tiles(mail).front()).kind, BadgeOverlay::Kind::label);

    // Steps forward glide one cell each.
    for (int i = 0; i < 3; ++i) {
        runtime.advance(1s);
        row->step(1);
        EXPECT_TRUE(row->strip().isStepping());
        if (i == 1) {
            row->strip().stepAnimation()->pause();
            row->strip().stepAnimation()->setCurrentTime(40);
            save(scene, *row, QStringLiteral("02-stepping"));
        }
        finishStep(*row);
    }
    EXPECT_EQ(row->selection().index, 3);
    EXPECT_EQ(inView(row->strip())[std::size_t(h)], 3);
    save(scene, *row, QStringLiteral("03-stepped"));

    // Back past the first application: the strip wraps on in the same direction.
    for (int i = 0; i < 5; ++i) {
        runtime.advance(1s);
        row->step(-1);
        finishStep(*row);
    }
    EXPECT_EQ(row->selection().index, 18);
    EXPECT_EQ(inView(row->strip())[std::size_t(h)], 18);
    // At rest the leading slot is back in the middle copy.
    EXPECT_EQ(row->strip().strip().leading(), row->strip().strip().layout().normalized(*row->strip().strip().leading()));
    save(scene, *row, QStringLiteral("04-wrapped"));

    // The pointer rests on the mail tile: after 180 ms the quit button takes the badge's corner.
    runtime.advance(1s);
    for (int i = 0; i < 20 && row->selection().index != mail; ++i) {
        runtime.advance(1s);
        row->step(1);
        finishStep(*row);
    }
    AppTileItem* mailTile = row->tiles(mail).front();
    const QPointF over = mailTile->mapToScene(mailTile->look().icon.center());
    moveTo(scene, over);
    EXPECT_EQ(row->selection().hovered, mail);
    EXPECT_EQ(Row::quit(mailTile)->button(), nullptr);
    save(scene, *row, QStringLiteral("05-hover-badge"));
    runtime.advance(180ms);
    ASSERT_NE(Row::quit(mailTile)->button(), nullptr);
    EXPECT_TRUE(Row::badge(mailTile).isEmpty());
    save(scene, *row, QStringLiteral("06-hover-quit"));
    Row::quit(mailTile)->button()->trigger();
    EXPECT_EQ(row->menus, 1);

    // Off the row: the button goes at once and the badge comes back.
    moveTo(scene, QPointF(-50, -50));
    EXPECT_EQ(row->selection().hovered, std::nullopt);
    EXPECT_EQ(Row::quit(mailTile)->button(), nullptr);
    EXPECT_EQ(Row::badge(mailTile).kind, BadgeOverlay::Kind::label);
}

}  // namespace
}  // namespace ovinta
