// The launcher's page on the coordinator of the simulated Mac: the page's model, the quick
// choices, the preview's replays on virtual time, and the page's widgets on Qt's offscreen
// platform with the key recorder on a local monitor.
#include "settings/views/launcher_settings_view.h"

#include "app/switcher_fixture.h"
#include "panel/views/graphics_host.h"
#include "platform/input_event.h"
#include "platform/sim/scripted_file_chooser.h"
#include "platform/sim/sim_display_options.h"
#include "platform/sim/sim_hot_keys.h"
#include "runtime/json_coding.h"
#include "settings/local_key_monitors.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/measure_control.h"
#include "settings/views/rule_key_picker_view.h"
#include "settings/views/switch_control.h"
#include "settings/views/symbol_label.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Lets GoogleTest print a QString as quoted text when a comparison fails. It sits in the global
// namespace, next to QString, because the printer is found by argument-dependent lookup and would
// be missed inside the test namespace.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace ovinta::test {
namespace {

// Each modifier is a single bit, so they combine with |: cmd | opt is 0x180000.
constexpr std::uint64_t cmd = 0x100000, opt = 0x80000, shift = 0x20000;
// These are codes for keys, not characters, which is why combo() and keyDown() take the text
// separately.
constexpr std::int64_t keyL = 37, keyS = 1, space = 49;

// A global binding that accepts either Command key. The label is only text and defaults to "L", so
// a test that compares the shown shortcut for another key has to pass its own.
KeyBinding combo(std::int64_t code, std::uint64_t modifiers, const char* label = "L") {
    return KeyBinding{KeyBinding::Scope::global, ShortcutOptions::Key{code, QString::fromUtf8(label)}, modifiers,
                      KeyBinding::CommandSide::either};
}

// A key press for LocalKeyMonitors::dispatch(), which hands it straight to the recorder's monitor.
// press() takes the other way, through the simulated Mac's event stream.
KeyEvent keyDown(std::int64_t code, std::uint64_t flags, const char* plain) {
    return KeyEvent{true, code, flags, QString(), QString::fromUtf8(plain), false};
}

// Prepares the simulated Mac but does not launch, so a test can place defaults, rules or
// permissions first and have them read at launch. page() and bar() build their models on first use
// and need start() before them, because both dereference the launcher and bar() also needs the
// context.
class LauncherPageTest : public SwitcherTest {
protected:
    LauncherPageTest() {
        mac.setDisk(disk.path());
        EXPECT_FALSE(mac.loadFile(defaultScenario()));
        runtime.runUntilIdle();
    }
    // Launches and takes a new settings context from the new switcher. A test that restarts calls
    // this a second time, on the same defaults.
    void start() {
        launch();
        context = std::make_unique<SettingsContext>(switcher->settingsContext());
    }
    // Built once and then reused, so a test keeps talking to the same model. After a restart the
    // model has to be reset first, or this would return the one made for the earlier launcher.
    LauncherSettings& page() {
        if (!model) model = std::make_unique<LauncherSettings>(*launcher, accessOf());
        return *model;
    }
    // The actions a page can ask for. Three of them only leave a name in the journal to be
    // counted, while recording goes to the real switcher so that hot keys really are suspended.
    // The trusted flag is read at each call, so a test can flip it after the page is built.
    LauncherSettings::Access accessOf() {
        return {[this] { journal.add("toggleLauncher"); }, [this] { return trusted; },
                [this] { journal.add("requestAccess"); }, [this] { journal.add("refreshAccess"); },
                [this](bool on) { switcher->recordingShortcut(on); }};
    }
    // Shares the launcher, the library, the automations and the defaults with the running
    // switcher, so a change made through any of them shows up in the rows and the menu.
    LauncherBarSettings& bar() {
        if (!quick)
            quick = std::make_unique<LauncherBarSettings>(*launcher, context->library, context->automations, defaults,
                                                          &mac.displayOptions());
        return *quick;
    }
    // The binding keeps the default label "L" whatever the code is. A conflict on ⌘Space therefore
    // has to be found by code and modifiers, not by the label.
    AutomationRule rule(const char* name, std::int64_t code, std::uint64_t modifiers) const {
        AutomationRule r = keyboardRule(KeyBinding::Scope::global);
        r.name = QString::fromUtf8(name);
        r.binding = combo(code, modifiers);
        return r;
    }
    // Writes the whole rule list over what was stored, and an empty vector clears it. The tests
    // call it before start(), so that the rules are there when the switcher launches.
    void storeRules(const std::vector<AutomationRule>& rules) {
        defaults.set(QStringLiteral("automations.rules.v1"), *encodeJson(rules));
    }
    // Sends a key through the simulated event stream and returns whether it was passed on to the
    // front application. The runtime is run until idle first, so anything the key set off has
    // already happened when the caller checks.
    bool press(std::int64_t code, std::uint64_t flags) {
        const bool passed = events.inject(InputEvent::keyDown(code, flags));
        runtime.runUntilIdle();
        return passed;
    }
    // The panel pointer may be null, so it is tested before its visibility.
    bool panelVisible() const { return launcher->panel() && launcher->panel()->isVisible(); }

