/*
 * Checks the simulated Mac's desktop from picture to pixels, and from input back to events. A
 * SimDesktopPicture comes from a SimMac through SimDesktopSource, or from a callback given to
 * SimDesktopView; the view adds the status bar's items, lays the picture out and paints it from
 * cached layers. HostInput works the other way: it records input in SimEventSystem, where a tap
 * can swallow it, before the view opens a menu or a program window receives it. Tests that change
 * the picture behind the callback call refresh() before looking at the result.
 */
#include "platform/sim/views/sim_desktop_view.h"
#include "platform/event_run_loop.h"
#include "platform/sim/host_input.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_scenario.h"
#include "platform/sim/sim_status_bar.h"
#include "platform/sim/views/sim_desktop_painter.h"
#include "platform/sim/views/sim_desktop_source.h"
#include "platform/sim/views/sim_menu_bar_clock.h"
#include "platform/sim/views/sim_screenshot.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace ovinta {
namespace {

// Main display 800 x 600; a 640 x 400 display above it, 200 points to the left.
SimDesktopPicture smallDesktop() {
    SimDesktopPicture p;
    // The two frames together span x from -200 to 800 and y from -400 to 600, so the desktop is
    // 1000 by 1000 points. At scale 1 a view point is therefore its window list point plus (200,
    // 400), which the numbers in the tests below rely on.
    p.screens = {{QRectF(0, 0, 800, 600), true, "Hoved"},
                 {QRectF(-200, -400, 640, 400), false, "Over"}};
    p.dock = {{1, "Notater", QColor(230, 190, 40), {}, {}, true},
              {2, "Post", QColor(40, 110, 230), {}, "5", true}};
    // Windows are listed front to back. The second one is minimised: it stays in the picture but
    // is neither laid out nor clickable.
    p.windows = {{2, "Innboks", QRectF(100, 80, 400, 260), false, 21},
                 {1, "Skjult", QRectF(50, 50, 200, 200), true, 11}};
    p.frontPid = 2;
    p.frontAppName = "Post";
    return p;
}

// Compares the three colour channels one by one, the tolerance itself included; alpha is not
// looked at.
bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(SimDesktopSourceTest, ReadsTheSimulatedMacsDesktop) {
    test::VirtualRuntime runtime;
    auto parsed = SimScenario::fromJson(R"({
        "screens": [{"id": 1, "name": "Innebygd", "frame": [0, 0, 1440, 900], "builtIn": true},
                    {"id": 2, "name": "Ekstern", "frame": [1440, -200, 1920, 1080]}],
        "front": "no.test.post",
        "applications": [
            {"pid": 501, "bundleIdentifier": "no.test.post", "name": "Post", "colour": "#2266DD",
             "letter": "P", "badge": "7",
             "windows": [{"number": 11, "title": "Innboks", "frame": [100, 80, 600, 400]},
                         {"number": 12, "title": "Gammel", "frame": [120, 90, 600, 400], "minimized": true}]},
            {"pid": 502, "bundleIdentifier": "no.test.bar", "name": "Linje", "policy": "accessory",
             "inDock": false, "windows": [{"number": 21, "title": "Flyter", "frame": [10, 30, 100, 50], "layer": 3}]},
            {"pid": 503, "bundleIdentifier": "no.test.notes", "name": "Notater", "colour": "#EEBB22",
             "windows": [{"number": 31, "title": "Handleliste", "frame": [1500, 0, 400, 300]}]}]})");
    ASSERT_TRUE(std::holds_alternative<SimScenario>(parsed))
        << std::get<QString>(parsed).toStdString();
    SimMac mac;
    mac.load(std::get<SimScenario>(parsed));
    SimDesktopPicture p =
        SimDesktopSource::picture(mac.desktop(), QDateTime(QDate(2026, 3, 12), QTime(9, 30)));

    ASSERT_EQ(p.screens.size(), 2u);
    EXPECT_TRUE(p.screens[0].isMain);
    EXPECT_FALSE(p.screens[1].isMain);
    EXPECT_EQ(p.screens[1].frame, QRectF(1440, -200, 1920, 1080));
    // The scenario names the front application by bundle identifier, and the picture carries the
    // pid found for it.
    EXPECT_EQ(p.frontPid, 501);
    EXPECT_EQ(p.frontAppName, "Post");
    const auto* post = p.app(501);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->badge, "7");
    EXPECT_EQ(post->letter, "P");
    EXPECT_EQ(post->colour, QColor("#2266DD"));
    EXPECT_EQ(p.app(502), nullptr);  // no Dock item and no ordinary window
    // Ordinary windows on screen only, front to back.
    std::vector<QString> titles;
    // Of the four windows two are left out: "Gammel" because it is minimised and "Flyter" because
    // its layer is 3, not the ordinary one.
    for (const auto& w : p.windows) titles.push_back(w.title);
    EXPECT_EQ(titles, (std::vector<QString>{"Innboks", "Handleliste"}));
    EXPECT_EQ(p.clockText.toStdString(), "tor. 12. mar. 09:30");
}

class SimDesktopViewTest : public ::testing::Test {
protected:
    // Declaration order matters here: the input is built on the event system, and the view on the
    // status bar, so each comes after what it refers to and is destroyed before it.
    SimStatusBar bar;
    SimEventSystem events;
    HostInput input{events};
    SimDesktopView view{bar, smallDesktop};

    void SetUp() override {
        // Without the input the view's mouse and key events would not reach the event system whose
        // history the tests read. The resize to the desktop's own size makes the scale 1, so
        // lengths in the view equal lengths in points.
        view.setInput(&input);
        view.resize(view.desktopSize());
    }
    QPointF toView(QPointF windowList) const {
        return view.space().convert(windowList, CoordinateSpace::windowList, CoordinateSpace::view);
    }
    QRectF toView(QRectF windowList) const {
        return view.space().convert(windowList, CoordinateSpace::windowList, CoordinateSpace::view);
    }
};

