/*
 * Checks which settings page opens, what is remembered between launches, and how preferences take
 * effect. Page changes go through the navigation to the stored page title and the window title,
 * while preference changes go to the defaults and on to the launcher, the automations and the
 * report. Defaults outlive a coordinator within a test, so launching twice plays the next start of
 * the program. Tests that look at the real window title or its activation set `realSettings`
 * before launching.
 */
#include "app/switcher_fixture.h"

#include "runtime/json_coding.h"

#include <QCoreApplication>

namespace ovinta::test {
namespace {

using Page = SettingsPage;
using namespace std::chrono_literals;

TEST_F(SwitcherTest, FirstLaunchOpensAboutAndTheNextTheLastPage) {
    realSettings = true;
    Switcher& first = launch();
    EXPECT_EQ(first.navigation().page(), Page::about);
    EXPECT_EQ(first.navigation().aboutVisit(), 1);
    EXPECT_EQ(defaults.boolean("brand.ovinta.introduction.v1"), true);
    // About was shown but is not remembered as the last page, so nothing is stored until another
    // page is chosen.
    EXPECT_FALSE(defaults.contains("settings.lastPage"));
    first.showSettings(Page::music);
    EXPECT_EQ(defaults.text("settings.lastPage"), "Musikk");
    EXPECT_EQ(first.settingsWindow().title(), "Ovinta – Musikk");

    // Destroys the first coordinator, so `first` must not be used from here on. The counts below
    // start again with the new one.
    Switcher& second = launch();
    EXPECT_EQ(second.navigation().page(), Page::music);
    EXPECT_EQ(second.settingsWindow().presentCount(), 1);
    EXPECT_EQ(second.navigation().aboutVisit(), 0);
}

TEST_F(SwitcherTest, ReportModeNeverForcesAboutNorWritesTheIntroduction) {
    realSettings = true;
    defaults.set("settings.lastPage", QStringLiteral("Temaer"));
    // The argument alone decides on report mode here; no file is set up at that path.
    mac.desktop().setArguments({"ovinta", "--report", "/nowhere"});
    Switcher& s = launch();
    EXPECT_EQ(s.navigation().page(), Page::themes);
    s.showSettings(Page::about);
    EXPECT_FALSE(defaults.contains("brand.ovinta.introduction.v1"));
}

TEST_F(SwitcherTest, InitialPageAndPreviousSettings) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        bool trusted;
        Page initial;
        Page previous;
    };
    // The last row separates the two values: without access the initial page is behavior, while
    // the stored gallery page is still kept as the previous one. An unknown title counts as
    // nothing stored and gives layout.
    const Case cases[] = {
        {"nothing stored", std::nullopt, true, Page::layout, Page::layout},
        {"a stored page", QStringLiteral("Galleri"), true, Page::gallery, Page::gallery},
        {"an unknown title", QStringLiteral("Utseende"), true, Page::layout, Page::layout},
        {"untrusted ignores the stored page", QStringLiteral("Galleri"), false, Page::behavior, Page::gallery},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Defaults are shared by all rows, so a row without a stored page has to remove the one
        // left by the row before.
        if (c.stored)
            defaults.set("settings.lastPage", *c.stored);
        else
            defaults.remove("settings.lastPage");
        mac.desktop().setAccessibilityTrusted(c.trusted);
        // Only builds the coordinator. A full launch would open About on this first run and hide
        // the initial page.
        Switcher& s = make();
        EXPECT_EQ(s.navigation().page(), c.initial);
        EXPECT_EQ(s.navigation().previousSettings(), c.previous);
    }
}

TEST_F(SwitcherTest, AboutPageCountsVisitsAndIsNeverStored) {
    defaults.set("settings.lastPage", QStringLiteral("Galleri"));
    Switcher& s = launch();
    s.navigation().setPage(Page::about);
    // Choosing the page that is already open counts as another visit, so this repeated call
    // matters for the total of 3.
    s.navigation().setPage(Page::about);
    EXPECT_EQ(defaults.text("settings.lastPage"), "Galleri");
    EXPECT_EQ(s.settingsWindow().title(), "Ovinta – Om Ovinta");
    // Launch opened About once (first run), then two more selections.
    EXPECT_EQ(s.navigation().aboutVisit(), 3);
}