    QTemporaryDir disk;
    SimHotKeys& hotKeys = standIns.hotKeys;
    // Declared before the two models that are built from it, since members are destroyed in
    // reverse order and the context has to outlive them.
    std::unique_ptr<SettingsContext> context;
    std::unique_ptr<LauncherSettings> model;
    std::unique_ptr<LauncherBarSettings> quick;
    bool trusted = false;
};

// --- The page's model ---

TEST_F(LauncherPageTest, ShowingStartsFromTheSavedBindingAndRescans) {
    start();
    LauncherSettings& p = page();
    // With nothing saved the draft is the default binding, which has no key. That is why its label
    // asks for one and saving is refused.
    EXPECT_EQ(p.draft(), LauncherSettings::defaultBinding());
    EXPECT_EQ(p.draft().label(), "Velg tast …");
    EXPECT_FALSE(p.canSave()) << "no key";
    // Showing the page starts a scan that needs the runtime to finish. Until runUntilIdle() there
    // is no count, and a refresh is not offered on top of the running scan.
    p.appear();
    EXPECT_FALSE(p.applicationCount()) << "the progress shows while scanning";
    EXPECT_FALSE(p.canRefresh());
    runtime.runUntilIdle();
    ASSERT_TRUE(p.applicationCount());
    EXPECT_EQ(*p.applicationCount(), int(launcher->applications().size()));
    EXPECT_TRUE(p.canRefresh());

    // Turning the launcher on while shown rescans under the throttle; a refresh skips it.
    p.setEnabled(false);
    EXPECT_FALSE(p.showsAll());
    runtime.advance(std::chrono::seconds(61));
    p.setEnabled(true);
    EXPECT_TRUE(launcher->scanning());
    runtime.runUntilIdle();
    p.disappear();
    // The throttle is waited out here too, so it cannot be the reason why no scan starts. Only the
    // page being away can be.
    runtime.advance(std::chrono::seconds(61));
    p.setEnabled(false);
    p.setEnabled(true);
    EXPECT_FALSE(launcher->scanning()) << "not while the page is away";

    ASSERT_EQ(launcher->assign(combo(keyL, cmd | opt)), std::nullopt);
    // A second page on the same launcher starts from the binding assigned in the meantime, because
    // appear() takes the draft from the launcher.
    LauncherSettings again(*launcher, accessOf());
    again.appear();
    EXPECT_EQ(again.draft(), combo(keyL, cmd | opt));
}

TEST_F(LauncherPageTest, SavingRefusalsAndTheirClearing) {
    start();
    LauncherSettings& p = page();
    p.appear();
    // The draft becomes savable because it has a key and differs from the installed binding. Once
    // it is saved the two are equal, and saving is off again.
    p.setDraft(combo(keyL, cmd | opt));
    EXPECT_TRUE(p.canSave());
    p.save();
    EXPECT_EQ(p.problem(), std::nullopt);
    EXPECT_EQ(p.activeShortcut(), "⌥⌘L");
    EXPECT_FALSE(p.canSave()) << "the draft is the installed binding";

    // Tab with Command is the switcher's: refused, the old key stays active.
    p.setDraft(combo(48, cmd, "Tab"));
    p.save();
    ASSERT_TRUE(p.problem());
    EXPECT_EQ(*p.shownProblem(), "Denne kombinasjonen brukes til å bytte app.");
    EXPECT_EQ(p.activeShortcut(), "⌥⌘L");
    EXPECT_EQ(launcher->binding(), combo(keyL, cmd | opt));
    // Only the modifiers change and nothing is saved. The refusal belonged to the earlier
    // combination, so it goes as soon as the draft is another one.
    p.setDraft(combo(48, cmd | opt, "Tab"));
    EXPECT_EQ(p.problem(), std::nullopt) << "a change of the draft clears it";

    // While recording, both buttons are off, although the draft differs from the installed binding
    // and there is a saved key to remove.
    p.setRecording(true);
    EXPECT_FALSE(p.canSave());
    EXPECT_FALSE(p.canRemove());
    p.setRecording(false);
}

TEST_F(LauncherPageTest, RemovingLeavesNoHotKeyAfterARestart) {
    start();
    LauncherSettings& p = page();
    p.appear();
    EXPECT_FALSE(p.showsRemove());
    p.setDraft(combo(keyL, cmd | opt));
    p.save();
    ASSERT_TRUE(p.showsRemove());
    // An unsaved draft is left standing on purpose: remove() must drop the saved binding and also
    // return the draft to the default, not keep ⇧⌘S in the field.
    p.setDraft(combo(keyS, cmd | shift, "S"));
    p.remove();
    EXPECT_EQ(p.activeShortcut(), "Ingen");
    EXPECT_EQ(p.draft(), LauncherSettings::defaultBinding());
    EXPECT_FALSE(p.showsRemove());
    EXPECT_FALSE(defaults.contains(QStringLiteral("launcher.hotKey")));
    EXPECT_TRUE(hotKeys.registrations().empty());
    // The model goes before the switcher because it refers to the switcher's launcher, and the
    // runtime is drained before the next launch. The defaults survive the restart, so a binding
    // left in them would be registered again.
    model.reset();
    switcher.reset();
    runtime.runUntilIdle();
    start();
    EXPECT_TRUE(hotKeys.registrations().empty());
    EXPECT_FALSE(launcher->binding());
}

TEST_F(LauncherPageTest, TheControllersProblemShowsWhileThePageHasNone) {
    // The refused combination is stored before the launch, so the problem arises when the launcher
    // reads it and not from a save on the page. shownProblem() has to fall back to the launcher's
    // own problem.
    defaults.set(QStringLiteral("launcher.hotKey"), *encodeJson(combo(48, cmd, "Tab")));
    start();
    LauncherSettings& p = page();
    p.appear();
    EXPECT_EQ(p.activeShortcut(), "Ingen");
    ASSERT_TRUE(p.shownProblem());
    EXPECT_EQ(*p.shownProblem(), "Denne kombinasjonen brukes til å bytte app.");
    p.setDraft(combo(12, cmd, "Q"));
    p.save();
    EXPECT_EQ(p.shownProblem(), std::nullopt) << "saved: neither the page nor the controller has one";
}

TEST_F(LauncherPageTest, CommandSpaceTakeoverAndItsHint) {
    // The rule must be stored before start(), so that ⌘Space is already taken when the page is
    // built and the takeover has never been on.
    storeRules({rule("Mellomrom", space, cmd)});
    start();
    LauncherSettings& p = page();
    EXPECT_TRUE(p.showsConflict());
    EXPECT_FALSE(p.spotlightToggleEnabled()) << "off while a rule uses ⌘Space";
    EXPECT_FALSE(p.showsActivate());

    storeRules({});
    model.reset();
    switcher.reset();
    runtime.runUntilIdle();
    // The permission is withdrawn before the launch. That separates what the user wants, which is
    // stored at once, from what is in force, and the difference is what makes the activate button
    // show.
    mac.desktop().setAccessibilityTrusted(false);
    start();
    LauncherSettings& q = page();
    q.setSpotlight(true);
    EXPECT_TRUE(launcher->replaceSpotlight());
    EXPECT_TRUE(q.showsActivate()) << "wanted but not in force without the permission";
    // Without trust activate() asks for access, and with trust it only has the state read again.
    // One call of each kind gives one journal entry of each.
    q.activate();
    trusted = true;
    q.activate();
    EXPECT_EQ(journal.count("requestAccess"), 1);
    EXPECT_EQ(journal.count("refreshAccess"), 1);

    // A ⌘Space rule added while the takeover is on leaves the toggle usable, to turn it off.
    context->automations.save(rule("Mellomrom", space, cmd));
    EXPECT_TRUE(q.showsConflict());
    EXPECT_TRUE(q.spotlightToggleEnabled());
    // Turning off works in spite of the conflict, but turning on again does not: with the takeover
    // off and the rule still there, the toggle is locked.
    q.setSpotlight(false);
    EXPECT_FALSE(launcher->replaceSpotlight());
    EXPECT_FALSE(q.spotlightToggleEnabled());
}

// --- Quick choices ---

TEST_F(LauncherPageTest, RowsNumberOnlyTheVisibleChoices) {
    start();
    LauncherBarSettings& b = bar();
    launcher->setIncludeFavorites(false);
    // apps, gallery (hidden: favourites off), rules, math.
    auto rows = b.rows();
    ASSERT_EQ(rows.size(), 4u);
    // The hidden gallery takes no number, so the rules after it are ⌘2 and not ⌘3. The counter
    // still counts it, which gives 4 of 8 with only three numbers.
    const QStringList expected{"⌘1", "Skjult", "⌘2", "⌘3"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[std::size_t(i)].status, expected[i]) << i;
    EXPECT_FALSE(rows[0].canMoveUp);
    EXPECT_TRUE(rows[1].canMoveUp && rows[1].canMoveDown);
    EXPECT_FALSE(rows[3].canMoveDown);
    EXPECT_EQ(b.counter(), "4 av 8");

    // Moving the first past the hidden one changes no number.
    b.moveDown(0);
    EXPECT_EQ(launcher->shortcuts()[1], LauncherShortcut::filter(LauncherScope::apps));
    rows = b.rows();
    EXPECT_EQ(rows[0].status, "Skjult");
    EXPECT_EQ(rows[1].status, "⌘1");
    b.moveUp(0);  // nothing above the first
    b.moveDown(3);  // nothing below the last
    EXPECT_EQ(launcher->shortcuts()[0], LauncherShortcut::filter(LauncherScope::gallery));
    // The hidden one still counts and can go.
    b.remove(LauncherShortcut::filter(LauncherScope::gallery));
    EXPECT_EQ(b.counter(), "3 av 8");
}

TEST_F(LauncherPageTest, TheAddMenuOffersWhatIsMissing) {
    // Only a path is made and no file is written. The menu title is the last part of that path.
    const QUrl notes = QUrl::fromLocalFile(disk.filePath(QStringLiteral("Notater.txt")));
    start();
    LauncherBarSettings& b = bar();
    GalleryConfiguration config = context->library.config();
    config.files = {notes};
    context->library.setConfig(config);
    context->automations.save(rule("Rapport", keyL, cmd | opt));

    auto m = b.menu();
    EXPECT_TRUE(m.filters.empty()) << "all four filters are listed";
    ASSERT_EQ(m.gallery.size(), 1u);
    EXPECT_EQ(m.gallery[0].title, "Notater.txt");
    ASSERT_EQ(m.rules.size(), 1u);
    EXPECT_EQ(m.rules[0].title, "Rapport");

    // A filter is listed when it is missing from the bar and enabled when its source is on.
    // Removing both filters and then turning off both sources gives two entries that are shown but
    // cannot be chosen.
    b.remove(LauncherShortcut::filter(LauncherScope::gallery));
    b.remove(LauncherShortcut::filter(LauncherScope::rules));
    launcher->setIncludeFavorites(false);
    launcher->setIncludeRules(false);
    m = b.menu();
    ASSERT_EQ(m.filters.size(), 2u);
    EXPECT_EQ(m.filters[0].title, "Galleri");
    EXPECT_FALSE(m.filters[0].enabled) << "unavailable while favourites are off";
    EXPECT_EQ(m.filters[1].title, "Automatiseringer");
    EXPECT_FALSE(m.filters[1].enabled);
    EXPECT_TRUE(m.gallery.empty()) << "no \"Fra Galleriet\" while favourites are off";
    EXPECT_TRUE(m.rules.empty()) << "no \"Automatiseringer\" while rules are off";

    // The chooser: one file; a duplicate and a cancel change nothing.
    ScriptedFileChooser chooser;
    // Three answers for the three choose() calls below: the file, the same file again, and an
    // empty list, which stands for a cancel. They are used in that order.
    chooser.enqueue({notes});
    chooser.enqueue({notes});
    chooser.enqueue({});
    b.choose(chooser);
    EXPECT_EQ(chooser.requests().back(), LauncherBarSettings::chooserRequest());
    EXPECT_EQ(chooser.requests().back().prompt, "Legg til");
    // Taken after the first choice has added the file. The two remaining calls must leave the list
    // equal to this copy.
    const auto after = launcher->shortcuts();
    EXPECT_EQ(after.back(), LauncherShortcut::file(notes));
    b.choose(chooser);
    b.choose(chooser);
    EXPECT_EQ(launcher->shortcuts(), after);
}

TEST_F(LauncherPageTest, AppendStopsAtEight) {
    start();
    LauncherBarSettings& b = bar();
    // Four filters are listed from the start, so four files fill the bar to its limit of eight. A
    // ninth is refused, and the menu is disabled as a whole.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(b.append(LauncherShortcut::file(QUrl::fromLocalFile(disk.filePath(QString("f%1").arg(i))))));
    EXPECT_EQ(b.counter(), "8 av 8");
    EXPECT_FALSE(b.menu().enabled);
    EXPECT_FALSE(b.append(LauncherShortcut::file(QUrl::fromLocalFile(disk.filePath("f9")))));
    // Removing one makes room, so the refusal of the apps filter just after can only come from its
    // being listed already.
    b.remove(LauncherShortcut::filter(LauncherScope::math));
    EXPECT_TRUE(b.menu().enabled);
    EXPECT_FALSE(b.append(LauncherShortcut::filter(LauncherScope::apps))) << "already listed";
    EXPECT_EQ(b.counter(), "7 av 8");
}

TEST_F(LauncherPageTest, RevealSettingsFollowTheKeysAndReduceMotion) {
    start();
    LauncherBarSettings& b = bar();
    EXPECT_EQ(b.motion(), LauncherMotion{});
    EXPECT_TRUE(b.showsDuration());
    EXPECT_EQ(b.motionFooterText(), LauncherBarSettings::motionFooter);
    b.setStyle(LauncherMotion::Style::ribbon);
    // The duration is held to its upper limit: 1200 is asked for and 900 is kept. The style is
    // stored as its shown text, "Bånd", so renaming a style changes what is found in the defaults.
    b.setDuration(1200);
    EXPECT_EQ(defaults.text(QStringLiteral("launcher.revealStyle")), "Bånd");
    EXPECT_EQ(b.motion().duration, 900);
    b.setAnimate(false);
    EXPECT_FALSE(b.showsDuration());
    b.setAnimate(true);
    // Animation is on again at this point, so Reduce Motion alone hides the duration and changes
    // the footer.
    mac.displayOptions().setReduceMotion(true);
    runtime.runUntilIdle();
    EXPECT_FALSE(b.showsDuration());
    EXPECT_EQ(b.motionFooterText(), LauncherBarSettings::reducedFooter);
}

// --- The preview's replays ---

TEST_F(LauncherPageTest, AReplayHidesAtOnceAndRevealsAfterTheWait) {
    start();
    LauncherBarPreview preview;
    // Each change is noted as "show" or "hide", with "!" added when it is not animated. "hide!"
    // therefore means hidden at once, and "show" an animated reveal.
    QStringList seen;
    QObject::connect(&preview, &LauncherBarPreview::visibleChanged, [&](bool animated) {
        seen << QString("%1%2").arg(preview.visible() ? "show" : "hide").arg(animated ? "" : "!");
    });
    // The first non-empty list raises the replay count to 1 before the preview appears. The hiding
    // and the wait only begin with appear().
    preview.update(bar().visibleButtons(), LauncherMotion::Style::drops);
    EXPECT_EQ(preview.replay(), 1);
    preview.appear();
    runtime.runUntilIdle();
    EXPECT_EQ(seen, QStringList{"hide!"});
    runtime.advance(std::chrono::milliseconds(200));
    preview.replayNow();  // cancels and waits 250 ms anew
    // 400 ms have passed since the first hide but only 200 since the replay began again, so the
    // buttons are still hidden. The last 50 complete the 250. The second "hide!" is reported
    // although the buttons were already hidden.
    runtime.advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(preview.visible());
    runtime.advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(preview.visible());
    EXPECT_EQ(seen, (QStringList{"hide!", "hide!", "show"}));

    // The same visible list, even reordered behind a hidden one, replays nothing; a style does.
    launcher->setIncludeFavorites(false);
    preview.update(bar().visibleButtons(), LauncherMotion::Style::drops);
    // The count is read after the update that took the gallery out of the visible list, because
    // that change may itself replay. Moving apps past the hidden gallery then leaves the visible
    // list as it was.
    const int count = preview.replay();
    bar().moveDown(0);
    preview.update(bar().visibleButtons(), LauncherMotion::Style::drops);
    EXPECT_EQ(preview.replay(), count);
    preview.update(bar().visibleButtons(), LauncherMotion::Style::split);
    EXPECT_EQ(preview.replay(), count + 1);

    preview.update({}, LauncherMotion::Style::split);
    EXPECT_FALSE(preview.canReplay());
}

// --- The page's widgets ---

class LauncherPageViewTest : public LauncherPageTest {
protected:
    // Starts the switcher and builds the whole page in a window. The window is given as the parent
    // of the monitors and of the view, so the raw pointers are not deleted here and hold as long
    // as the window lives.
    LauncherSettingsView& show() {
        start();
        monitors = new LocalKeyMonitors(&window);
        window.resize(760, 1400);
        view = new LauncherSettingsView(*context, &window);
        view->resize(760, 1400);
        window.show();
        settle();
        return *view;
    }
    // The simulated runtime goes first and Qt's event queue second, so that widget events posted
    // by the work on the runtime are handled before the checks.
    void settle() {
        runtime.runUntilIdle();
        QCoreApplication::processEvents();
    }
    // Looks a widget up by its object name and type, and returns null when there is none. The
    // names in these tests must match those set in the views.
    template <typename T = QWidget>
    T* find(const char* name) const {
        return view->findChild<T*>(QString::fromLatin1(name));
    }
    // Visibility is taken relative to the view, so a widget inside a hidden section counts as not
    // shown. A name without a widget does too, so a row that is hidden and one that is not built
    // look the same here.
    bool shown(const char* name) const {
        QWidget* w = find(name);
        return w && w->isVisibleTo(view);
    }

