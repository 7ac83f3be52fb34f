// The hover quit button: where it sits on a tile, when it shows (the delay on virtual time, the
// stored settings), which applications get one, and its item on the tile with the badge
// stepping aside.
#include "panel/panel_presentation.h"
#include "panel/quit_hover.h"
#include "panel/views/badge_overlay_item.h"
#include "panel/views/quit_button_item.h"
#include "panel/views/quit_hover_item.h"
#include "platform/sim/memory_defaults.h"
#include "support/fake_running_application.h"
#include "support/virtual_runtime.h"
#include "windows/app_quit.h"

#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

using FakeApp = test::FakeRunningApplication;

// The process identifier that stands for the panel's own application. The entry carrying it must
// get no quit control.
constexpr qint32 ownPid = 500;

// Size and layout are the two values set here. Inset, zoom and grid names keep their defaults,
// which the worked numbers below rely on.
GalleryStyle iconStyle(double icon, GalleryStyle::Layout layout = GalleryStyle::Layout::row) {
    GalleryStyle s;
    s.setIconSize(icon);
    s.layout = layout;
    return s;
}

// The callback holds the pointer itself, so a counter passed in must outlive the target. Without
// one, opening the menu counts nothing. The name is fixed, and the tooltip test expects to find it
// in its text.
QuitHover::Target target(qint32 pid, int* menus = nullptr) {
    return QuitHover::Target{pid, QStringLiteral("Mail"), [menus] {
                                 if (menus) ++*menus;
                             }};
}

// One side serves for width and height, since the button is square. The tolerance leaves room for
// expected values written to two decimals.
void expectRect(const QRectF& r, double x, double y, double side) {
    EXPECT_NEAR(r.x(), x, 0.005);
    EXPECT_NEAR(r.y(), y, 0.005);
    EXPECT_NEAR(r.width(), side, 0.005);
    EXPECT_NEAR(r.height(), side, 0.005);
}

TEST(QuitHoverFrame, SitsOverTheGlyphsCornerInsideTheTile) {
    // Icon 64, no inset, no zoom, compact row, tile 100 x 120: pad 12, b 76, m 64, e 51.5,
    // r 24 (18.025 raised), t 4.32; right edge 80.07, top edge 7.93.
    expectRect(QuitHover(iconStyle(64)).buttonFrame({100, 120}), 56.07, 7.93, 24);

    // A large icon: r = 0.35 x e, capped at 36.
    GalleryStyle big = iconStyle(128);
    // Here e is 128 / 64 x 51.5 = 103, and 0.35 x 103 = 36.05 is just over the cap. With t = 0.18
    // x 36 = 6.48 the left edge is 91.98. The base is 140, so the top is (140 - 103) / 2 - 6.48 =
    // 12.02.
    expectRect(QuitHover(big).buttonFrame({140, 160}), 70 + 51.5 + 6.48 - 36, 18.5 - 6.48, 36);

    // A zoomed icon fills its box: e = 64, r = 24 (22.4 raised), t = 4.32.
    GalleryStyle zoomed = iconStyle(64);
    // 1.4 x 51.5 would be 72.1, more than the 64 point box, so the expected frame is reckoned from
    // 64. Its top is (76 - 64) / 2 - 4.32 = 1.68.
    zoomed.setSavedIconZoom(1.4);
    expectRect(QuitHover(zoomed).buttonFrame({100, 120}), 50 + 32 + 4.32 - 24, 6 - 4.32, 24);

    // A stored inset of 10: pad 20, b 84, m 64, e 51.5; top (84 - 51.5) / 2 - 4.32.
    GalleryStyle inset = iconStyle(64);
    // The inset deepens the base from 76 to 84 and so moves the button down, from 7.93 to 11.93.
    // Its x stays at 56.07, because the icon is still centred in a tile 100 wide.
    inset.setStoredIconInset(10);
    expectRect(QuitHover(inset).buttonFrame({100, 120}), 56.07, 16.25 - 4.32, 24);
}