TEST_F(SwitcherTest, ShowSettingsDismissesTheLauncherAndReportsTheWindowLater) {
    ReportFile report;
    reportTo(report);
    Switcher& s = launch();
    // Lets anything that the launch itself scheduled finish, so it does not fall into the timing
    // below.
    runtime.advance(1s);
    s.toggleLauncher();
    ASSERT_TRUE(launcher->panel() && launcher->panel()->isVisible());
    // Set by hand to see that showing the settings clears the failure as well as hiding the panel.
    launcher->setLoadFailed(true);
    s.showSettings(Page::keys);
    EXPECT_FALSE(launcher->panel()->isVisible());
    EXPECT_FALSE(launcher->loadFailed());
    EXPECT_FALSE(report.lines().contains("settings page=Snarveier visible=true key=true onActiveSpace=true exposed=true"));
    // The line is missing at 449 ms and present at 449 + 1 = 450 ms, which pins the delay exactly.
    runtime.advance(449ms);
    EXPECT_FALSE(report.lines().contains("settings page=Snarveier visible=true key=true onActiveSpace=true exposed=true"));
    runtime.advance(1ms);
    EXPECT_TRUE(report.lines().contains("settings page=Snarveier visible=true key=true onActiveSpace=true exposed=true"));
}

// The settings window activates the program when presented, and the report reads the window.
TEST_F(SwitcherTest, TheSettingsWindowActivatesTheProgramAndIsReported) {
    realSettings = true;
    ReportFile report;
    reportTo(report);
    Switcher& s = launch();
    EXPECT_EQ(journal.count("app.activate"), 1);
    // The window system exposes the shown window.
    QCoreApplication::processEvents();
    runtime.advance(1s);
    EXPECT_TRUE(report.lines().contains("settings page=Oppsett visible=true key=true onActiveSpace=true exposed=true"));
    // Hides the window first, so that showing the settings has to present and activate again: both
    // counts go from 1 to 2.
    s.settingsWindow().orderOut();
    s.showSettings(Page::keys);
    EXPECT_EQ(journal.count("app.activate"), 2);
    EXPECT_EQ(s.settingsWindow().presentCount(), 2);
    QCoreApplication::processEvents();
    runtime.advance(1s);
    EXPECT_TRUE(report.lines().contains("settings page=Snarveier visible=true key=true onActiveSpace=true exposed=true"));
    s.settingsWindow().orderOut();
    s.showSettings(Page::keys);
    // Hidden again before the delay has passed. The report reads the window when the delay ends,
    // not when it was asked for, so all four values are false.
    s.settingsWindow().orderOut();
    runtime.advance(1s);
    EXPECT_TRUE(report.lines().contains("settings page=Snarveier visible=false key=false onActiveSpace=false exposed=false"));
}

TEST_F(SwitcherTest, MenuSettingsWhileUntrustedOpensBehaviour) {
    defaults.set("settings.lastPage", QStringLiteral("Galleri"));
    // Marks the introduction as seen; otherwise the first launch would have a reason to open
    // About.
    defaults.set("brand.ovinta.introduction.v1", true);
    mac.desktop().setAccessibilityTrusted(false);
    Switcher& s = launch();
    EXPECT_EQ(s.navigation().page(), Page::behavior);
    // Reopening without visible windows returns false and must keep behavior open, although a
    // gallery page is stored.
    EXPECT_FALSE(s.applicationShouldHandleReopen(false));
    EXPECT_EQ(s.navigation().page(), Page::behavior);
}

