// Rules on the simulated Mac end to end: the coordinator's own store, a keyboard rule fired
// through the tap, and a folder rule on a real folder.
#include "app/switcher_fixture.h"

#include "automation/automation_store.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;

// Runs automation rules through a coordinator that owns its real store, so an action is checked by
// what it leaves on the simulated pasteboard, in Finder or on the desktop. A rule gets in by one
// of two ways: saved through the store after launch, or encoded into the defaults before it. The
// test then causes the trigger and moves virtual time on until the action is done. No recording
// store is built here, so the fixture's `automations` pointer stays null and tests use
// `Switcher::automations()`.
class SwitcherAutomationTest : public SwitcherTest {
protected:
    SwitcherAutomationTest() : dir(QStringLiteral(OVINTA_BUILD_DIR "/switcher-rules-XXXXXX")) {
        // Must be set before `launch()`, because `environment()` reads it while the coordinator is
        // being built.
        realAutomations = true;
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(dir.isValid());
    }
    // Relies on a new rule already having a first step. The target stays unset: the folder test
    // then gets the path of the dropped file, while the keyboard test names a file itself.
    static AutomationRule copyPath() {
        AutomationRule rule;
        rule.steps[0].kind = ActionStep::Kind::path;
        return rule;
    }
    QTemporaryDir dir;
};

TEST_F(SwitcherAutomationTest, AFileDroppedIntoAWatchedFolderHasItsPathCopied) {
    AutomationRule rule = copyPath();
    rule.name = "Kopier filbane";
    rule.trigger = AutomationRule::Trigger::file;
    rule.directory = QUrl::fromLocalFile(dir.path());
    Switcher& s = launch();
    AutomationStore& store = s.automations();
    store.save(rule);
    ASSERT_TRUE(store.problems().empty());

    QFile dropped(dir.filePath("Skjermbilde 2026-03-14.png"));
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    ASSERT_TRUE(image.save(dropped.fileName()));
    standIns.folders.drain();
    // The pasteboard is still empty at 40 ms and filled at 40 + 65 = 105 ms, so the rule acts
    // between these two points and not at once.
    runtime.advance(40ms);
    EXPECT_FALSE(standIns.pasteboard.string());
    runtime.advance(65ms);
    EXPECT_EQ(standIns.pasteboard.string(), dropped.fileName());
    EXPECT_TRUE(store.completed().contains(rule.id));
    EXPECT_TRUE(store.problems().empty());
}

TEST_F(SwitcherAutomationTest, AStoredKeyboardRuleFiresThroughTheTap) {
    QFile target(dir.filePath("notat.txt"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.close();
    AutomationRule rule = copyPath();
    rule.binding = KeyBinding{KeyBinding::Scope::global, ShortcutOptions::Key{40, "K"}, 0x180000,
                              KeyBinding::CommandSide::either};
    rule.steps[0].target = QUrl::fromLocalFile(target.fileName());
    // Written before launch, so this also covers decoding a stored rule and registering its
    // shortcut at start.
    defaults.set("automations.rules.v1", *encodeJson(std::vector<AutomationRule>{rule}));
    Switcher& s = launch();
    ASSERT_EQ(s.ruleShortcuts(), (std::vector<RuleShortcut>{{rule.id, rule.binding}}));
    // `inject()` returns false when a tap keeps the event. The action itself has run only after
    // the queue is drained.
    EXPECT_FALSE(events.inject(InputEvent::keyDown(40, 0x180000))) << "swallowed";
    runtime.runUntilIdle();
    EXPECT_EQ(standIns.pasteboard.string(), target.fileName());
    EXPECT_TRUE(s.automations().completed().contains(rule.id));
    // Other combinations pass.
    EXPECT_TRUE(events.inject(InputEvent::keyDown(40, 0x100000)));
}

TEST_F(SwitcherAutomationTest, AKeyboardRuleOpensItsFolderInANewFinderWindow) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Prosjekter"));
    const QUrl folder = QUrl::fromLocalFile(dir.filePath("Prosjekter"));
    AutomationRule rule;
    rule.name = "Prosjekter";
    rule.binding = KeyBinding{KeyBinding::Scope::global, ShortcutOptions::Key{3, "F"}, 0xC0000,
                              KeyBinding::CommandSide::either};
    rule.steps[0].kind = ActionStep::Kind::folder;
    rule.steps[0].target = folder;
    rule.steps[0].savedFolderWindow = ActionStep::FolderWindow::newWindow;
    defaults.set("automations.rules.v1", *encodeJson(std::vector<AutomationRule>{rule}));
    Switcher& s = launch();
    // Counted first, so the check holds however many Finder windows the scenario starts with.
    const auto before = mac.finder().windows().size();
    EXPECT_FALSE(events.inject(InputEvent::keyDown(3, 0xC0000))) << "swallowed";
    runtime.runUntilIdle();
    EXPECT_TRUE(s.automations().completed().contains(rule.id));
    const auto windows = mac.finder().windows();
    // Fatal, because the lines below index the list; the new window is expected at its front.
    ASSERT_EQ(windows.size(), before + 1);
    EXPECT_EQ(windows[0].second, folder);
    EXPECT_EQ(mac.desktop().window(windows[0].first)->title, "Prosjekter");
    EXPECT_EQ(mac.desktop().frontPid(), mac.desktop().application("com.apple.finder")->pid);
    EXPECT_TRUE(mac.desktop().openedURLs().empty()) << "Finder was scripted, not the workspace";
}

}  // namespace
}  // namespace ovinta::test
