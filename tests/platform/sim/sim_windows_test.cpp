/*
 * Queries the simulated window server and the Dock's accessibility tree on the default scenario.
 * The window tests combine option flags, read the list front to back, and fetch it again after
 * each change to the desktop, because a returned list does not follow later changes. They cover
 * hidden and minimized windows, order relative to a given window, names without the screen
 * recording permission, and the Dock's full-display windows. The last test walks from the Dock's
 * element through its list to the items and reads their badges.
 */
#include "sim_scenario_fixture.h"

#include <QDir>

#include <algorithm>
#include <map>

namespace ovinta::test {
namespace {

class WindowListTest : public SimMacTest {
protected:
    // The base class is constructed first, so mac exists when this reference is bound.
    WindowServer& server = mac.windowServer();

    std::vector<WindowServerWindow> list(unsigned options, std::uint32_t relative = 0) {
        return server.windowList(options, relative).value();
    }
    static bool has(const std::vector<WindowServerWindow>& l, std::uint32_t number) {
        return std::any_of(l.begin(), l.end(), [&](auto& w) { return w.number == number; });
    }
};

TEST_F(WindowListTest, OptionsSelectWhatIsListed) {
    auto all = list(windowListAll);
    auto onScreen = list(windowListOnScreenOnly);
    auto noDesktop = list(windowListOnScreenOnly | windowListExcludeDesktopElements);
    EXPECT_TRUE(has(all, 1702)) << "a minimized window is still a window";
    EXPECT_FALSE(has(onScreen, 1702));
    EXPECT_TRUE(has(onScreen, 1701));
    // Counts windows at or below the level of the desktop icons, which are the ones the exclude
    // flag has to drop.
    auto desktop = [](auto& l) {
        return std::count_if(l.begin(), l.end(), [](auto& w) { return *w.layer <= windowLevel(WindowLevelKey::desktopIcon); });
    };
    EXPECT_GT(desktop(onScreen), 0);
    EXPECT_EQ(desktop(noDesktop), 0);

    // Front to back: levels above 0 first, then the front application's window.
    auto firstNormal = std::find_if(onScreen.begin(), onScreen.end(), [](auto& w) { return *w.layer == 0; });
    // The checks below dereference the iterator, so the test must stop here if no normal window is
    // listed.
    ASSERT_NE(firstNormal, onScreen.end());
    EXPECT_EQ(*firstNormal->ownerPID, pidOf("com.apple.Safari"));
    EXPECT_EQ(firstNormal->name, QStringLiteral("Yr – Været for Oslo"));
    EXPECT_EQ(firstNormal->bounds, QRectF(60, 60, 1180, 800)) << "top left, y down, as Accessibility";
    EXPECT_EQ(firstNormal->ownerName, QStringLiteral("Safari"));
    EXPECT_EQ(firstNormal->alpha, 1.0);

    // Hidden applications' windows leave the on-screen list.
    mac.desktop().hide(pidOf("com.apple.Notes"));
    // Hiding affects only the on-screen list; the same window is still found in the full one.
    EXPECT_FALSE(has(list(windowListOnScreenOnly), 1801));
    EXPECT_TRUE(has(list(windowListAll), 1801));
}

TEST_F(WindowListTest, AboveAWindow) {
    auto above = list(windowListOnScreenAboveWindow | windowListExcludeDesktopElements, 1301);
    EXPECT_TRUE(has(above, 1201));
    EXPECT_FALSE(has(above, 1301));
    EXPECT_TRUE(has(above, 1101)) << "listed before Mail in the scenario";
    EXPECT_FALSE(has(above, 2001)) << "Xcode's window lies behind";
    // The relative window itself is listed only when the including flag is set.
    auto including = list(windowListOnScreenAboveWindow | windowListIncludingWindow, 1301);
    EXPECT_TRUE(has(including, 1301));
    // The query still gives a value here, an empty list, so list() can unwrap it.
    EXPECT_TRUE(list(windowListOnScreenAboveWindow, 424242).empty()) << "unknown relative window";
    mac.desktop().focusWindow(1301);
    // Focusing brings 1301 to the front, so the window that stood above it before no longer does.
    EXPECT_FALSE(has(list(windowListOnScreenAboveWindow | windowListExcludeDesktopElements, 1301), 1201));
}

TEST_F(WindowListTest, NamesNeedTheScreenRecordingPermission) {
    mac.desktop().setScreenRecordingGranted(false);
    // Comparing the two conditions checks both directions: names of other processes' windows must
    // be absent, and the process's own must be present.
    for (auto& w : list(windowListOnScreenOnly))
        EXPECT_EQ(w.name.has_value(), w.ownerPID == mac.desktop().ownPid()) << "window " << *w.number;
}

TEST_F(WindowListTest, TheDockOwnsOneFullDisplayWindowPerScreenUntilTheSystemSwitcherShows) {
    auto dock = pidOf("com.apple.dock");
    // Collects the numbers of visible Dock windows at the Dock's level that cover exactly the
    // given display, from a fresh list on each call. Numbers are returned, not a count, so that
    // the checks below can tell which window is which.
    auto overlays = [&](std::uint32_t display) {
        auto bounds = server.displayBounds(display);
        std::vector<std::uint32_t> found;
        for (auto& w : list(windowListOnScreenOnly | windowListExcludeDesktopElements))
            if (w.ownerPID == dock && w.layer == windowLevel(WindowLevelKey::dock) && w.alpha > 0 && w.bounds == bounds)
                found.push_back(*w.number);
        return found;
    };
    // Window-list space has y growing downwards from the main screen's top, so the external screen
    // starts at 0 here, although its frame in event space starts at -98.
    EXPECT_EQ(server.displayBounds(2), QRectF(1512, 0, 1920, 1080));
    // An unknown display gives an empty rectangle and no failure.
    EXPECT_EQ(server.displayBounds(77), QRectF());
    EXPECT_EQ(server.mainDisplayID(), 1u);
    EXPECT_TRUE(server.isBuiltInDisplay(1));
    auto baseline = overlays(1);
    ASSERT_EQ(baseline.size(), 1u);
    mac.desktop().showSystemSwitcher(1);
    auto shown = overlays(1);
    EXPECT_EQ(shown.size(), 2u);
    // The Dock's usual window must still be there under its old number, with the switcher's
    // overlay added beside it.
    EXPECT_NE(std::find(shown.begin(), shown.end(), baseline[0]), shown.end());
    EXPECT_EQ(overlays(2).size(), 1u);
    mac.desktop().hideSystemSwitcher();
    // Compares numbers and not just the count, so the overlay must be the one that went away.
    EXPECT_EQ(overlays(1), baseline);
}

TEST_F(WindowListTest, DockBadgeItems) {
    auto& ax = mac.accessibility();
    auto dock = ax.applicationElement(pidOf("com.apple.dock"));
    ax.setMessagingTimeout(dock, 0.1);
    auto children = ax.copyAttribute(dock, QString::fromLatin1(ax::children)).value.elements().value();
    // The Dock has one child, a list, and the items are the children of that list.
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(ax.copyAttribute(children[0], QString::fromLatin1(ax::role)).value.text(), QStringLiteral("AXList"));
    auto items = ax.copyAttribute(children[0], QString::fromLatin1(ax::children)).value.elements().value();
    // The order of the names fixes the order of the replies: values[0] is the subrole, values[1]
    // the URL and values[2] the badge label.
    const QStringList names = {QString::fromLatin1(ax::subrole), QString::fromLatin1(ax::url),
                               QString::fromLatin1(ax::statusLabel)};
    std::map<QString, QString> badges;  // bundle path → label
    int folders = 0;
    for (auto& item : items) {
        auto reply = ax.copyAttributes(item, names);
        ASSERT_TRUE(reply.ok());
        ASSERT_EQ(reply.values.size(), 3u);
        // Items that are not applications are counted and skipped before their URL and label are
        // looked at.
        if (reply.values[0].text() != QStringLiteral("AXApplicationDockItem")) {
            ++folders;
            continue;
        }
        ASSERT_TRUE(reply.values[1].url() && reply.values[1].url()->isLocalFile());
        // A missing badge is an error in its own slot, while the reply as a whole is still ok.
        // cleanPath drops a trailing slash, so a bundle's directory URL matches the plain paths
        // compared below.
        if (auto label = reply.values[2].text())
            badges[QDir::cleanPath(reply.values[1].url()->toLocalFile())] = *label;
        else
            EXPECT_EQ(reply.values[2].error(), AXError::noValue);
    }
    EXPECT_EQ(folders, 2);
    EXPECT_EQ(badges, (std::map<QString, QString>{{QStringLiteral("/Applications/Mail.app"), QStringLiteral("3")},
                                                  {QStringLiteral("/Applications/Claude.app"), QStringLiteral("1")}}));

    // A badge change shows on the next read; a Dock that cannot answer says so.
    mac.desktop().setBadge(pidOf("com.apple.mail"), QString());
    // Uses the elements fetched before the badge was cleared, which shows that an element reads
    // the current state and not a stored one.
    auto mailItem = std::find_if(items.begin(), items.end(), [&](auto& i) {
        return ax.copyAttribute(i, QString::fromLatin1(ax::title)).value.text() == QStringLiteral("Mail");
    });
    ASSERT_NE(mailItem, items.end());
    // Read alone, the missing label is the error of the whole reply, not of a slot as in the
    // combined read above.
    EXPECT_EQ(ax.copyAttribute(*mailItem, QString::fromLatin1(ax::statusLabel)).error, AXError::noValue);
    mac.desktop().setAttributeError(pidOf("com.apple.dock"), QString::fromLatin1(ax::statusLabel), AXError::cannotComplete);
    // A Dock that cannot answer for one attribute fails the combined read as a whole, unlike a
    // missing value, so a caller can tell "no badge" from "not known".
    EXPECT_EQ(ax.copyAttributes(*mailItem, names).error, AXError::cannotComplete);
    EXPECT_EQ(mac.desktop().dockItems().front().title, QStringLiteral("Finder"));
}

}  // namespace
}  // namespace ovinta::test
