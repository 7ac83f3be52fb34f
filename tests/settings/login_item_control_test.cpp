// The start-at-login rows as a model over the login item and the simulated login-item service.
#include "app/switcher_fixture.h"
#include "settings/login_item.h"
#include "settings/login_item_control.h"

namespace ovinta::test {
namespace {

// Neither the launch nor the model exists until control() is first called, so a test can prepare
// service() beforehand, as the approval, withdrawal and failure tests do.
class LoginItemControlTest : public SwitcherTest {
protected:
    // The launch has to come first, because the model is built on the login item that the launched
    // switcher owns. Later calls return the same model, so what it has already read or reported
    // carries over within a test.
    LoginItemControl& control() {
        if (!switcher) launch();
        if (!model) model = std::make_unique<LoginItemControl>(switcher->login());
        return *model;
    }
    SimLoginItemService& service() { return standIns.loginItems; }
    // The model is dropped here, before the base fixture tears down the switcher whose login item
    // it was given.
    ~LoginItemControlTest() override { model.reset(); }
    std::unique_ptr<LoginItemControl> model;
};

TEST_F(LoginItemControlTest, WhatShowsForEachStatus) {
    struct Case {
        const char* name;
        LoginItemStatus status;
        bool on;
        bool approval;
    };
    const Case cases[] = {
        {"enabled", LoginItemStatus::enabled, true, false},
        {"not registered", LoginItemStatus::notRegistered, false, false},
        {"not found", LoginItemStatus::notFound, false, false},
        {"requires approval", LoginItemStatus::requiresApproval, false, true},
    };
    LoginItemControl& c = control();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        service().setStatus(k.status);
        // setStatus() changes only the service. The login item keeps its last reading until
        // refresh(), so without this line each row would be checked against an older status.
        switcher->login().refresh();
        EXPECT_EQ(c.isOn(), k.on);
        EXPECT_EQ(c.showsApproval(), k.approval);
        EXPECT_TRUE(c.switchEnabled());
        EXPECT_FALSE(c.problem());
    }
}

TEST_F(LoginItemControlTest, ApprovalInSystemSettingsShowsOnComingBack) {
    // With this set, a registration that goes through ends at requiresApproval and not at enabled.
    service().setNeedsApproval(true);
    LoginItemControl& c = control();
    c.setOn(true);
    runtime.runUntilIdle();
    EXPECT_TRUE(c.showsApproval());
    EXPECT_FALSE(c.isOn());
    // Turning it on again only opens System Settings.
    c.setOn(true);
    runtime.runUntilIdle();
    EXPECT_EQ(service().settingsOpenCount(), 1);
    // The single registration is the one from the first setOn(). A second one here would mean the
    // pending request had been sent again.
    EXPECT_EQ(service().registerCount(), 1);
    // The user approves there and comes back.
    service().setStatus(LoginItemStatus::enabled);
    // Becoming active reads the status again; the test makes no refresh() call of its own.
    switcher->applicationDidBecomeActive();
    EXPECT_TRUE(c.isOn());
    EXPECT_FALSE(c.showsApproval());
}

TEST_F(LoginItemControlTest, WithdrawingTheRequestUnregisters) {
    service().setStatus(LoginItemStatus::requiresApproval);
    LoginItemControl& c = control();
    c.appeared();
    ASSERT_TRUE(c.showsApproval());
    c.withdrawRequest();
    runtime.runUntilIdle();
    EXPECT_EQ(service().unregisterCount(), 1);
    // A pending request is taken back with the same unregister call that turns an enabled item
    // off.
    EXPECT_EQ(switcher->login().status(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(c.showsApproval());
    c.openSystemSettings();
    // The count of one belongs to the explicit call just above, so withdrawing opened nothing by
    // itself.
    EXPECT_EQ(service().settingsOpenCount(), 1);
}

TEST_F(LoginItemControlTest, ClicksWhileUpdatingDoNothing) {
    LoginItemControl& c = control();
    c.setOn(true);
    // The lock is in place as soon as setOn() returns, before the runtime has done any of the
    // work.
    EXPECT_FALSE(c.switchEnabled());
    EXPECT_FALSE(c.approvalEnabled());
    c.setOn(true);
    // Clicks during the change are dropped and not queued. A queued "off" would give an unregister
    // count of 1 and leave the switch off.
    c.setOn(false);
    runtime.runUntilIdle();
    EXPECT_EQ(service().registerCount(), 1);
    EXPECT_EQ(service().unregisterCount(), 0);
    EXPECT_TRUE(c.switchEnabled());
    EXPECT_TRUE(c.isOn());
}

TEST_F(LoginItemControlTest, AFailureShowsItsDescriptionUntilARefreshSeesAChange) {
    service().setFailure(QStringLiteral("Tjenesten svarte ikke."));
    LoginItemControl& c = control();
    c.setOn(true);
    runtime.runUntilIdle();
    EXPECT_EQ(c.problem(), "Kunne ikke endre innloggingsvalget. Tjenesten svarte ikke.");
    EXPECT_FALSE(c.isOn());
    // The failure is still set in the service, but reading a status does not run into it. The move
    // from notRegistered to enabled is what clears the message.
    service().setStatus(LoginItemStatus::enabled);
    switcher->applicationDidBecomeActive();
    EXPECT_FALSE(c.problem());
}

TEST_F(LoginItemControlTest, TheFirstShowingReadsTheStatusOnce) {
    LoginItemControl& c = control();
    int changes = 0;
    QObject::connect(&c, &LoginItemControl::changed, [&] { ++changes; });
    service().setStatus(LoginItemStatus::enabled);
    c.appeared();
    EXPECT_TRUE(c.isOn());
    service().setStatus(LoginItemStatus::notRegistered);
    c.appeared();
    // The service now says notRegistered, yet the switch stays on: a second showing neither reads
    // the status nor emits changed.
    EXPECT_TRUE(c.isOn());
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace ovinta::test