    // A member of the derived fixture, so it is destroyed with its children before the base
    // fixture's context and switcher, which the view was built on.
    QWidget window;
    LocalKeyMonitors* monitors = nullptr;
    LauncherSettingsView* view = nullptr;
};

TEST_F(LauncherPageViewTest, OffShowsOnlyTheFirstToggle) {
    show();
    EXPECT_TRUE(shown("includeFavorites"));
    EXPECT_TRUE(shown("launcherBarSettings"));
    EXPECT_TRUE(shown("saveShortcut"));
    find<SwitchControl>("launcherEnabled")->click();
    settle();
    EXPECT_FALSE(launcher->enabled());
    // This toggle has to stay, as it is the way to turn the launcher on again.
    EXPECT_TRUE(shown("launcherEnabled"));
    for (const char* name : {"includeFavorites", "includeRules", "rescan", "openLauncher", "launcherBarSettings",
                             "replaceSpotlight", "saveShortcut", "keyRecorder"})
        EXPECT_FALSE(shown(name)) << name;
}

TEST_F(LauncherPageViewTest, TheOpenButtonTogglesTheLauncher) {
    show();
    // The view is built from the context, not from accessOf(), so the button really opens the
    // panel instead of leaving a journal entry.
    find<GlassButton>("openLauncher")->click();
    settle();
    EXPECT_TRUE(panelVisible());
}

TEST_F(LauncherPageViewTest, RecordingTakesTheSavedHotKeyInsteadOfOpeningThePanel) {
    show();
    // The binding is assigned on the launcher and not through the page, so the label has to follow
    // the launcher by itself.
    ASSERT_EQ(launcher->assign(combo(keyL, cmd | opt)), std::nullopt);
    settle();
    EXPECT_EQ(find<QLabel>("activeShortcut")->text(), "⌥⌘L");
    auto* recorder = find<GlassButton>("keyRecorder");
    // Recording suspends the launcher's hot key. Otherwise pressing the saved combination would
    // open the panel before the recorder could take it.
    recorder->click();
    settle();
    EXPECT_EQ(recorder->text(), "Trykk en tast …");
    EXPECT_EQ(find<QLabel>("activeShortcut")->text(), "Ingen");
    EXPECT_FALSE(find<GlassButton>("saveShortcut")->isEnabled());
    EXPECT_TRUE(hotKeys.registrations().empty());
    EXPECT_TRUE(press(keyL, cmd | opt)) << "the hot key is not registered; the key reaches the front application";
    EXPECT_FALSE(panelVisible());
    // The recorder takes the key through the local monitor, so dispatch() reports it as handled.
    // That ends the recording and registers the saved ⌥⌘L again, while ⌘S stays an unsaved draft.
    EXPECT_TRUE(monitors->dispatch(keyDown(keyS, cmd, "s")));
    settle();
    EXPECT_EQ(recorder->text(), "⌘S");
    EXPECT_TRUE(find<SymbolLabel>("saveWarning")->isVisibleTo(view)) << "⌘S replaces Save";
    EXPECT_EQ(find<QLabel>("activeShortcut")->text(), "⌥⌘L") << "the saved binding is back";
    EXPECT_EQ(hotKeys.registrations().size(), 1u);
    EXPECT_TRUE(find<GlassButton>("saveShortcut")->isEnabled());
    EXPECT_FALSE(view->recorder()->scopeRow()) << "global only: no scope row";
    EXPECT_FALSE(view->recorder()->sideRow());
}

TEST_F(LauncherPageViewTest, DeactivationAndHidingEndTheRecording) {
    show();
    auto* recorder = find<GlassButton>("keyRecorder");
    recorder->click();
    ASSERT_TRUE(view->model().recording());
    // Another application comes to the front: the recording ends without a change.
    const std::int32_t other = pidOf("com.apple.finder");
    ASSERT_TRUE(other);
    // The own application is activated first, so that the next activation is a real change of the
    // front application. Without that change there would be no deactivation to end the recording.
    mac.desktop().activate(mac.desktop().ownPid());
    runtime.runUntilIdle();
    mac.desktop().activate(other);
    settle();
    EXPECT_FALSE(view->model().recording());
    EXPECT_EQ(view->model().draft(), LauncherSettings::defaultBinding());
    // The ended recording must also take its key monitor away, or keys would still be caught, and
    // it must lift the launcher's suspension.
    EXPECT_TRUE(monitors->empty());
    EXPECT_FALSE(launcher->suspended());

    recorder->click();
    ASSERT_TRUE(launcher->suspended());
    // The second way to end a recording: the page is hidden while its application stays in front.
    // A suspension left behind here would keep the hot key dead.
    view->hide();
    settle();
    EXPECT_FALSE(view->model().recording());
    EXPECT_FALSE(launcher->suspended());
}

TEST_F(LauncherPageViewTest, QuickChoiceRowsMenuAndCounter) {
    show();
    auto* barView = view->barView();
    launcher->setIncludeFavorites(false);
    settle();
    auto rows = barView->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1]->findChild<QLabel*>("quickChoiceStatus")->text(), "Skjult");
    EXPECT_EQ(rows[2]->findChild<QLabel*>("quickChoiceStatus")->text(), "⌘2");
    EXPECT_EQ(barView->counter()->text(), "4 av 8");
    EXPECT_FALSE(rows[0]->findChild<GlassButton*>("moveUp")->isEnabled());
    rows[0]->findChild<GlassButton*>("moveDown")->click();
    settle();
    EXPECT_EQ(launcher->shortcuts()[1], LauncherShortcut::filter(LauncherScope::apps));
    // The rows are fetched again after the move, so that index 3 refers to the current order:
    // gallery, apps, rules, math. Removing that row takes out math, which is why "Matte" turns up
    // in the menu below.
    rows = barView->rows();
    rows[3]->findChild<GlassButton*>("removeQuickChoice")->click();
    settle();
    EXPECT_EQ(barView->counter()->text(), "3 av 8");

    QMenu* menu = barView->addMenu();
    QStringList titles;
    // The titles include headings such as "Filtre", since a heading is an action in the menu like
    // the entries.
    for (QAction* a : menu->actions()) titles << a->text();
    EXPECT_TRUE(titles.contains("Filtre"));
    EXPECT_TRUE(titles.contains("Matte"));
    EXPECT_TRUE(titles.contains("App, fil eller mappe …"));

    // Reduce Motion hides "Varighet".
    EXPECT_TRUE(barView->duration()->isVisibleTo(view));
    mac.displayOptions().setReduceMotion(true);
    settle();
    EXPECT_FALSE(barView->duration()->isVisibleTo(view));
    EXPECT_EQ(barView->motionSection()->footer(), LauncherBarSettings::reducedFooter);
}

