/*
 * Exercises the login item and the app's update state against simulated platform services, with no
 * application around them. A LoginItem works on a service given by pointer: setEnabled() starts a
 * change, running the runtime finishes it, and the tests then compare the item's status with the
 * calls the service counted. Launch events are put together by hand and passed to a static check
 * that needs no item. AppUpdates is built on a simulated updater and bundle, and the feed entry in
 * the bundle decides whether start() makes a controller, so it has to be set before that call.
 */
#include "settings/app_updates.h"
#include "settings/login_item.h"

#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_login_item_service.h"
#include "platform/sim/sim_updater.h"
#include "support/virtual_runtime.h"

namespace ovinta::test {
namespace {

using S = LoginItemStatus;
using namespace std::chrono_literals;

class LoginItemTest : public RuntimeTest {
protected:
    // A fixture member, so it outlives the LoginItem that a test builds on it as a local.
    SimLoginItemService service;
};

TEST_F(LoginItemTest, SetEnabledTable) {
    // The fields before, on, approval and failure are the input; the rest is what must hold once
    // the runtime is idle.
    struct Case {
        const char* name;
        S before;
        bool on;
        bool approval;
        std::optional<QString> failure;
        S after;
        int registers;
        int unregisters;
        int settingsOpened;
        bool problem;
    };
    // Asking for the state the item already has makes no service call. Turning on during a pending
    // approval is the exception: it opens System Settings once and registers nothing. A failed
    // change still counts as one call, but leaves the status where it was.
    const Case cases[] = {
        {"turn on", S::notRegistered, true, false, std::nullopt, S::enabled, 1, 0, 0, false},
        {"turn on while approval pending opens settings", S::requiresApproval, true, false, std::nullopt,
         S::requiresApproval, 0, 0, 1, false},
        {"turn on when on", S::enabled, true, false, std::nullopt, S::enabled, 0, 0, 0, false},
        {"turn off when not registered", S::notRegistered, false, false, std::nullopt, S::notRegistered, 0, 0, 0,
         false},
        {"turn off", S::enabled, false, false, std::nullopt, S::notRegistered, 0, 1, 0, false},
        {"turn on fails", S::notRegistered, true, false, QStringLiteral("Nektet."), S::notRegistered, 1, 0, 0, true},
        {"turn off fails", S::enabled, false, false, QStringLiteral("Nektet."), S::enabled, 0, 1, 0, true},
        {"turn on ends waiting for approval", S::notRegistered, true, true, std::nullopt, S::requiresApproval, 1, 0,
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own service, because the call counts would otherwise add up from row
        // to row.
        SimLoginItemService svc;
        svc.setStatus(c.before);
        svc.setNeedsApproval(c.approval);
        svc.setFailure(c.failure);
        // The item is built only after the service is set up, since this test never calls
        // refresh() to pick up a later status.
        LoginItem item(&svc);
        item.setEnabled(c.on);
        runtime.runUntilIdle();
        EXPECT_EQ(item.status(), c.after);
        // This holds for the failing rows too: an item left updating would ignore each later
        // toggle.
        EXPECT_FALSE(item.updating());
        EXPECT_EQ(svc.registerCount(), c.registers);
        EXPECT_EQ(svc.unregisterCount(), c.unregisters);
        EXPECT_EQ(svc.settingsOpenCount(), c.settingsOpened);
        EXPECT_EQ(item.problem().has_value(), c.problem);
        if (c.problem) EXPECT_EQ(*item.problem(), "Kunne ikke endre innloggingsvalget. Nektet.");
    }
}

TEST_F(LoginItemTest, ASecondToggleDuringAChangeIsIgnored) {
    LoginItem item(&service);
    item.setEnabled(true);
    EXPECT_TRUE(item.updating());
    // Ignored, not remembered. If this "off" ran after the first change, the unregister count
    // would be 1 and the status notRegistered.
    item.setEnabled(false);
    item.setEnabled(true);
    runtime.runUntilIdle();
    EXPECT_EQ(service.registerCount(), 1);
    EXPECT_EQ(service.unregisterCount(), 0);
    EXPECT_EQ(item.status(), S::enabled);
}

TEST_F(LoginItemTest, RefreshKeepsTheProblemWhileTheStatusStays) {
    service.setFailure(QStringLiteral("Nektet."));
    LoginItem item(&service);
    item.setEnabled(true);
    runtime.runUntilIdle();
    ASSERT_TRUE(item.problem());
    // The failed registration left the status at notRegistered and this reading finds the same, so
    // the user does not lose the message merely by coming back to the page.
    item.refresh();
    EXPECT_TRUE(item.problem());
    service.setStatus(S::enabled);
    item.refresh();
    EXPECT_FALSE(item.problem());
}

TEST(LoginLaunchTest, OnlyTheSystemsLoginEventCounts) {
    auto withParameter = [] {
        WorkspaceLaunchEvent e = WorkspaceLaunchEvent::ordinary();
        // The login marker may sit directly among the parameters of an otherwise ordinary launch
        // event.
        e.parameters.emplace_back(WorkspaceLaunchEvent::loginItem, WorkspaceLaunchEvent{});
        return e;
    };
    auto nested = [] {
        WorkspaceLaunchEvent prdt;
        // Here the marker lies one level deeper, inside the property data record, so the check has
        // to look into that record as well.
        prdt.parameters.emplace_back(WorkspaceLaunchEvent::loginItem, WorkspaceLaunchEvent{});
        WorkspaceLaunchEvent e = WorkspaceLaunchEvent::ordinary();
        e.parameters.emplace_back(WorkspaceLaunchEvent::propertyData, prdt);
        return e;
    };
    WorkspaceLaunchEvent otherEvent = WorkspaceLaunchEvent::atLogin();
    // Everything else stays as in a real login event, which shows that the event ID alone is
    // enough to rule it out.
    otherEvent.eventID = fourCharCode("odoc");
    // A launch without any event counts as an ordinary one.
    EXPECT_FALSE(LoginItem::isLoginLaunch(std::nullopt));
    EXPECT_FALSE(LoginItem::isLoginLaunch(WorkspaceLaunchEvent::ordinary()));
    EXPECT_TRUE(LoginItem::isLoginLaunch(WorkspaceLaunchEvent::atLogin()));
    EXPECT_TRUE(LoginItem::isLoginLaunch(withParameter()));
    EXPECT_TRUE(LoginItem::isLoginLaunch(nested()));
    EXPECT_FALSE(LoginItem::isLoginLaunch(otherEvent));
}

// The bundle has no feed entry until a test sets one.
class AppUpdatesTest : public RuntimeTest {
protected:
    SimUpdater updater;
    SimBundle bundle;
};

TEST_F(AppUpdatesTest, NoFeedNoUpdater) {
    AppUpdates updates(&updater, &bundle);
    updates.start();
    EXPECT_EQ(updates.controller(), nullptr);
    EXPECT_EQ(updater.controllersMade(), 0);
    EXPECT_FALSE(updates.canCheck());
}

TEST_F(AppUpdatesTest, StartMirrorsTheUpdater) {
    bundle.setInfoValue("SUFeedURL", QStringLiteral("https://updates.ovinta.invalid/appcast.xml"));
    AppUpdates updates(&updater, &bundle);
    updates.start();
    // A repeated start keeps the first controller, which the count of one below confirms.
    updates.start();
    ASSERT_NE(updates.controller(), nullptr);
    EXPECT_EQ(updater.controllersMade(), 1);
    EXPECT_TRUE(updates.canCheck());
    // The change is made on the controller itself, and updates has to show it without being asked
    // to read again.
    updates.controller()->setAutomaticallyChecksForUpdates(true);
    EXPECT_TRUE(updates.checks());
    updates.controller()->checkForUpdates();
    // A running check blocks another one until it ends, which it has done once two virtual seconds
    // have passed.
    EXPECT_FALSE(updates.canCheck());
    runtime.advance(2s);
    EXPECT_TRUE(updates.canCheck());
    ASSERT_TRUE(updates.lastCheck());
    EXPECT_EQ(*updates.lastCheck(), runtime.wall.now());
}

TEST_F(AppUpdatesTest, StartFailureKeepsTheReason) {
    bundle.setInfoValue("SUFeedURL", QStringLiteral("https://updates.ovinta.invalid/appcast.xml"));
    // Set before start(), since that is the call that fails. The controller then stays null as it
    // does without a feed, and startupError() tells the two cases apart.
    updater.setStartFailure(QStringLiteral("Oppdateringer er ikke tilgjengelige."));
    AppUpdates updates(&updater, &bundle);
    updates.start();
    EXPECT_EQ(updates.controller(), nullptr);
    EXPECT_EQ(updates.startupError(), "Oppdateringer er ikke tilgjengelige.");
}

}  // namespace
}  // namespace ovinta::test