TEST_F(SwitcherTest, ToggleLauncher) {
    Switcher& s = launch();
    journal.events.clear();
    s.toggleLauncher();
    // Compares the whole journal, so both the order and the absence of other calls are checked: a
    // running panel transition is cancelled before the launcher appears.
    EXPECT_EQ(journal.events, QStringList({"panel.cancelTransition", "launcher.present"}));
    ASSERT_TRUE(launcher->panel()->isVisible());
    launcher->setLoadFailed(true);
    // The same call closes the open launcher and clears its load failure.
    s.toggleLauncher();
    EXPECT_FALSE(launcher->panel()->isVisible());
    EXPECT_FALSE(launcher->loadFailed());
    // Disabled: nothing at all.
    launcher->setEnabled(false);
    journal.events.clear();
    s.toggleLauncher();
    EXPECT_TRUE(journal.events.isEmpty());
}

TEST_F(SwitcherTest, StoredPreferencesAndTheirActions) {
    // An unreadable stored value yields the defaults and stays until the options change.
    defaults.set("shortcutOptions", QByteArray("{\"commandTap\": 7}"));
    // Text where a boolean belongs. It reads as the default, which is true.
    defaults.set("pointerSelects", QStringLiteral("yes"));
    enableStored();
    Switcher& s = launch();
    EXPECT_EQ(s.preferences().shortcuts(), ShortcutOptions());
    EXPECT_TRUE(s.preferences().pointerSelects());
    EXPECT_TRUE(s.preferences().selectOnRelease());
    // Reading must not overwrite the bad value; it is replaced only once the options are set
    // below.
    EXPECT_EQ(defaults.data("shortcutOptions"), QByteArray("{\"commandTap\": 7}"));

    journal.events.clear();
    ShortcutOptions options;
    options.back = ShortcutOptions::Back::nextToZ;
    s.preferences().setShortcuts(options);
    EXPECT_EQ(ShortcutOptions::stored(defaults), options);
    EXPECT_EQ(automations->options, options);
    // A shortcut change registers the launcher's key first and then activates the automations,
    // which already hold the new options.
    EXPECT_EQ(journal.events, QStringList({"launcher.registerSaved", "automations.activate"}));

    s.preferences().setPointerSelects(false);
    EXPECT_EQ(defaults.boolean("pointerSelects"), false);
    s.preferences().setSelectOnRelease(false);
    EXPECT_EQ(defaults.boolean("selectOnRelease"), false);
    // Equal values are stored again too.
    defaults.resetWriteCount();
    // The value is already false, yet exactly one write is expected, so the setter must not skip
    // equal values.
    s.preferences().setSelectOnRelease(false);
    EXPECT_EQ(defaults.writeCount(), 1);
}

TEST_F(SwitcherTest, PreferenceReportLinesOnlyWhileRunning) {
    ReportFile report;
    bundle = SimBundle(report.bundlePath);
    mac.desktop().setArguments({"ovinta", "--report", report.path});
    Switcher& s = launch();
    // Stored without a report line, as the switcher is not running yet. The start line checked
    // below shows pointerSelects=false, which proves that the value was kept.
    s.preferences().setPointerSelects(false);
    EXPECT_FALSE(report.lines().contains("mode pointerSelects=false"));
    s.access().setSwitcherEnabled(true);
    // The same value as before, repeated on purpose: while running, even an unchanged value is
    // reported.
    s.preferences().setPointerSelects(false);
    s.preferences().setSelectOnRelease(true);
    const QStringList lines = report.lines();
    EXPECT_TRUE(lines.contains("mode pointerSelects=false"));
    EXPECT_TRUE(lines.contains("mode selectOnRelease=true"));
    EXPECT_TRUE(lines.contains("start enabled=true selectOnRelease=true pointerSelects=false"));
    EXPECT_TRUE(lines.contains("launch pid=900 trusted=true"));
    EXPECT_TRUE(lines.contains("login launch=false registered=false approval=false"));
}

}  // namespace
}  // namespace ovinta::test
