/*
 * Drives the launcher through its coordinator on a simulated Mac and checks its scans, hot key,
 * Command-Space takeover, choices and stored settings. A test first writes the defaults that are
 * to be loaded, then calls started(), then acts through injected key events or direct calls. Scans
 * and key handling leave work on the virtual executor, so results are checked after
 * runUntilIdle(), and state such as scanning() before it. The defaults, disk and hot key service
 * outlive the coordinator within a test, which lets some tests reset it and start again for each
 * case.
 */
#include "launcher/app_launcher.h"

#include "app/ovinta_menu.h"
#include "app/switcher_fixture.h"
#include "launcher/launcher_disk_fixture.h"
#include "platform/input_event.h"
#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_pasteboard.h"
#include "platform/sim/sim_status_bar.h"
#include "runtime/json_coding.h"
#include "settings/settings_navigation.h"
#include "settings/switcher_preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in QString's own
// namespace, the global one. It makes failed comparisons print readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta::test {
namespace {

// Event flag bits. Together they are 0x180000, or 1572864, the modifiers number in the stored JSON
// further down.
constexpr std::uint64_t cmd = 0x100000, opt = 0x80000;
constexpr std::int64_t keyL = 37, keyJ = 38, space = 49;

// The label is L for every code, J and space included, so two combinations made here differ just
// by code and modifiers.
KeyBinding combo(std::int64_t code, std::uint64_t modifiers) {
    return KeyBinding{KeyBinding::Scope::global, ShortcutOptions::Key{code, QStringLiteral("L")}, modifiers,
                      KeyBinding::CommandSide::either};
}

// The coordinator's launcher on the simulated Mac, whose applications lie on a disk of their own.
class AppLauncherTest : public LauncherDiskTest {
protected:
    // Finishes what the fixture has queued, so that each test starts from an idle executor.
    AppLauncherTest() {
        runtime.runUntilIdle();
    }
    // Defaults meant to be read at launch must be written before this call. After switcher.reset()
    // call it again and use the new reference.
    AppLauncher& started() {
        launch();
        return *launcher;
    }
    // Sends a key press through the event stream and lets its effects finish. False means the
    // press was swallowed, true that it went on to whoever else is listening.
    bool pressHotKey(std::int64_t code, std::uint64_t flags) {
        const bool passed = events.inject(InputEvent::keyDown(code, flags));
        runtime.runUntilIdle();
        return passed;
    }
    // panel() can be null, which counts as hidden.
    bool panelVisible() const { return launcher->panel() && launcher->panel()->isVisible(); }
    // Applications listed by name.
    QStringList names() const {
        QStringList out;
        for (const auto& item : launcher->applications()) out << item.name;
        return out;
    }
    // A global keyboard rule, ready for AutomationStore::save or for storeRules.
    AutomationRule keyRule(std::int64_t code, std::uint64_t modifiers, const char* name = "Regel") const {
        AutomationRule rule = keyboardRule(KeyBinding::Scope::global);
        rule.name = QString::fromUtf8(name);
        rule.binding = combo(code, modifiers);
        return rule;
    }
    // Writes the stored value directly, past the AutomationStore, so it belongs before started().
    void storeRules(const std::vector<AutomationRule>& rules) {
        defaults.set(QStringLiteral("automations.rules.v1"), *encodeJson(rules));
    }