TEST(QuitHoverFrame, GridTilesAndThumbnails) {
    // Grid with names: the icon sits at the cell's leading edge; the base is the tile's height.
    GalleryStyle grid = iconStyle(48, GalleryStyle::Layout::grid);
    // With names the horizontal centre comes from the height of 60, not the width of 196. Using
    // the width would put the button near the middle of the name.
    grid.gridNames = GalleryStyle::Names::all;
    // pad 12, b 60, m 48, e 38.625, r 24, t 4.32; right (60 / 2) + 19.3125 + 4.32 = 53.6325.
    expectRect(QuitHover(grid).buttonFrame({196, 60}), 53.6325 - 24, (60 - 38.625) / 2 - 4.32, 24);
    // Without names the cell is centred: basis = w.
    grid.gridNames = GalleryStyle::Names::none;
    // The cell is 60 square, so half its width is also 30 and the frame matches the one with
    // names: x 29.6325, y 6.3675.
    expectRect(QuitHover(grid).buttonFrame({60, 60}), 30 + 19.3125 + 4.32 - 24, (60 - 38.625) / 2 - 4.32, 24);

    // A window thumbnail 200 x 150: top-right corner, 5 points in.
    QuitHover thumbnail(iconStyle(64), 150.0, true);
    expectRect(thumbnail.buttonFrame({200, 150}), 200 - 5 - 24, 5, 24);
    // A window tile's icon area of 40: m = 28, e 22.53, r 24; never left of or above the tile.
    QuitHover small(iconStyle(64), 40.0, false);
    // A 24 point button cannot fit in a tile 20 wide, so no exact frame is asked for, just that it
    // doesn't start outside the left or top edge.
    const QRectF r = small.buttonFrame({20, 40});
    EXPECT_GE(r.x(), 0);
    EXPECT_GE(r.y(), 0);
}

class QuitHoverTest : public test::RuntimeTest {
protected:
    // An empty store, new for each test, so the settings read from it are the defaults: turned on,
    // with a delay of 180 ms.
    MemoryDefaults defaults;
};

TEST_F(QuitHoverTest, ShowsAfterTheDelayAndHidesAtOnce) {
    QuitHover hover(iconStyle(64), std::nullopt, false, QuitHover::Settings::stored(defaults));
    int changes = 0;
    QObject::connect(&hover, &QuitHover::changed, [&] { ++changes; });
    hover.setTarget(target(42));
    // One millisecond short of the delay. Together with the next step this pins the reveal to 180
    // ms exactly, and shows that the badge stays put during the wait.
    runtime.advance(179ms);
    EXPECT_FALSE(hover.shows());
    EXPECT_FALSE(hover.replacesAppBadge());
    runtime.advance(1ms);
    EXPECT_TRUE(hover.shows());
    EXPECT_EQ(hover.revealed(), 42);
    EXPECT_TRUE(hover.replacesAppBadge());

    hover.setTarget(std::nullopt);
    EXPECT_FALSE(hover.shows());
    EXPECT_FALSE(hover.replacesAppBadge());
    EXPECT_EQ(hover.revealed(), std::nullopt);
    EXPECT_EQ(changes, 3);  // target, revealed, target gone
}

TEST_F(QuitHoverTest, AnotherTileRestartsTheWait) {
    QuitHover hover(iconStyle(64), std::nullopt, false, QuitHover::Settings::stored(defaults));
    hover.setTarget(target(42));
    runtime.advance(150ms);
    hover.setTarget(target(43));
    // 300 ms have passed since the first target but just 150 since this one, so a wait carried
    // over from the first tile would already have shown the button.
    runtime.advance(150ms);
    EXPECT_FALSE(hover.shows());
    // The same application handing a fresh target keeps its wait.
    hover.setTarget(target(43));
    // 150 + 30 reaches 180 for the second application. Had the repeated target begun a new wait,
    // only 30 ms of it would be over.
    runtime.advance(30ms);
    EXPECT_TRUE(hover.shows());
    EXPECT_EQ(hover.revealed(), 43);
}

