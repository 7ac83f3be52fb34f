/*
 * Drives a real QWidget through show, retitle, hide and destruction and checks what the simulated
 * window server then lists for the test's own process. The mirror gets the widget plus a callback
 * that reads the title, frame and level from the fixture, so a test changes those values and
 * queries the list again. Later tests compare the window's place with the Dock and the system
 * switcher, ask the desktop for a number that is already taken, and check that showing the widget
 * alters neither the painted picture nor the count of the process's normal windows.
 */
#include "platform/sim/sim_own_window_mirror.h"

#include "platform/sim/views/sim_desktop_source.h"
#include "sim_scenario_fixture.h"

#include <QDateTime>
#include <QWidget>

#include <algorithm>

namespace ovinta::test {
namespace {

// A frameless window standing in for the switcher panel, listed through the mirror.
class OwnWindowMirrorTest : public SimMacTest {
protected:
    OwnWindowMirrorTest() {
        window->setWindowFlag(Qt::FramelessWindowHint);
        window->setWindowTitle(QStringLiteral("Bytter"));
        // The callback reads the fixture's members at the time it is called, so a test can move or
        // retitle the window without rebuilding the mirror. It dereferences window and so must not
        // run once the widget is gone.
        mirror = new SimOwnWindowMirror(mac.desktop(), *window, [this] {
            return SimOwnWindowMirror::Placement{window->windowTitle(), frame, level};
        });
    }

    std::vector<WindowServerWindow> list(unsigned options, std::uint32_t relative = 0) {
        return mac.windowServer().windowList(options, relative).value();
    }
    // Where the window stands in the list of every window, front to back; -1 when not listed.
    std::ptrdiff_t place(std::uint32_t number) {
        auto all = list(windowListAll);
        auto it = std::find_if(all.begin(), all.end(), [&](auto& w) { return w.number == number; });
        // Index 0 is the frontmost window and a valid answer, so callers test for >= 0 and not for
        // a non-zero result.
        return it == all.end() ? -1 : it - all.begin();
    }
    std::vector<WindowServerWindow> ownWindows() {
        std::vector<WindowServerWindow> own;
        for (auto& w : list(windowListAll))
            if (w.ownerPID == mac.desktop().ownPid()) own.push_back(w);
        return own;
    }

    QRectF frame{300, 400, 900, 180};  // window-list space
    std::int32_t level = 3;
    // Members of this class are destroyed before the base class's mac, so the widget goes away
    // while the desktop still exists.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    SimOwnWindowMirror* mirror = nullptr;
};

TEST_F(OwnWindowMirrorTest, ListsTheWindowOnlyWhileItIsShown) {
    // Before the first show there is no number yet, and 0 stands for that.
    EXPECT_EQ(mirror->number(), 0u);
    EXPECT_TRUE(ownWindows().empty());

    window->show();
    const std::uint32_t number = mirror->number();
    ASSERT_NE(number, 0u);
    auto own = ownWindows();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].number, number);
    EXPECT_EQ(own[0].layer, 3);
    EXPECT_EQ(own[0].bounds, frame);
    EXPECT_EQ(own[0].onScreen, true);
    EXPECT_EQ(own[0].name, QStringLiteral("Bytter")) << "the process's own window names are readable";

    // Updates keep the number.
    frame = QRectF(100, 200, 600, 300);
    // The frame is assigned before the title changes, so both new values are in place whenever the
    // mirror next reads its callback.
    window->setWindowTitle(QStringLiteral("Galleri"));
    own = ownWindows();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].number, number);
    EXPECT_EQ(own[0].bounds, frame);
    EXPECT_EQ(own[0].name, QStringLiteral("Galleri"));

    window->hide();
    EXPECT_TRUE(ownWindows().empty());
    // Hiding takes the window off the list but the mirror keeps its number, which the next show
    // uses again.
    EXPECT_EQ(mirror->number(), number);
    window->show();
    EXPECT_EQ(place(number) >= 0, true);
    EXPECT_EQ(mirror->number(), number) << "shown again under the same number";

    // reset() clears the pointer before it deletes the widget, so window is already null while the
    // widget's destructor runs.
    window.reset();
    EXPECT_TRUE(ownWindows().empty()) << "a destroyed window leaves the list";
}

TEST_F(OwnWindowMirrorTest, StandsAboveNormalWindowsAndBelowTheSystemSwitcher) {
    window->show();
    const std::uint32_t number = mirror->number();
    auto above = list(windowListOnScreenAboveWindow | windowListExcludeDesktopElements, number);
    // Normal windows have layer 0 and the panel has level 3, so none of them may be listed above
    // it.
    EXPECT_TRUE(std::none_of(above.begin(), above.end(), [](auto& w) { return w.layer == 0; }));
    EXPECT_TRUE(std::any_of(above.begin(), above.end(), [&](auto& w) {
        return w.ownerPID == pidOf("com.apple.dock") && w.bounds == mac.windowServer().displayBounds(1);
    })) << "the Dock's own full-display window";

    mac.desktop().showSystemSwitcher(1);
    // A list is a snapshot, so it has to be fetched again after the switcher appears.
    above = list(windowListOnScreenAboveWindow | windowListExcludeDesktopElements, number);
    const auto dock = pidOf("com.apple.dock");
    const auto fullDisplay = std::count_if(above.begin(), above.end(), [&](auto& w) {
        return w.ownerPID == dock && w.bounds == mac.windowServer().displayBounds(1) &&
               w.layer == windowLevel(WindowLevelKey::dock);
    });
    EXPECT_EQ(fullDisplay, 2) << "the overlay beside the Dock's window, both above the panel";

    mac.desktop().hideSystemSwitcher();
    // Here above still holds the list taken while the switcher was up, so hiding the switcher must
    // remove exactly one window from it.
    EXPECT_EQ(list(windowListOnScreenAboveWindow | windowListExcludeDesktopElements, number).size(),
              std::size_t(above.size() - 1));
}

TEST_F(OwnWindowMirrorTest, TakesNoNumberAnotherProcessHolds) {
    auto& desktop = mac.desktop();
    const auto safari = desktop.window(1101);
    ASSERT_TRUE(safari);
    // 1101 already belongs to another process, so the desktop must answer with a different number
    // and leave that window's owner alone.
    const auto number = desktop.placeOwnWindow(1101, QString(), frame, level);
    EXPECT_NE(number, 1101u);
    EXPECT_EQ(desktop.window(1101)->pid, safari->pid);
    desktop.removeOwnWindow(1101);
    EXPECT_TRUE(desktop.window(1101)) << "only the process's own windows are removed";
}

TEST_F(OwnWindowMirrorTest, ChangesNothingTheDesktopPaintsOrTheProcessSnapshots) {
    // Both pictures use the same fixed time, so a clock in them cannot make them differ.
    const auto now = QDateTime::fromSecsSinceEpoch(0);
    const auto before = SimDesktopSource::picture(mac.desktop(), now);
    const auto appWindows = mac.desktop().windows(mac.desktop().ownPid());
    window->show();
    const auto after = SimDesktopSource::picture(mac.desktop(), now);
    EXPECT_EQ(after.windows.size(), before.windows.size());
    EXPECT_EQ(mac.desktop().windows(mac.desktop().ownPid()).size(), appWindows.size())
        << "not one of the process's normal windows";
}

}  // namespace
}  // namespace ovinta::test