TEST_F(LauncherPageViewTest, ThePreviewsBarIsLeftOutOfAccessibilityAndItsReplayButtonIsNot) {
    show();
    settle();
    auto* preview = view->barView()->previewView();
    // The preview is decoration, so its host reports itself invisible and without children. A
    // screen reader then does not meet a second set of launcher buttons that do nothing, while the
    // replay button keeps its name.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(preview->host());
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->state().invisible);
    EXPECT_EQ(bar->childCount(), 0);
    QAccessibleInterface* replay = QAccessible::queryAccessibleInterface(preview->replayButton());
    ASSERT_TRUE(replay);
    EXPECT_FALSE(replay->state().invisible);
    EXPECT_EQ(replay->text(QAccessible::Name), preview->replayButton()->text());
}

TEST_F(LauncherPageViewTest, NoQuickChoicesLeaveTheFieldAloneAndNoReplay) {
    show();
    launcher->setShortcuts({});
    settle();
    EXPECT_EQ(view->barView()->counter()->text(), "0 av 8");
    EXPECT_FALSE(view->barView()->previewView()->replayButton()->isEnabled());
    // 300 ms is longer than the 250 ms a replay waits. With no choices left there is nothing to
    // reveal, and the bar must still end up revealed and not stay in the hidden state.
    runtime.advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(view->barView()->previewView()->bar()->revealed());
}

}  // namespace
}  // namespace ovinta::test