TEST_F(QuitHoverTest, StoredSettings) {
    struct Case {
        const char* name;
        // An empty optional leaves the key out of the store, which is different from storing a
        // value that can't be used.
        std::optional<DefaultsValue> enabled;
        std::optional<DefaultsValue> delay;
        bool atOnce;
        bool after180;
        bool afterAMinute;
    };
    // After the name come the two stored values, then whether the button shows before time moves,
    // at 180 ms and a minute later. The case that is turned off also has a delay of 0, so that
    // nothing but the switch can be keeping the button hidden.
    const Case cases[] = {
        {"defaults", std::nullopt, std::nullopt, false, true, true},
        {"delay 0 shows at once", std::nullopt, DefaultsValue(0.0), true, true, true},
        {"whole-number delay", std::nullopt, DefaultsValue(50), false, true, true},
        {"negative delay never shows", std::nullopt, DefaultsValue(-1.0), false, false, false},
        {"a huge negative delay never shows", std::nullopt, DefaultsValue(-1e308), false, false, false},
        {"a NaN delay never shows", std::nullopt, DefaultsValue(std::nan("")), false, false, false},
        {"turned off", DefaultsValue(false), DefaultsValue(0.0), false, false, false},
        {"not a Boolean reads as on", DefaultsValue("nei"), std::nullopt, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A store for each case, so that a key written by one isn't read by the next.
        MemoryDefaults d;
        if (c.enabled) d.set(QString::fromLatin1(QuitHover::enabledKey), *c.enabled);
        if (c.delay) d.set(QString::fromLatin1(QuitHover::delayKey), *c.delay);
        QuitHover hover(iconStyle(64), std::nullopt, false, QuitHover::Settings::stored(d));
        hover.setTarget(target(7));
        runtime.runUntilIdle();
        EXPECT_EQ(hover.shows(), c.atOnce);
        runtime.advance(180ms);
        EXPECT_EQ(hover.shows(), c.after180);
        // A long step tells a button that never shows from one that is merely late, as a negative
        // delay taken as a positive one might be.
        runtime.advance(60s);
        EXPECT_EQ(hover.shows(), c.afterAMinute);
        EXPECT_EQ(hover.replacesAppBadge(), c.afterAMinute);
    }
}

// A stored delay beyond the settings' longest waits that long, and stays stored as written.
TEST_F(QuitHoverTest, ALongerDelayIsReadAsTheLongest) {
    // 600 is the limit itself and must pass unchanged. The others lie above it, and infinity
    // checks that the value is limited before it becomes a timer's interval.
    for (const double stored : {600.0, 1000.0, 1e308, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(stored);
        MemoryDefaults d;
        d.set(QString::fromLatin1(QuitHover::delayKey), stored);
        QuitHover hover(iconStyle(64), std::nullopt, false, QuitHover::Settings::stored(d));
        EXPECT_EQ(hover.delay(), 600);
        hover.setTarget(target(7));
        runtime.advance(599ms);
        EXPECT_FALSE(hover.shows());
        runtime.advance(1ms);
        EXPECT_TRUE(hover.shows());
        EXPECT_EQ(d.number(QString::fromLatin1(QuitHover::delayKey)), stored);
    }
}

TEST_F(QuitHoverTest, FollowsTheSettingsWhileShown) {
    // The panel's presentation passes every change of the settings on.
    PanelServices services;
    services.defaults = &defaults;
    PanelPresentation presentation(services);
    // The hover starts from the presentation's current settings, since the signal connected next
    // brings later changes and not the state at the start.
    QuitHover hover(iconStyle(64), std::nullopt, false, presentation.quitSettings());
    QObject::connect(&presentation, &PanelPresentation::quitSettingsChanged, &hover, &QuitHover::setSettings);
    hover.setTarget(target(42));
    runtime.advance(200ms);
    ASSERT_TRUE(hover.shows());
    // No time is advanced before the checks, so the change must reach the hover within this call.
    defaults.set(QString::fromLatin1(QuitHover::enabledKey), false);
    EXPECT_FALSE(hover.shows());
    EXPECT_FALSE(hover.replacesAppBadge());
    // Back on: the wait starts again.
    defaults.set(QString::fromLatin1(QuitHover::enabledKey), true);
    EXPECT_FALSE(hover.shows());
    // The target isn't set again: the hover kept it while turned off, and a full new delay is
    // counted for it.
    runtime.advance(180ms);
    EXPECT_TRUE(hover.shows());
}

TEST_F(QuitHoverTest, AThumbnailKeepsItsBadge) {
    // The last flag before the settings marks a window thumbnail. The button shows as usual, but
    // the application's badge isn't asked to give way.
    QuitHover hover(iconStyle(64), 150.0, true, QuitHover::Settings::stored(defaults));
    hover.setTarget(target(42));
    runtime.advance(180ms);
    EXPECT_TRUE(hover.shows());
    EXPECT_FALSE(hover.replacesAppBadge());
}

TEST_F(QuitHoverTest, AHoverDestroyedWhileWaitingLeavesNothingBehind) {
    auto hover = std::make_unique<QuitHover>(iconStyle(64), std::nullopt, false, QuitHover::Settings::stored(defaults));
    hover->setTarget(target(42));
    runtime.advance(100ms);
    // Destroyed 100 ms into the wait of 180. The second that follows passes the moment of the
    // reveal, where a timer left behind would call into a destroyed object.
    hover.reset();
    runtime.advance(1s);
    EXPECT_EQ(runtime.executor.pendingTimers(), 0u);
}

TEST(QuitControl, OnlyApplicationsThatMayBeQuit) {
    auto mail = std::make_shared<FakeApp>(101, QStringLiteral("com.apple.mail"), QStringLiteral("Mail"));
    auto finder = std::make_shared<FakeApp>(102, QStringLiteral("com.apple.finder"), QStringLiteral("Finder"));
    auto self = std::make_shared<FakeApp>(ownPid, QStringLiteral("no.ovinta"), QStringLiteral("Ovinta"));
    // An application without a regular place among the others: its accessory policy is what rules
    // it out.
    auto menuBar = std::make_shared<FakeApp>(104, QStringLiteral("com.example.bar"), QStringLiteral("Bar"),
                                             ActivationPolicy::accessory);
    auto nameless = std::make_shared<FakeApp>(105, std::nullopt, std::nullopt);
    auto gone = std::make_shared<FakeApp>(106, QStringLiteral("com.example.gone"), QStringLiteral("Gone"));
    // Still in the list though it has ended, as a list taken a moment earlier could be.
    gone->terminated = true;
    const std::vector<RunningApplicationPtr> apps{mail, finder, self, menuBar, nameless, gone};

    // A plain object is enough, since the control uses it just to know whether its owner still
    // lives. The unique pointer lets the test end that life midway.
    auto coordinator = std::make_unique<QObject>();
    std::vector<qint32> menus;
    auto control = [&](int i) {
        return QuitHover::control(i, apps, ownPid, coordinator.get(),
                                  [&](const AppQuit& q) { menus.push_back(q.application()->processIdentifier()); });
    };
    // Positions 1, 2, 3 and 5 hold applications that may not be quit. -1 and 6 fall on either side
    // of the list of six and must give no control rather than read outside it.
    for (int i : {1, 2, 3, 5, -1, 6}) EXPECT_FALSE(control(i)) << i;

    auto m = control(0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->pid, 101);
    EXPECT_EQ(m->name, QStringLiteral("Mail"));
    auto n = control(4);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name, QStringLiteral("App"));

    m->showMenu();
    EXPECT_EQ(menus, (std::vector<qint32>{101}));
    // Once the coordinator is gone the button does nothing.
    coordinator.reset();
    m->showMenu();
    EXPECT_EQ(menus.size(), 1u);
}

TEST_F(QuitHoverTest, TheItemShowsTheButtonAndMovesTheBadgeAside) {
    QGraphicsScene scene;
    auto* tile = new QGraphicsRectItem(0, 0, 100, 120);
    scene.addItem(tile);
    // The badge and the quit item are children of the tile, and the scene owns the tile, so they
    // are deleted with it.
    auto* badge = new BadgeOverlayItem(64, iconStyle(64), tile);
    badge->setBadge(AppBadge::label(QStringLiteral("3")));
    auto* quit = new QuitHoverItem(new QuitHover(iconStyle(64), std::nullopt, false, QuitHover::Settings::stored(defaults)), {100, 120}, tile);
    quit->setBadge(badge);
    std::vector<bool> replaced;
    // Records each notice, so the last check also catches a repeated one: one true at the reveal
    // and one false at the end.
    quit->onReplacesBadge = [&](bool r) { replaced.push_back(r); };

    int menus = 0;
    quit->setTarget(target(42, &menus));
    // During the wait there is no button at all, not a hidden one, so the pointer has to be
    // fetched again after the reveal.
    EXPECT_EQ(quit->button(), nullptr);
    EXPECT_FALSE(badge->overlay().isEmpty());
    runtime.advance(180ms);
    ASSERT_NE(quit->button(), nullptr);
    // Mapped to the tile, the button must land on the frame worked out for the same icon and tile
    // size in the first frame test.
    expectRect(quit->button()->mapRectToItem(tile, QRectF(0, 0, 24, 24)), 56.07, 7.93, 24);
    EXPECT_EQ(quit->button()->toolTip(), QStringLiteral("Avslutningsvalg for Mail"));
    EXPECT_EQ(quit->button()->accessibilityLabel(), QStringLiteral("Avslutningsvalg for Mail"));
    EXPECT_TRUE(badge->isReplaced());
    // The badge was set to "3" and isn't cleared by the test. Being replaced empties what it
    // draws.
    EXPECT_TRUE(badge->overlay().isEmpty());

    // The circle is the hit area; a click opens the quit menu.
    const QRectF circle = quit->button()->mapRectToScene(quit->button()->circle());
    EXPECT_EQ(scene.itemAt(circle.center(), QTransform()), quit->button());
    // Half a point in from the corner of the circle's box is inside the box but outside the
    // circle: with a radius of 12 it lies 11.5 x 1.414, about 16.3, from the centre.
    EXPECT_NE(scene.itemAt(circle.topLeft() + QPointF(0.5, 0.5), QTransform()), quit->button());
    quit->button()->trigger();
    EXPECT_EQ(menus, 1);

    // Taking the target away removes the button and gives the badge its place back without any
    // time passing.
    quit->setTarget(std::nullopt);
    EXPECT_EQ(quit->button(), nullptr);
    EXPECT_FALSE(badge->isReplaced());
    EXPECT_EQ(replaced, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace ovinta