    SimHotKeys& hotKeys = standIns.hotKeys;
};

TEST_F(AppLauncherTest, FirstLaunchWithNothingStored) {
    AppLauncher& l = started();
    EXPECT_TRUE(l.enabled());
    EXPECT_TRUE(l.includeFavorites());
    EXPECT_TRUE(l.includeRules());
    EXPECT_FALSE(l.replaceSpotlight());
    EXPECT_FALSE(l.binding());
    // With no binding chosen, nothing may be claimed from the system.
    EXPECT_TRUE(hotKeys.registrations().empty());
    EXPECT_EQ(l.shortcuts(), LauncherShortcut::initial());
    EXPECT_TRUE(l.applications().empty());
    // Reading a setting that falls back to its default must not store that default.
    EXPECT_FALSE(defaults.contains(QStringLiteral("launcher.enabled")));
}

TEST_F(AppLauncherTest, RescansAtMostOnceAMinuteFromTheEndOfTheLastScan) {
    AppLauncher& l = started();
    l.present();
    // present() starts the first scan, but its work waits on the executor, so the launcher is
    // still scanning here.
    EXPECT_TRUE(l.scanning());
    runtime.runUntilIdle();
    EXPECT_FALSE(l.scanning());
    // A copy, kept for comparison with the time of the next scan.
    const auto firstScan = l.lastScan();
    ASSERT_TRUE(firstScan);
    // The program first, the Finder, then the simulated Mac's applications by name.
    EXPECT_TRUE(names().contains(QStringLiteral("Musikk")));
    EXPECT_TRUE(names().contains(QStringLiteral("Ovinta")));
    EXPECT_FALSE(names().contains(QStringLiteral("Dock.app")));
    ASSERT_TRUE(panelVisible());

    switcher->toggleLauncher();
    EXPECT_FALSE(panelVisible());
    // 59 seconds after the scan, opening the panel must reuse the list. Two more make 61, past the
    // minute, and the same kind of request scans again.
    runtime.advance(std::chrono::seconds(59));
    switcher->toggleLauncher();
    EXPECT_TRUE(panelVisible());
    EXPECT_FALSE(l.scanning());
    runtime.advance(std::chrono::seconds(2));
    // False asks for a scan only if the minute has passed; true skips that limit, though not a
    // scan in progress.
    l.refresh(false);
    EXPECT_TRUE(l.scanning());
    l.refresh(true);  // ignored while one runs
    runtime.runUntilIdle();
    EXPECT_GT(*l.lastScan(), *firstScan);

    // A file that has gone: the choice fails, the panel stays and a scan starts at once.
    l.setLoadFailed(false);
    // The last scan has only just ended, so the scan that follows this failure shows that a
    // missing file goes round the minute's limit.
    l.choose(LauncherResult::item({QUrl::fromLocalFile(disk.filePath(QStringLiteral("Applications/Borte.app"))),
                                   QStringLiteral("Borte")}));
    EXPECT_TRUE(l.loadFailed());
    EXPECT_TRUE(l.scanning());
    EXPECT_TRUE(panelVisible());
    runtime.runUntilIdle();

    // One that exists opens through the workspace and closes the panel.
    const auto safari = std::find_if(l.applications().begin(), l.applications().end(),
                                     [](const LaunchItem& i) { return i.name == QStringLiteral("Safari"); });
    // The iterator points into the launcher's own list, so no scan may replace that list between
    // the search and the choice.
    ASSERT_NE(safari, l.applications().end());
    l.choose(LauncherResult::item(*safari));
    EXPECT_FALSE(l.loadFailed());
    EXPECT_FALSE(panelVisible());
}

TEST_F(AppLauncherTest, TheSimulatedMusicMatchesByItsFileName) {
    AppLauncher& l = started();
    l.refresh(true);
    runtime.runUntilIdle();
    // The shown name, Musikk, does not contain "music", so the match has to come from the file
    // name Music.app.
    const auto found = LaunchItem::matches(l.applications(), QStringLiteral("music"));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().name, QStringLiteral("Musikk"));
    // Pins the score of a file name match, on which its place among other results depends.
    EXPECT_EQ(LaunchItem::score(found.front(), LaunchItem::Query(QStringLiteral("music"))), 3);
    EXPECT_EQ(found.front().url, QUrl::fromLocalFile(disk.filePath(QStringLiteral("System/Applications/Music.app"))));
}