TEST_F(SimDesktopViewTest, TheDockBadgeSitsOnItsIconsCorner) {
    ASSERT_EQ(view.desktopSize(), QSize(1000, 1000));
    const SimDesktopLayout l = view.layout();
    ASSERT_EQ(l.dockItems.size(), 2u);
    EXPECT_TRUE(l.dockItems[0].badge.isEmpty());
    const auto& mail = l.dockItems[1];
    ASSERT_FALSE(mail.badge.isEmpty());
    // The capsule overlaps the icon's top right corner and lies on the main display's Dock.
    EXPECT_TRUE(mail.badge.contains(mail.icon.topRight() + QPointF(-2, 2)));
    EXPECT_TRUE(l.dock.contains(mail.icon));
    // Layout rectangles are in window list coordinates, where the main display ends at y 600; the
    // Dock must lie within its last 100 points.
    EXPECT_GT(l.dock.top(), 500);
    EXPECT_LT(l.dock.bottom(), 600);

    QImage shot = SimScreenshot::grab(view);
    QRectF badge = toView(mail.badge);
    QColor red = shot.pixelColor(QPointF(badge.left() + 4, badge.center().y()).toPoint());
    EXPECT_TRUE(near(red, QColor(255, 59, 48), 12)) << red.name().toStdString();
    // The icon without a badge shows no red at the same corner.
    QRectF plain = toView(l.dockItems[0].icon);
    QColor corner = shot.pixelColor(QPointF(plain.right() - 4, plain.top() + 4).toPoint());
    // The tolerance is 40 here against 12 above, which makes the denial stricter: even a shade
    // that only resembles the badge's red fails.
    EXPECT_FALSE(near(corner, QColor(255, 59, 48), 40)) << corner.name().toStdString();
}

TEST_F(SimDesktopViewTest, WindowsAreDrawnAtTheirMappedFrames) {
    const SimDesktopLayout l = view.layout();
    ASSERT_EQ(l.windows.size(), 1u);  // the minimised one is not drawn
    EXPECT_EQ(toView(l.windows[0].frame),
              QRectF(300, 480, 400, 260));  // the upper display adds 400 rows

    QImage shot = SimScreenshot::grab(view);
    // The title bar is the light tint of the app's colour; just outside is wallpaper.
    QRectF bar = toView(l.windows[0].titleBar);
    QColor title = shot.pixelColor(QPointF(bar.left() + 120, bar.center().y() - 8).toPoint());
    // The application's colour is (40, 110, 230), so a light tint of it is bright and still has
    // more blue than red.
    EXPECT_GT(title.lightness(), 220) << title.name().toStdString();
    EXPECT_GT(title.blue(), title.red());
    QColor outside = shot.pixelColor(QPointF(bar.left() - 40, bar.top() - 40).toPoint());
    EXPECT_LT(outside.lightness(), 180) << outside.name().toStdString();
}

// The desktop is painted from cached layers: it shows what the painter draws directly, and only
// what changed is drawn again.
class SimDesktopLayersTest : public ::testing::Test {
protected:
    SimStatusBar bar;
    // The view reads this picture through its callback, so a test changes it in place and then
    // calls refresh(). It is declared ahead of the view so that it exists for as long as the view
    // can ask for it. The added window gets index 2 and overlaps the inbox, which ends at x 500
    // and y 340, from (420, 200) on.
    SimDesktopPicture shown = [] {
        SimDesktopPicture p = smallDesktop();
        // Overlapping the inbox, so one window's shadow falls on another.
        p.windows.push_back({1, "Notat", QRectF(420, 200, 300, 200), false});
        return p;
    }();
    SimDesktopView view{bar, [this] { return shown; }};

