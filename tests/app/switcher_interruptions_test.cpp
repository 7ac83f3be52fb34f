/*
 * Checks how screen lock, system sleep and user switching pause the coordinator, and that it
 * resumes once when the last of them ends. The first test drives `SwitcherSession` alone with
 * named notifications. The others cause the same events on the simulated desktop, drain the queue,
 * and then look at the taps, the launcher, the status message and the journal. Several of them
 * clear the journal after launch, so that their counts cover only the pause and the resume.
 */
#include "app/switcher_fixture.h"

#include "platform/workspace_notification.h"

namespace ovinta::test {
namespace {

using I = SwitcherSession::Interruption;

TEST(SwitcherSessionTest, ReceiveAnswersOnlyTransitions) {
    struct Step {
        const char* name;
        bool answer;
        std::set<I> after;
    };
    // The steps share one session, so each starts from the set the previous one left. The answer
    // is true only when the set turns from empty to filled or back. Sleep during a lock gives
    // false, since {locked} was already filled, and so does the wake that leaves {locked} behind.
    const Step steps[] = {
        {WorkspaceNotification::screenIsLocked, true, {I::locked}},
        {WorkspaceNotification::willSleep, false, {I::sleep, I::locked}},
        {WorkspaceNotification::didWake, false, {I::locked}},
        {WorkspaceNotification::didWake, false, {I::locked}},  // a wake without a sleep
        {WorkspaceNotification::screenIsUnlocked, true, {}},
        {WorkspaceNotification::screensDidSleep, true, {I::displaySleep}},
        {WorkspaceNotification::screensDidWake, true, {}},
        {WorkspaceNotification::sessionDidResignActive, true, {I::inactiveUser}},
        {"NSWorkspaceSomethingElse", false, {I::inactiveUser}},
        {WorkspaceNotification::sessionDidBecomeActive, true, {}},
        {WorkspaceNotification::screenIsUnlocked, false, {}},
    };
    SwitcherSession session;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(session.receive(QString::fromLatin1(step.name)), step.answer);
        EXPECT_EQ(session.interruptions, step.after);
    }
    EXPECT_EQ(SwitcherSession::workspaceEvents().size(), 4);
    // `receive()` understands display sleep, yet the event list leaves it out.
    // DisplaySleepAloneDoesNotPause shows the result for the coordinator.
    EXPECT_FALSE(SwitcherSession::workspaceEvents().contains(WorkspaceNotification::screensDidSleep));
}

class InterruptionTest : public SwitcherTest {
protected:
    int reportsOf(const char* event) const { return journal.count(event); }
};

TEST_F(InterruptionTest, LockSleepWakeUnlockPauseAndResumeOnce) {
    enableStored();
    Switcher& s = launch();
    ASSERT_TRUE(s.access().running());
    journal.events.clear();

    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    EXPECT_TRUE(s.session().interrupted());
    EXPECT_FALSE(s.access().running());
    // Pausing removes the taps altogether; a tap that was merely disabled would still be listed.
    EXPECT_TRUE(taps().empty());
    EXPECT_EQ(s.access().message(), "Tastatursnarveier er midlertidig satt på pause.");
    EXPECT_TRUE(launcher->suspended());

    // A full sleep and wake inside the lock. The wake ends only its own interruption, so the lock
    // must still hold the pause.
    mac.desktop().sleepSystem();
    mac.desktop().wakeSystem();
    runtime.runUntilIdle();
    EXPECT_TRUE(s.session().interrupted());
    EXPECT_FALSE(s.access().running());

    mac.desktop().unlockScreen();
    runtime.runUntilIdle();
    EXPECT_FALSE(s.session().interrupted());
    EXPECT_TRUE(s.access().running());
    EXPECT_EQ(s.access().message(), "Ovinta tar imot ⌘Tab og ⇧⌘Tab.");
    EXPECT_FALSE(launcher->suspended());
    // Lock and sleep overlapped, but together they make one pause and one resume. A count of 2
    // would mean that each interruption was handled by itself.
    EXPECT_EQ(journal.count("automations.suspend"), 1);
    EXPECT_EQ(journal.count("running"), 1);
    EXPECT_EQ(journal.count("launcher.unregister"), 1);
    EXPECT_EQ(journal.count("launcher.registerSaved"), 1);
}

TEST_F(InterruptionTest, DisplaySleepAloneDoesNotPause) {
    enableStored();
    Switcher& s = launch();
    mac.desktop().sleepDisplays();
    runtime.runUntilIdle();
    EXPECT_FALSE(s.session().interrupted());
    EXPECT_TRUE(s.access().running());
    // The lid controller follows display sleep itself.
    EXPECT_TRUE(lid->session().interruptions.count(SwitcherSession::Interruption::displaySleep));
    mac.desktop().wakeDisplays();
    runtime.runUntilIdle();
}

TEST_F(InterruptionTest, UserSwitchPausesAndResumesOnce) {
    enableStored();
    Switcher& s = launch();
    journal.events.clear();
    mac.desktop().resignSession();
    runtime.runUntilIdle();
    mac.desktop().activateSession();
    runtime.runUntilIdle();
    EXPECT_EQ(journal.count("automations.suspend"), 1);
    EXPECT_EQ(journal.count("running"), 1);
    EXPECT_TRUE(s.access().running());
}

TEST_F(InterruptionTest, PauseClearsTheCommandSpaceTakeover) {
    // Stored before launch, and not touched again: the takeover that returns after the unlock
    // comes from this setting.
    defaults.set("launcher.spotlight", true);
    enableStored();
    launch();
    ASSERT_TRUE(launcher->spotlightActive());
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    EXPECT_FALSE(launcher->spotlightActive());
    mac.desktop().unlockScreen();
    runtime.runUntilIdle();
    EXPECT_TRUE(launcher->spotlightActive());
}

TEST_F(InterruptionTest, WhilePausedTheSettingIsStoredButNothingInstalled) {
    Switcher& s = launch();
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    // The switch is stored at once although no tap may be installed, and the pause message stays
    // in place for both on and off.
    s.access().setSwitcherEnabled(true);
    EXPECT_EQ(defaults.boolean("switcher.enabled"), true);
    EXPECT_EQ(s.access().message(), "Tastatursnarveier er midlertidig satt på pause.");
    EXPECT_TRUE(taps().empty());
    s.access().setSwitcherEnabled(false);
    EXPECT_EQ(s.access().message(), "Tastatursnarveier er midlertidig satt på pause.");
    s.toggleLauncher();
    EXPECT_EQ(journal.count("launcher.present"), 0);
    // A timeout notice while paused does not recover.
    s.tap().onDisabled(true);
    // The notice above is delivered by a direct call, since no tap exists during the pause that
    // could time out.
    EXPECT_FALSE(s.access().lastRecovery());
}

TEST_F(InterruptionTest, ResumeForgetsTheLastRecovery) {
    enableStored();
    Switcher& s = launch();
    // Leaves a recovery on record before the pause; without it the check after the resume would
    // prove nothing.
    timeOutTap();
    ASSERT_TRUE(s.access().lastRecovery());
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    mac.desktop().unlockScreen();
    runtime.runUntilIdle();
    EXPECT_FALSE(s.access().lastRecovery());
    // So a timeout right after the resume is repaired.
    timeOutTap();
    // Virtual time is never advanced explicitly between the two timeouts, so the repair depends on
    // the forgotten recovery and not on a long wait.
    EXPECT_TRUE(s.access().running());
}

}  // namespace
}  // namespace ovinta::test