TEST_F(AppLauncherTest, CommandSpaceOpensItWhileTakenOver) {
    AppLauncher& l = started();
    l.setSpotlight(true);
    ASSERT_TRUE(l.spotlightActive());
    // Command goes down before Space, as on a real keyboard, and is never released in this test,
    // so both presses and the last one happen with it held.
    events.inject(InputEvent::flagsChanged(KeyCode::leftCommand, EventFlags::command | EventFlags::leftCommandDevice));
    // Swallowed, so the system does not act on Command-Space as well.
    EXPECT_FALSE(pressHotKey(space, EventFlags::command | EventFlags::leftCommandDevice));
    EXPECT_TRUE(panelVisible());
    EXPECT_FALSE(pressHotKey(space, EventFlags::command | EventFlags::leftCommandDevice));
    EXPECT_FALSE(panelVisible());
    l.setSpotlight(false);
    EXPECT_FALSE(l.spotlightActive());
    // Once the takeover ends, the same press must pass through untouched.
    EXPECT_TRUE(pressHotKey(space, EventFlags::command | EventFlags::leftCommandDevice));
    EXPECT_FALSE(panelVisible());
}

TEST_F(AppLauncherTest, TheMenuEntryOpensIt) {
    started();
    Switcher& s = *switcher;
    // Declared before the menu, which uses an item of this bar, so that it is destroyed after it.
    SimStatusBar bar;
    OvintaMenu menu(s, bar.addItem());
    auto item = bar.items().front();
    // The menu's size stands for "not found", which the assertion after the loop rules out before
    // the entry is chosen. Searching by title keeps the test independent of the entry's position.
    std::size_t entry = item->menu().size();
    for (std::size_t i = 0; i < item->menu().size(); ++i)
        if (item->menu()[i].title == QStringLiteral("Søk i Ovinta …")) entry = i;
    ASSERT_LT(entry, item->menu().size());
    ASSERT_TRUE(item->choose(entry));
    EXPECT_TRUE(panelVisible());
}

TEST_F(AppLauncherTest, TurningOffDuringAScanKeepsTheOldList) {
    AppLauncher& l = started();
    l.refresh(true);
    runtime.runUntilIdle();
    const auto before = l.applications();
    ASSERT_FALSE(before.empty());
    // A scan that finished now would find one more application. That makes the unchanged list
    // below proof that the interrupted scan's result was dropped.
    SimDisk::writeBundle(disk.filePath(QStringLiteral("Applications/Ny.app")), QStringLiteral("Ny"), {});
    l.refresh(true);
    ASSERT_TRUE(l.scanning());
    l.setEnabled(false);
    EXPECT_FALSE(l.scanning());
    // Gives the abandoned scan's remaining work its chance to deliver a late result.
    runtime.runUntilIdle();
    EXPECT_EQ(l.applications(), before);
    EXPECT_FALSE(l.scanning());
    EXPECT_EQ(defaults.boolean(QStringLiteral("launcher.enabled")), false);
}

TEST_F(AppLauncherTest, SavedHotKeyTogglesThePanelThroughTheInputStream) {
    AppLauncher& l = started();
    // assign() returns the problem as text, or nothing when the key was registered and stored.
    EXPECT_EQ(l.assign(combo(keyL, cmd | opt)), std::nullopt);
    EXPECT_EQ(l.installed(), combo(keyL, cmd | opt));
    EXPECT_EQ(decodeJson<KeyBinding>(*defaults.data(QStringLiteral("launcher.hotKey"))), combo(keyL, cmd | opt));

    EXPECT_FALSE(pressHotKey(keyL, cmd | opt));
    EXPECT_TRUE(panelVisible());
    // A failure message belongs to one showing of the panel: closing it with the hot key must
    // clear the flag, so the next opening starts without it.
    l.setLoadFailed(true);
    EXPECT_FALSE(pressHotKey(keyL, cmd | opt));
    EXPECT_FALSE(panelVisible());
    EXPECT_FALSE(l.loadFailed());
    EXPECT_FALSE(pressHotKey(keyL, cmd | opt));
    EXPECT_TRUE(panelVisible());

    // While a recorder listens the key is not registered; afterwards it is again.
    switcher->recordingShortcut(true);
    EXPECT_FALSE(panelVisible());
    // The press passes through, since a swallowed one would never reach the recorder.
    EXPECT_TRUE(pressHotKey(keyL, cmd | opt));
    EXPECT_FALSE(panelVisible());
    switcher->recordingShortcut(false);
    EXPECT_FALSE(pressHotKey(keyL, cmd | opt));
    EXPECT_TRUE(panelVisible());
}