    void SetUp() override { view.resize(view.desktopSize()); }
    // The widget rendered as a screenshot does, or into a device of `dpr` pixels per point.
    QImage cached(double dpr = 1) {
        // The image has dpr times as many pixels each way while the painter goes on working in
        // points: a view of 600 by 600 at 2 pixels per point gives 1200 by 1200.
        QImage image(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::black);
        QPainter p(&image);
        view.render(&p);
        return image;
    }
    QImage direct(double dpr = 1, int openItem = -1) {
        QImage image(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        // A pixel the painter leaves alone keeps this fill, and the comparison holds it against
        // what the widget shows there. The fill thus has to agree with the view's own background.
        image.fill(QColor(22, 22, 26));
        QPainter p(&image);
        // An open item of -1 means that no status item is highlighted; 0 stands for the first
        // item.
        SimDesktopPainter::paint(p, view.picture(), view.layout(), openItem);
        return image;
    }
    void expectDrawnAsThePainterDraws(double dpr = 1, int openItem = -1) {
        const QImage a = cached(dpr);
        const QImage b = direct(dpr, openItem);
        // A shadow composed in a layer of its own rounds a few levels differently.
        int off = 0;
        // Every third pixel in both directions is compared, which for 1000 by 1000 pixels makes
        // 334 times 334 samples and keeps the slow pixelColor() calls bearable. No sample may
        // differ by more than 5 levels in a channel.
        for (int y = 0; y < a.height(); y += 3)
            for (int x = 0; x < a.width(); x += 3) off += !near(a.pixelColor(x, y), b.pixelColor(x, y), 5);
        EXPECT_EQ(off, 0);
    }
};

TEST_F(SimDesktopLayersTest, ShowsWhatThePainterDraws) {
    expectDrawnAsThePainterDraws();
    // The cache is filled by the comparison above, so a stale layer would show here as a
    // difference from the painter, which starts afresh from the changed picture.
    shown.frontPid = 1;
    shown.dock[1].badge = "12";
    view.refresh();
    expectDrawnAsThePainterDraws();
    // Scaled to a smaller window, every layer follows; so on a screen of two pixels per point.
    view.resize(600, 600);
    expectDrawnAsThePainterDraws();
    expectDrawnAsThePainterDraws(2);
    // The menu bar, its items and the open item's highlight come from a cached image too.
    auto item = bar.addItem();
    item->setTitle("Ovinta");
    shown.clockText = "fre. 13. mar. 10:00";
    view.refresh();
    // The menu has to stay open through the comparison, since the highlight is drawn only while it
    // is; the painter is told of the same item by index 0.
    QMenu* menu = view.openStatusMenu(0);
    ASSERT_TRUE(menu);
    expectDrawnAsThePainterDraws(1, 0);
    menu->close();
}

TEST_F(SimDesktopLayersTest, DrawsAgainOnlyWhatChanged) {
    // The first rendering finds no cache and composes the whole view. The second, with nothing
    // changed, must leave the count at 1.
    cached();
    const SimDesktopLayers& layers = view.layers();
    EXPECT_EQ(layers.compositionCount(), 1);
    EXPECT_EQ(layers.lastComposed(), QRegion(view.rect()));
    cached();
    EXPECT_EQ(layers.compositionCount(), 1);
    // Another application in front: where the two windows whose key state changed lie.
    const auto where = [&](std::size_t window) {
        // The shadow reaches beyond the window's frame, so its bounds are what must be redrawn.
        // They are mapped to the view, widened to whole pixels and cut to the view, the same way
        // the expected Dock area is worked out further down.
        return QRegion(SimDesktopPainter::transform(view.layout())
                           .mapRect(SimDesktopPainter::shadowBounds(view.picture().windows[window].frame))
                           .toAlignedRect()
                           .intersected(view.rect()));
    };
    // The front application changes from pid 2 to pid 1. Window 0 belongs to the first and window
    // 2 to the second; window 1 also belongs to pid 1 but is minimised, so it adds nothing to the
    // region.
    shown.frontPid = 1;
    view.refresh();
    cached();
    EXPECT_EQ(layers.compositionCount(), 2);
    EXPECT_EQ(layers.lastComposed(), where(0).united(where(2)));
    // A new badge: the Dock. The clock: the menu bar's image alone.
    shown.dock[0].badge = "1";
    shown.clockText = "fre. 13. mar. 10:00";
    view.refresh();
    cached();
    EXPECT_EQ(layers.compositionCount(), 3);
    EXPECT_EQ(layers.lastComposed(), QRegion(SimDesktopPainter::transform(view.layout())
                                                 .mapRect(SimDesktopPainter::shadowBounds(view.layout().dock))
                                                 .toAlignedRect()
                                                 .intersected(view.rect())));
}

// Every cached image is made again exactly when what it shows changes: the base with the
// desktop's content, its size and the device's pixels per point; the menu bar with its items, the
// open menu and the pixels under it.
TEST_F(SimDesktopLayersTest, RendersAgainExactlyWhenWhatItShowsChanges) {
    auto item = bar.addItem();
    item->setTitle("Ovinta");
    cached();
    // How much of the base a change may compose again: nothing, some region smaller than the
    // whole, or the full area.
    enum class Base { kept, part, all };
    struct Case {
        const char* change;
        std::function<void()> apply;
        double dpr;
        Base base;
        int menuBars;  // rendered again
    };
    // The cases run in order on one view, and each starts from what the one before left behind.
    // "And closed" needs the menu opened just before it, "two again" needs the cache made at two
    // pixels per point, and the window whose top goes to 30 was moved by (30, 20) two rows
    // earlier. A new row in the middle can therefore change what the later ones expect.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 1, Base::kept, 0},
        {"a new minute", [&] { shown.clockText = "fre. 13. mar. 10:01"; }, 1, Base::kept, 1},
        {"the item's title", [&] { item->setTitle("Ovinta!"); }, 1, Base::kept, 1},
        {"the front application's name", [&] { shown.frontAppName = "Post og mer"; }, 1, Base::kept, 1},
        {"the item's menu opened", [&] { ASSERT_TRUE(view.openStatusMenu(0)); }, 1, Base::kept, 1},
        {"and closed", [&] { view.openMenu()->close(); }, 1, Base::kept, 1},
        {"a badge", [&] { shown.dock[1].badge = "6"; }, 1, Base::part, 0},
        {"a window moved below the menu bar", [&] { shown.windows[0].frame.translate(30, 20); }, 1, Base::part, 0},
        {"a window's shadow under the menu bar", [&] { shown.windows[0].frame.moveTop(30); }, 1, Base::part, 1},
        {"two pixels per point", [] {}, 2, Base::all, 1},
        {"two again", [] {}, 2, Base::kept, 0},
        {"back to one", [] {}, 1, Base::all, 1},
        {"a smaller window", [&] { view.resize(600, 600); }, 1, Base::all, 1},
        {"another wallpaper's place", [&] { shown.screens[1].frame.translate(-40, 0); }, 1, Base::all, 1},
    };
    for (const auto& c : cases) {
        // Both counters run on for the view's whole life, so a case is judged by how much they
        // grow from here.
        const int compositions = view.layers().compositionCount();
        const int menuBars = view.layers().menuBarRenderCount();
        c.apply();
        view.refresh();
        cached(c.dpr);
        EXPECT_EQ(view.layers().compositionCount() - compositions, c.base == Base::kept ? 0 : 1) << c.change;
        if (c.base != Base::kept) {
            // The composed region is in device pixels, so at two pixels per point the whole of a
            // 1000 by 1000 view is 2000 by 2000.
            const QRegion all(QRect(QPoint(0, 0), view.size() * c.dpr));
            // This checks both ways: a full recomposition must cover everything, and a partial one
            // must not.
            EXPECT_EQ(view.layers().lastComposed() == all, c.base == Base::all) << c.change;
        }
        EXPECT_EQ(view.layers().menuBarRenderCount() - menuBars, c.menuBars) << c.change;
    }
}

// The base composed again only in part shows what one composed anew shows.
TEST_F(SimDesktopLayersTest, APartComposedAgainShowsWhatAWholeComposedAnewDoes) {
    // The changes add up. The note goes from (420, 200) to (270, 240), is then swapped with the
    // inbox so that it lies in front, and is finally the window that is erased, leaving the
    // minimised one and the inbox.
    const std::vector<std::function<void()>> changes = {
        [&] { shown.frontPid = 1; },
        [&] { shown.windows[2].frame.translate(-150, 40); },
        [&] { shown.dock[0].badge = "9"; },
        [&] { std::swap(shown.windows[0], shown.windows[2]); },
        [&] { shown.windows.erase(shown.windows.begin()); },
    };
    // There must be a composed base first, or the first change would be drawn as a whole and test
    // nothing about parts.
    cached();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        view.refresh();
        const QImage part = cached();
        // A new view has no cached layers, so it composes everything from the same picture and
        // status bar.
        SimDesktopView fresh(bar, [this] { return shown; });
        fresh.resize(view.size());
        QImage whole(view.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::black);
        {
            // The inner block ends the painter before the image is compared.
            QPainter p(&whole);
            fresh.render(&p);
        }
        // Both images come from the layers, so they must match exactly, unlike the comparison with
        // the painter, which allows for rounding.
        EXPECT_EQ(part, whole) << "change " << i;
    }
}

// Counts the paints a widget gets, and what they cover.
struct PaintCounter : QObject {
    int paints = 0;
    QRegion painted;
    // Returning false lets the event go on to the widget, so it still paints as usual while being
    // counted. The regions of successive paints are added together.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

TEST_F(SimDesktopLayersTest, AnotherWindowShowingOverItRepaintsNothing) {
    view.show();
    view.activateWindow();
    // Showing and activating the window cause paints of their own. They are worked off before the
    // counter is installed, so that what it counts comes from the panel and the refresh alone.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    PaintCounter counter;
    view.installEventFilter(&counter);
    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    panel.setGeometry(200, 200, 300, 100);
    panel.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // Nor does a change notice that leaves the desktop as it was.
    view.refresh();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    view.removeEventFilter(&counter);
}

TEST(SimDesktopLayoutTest, AChangeCoversTheMenuBarsItemsThatChangedOrTheWholeDesktop) {
    SimDesktopPicture before = smallDesktop();
    before.clockText = "lør. 14. mar. 09:30";
    before.statusItems = {{"Ovinta", {}, false}, {"Annen", {}, false}};
    // Before and after are laid out with the same size and fonts, so the two layouts differ only
    // through the picture.
    const auto lay = [](const SimDesktopPicture& p) {
        return SimDesktopLayout::make(p, QSizeF(1000, 1000), SimDesktopPainter::menuFont(),
                                      SimDesktopPainter::badgeFont());
    };
    const SimDesktopLayout was = lay(before);
    struct Case {
        const char* change;
        std::function<void(SimDesktopPicture&)> apply;
        // Of the layout after the change.
        std::function<std::vector<QRectF>(const SimDesktopLayout&)> covers;
    };
    // The clock is at the right end, the first status item left of it and the second left of that,
    // so a change of width moves what lies further left. 09:03 has the digits of 09:30 in another
    // order and keeps the width, so only the clock is covered. 09:38 puts an 8 for a 0, which the
    // row takes to be wider in the menu font, and both items move. A new title on item 1 moves
    // nothing else, while one on item 0 moves item 1 too.
    const std::vector<Case> cases = {
        {"nothing", [](SimDesktopPicture&) {}, [](const SimDesktopLayout&) { return std::vector<QRectF>{}; }},
        {"a minute of the same width", [](SimDesktopPicture& p) { p.clockText = "lør. 14. mar. 09:03"; },
         [&](const SimDesktopLayout& now) { return std::vector<QRectF>{was.clock, now.clock}; }},
        {"a wider minute, moving the items", [](SimDesktopPicture& p) { p.clockText = "lør. 14. mar. 09:38"; },
         [&](const SimDesktopLayout& now) {
             return std::vector<QRectF>{was.clock, now.clock, was.statusItems[0], now.statusItems[0],
                                        was.statusItems[1], now.statusItems[1]};
         }},
        {"the leftmost item", [](SimDesktopPicture& p) { p.statusItems[1].title = "Andre"; },
         [&](const SimDesktopLayout& now) { return std::vector<QRectF>{was.statusItems[1], now.statusItems[1]}; }},
        {"the rightmost item, moving the other",
         [](SimDesktopPicture& p) { p.statusItems[0].title = "Ovinta Pro"; },
         [&](const SimDesktopLayout& now) {
             return std::vector<QRectF>{was.statusItems[0], now.statusItems[0], was.statusItems[1], now.statusItems[1]};
         }},
        {"the front application's name", [](SimDesktopPicture& p) { p.frontAppName = "Notater"; },
         [&](const SimDesktopLayout& now) { return std::vector<QRectF>{now.menuBar}; }},
        {"another application in front", [](SimDesktopPicture& p) { p.frontPid = 1; },
         [](const SimDesktopLayout& now) { return std::vector<QRectF>{now.desktop}; }},
        {"a window", [](SimDesktopPicture& p) { p.windows[0].title = "Utboks"; },
         [](const SimDesktopLayout& now) { return std::vector<QRectF>{now.desktop}; }},
        {"a badge", [](SimDesktopPicture& p) { p.dock[0].badge = "2"; },
         [](const SimDesktopLayout& now) { return std::vector<QRectF>{now.desktop}; }},
    };
    for (const auto& c : cases) {
        SimDesktopPicture after = before;
        c.apply(after);
        const SimDesktopLayout now = lay(after);
        std::vector<QRectF> areas = SimDesktopLayout::changedAreas(before, was, after, now);
        std::vector<QRectF> expected = c.covers(now);
        const auto order = [](const QRectF& a, const QRectF& b) {
            return std::tuple(a.x(), a.y(), a.width(), a.height()) < std::tuple(b.x(), b.y(), b.width(), b.height());
        };
        // The order of the areas is not part of what is promised, so both lists are sorted the
        // same way before they are compared.
        std::sort(areas.begin(), areas.end(), order);
        std::sort(expected.begin(), expected.end(), order);
        // Where a change leaves a rectangle in place, its old and new versions are equal and must
        // be reported once: for 09:03 the expected list shrinks from two clock rectangles to one.
        // The areas themselves are not reduced, so a repeated one fails.
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(areas, expected) << c.change;
    }
}

// The menu bar's clock on virtual time, in a desktop shown on the offscreen screen.
struct ClockedDesktop {
    // The view's callback reads the virtual wall clock, so the runtime comes first and outlives
    // the view.
    test::VirtualRuntime runtime;
    SimStatusBar bar;
    SimDesktopView view{bar, [this] {
        SimDesktopPicture p = smallDesktop();
        p.clockText = SimDesktopSource::clockText(runtime.wall.now().toLocalTime());
        return p;
    }};
    PaintCounter counter;