TEST_F(AppLauncherTest, AnInterruptionEndsWithoutResumingWhileARecorderListens) {
    AppLauncher& l = started();
    l.assign(combo(keyL, cmd | opt));
    switcher->recordingShortcut(true);
    // Locking is the interruption and unlocking its end. That end alone would resume the launcher,
    // but the recorder is a second reason to stay suspended, and both must be gone.
    mac.desktop().lockScreen();
    runtime.runUntilIdle();
    mac.desktop().unlockScreen();
    runtime.runUntilIdle();
    EXPECT_TRUE(l.suspended());
    EXPECT_TRUE(hotKeys.registrations().empty());
    EXPECT_TRUE(pressHotKey(keyL, cmd | opt));
    switcher->recordingShortcut(false);
    EXPECT_FALSE(l.suspended());
    // Exactly one: resuming must not register the key twice.
    EXPECT_EQ(hotKeys.registrations().size(), 1u);
}

TEST_F(AppLauncherTest, SameBindingAgainRegistersAndWritesNothing) {
    AppLauncher& l = started();
    ASSERT_EQ(l.assign(combo(keyL, cmd | opt)), std::nullopt);
    // The serial identifies the registration, so an unchanged one later shows that the key was not
    // withdrawn and registered anew.
    const auto serial = l.hotKey().serial();
    defaults.resetWriteCount();
    // The hot key service has modifier constants of its own, unlike the event flags that combo()
    // takes.
    hotKeys.holdElsewhere(keyJ, HotKeyService::cmdKey | HotKeyService::optionKey);
    EXPECT_EQ(l.assign(combo(keyJ, cmd | opt)),
              QStringLiteral("Snarveien er i bruk eller kunne ikke registreres. Velg en annen."));
    // A refused key leaves the earlier one in force, and nothing is stored for the attempt.
    EXPECT_EQ(l.installed(), combo(keyL, cmd | opt));
    EXPECT_EQ(l.assign(combo(keyL, cmd | opt)), std::nullopt);
    EXPECT_EQ(l.hotKey().serial(), serial);
    EXPECT_EQ(defaults.writeCount(), 0);
    // Assigning the key that is already installed also clears the message left by the refused one.
    EXPECT_EQ(l.problem(), std::nullopt);
}

TEST_F(AppLauncherTest, OptionsThatTakeTheKeyWithdrawIt) {
    defaults.set(QStringLiteral("launcher.hotKey"), *encodeJson(combo(10, cmd)));
    ShortcutOptions options;
    // With the extra backwards key off, code 10 is free at launch and the stored hot key can be
    // installed.
    options.back = ShortcutOptions::Back::disabled;
    defaults.set(QStringLiteral("shortcutOptions"), *encodeJson(options));
    AppLauncher& l = started();
    ASSERT_EQ(l.installed(), combo(10, cmd));
    // The key next to Z (code 10 on ANSI keyboards) becomes the extra backwards key.
    options.back = ShortcutOptions::Back::nextToZ;
    switcher->preferences().setShortcuts(options);
    EXPECT_EQ(l.installed(), std::nullopt);
    EXPECT_TRUE(hotKeys.registrations().empty());
    EXPECT_EQ(l.problem(), QStringLiteral("Denne kombinasjonen brukes allerede i appbytteren."));
    // binding() is what the user chose, installed() what is registered. A conflict takes away only
    // the registration and keeps the choice.
    EXPECT_EQ(l.binding(), combo(10, cmd));
}