    ClockedDesktop() {
        auto item = bar.addItem();
        item->setTitle("Ovinta");
        // The bar lets an item go when its last owner does, so it is held here to keep it in the
        // menu bar.
        items.push_back(item);
        view.move(0, 0);
        view.resize(view.desktopSize());
        view.show();
        // The first paints after show() are worked off before the counter goes in, so its count
        // starts at 0.
        settle();
        view.installEventFilter(&counter);
    }
    ~ClockedDesktop() {
        // Members are destroyed in reverse order, the counter before the view, so the filter is
        // taken off while both still exist.
        view.removeEventFilter(&counter);
        view.hide();
    }
    // Qt's paint events are delivered by its own event loop and not by the virtual runtime, so
    // after advancing the clock a test has to call this before it counts paints.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    QRect shown(const QRectF& windowList) const {
        return view.space().convert(windowList, CoordinateSpace::windowList, CoordinateSpace::view).toAlignedRect();
    }
    std::vector<std::shared_ptr<StatusItem>> items;
};

TEST(SimMenuBarClockTest, EachNewMinuteShowsAndRepaintsTheClockAlone) {
    // Started at the minute's turn, inside it and just before the next.
    for (const int secondsIn : {0, 37, 59}) {
        // Each start gets a desktop of its own, so neither the time nor the paint count carries
        // over.
        ClockedDesktop d;
        d.runtime.advance(std::chrono::seconds(secondsIn));
        const QDateTime start = d.runtime.wall.now();
        SimMenuBarClock clock(d.view, d.runtime.executor, d.runtime.wall);
        // The clock's text shows minutes, and the time is still within the one already shown, so
        // this refresh must not cause a paint.
        d.view.refresh();
        ClockedDesktop::settle();
        const QString before = d.view.picture().clockText;
        const QRect oldClock = d.shown(d.view.layout().clock);
        const QRect item = d.shown(d.view.layout().statusItems[0]);

        // Nothing until the minute turns.
        const auto left = std::chrono::seconds(60 - secondsIn);
        // Starting 0, 37 or 59 seconds in leaves 60, 23 or 1 seconds; one millisecond less than
        // that must change nothing. A clock that ticked at a fixed minute after its start would be
        // late in the last two cases.
        d.runtime.advance(left - std::chrono::milliseconds(1));
        ClockedDesktop::settle();
        EXPECT_EQ(d.view.picture().clockText, before) << secondsIn;
        EXPECT_EQ(d.counter.paints, 0) << secondsIn;

        d.runtime.advance(std::chrono::milliseconds(1));
        ClockedDesktop::settle();
        const QDateTime next = start.addSecs(60 - secondsIn);
        EXPECT_EQ(d.view.picture().clockText, SimDesktopSource::clockText(next.toLocalTime())) << secondsIn;
        EXPECT_NE(d.view.picture().clockText, before) << secondsIn;
        // The text and the moved item must be handled in a single paint, not one for each area.
        EXPECT_EQ(d.counter.paints, 1) << secondsIn;
        // The clock's old and new places, and the item beside it only when the clock's width moved it.
        QRegion expected = QRegion(oldClock).united(d.shown(d.view.layout().clock));
        if (d.shown(d.view.layout().statusItems[0]) != item)
            expected += QRegion(item).united(d.shown(d.view.layout().statusItems[0]));
        // One paint has been counted so far, so the collected region is that paint's own and can
        // be compared exactly.
        EXPECT_EQ(d.counter.painted, expected) << secondsIn;
        EXPECT_TRUE(d.counter.painted.boundingRect().intersects(d.shown(d.view.layout().clock)));
        EXPECT_LE(d.counter.painted.boundingRect().height(), d.shown(d.view.layout().menuBar).height());

        // And the one after.
        d.runtime.advance(std::chrono::minutes(1));
        ClockedDesktop::settle();
        EXPECT_EQ(d.view.picture().clockText, SimDesktopSource::clockText(next.addSecs(60).toLocalTime()));
        EXPECT_EQ(d.counter.paints, 2) << secondsIn;
    }
}

TEST_F(SimDesktopViewTest, ScalesToFitASmallerWindow) {
    view.resize(500, 500);
    const SimDesktopLayout l = view.layout();
    // The desktop is 1000 points wide and high, so 500 pixels give half scale. The inbox, at (300,
    // 480) with size 400 by 260 at full scale, lands at (150, 240) with size 200 by 130.
    EXPECT_DOUBLE_EQ(view.space().scale(), 0.5);
    QRectF frame = toView(l.windows[0].frame);
    EXPECT_EQ(frame, QRectF(150, 240, 200, 130));
    QImage shot = SimScreenshot::grab(view);
    // Three pixels below the top edge are 6 points at this scale, still inside the title bar.
    QColor title = shot.pixelColor(QPointF(frame.center().x(), frame.top() + 3).toPoint());
    EXPECT_GT(title.lightness(), 200) << title.name().toStdString();
}

TEST_F(SimDesktopViewTest, TheStatusItemOpensItsMenuAndRunsTheChosenEntry) {
    auto item = bar.addItem();
    item->setTitle("Ovinta");
    int quits = 0, opened = 0;
    QObject::connect(item.get(), &StatusItem::menuWillOpen, [&] { ++opened; });
    // The entries cover an enabled one without an action, a disabled one, a divider and one with
    // both key and action.
    StatusMenuEntry about{"Om Ovinta"};
    StatusMenuEntry off{"Av", false};
    StatusMenuEntry quit{"Avslutt Ovinta"};
    quit.keyEquivalent = {"q", EventFlags::command};
    quit.action = [&] { ++quits; };
    item->setMenu({about, off, StatusMenuEntry::divider(), quit});

    const SimDesktopLayout l = view.layout();
    ASSERT_EQ(l.statusItems.size(), 1u);
    // At the right end of the main display's menu bar, left of nothing but the clock.
    EXPECT_TRUE(l.menuBar.contains(l.statusItems[0]));
    EXPECT_GT(l.statusItems[0].left(), 600);

    QPointF at = toView(l.statusItems[0].center());
    // The event is sent straight to the widget, so it is handled before sendEvent() returns and
    // the menu can be asked for on the next line.
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&view, &press);
    QMenu* menu = view.openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(opened, 1);
    // The taps saw the press first.
    ASSERT_EQ(events.history().size(), 1u);
    EXPECT_EQ(events.history()[0].event.type, InputEventType::leftMouseDown);
    auto actions = menu->actions();
    // The divider counts as an action too, which puts the quit entry at index 3.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Om Ovinta");
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());
    // Qt shows what follows a tab in a menu text as the shortcut column. The lower case "q" of the
    // key equivalent appears as a capital after the Command sign, U+2318.
    EXPECT_EQ(actions[3]->text(), QString("Avslutt Ovinta\t") + QChar(0x2318) + "Q");
    actions[0]->trigger();  // no action: nothing happens
    actions[3]->trigger();
    EXPECT_EQ(quits, 1);
    menu->close();
}

TEST_F(SimDesktopViewTest, APressSwallowedByATapOpensNoMenu) {
    auto item = bar.addItem();
    item->setTitle("Ovinta");
    // The tap is called on the loop it is scheduled on. That loop runs on a thread of its own,
    // because this one is busy inside sendEvent() while the press waits for the tap's answer.
    EventRunLoop loop;
    std::thread thread([&] { loop.run(); });
    auto tap = events.createTap(EventTapLevel::session, eventMaskBit(InputEventType::leftMouseDown),
                                [](const InputEvent&) { return true; });
    ASSERT_TRUE(tap);
    tap->schedule(loop);
    tap->setEnabled(true);

    QPointF at = toView(view.layout().statusItems[0].center());
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&view, &press);
    EXPECT_FALSE(view.openMenu());
    ASSERT_EQ(events.history().size(), 1u);
    // A swallowed press is still recorded in the history, marked as not passed on.
    EXPECT_FALSE(events.history()[0].passed);

    // The tap is withdrawn before its loop stops, and the thread is joined before it goes out of
    // scope, since destroying a joinable std::thread ends the program.
    tap->invalidate();
    loop.stop();
    thread.join();
}

TEST_F(SimDesktopViewTest, ItemsLeaveTheMenuBarWhenHiddenOrDropped) {
    auto first = bar.addItem();
    first->setTitle("Ovinta");
    auto second = bar.addItem();
    second->setTitle("Annen");
    ASSERT_EQ(view.layout().statusItems.size(), 2u);
    // The first item added is the rightmost.
    EXPECT_GT(view.layout().statusItems[0].left(), view.layout().statusItems[1].left());
    // Hiding keeps the item in existence, so it can come back; dropping its last owner below
    // removes it for good.
    second->setVisible(false);
    EXPECT_EQ(view.layout().statusItems.size(), 1u);
    second->setVisible(true);
    first.reset();
    ASSERT_EQ(view.layout().statusItems.size(), 1u);
    // The remaining item moves up to index 0, so an index into the status items holds only until
    // the next one goes.
    EXPECT_EQ(view.picture().statusItems[0].title, "Annen");
}

TEST_F(SimDesktopViewTest, ScreenshotsShowTheProgramsWindowsAtTheirPlaces) {
    // With the view at the screen's origin, global coordinates equal view coordinates, so the
    // panel's geometry can be used directly as pixel positions.
    view.move(0, 0);
    view.show();
    QWidget panel;
    panel.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    panel.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    panel.setPalette(palette);
    panel.setGeometry(600, 700, 120, 80);
    panel.show();
    QImage shot = SimScreenshot::grab(view);
    EXPECT_EQ(shot.size(), view.size());
    // The panel covers x from 600 to 719 and y from 700 to 779; this point is inside it and the
    // next one, at x 590, is 10 pixels to its left.
    EXPECT_EQ(shot.pixelColor(660, 740), QColor(0, 200, 0));
    EXPECT_NE(shot.pixelColor(590, 740), QColor(0, 200, 0));
    panel.hide();
    EXPECT_NE(SimScreenshot::grab(view).pixelColor(660, 740), QColor(0, 200, 0));
    view.hide();
}

// A dimming window made after the panel and shown, then the panel raised: the panel lies above
// it, and the dimming is drawn at its opacity over the desktop.
TEST_F(SimDesktopViewTest, ScreenshotsDrawWindowsAtTheirOpacityInTheOrderTheyWereRaised) {
    view.move(0, 0);
    view.show();
    auto coloured = [](QWidget& w, QColor colour, QRect frame) {
        w.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        w.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        w.setPalette(palette);
        w.setGeometry(frame);
    };
    QWidget panel;
    coloured(panel, QColor(0, 200, 0), QRect(600, 700, 120, 80));
    panel.show();
    QWidget dimming;
    coloured(dimming, Qt::black, QRect(0, 0, 1000, 1000));
    dimming.setWindowOpacity(0.5);
    // The undimmed colour is taken before the dimming window is shown, as the measure for the
    // halved one.
    const QColor desktop = SimScreenshot::grab(view).pixelColor(100, 740);
    dimming.show();
    panel.raise();
    const QImage shot = SimScreenshot::grab(view);
    EXPECT_EQ(shot.pixelColor(660, 740), QColor(0, 200, 0));
    const QColor dimmed = shot.pixelColor(100, 740);
    // Black at opacity 0.5 leaves half of what lies beneath. The halves are cut to whole numbers
    // and blending rounds as well, hence the tolerance of 2.
    EXPECT_NEAR(dimmed.red(), desktop.red() / 2, 2);
    EXPECT_NEAR(dimmed.green(), desktop.green() / 2, 2);
    EXPECT_NEAR(dimmed.blue(), desktop.blue() / 2, 2);
    // Raised again, the dimming covers the panel.
    dimming.raise();
    const QColor covered = SimScreenshot::grab(view).pixelColor(660, 740);
    // The panel's colour is (0, 200, 0), so under half black its green drops to about 100 and its
    // red stays 0.
    EXPECT_EQ(covered.red(), 0);
    EXPECT_NEAR(covered.green(), 100, 2);
    view.hide();
}