TEST_F(AppLauncherTest, StoredHotKeysThatCannotServe) {
    struct Case {
        QByteArray stored;
        std::optional<QString> problem;
        bool unreadable;
    } cases[] = {
        // Only a corrupt value holds a negative code; it must not reach the system truncated.
        {R"({"scope":"Globalt","key":{"code":-1,"label":"?"},"modifiers":1572864,"side":"Begge"})",
         QStringLiteral("Velg en tast."), false},
        {R"({"scope":"Globalt","key":{"code":128,"label":"?"},"modifiers":1572864,"side":"Begge"})",
         QStringLiteral("Velg en tast."), false},
        {R"({"scope":"Globalt","modifiers":1572864})", std::nullopt, true},
    };
    // Each case launches anew, since the stored hot key is read at launch. The first two decode
    // but name no usable key, so the binding is kept with a problem. The third lacks its key and
    // side and does not decode, so there is neither binding nor problem.
    for (const auto& c : cases) {
        defaults.set(QStringLiteral("launcher.hotKey"), c.stored);
        AppLauncher& l = started();
        EXPECT_EQ(l.problem(), c.problem) << c.stored.toStdString();
        EXPECT_TRUE(hotKeys.registrations().empty());
        EXPECT_EQ(l.binding().has_value(), !c.unreadable);
        if (c.unreadable) {
            ASSERT_EQ(l.assign(combo(keyL, cmd | opt)), std::nullopt);
            // Choosing a new key must not destroy the bytes that could not be read; they remain
            // under a key of their own.
            EXPECT_EQ(defaults.data(QStringLiteral("launcher.hotKey.unreadable")), c.stored);
        }
        switcher.reset();
        runtime.runUntilIdle();
    }
}

TEST_F(AppLauncherTest, CommandSpaceAndTheRuleThatUsesIt) {
    storeRules({keyRule(space, cmd)});
    defaults.set(QStringLiteral("launcher.spotlight"), true);
    defaults.set(QStringLiteral("launcher.enabled"), false);
    AppLauncher& l = started();
    // The conflict is reported even while the launcher is off, before turning it on makes the two
    // compete.
    EXPECT_TRUE(l.spotlightConflict());
    l.setEnabled(true);
    // The rule wins: enabling the launcher gives up Command-Space and stores that, so the next
    // launch agrees.
    EXPECT_FALSE(l.replaceSpotlight());
    EXPECT_EQ(defaults.boolean(QStringLiteral("launcher.spotlight")), false);
    defaults.resetWriteCount();
    l.setSpotlight(true);
    EXPECT_FALSE(l.replaceSpotlight());
    // A refused takeover changes nothing, so there is nothing to write.
    EXPECT_EQ(defaults.writeCount(), 0);
}