TEST_F(SimDesktopViewTest, HeadlessClicksReachTheProgramsWindowsAndMenus) {
    view.move(0, 0);
    view.show();
    view.setRoutesClicksToWindows(true);
    // Event coordinates differ from the view's: their origin is the main display's lower left
    // corner and y grows upwards.
    auto eventAt = [&](QPointF viewPoint) {
        return view.space().convert(viewPoint, CoordinateSpace::view, CoordinateSpace::event);
    };
    QPushButton button("Velg");
    button.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    button.setGeometry(600, 700, 120, 40);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // The first flag chooses the right button and the second tells a press from a release.
    // QPushButton reports a click only once the release arrives over it, so both are sent.
    input.button(eventAt({660, 720}), false, true);
    input.button(eventAt({660, 720}), false, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.history().size(), 2u);  // the taps saw both

    // A click on the status item opens its menu; a press outside the menu closes it.
    auto item = bar.addItem();
    item->setTitle("Ovinta");
    QPointF itemAt = toView(view.layout().statusItems[0].center());
    input.button(eventAt(itemAt), false, true);
    input.button(eventAt(itemAt), false, false);
    // Closing may delete the menu, and a QPointer then turns null by itself; the check after the
    // outside press accepts either a deleted or a hidden menu.
    QPointer<QMenu> menu = view.openMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    input.button(eventAt({100, 900}), false, true);
    input.button(eventAt({100, 900}), false, false);
    EXPECT_TRUE(!menu || !menu->isVisible());
    // The clicks that opened and closed the menu must not have reached the button.
    EXPECT_EQ(clicks, 1);
    button.hide();
    view.hide();
}

// A window of the program's that records what reaches it and its child.
class Recorder : public QWidget {
public:
    // Mouse tracking makes Qt deliver moves with no button held; without it a widget gets them
    // only during a press.
    explicit Recorder(QWidget* parent = nullptr) : QWidget(parent) {
        setMouseTracking(true);
        setAcceptDrops(true);
    }
    std::vector<QString> seen;
    QList<QUrl> dropped;

protected:
    // Handled events end here with true instead of going to QWidget, so what the child takes is
    // not passed on to its parent and shows up in one list only. Other events keep their usual
    // handling.
    bool event(QEvent* e) override {
        QString name = objectName();
        switch (e->type()) {
            case QEvent::Enter: seen.push_back(name + " enter"); break;
            case QEvent::Leave: seen.push_back(name + " leave"); break;
            case QEvent::MouseMove:
                // The position is local to the receiving widget, which lets a test tell which
                // widget's coordinates were used.
                seen.push_back(name + QStringLiteral(" move %1").arg(static_cast<QMouseEvent*>(e)->position().x()));
                break;
            case QEvent::MouseButtonPress: seen.push_back(name + " press"); break;
            case QEvent::MouseButtonRelease: seen.push_back(name + " release"); break;
            case QEvent::ContextMenu: seen.push_back(name + " menu"); break;
            case QEvent::DragEnter:
                seen.push_back(name + " drag enter");
                // In Qt a widget has to accept the drag as it enters to be offered the drop.
                static_cast<QDragEnterEvent*>(e)->acceptProposedAction();
                break;
            case QEvent::DragMove: seen.push_back(name + " drag move"); break;
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(e);
                seen.push_back(name + " drop");
                dropped = drop->mimeData()->urls();
                drop->acceptProposedAction();
                break;
            }
            default: return QWidget::event(e);
        }
        return true;
    }
};

TEST_F(SimDesktopViewTest, HeadlessThePointerArrivesAtMovesOverAndLeavesTheProgramsWindows) {
    view.move(0, 0);
    view.show();
    view.setRoutesClicksToWindows(true);
    // Qt's global points, wherever the desktop's own window sits.
    auto eventAt = [&](QPointF global) {
        return view.space().convert(QPointF(view.mapFromGlobal(global.toPoint())), CoordinateSpace::view,
                                    CoordinateSpace::event);
    };
    Recorder window;
    window.setObjectName("window");
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    window.setGeometry(600, 700, 200, 100);
    auto* child = new Recorder(&window);
    child->setObjectName("child");
    // The child fills the window's right half, global x from 700 to 799. Global x 650 is thus 50
    // in the window, and 750 is 50 in the child.
    child->setGeometry(100, 0, 100, 100);
    window.show();

    input.pointerMoved(eventAt({10, 10}));     // over the desktop only
    input.pointerMoved(eventAt({650, 750}));   // into the window
    input.pointerMoved(eventAt({750, 750}));   // into its child
    input.button(eventAt({750, 750}), true, true);
    input.button(eventAt({750, 750}), true, false);
    input.button(eventAt({750, 750}), false, true);
    // The child took the press, so it gets this move although the pointer is outside it: global x
    // 650 less its left edge at 700 gives -50.
    input.pointerMoved(eventAt({650, 720}));   // dragged out of the child: it keeps the pointer
    input.button(eventAt({650, 720}), false, false);
    input.pointerMoved(eventAt({900, 900}));   // out of the window
    EXPECT_EQ(window.seen, (std::vector<QString>{"window enter", "window move 50", "window leave"}));
    EXPECT_EQ(child->seen, (std::vector<QString>{
                               "child enter", "child move 50",
                               "child press", "child menu",  // the context menu comes with the press
                               "child release", "child press", "child move -50", "child release",
                               "child leave"}));
    // Five moves and four button events make nine, the move over the bare desktop among them.
    EXPECT_EQ(events.history().size(), 9u);  // the taps saw every move and button

    // Files dragged in from elsewhere land on the widget under the point that takes drops.
    window.seen.clear();
    child->seen.clear();
    // The child now refuses drops, so the drag goes to the window behind it. The pointer still
    // arrives over the child first, at 760 less 700, which is why it records an enter and a move
    // to 60.
    child->setAcceptDrops(false);
    input.dropFiles(eventAt({760, 720}), {"/tmp/notat.txt", "/tmp/bilde 1.png"});
    EXPECT_EQ(window.seen, (std::vector<QString>{"window enter", "window drag enter", "window drag move",
                                                 "window drop"}));
    EXPECT_EQ(child->seen, (std::vector<QString>{"child enter", "child move 60"}));
    // The second file name contains a space, so the list also shows that paths survive being
    // turned into URLs.
    EXPECT_EQ(window.dropped, (QList<QUrl>{QUrl::fromLocalFile("/tmp/notat.txt"),
                                           QUrl::fromLocalFile("/tmp/bilde 1.png")}));
    window.hide();
    view.hide();
}

TEST_F(SimDesktopViewTest, KeysAndClicksEnterTheEventStream) {
    auto key = [&](QEvent::Type type, quint32 scanCode) {
        // The Qt key is left at 0, so the view can tell which key it was only from the native scan
        // code.
        QKeyEvent e(type, 0, Qt::NoModifier, scanCode, 0, 0);
        QApplication::sendEvent(&view, &e);
    };
    key(QEvent::KeyPress, 133);  // Super_L
    key(QEvent::KeyPress, 23);   // Tab
    key(QEvent::KeyRelease, 23);
    // The main display is 600 points high and event coordinates count up from its lower left
    // corner, so (10, 590) in the window list becomes (10, 10) in the expected mouse event.
    QPointF at = toView(QPointF(10, 590));  // near the main display's lower left
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&view, &press);
    // Focus moving to one of the program's windows keeps Command held; the host going inactive
    // releases it.
    view.clearFocus();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&view, &out);
    // Command down, Tab down, Tab up and the mouse press make four; losing focus must not add a
    // fifth.
    EXPECT_EQ(events.history().size(), 4u);
    view.hostStateChanged(Qt::ApplicationInactive);

    std::vector<InputEvent> seen;
    for (const auto& i : events.history()) seen.push_back(i.event);
    // The modifier is carried as two flags, one for Command in general and one for the left key,
    // and both stay set on the events that follow until the release.
    const std::uint64_t cmd = EventFlags::command | EventFlags::leftCommandDevice;
    EXPECT_EQ(seen, (std::vector<InputEvent>{
                        InputEvent::flagsChanged(KeyCode::leftCommand, cmd),
                        InputEvent::keyDown(KeyCode::tab, cmd),
                        InputEvent::keyUp(KeyCode::tab, cmd),
                        InputEvent::mouse(InputEventType::leftMouseDown, QPointF(10, 10), 0, cmd),
                        // leaving the window lets Command go
                        InputEvent::flagsChanged(KeyCode::leftCommand, 0),
                    }));
}

}  // namespace
}  // namespace ovinta

namespace ovinta {
namespace {

// A click that no tap swallowed and no program window took falls on the front window under it,
// which comes forward with its application; a minimised window or the bare desktop takes none.
TEST_F(SimDesktopViewTest, AClickOnAnApplicationsWindowBringsItForward) {
    view.show();
    view.setRoutesClicksToWindows(true);
    std::vector<std::uint32_t> clicked;
    view.setWindowClickListener([&](std::uint32_t number) { clicked.push_back(number); });
    auto click = [&](QPointF windowList) {
        // The point passes through the view because the input takes event coordinates, and this is
        // the same path a click on the drawn window would follow.
        const QPointF at = view.space().convert(toView(windowList), CoordinateSpace::view, CoordinateSpace::event);
        input.button(at, false, true);
        input.button(at, false, false);
    };
    click({300, 200});  // Innboks
    // The minimised window starts at (50, 50) and the inbox at (100, 80), so (60, 60) lies in the
    // first alone.
    click({60, 60});    // only the minimised window lies here
    click({700, 500});  // the desktop
    EXPECT_EQ(clicked, std::vector<std::uint32_t>{21});
}

// Where windows overlap, the click goes to the one in front.
TEST(SimDesktopViewClickTest, AClickWhereWindowsOverlapGoesToTheFrontOne) {
    SimStatusBar bar;
    SimEventSystem events;
    HostInput input{events};
    SimDesktopView view{bar, [] {
        SimDesktopPicture p = smallDesktop();
        // The first window in the list is the front one. The two share the area from (300, 200) to
        // (500, 340).
        p.windows = {{2, "Foran", QRectF(100, 80, 400, 260), false, 21},
                     {1, "Bak", QRectF(300, 200, 300, 200), false, 11}};
        return p;
    }};
    view.setInput(&input);
    view.resize(view.desktopSize());
    view.show();
    view.setRoutesClicksToWindows(true);
    std::vector<std::uint32_t> clicked;
    view.setWindowClickListener([&](std::uint32_t number) { clicked.push_back(number); });
    // (350, 250) lies in both windows and goes to 21, (550, 380) lies in the back one alone and
    // goes to 11, and (150, 100) lies in the front one alone.
    for (const QPointF windowList : {QPointF(350, 250), QPointF(550, 380), QPointF(150, 100)}) {
        const QPointF shown = view.space().convert(windowList, CoordinateSpace::windowList, CoordinateSpace::view);
        const QPointF at = view.space().convert(shown, CoordinateSpace::view, CoordinateSpace::event);
        input.button(at, false, true);
        input.button(at, false, false);
    }
    EXPECT_EQ(clicked, (std::vector<std::uint32_t>{21, 11, 21}));
}

// Headless the router hands the pointer to the window drawn on top: one that stays on top lies
// above an ordinary window made after it.
TEST_F(SimDesktopViewTest, WindowsThatStayOnTopTakeThePointerFirst) {
    view.move(0, 0);
    view.show();
    QWidget onTop(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    onTop.setGeometry(100, 100, 200, 200);
    onTop.show();
    QWidget ordinary(nullptr, Qt::Window | Qt::FramelessWindowHint);
    ordinary.setGeometry(150, 150, 300, 300);
    ordinary.show();
    // (200, 200) is inside both windows, and the one shown first wins because it stays on top;
    // (400, 400) is beyond its edge and goes to the ordinary window.
    EXPECT_EQ(view.router().windowAt(QPoint(200, 200)), &onTop);
    EXPECT_EQ(view.router().windowAt(QPoint(400, 400)), &ordinary);
}

// The program draws its own windows; the desktop's picture leaves them out.
TEST(SimDesktopSourceTest, LeavesTheProgramsOwnWindowsOut) {
    test::VirtualRuntime runtime;
    SimMac mac;
    SimScenario scenario;
    scenario.screens.push_back({1, QStringLiteral("Skjerm"), QRectF(0, 0, 800, 600), {}, 1.0, true});
    mac.load(scenario);
    // The window lies well within the 800 by 600 screen and the scenario has no applications, so
    // the empty list can only mean that it was left out for being the program's own.
    mac.desktop().placeOwnWindow(0, QStringLiteral("Ovinta – Oppsett"), QRectF(10, 40, 300, 200), 0);
    const SimDesktopPicture p = SimDesktopSource::picture(mac.desktop(), QDateTime(QDate(2026, 3, 12), QTime(9, 30)));
    EXPECT_TRUE(p.windows.empty());
}

}  // namespace
}  // namespace ovinta