TEST_F(AppLauncherTest, MovingTheReservationFreesTheRuleAtOnce) {
    AppLauncher& l = started();
    AutomationStore& store = switcher->automations();
    // Active: handed to the tap, with no problem kept for it.
    auto active = [&](const AutomationRule& rule) {
        const auto& bound = switcher->ruleShortcuts();
        const bool handed = std::any_of(bound.begin(), bound.end(), [&](const RuleShortcut& r) { return r.id == rule.id; });
        return handed && !store.problems().count(rule.id);
    };
    const QString reserved = QStringLiteral("Snarveien er i bruk av Søk og appstarter.");
    ASSERT_EQ(l.assign(combo(keyL, cmd | opt)), std::nullopt);
    const AutomationRule rule = keyRule(keyL, cmd | opt, "Åpne notater");
    store.save(rule);
    // The rule is saved all the same, but with a problem and without being handed to the tap.
    EXPECT_EQ(store.problem(rule), reserved);
    EXPECT_FALSE(active(rule));
    // Moving the launcher from L to J frees L. The rule must work directly after the call, with no
    // run of the executor in between.
    ASSERT_EQ(l.assign(combo(keyJ, cmd | opt)), std::nullopt);
    EXPECT_TRUE(active(rule));

    const AutomationRule other = keyRule(keyJ, cmd | opt, "Annen");
    store.save(other);
    EXPECT_FALSE(active(other));
    // Removing the hot key frees J just as moving it freed L, and deletes the stored value too.
    l.removeHotKey();
    EXPECT_TRUE(active(other));
    EXPECT_FALSE(defaults.contains(QStringLiteral("launcher.hotKey")));

    // Command-Space is reserved in the same way as the hot key while the takeover is on.
    l.setSpotlight(true);
    const AutomationRule spotlight = keyRule(space, cmd, "Mellomrom");
    store.save(spotlight);
    EXPECT_EQ(store.problem(spotlight), reserved);
    EXPECT_FALSE(active(spotlight));
    l.setSpotlight(false);
    EXPECT_TRUE(active(spotlight));

    // Held off, nothing is re-activated: the coordinator does that when the launcher comes back.
    switcher->recordingShortcut(true);
    const int activations = journal.count(QStringLiteral("automations.activate"));
    l.setSpotlight(true);
    EXPECT_EQ(journal.count(QStringLiteral("automations.activate")), activations);
    switcher->recordingShortcut(false);
}

TEST_F(AppLauncherTest, ChoosingTheProgramItselfOpensItsSettings) {
    const QString link = disk.filePath(QStringLiteral("Applications/Snarvei.app"));
    // The program must be recognised through a symbolic link as well as by its own bundle path.
    ASSERT_TRUE(QFile::link(bundle.bundlePath(), link));
    struct Case {
        bool trusted;
        QString path;
        SettingsPage page;
    } cases[] = {
        {true, bundle.bundlePath(), SettingsPage::layout},
        {true, link, SettingsPage::layout},
        {false, link, SettingsPage::behavior},
    };
    for (const auto& c : cases) {
        // The permission decides the page: with accessibility granted the settings open on layout,
        // without it on behavior.
        mac.desktop().setPermission(QStringLiteral("accessibility"), c.trusted);
        AppLauncher& l = started();
        l.present();
        runtime.runUntilIdle();
        const int launched = int(mac.workspace().runningApplications().size());
        l.choose(LauncherResult::item({QUrl::fromLocalFile(c.path), QStringLiteral("Ovinta")}));
        EXPECT_FALSE(panelVisible());
        EXPECT_FALSE(l.loadFailed());
        EXPECT_EQ(switcher->navigation().page(), c.page);
        // An unchanged count shows that the program did not launch itself through the workspace.
        EXPECT_EQ(int(mac.workspace().runningApplications().size()), launched);
        switcher.reset();
        runtime.runUntilIdle();
    }
}

TEST_F(AppLauncherTest, CopiesAnswersAndRunsRules) {
    AppLauncher& l = started();
    l.present();
    // The answer is copied exactly as shown, decimal comma included.
    l.choose(LauncherResult::calculation(QStringLiteral("0,333333333333")));
    EXPECT_FALSE(panelVisible());
    EXPECT_EQ(standIns.pasteboard.string(), QStringLiteral("0,333333333333"));

    l.present();
    // When the copy fails the panel has to stay open, or the answer would be lost without notice.
    standIns.pasteboard.setRefusesWrites(true);
    l.choose(LauncherResult::calculation(QStringLiteral("90")));
    EXPECT_TRUE(l.loadFailed());
    EXPECT_TRUE(panelVisible());

    // A rule that is not among the manual ones fails and keeps the panel.
    l.choose(LauncherResult::rule(keyRule(keyL, cmd | opt)));
    EXPECT_TRUE(l.loadFailed());
    EXPECT_TRUE(panelVisible());
    // Takes effect at once, with no scan or executor run needed.
    l.setIncludeRules(false);
    EXPECT_TRUE(l.actions().empty());
}

}  // namespace
}  // namespace ovinta::test
