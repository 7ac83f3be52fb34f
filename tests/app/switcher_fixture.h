/*
 * Builds a `Switcher` from factories that hand it recording fakes, on a simulated desktop and
 * virtual time. Tests first set defaults, arguments and flags, then call `launch()`, act on the
 * desktop, run `runtime` and check the journal or the coordinator. The coordinator owns each fake,
 * and the fixture keeps only a raw pointer to it, which is good until the next `make()` or the
 * teardown. The launcher, lid and settings fakes pass their recorded calls on to the real base
 * class, while the panel and application fakes only record.
 */
#pragma once
// A coordinator on the simulated Mac (default scenario), on virtual time, with recording fakes of
// the objects and windows of later subsystems. Every fake writes what it was asked into one
// journal, so tests read the order of the calls across them.
#include "app/switcher.h"
#include "support/simulated_switcher_environment.h"
#include "automation/automation_store.h"
#include "launcher/app_launcher.h"
#include "lid/lid_controller.h"
#include "panel/switcher_panel.h"
#include "platform/sim/captured_log.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_login_item_service.h"
#include "platform/sim/sim_updater.h"
#include "platform/workspace.h"
#include "settings/views/settings_window_view.h"
#include "settings/settings_window.h"
#include "shortcuts/shortcut_tap.h"
#include "support/virtual_runtime.h"
#include "platform/sim/sim_scenario_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ovinta::test {

struct Journal {
    QStringList events;
    void add(const QString& e) { events << e; }
    // Matches whole entries, so "lid.start" does not count "lid.start(report)".
    int count(const QString& e) const { return int(events.count(e)); }
    // Gives -1 when the entry is absent, so an order check should first make sure that both
    // entries exist.
    int indexOf(const QString& e) const { return int(events.indexOf(e)); }
};

// `activate()` and `keyboardStopped()` go on to the real store, but `suspend()` and `trigger()`
// end in the journal. A triggered rule therefore has no effect with this fake; tests that need the
// effect set `realAutomations`.
class FakeAutomations : public AutomationStore {
public:
    FakeAutomations(AutomationEnvironment e, Journal& j) : AutomationStore(std::move(e)), journal(j) {}
    void activate() override {
        journal.add("automations.activate");
        AutomationStore::activate();
    }
    void suspend() override { journal.add("automations.suspend"); }
    void keyboardStopped() override {
        journal.add("automations.keyboardStopped");
        AutomationStore::keyboardStopped();
    }
    void trigger(const QUuid&) override { journal.add("automations.trigger"); }
    Journal& journal;
};

class FakeLid : public LidController {
public:
    FakeLid(const PlatformServices& p, Journal& j) : LidController(LidController::Environment::of(p)), journal(j) {}
    void start() override {
        // The entry tells whether the overlay already had its report sink at this moment, which
        // proves that the sink was set before the start.
        journal.add(overlay().report ? "lid.start(report)" : "lid.start");
        LidController::start();
    }
    void stop() override {
        journal.add("lid.stop");
        LidController::stop();
    }
    Journal& journal;
};

class FakeLauncher : public AppLauncher {
public:
    FakeLauncher(const PlatformServices& p, Journal& j, PanelFactory makePanel = {})
        : AppLauncher(&p.defaults, AppLauncher::Services::of(p), std::move(makePanel)), journal(j) {}
    void start(LauncherHost& host) override {
        journal.add("launcher.start");
        AppLauncher::start(host);
    }
    void present() override {
        journal.add("launcher.present");
        AppLauncher::present();
    }
    void registerSaved() override {
        journal.add("launcher.registerSaved");
        AppLauncher::registerSaved();
    }
    void unregister() override {
        journal.add("launcher.unregister");
        AppLauncher::unregister();
    }
    // Writes the binding straight into the base class, without a journal entry and without going
    // through `registerSaved()`.
    void install(KeyBinding binding) { installed_ = binding; }
    Journal& journal;
};

class FakePanel : public SwitcherPanel {
public:
    explicit FakePanel(Journal& j) : journal(j) {}
    void prepare(PanelHost&, bool stage, std::function<bool()>) override {
        journal.add(stage ? "panel.stage" : "panel.prepare");
        prepared = true;
    }
    void reveal() override {
        journal.add("panel.reveal");
        // Revealing without a prior `prepare()` is recorded but leaves the panel hidden.
        revealed = prepared;
    }
    bool dismiss(bool animated) override {
        journal.add(animated ? "panel.dismiss(animated)" : "panel.dismiss");
        // Worked out before the flags are cleared on the next line. After prepare and reveal,
        // `dismiss(true)` returns true; a second call returns false, because `revealed` is gone by
        // then. Setting `fades` to false makes the answer false in every case.
        const bool fading = animated && revealed && fades;
        prepared = revealed = false;
        return fading;
    }
    void cancelTransition() override { journal.add("panel.cancelTransition"); }
    std::vector<QRectF> clickAreas(int) const override { return {}; }
    bool isPrepared() const override { return prepared; }
    bool isRevealed() const override { return revealed; }
    bool drawsWindowEntries(const GalleryStyle&) const override { return true; }
    Journal& journal;
    bool prepared = false;
    bool revealed = false;
    bool fades = true;
};

class FakeSettingsWindow : public SettingsWindow {
public:
    explicit FakeSettingsWindow(Journal& j) : journal(j) {}
    void present() override {
        journal.add("settings.present");
        SettingsWindow::present();
    }
    void orderOut() override {
        journal.add("settings.orderOut");
        SettingsWindow::orderOut();
    }
    void makeKeyAndOrderFront() override {
        journal.add("settings.makeKeyAndOrderFront");
        SettingsWindow::makeKeyAndOrderFront();
    }
    bool isMiniaturized() const override { return miniaturized; }
    // A hidden window is never key, whatever `key` says. As `key` starts out true, a window
    // becomes key just by being shown.
    bool isKey() const override { return isVisible() && key; }
    Journal& journal;
    bool miniaturized = false;
    bool key = true;
};

class FakeApplication : public ApplicationObject {
public:
    explicit FakeApplication(Journal& j) : journal(j) {}
    // Only recorded, so the test process goes on and can check the entry.
    void terminate() override { journal.add("app.terminate"); }
    void activate() override { journal.add("app.activate"); }
    Journal& journal;
};

// A report file where the report path rule finds it, with the bundle inside the temporary folder.
struct ReportFile {
    // The bundle lies in work/dist and the report in work/.build, two folders side by side. The
    // report file is created empty, and `QFile` closes it at the end of the scope.
    ReportFile() {
        bundlePath = dir.filePath("work/dist/Ovinta.app");
        QDir().mkpath(bundlePath);
        QDir().mkpath(dir.filePath("work/.build"));
        path = dir.filePath("work/.build/shortcut-check.log");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
    }
    // Reads the file afresh on each call, so a list taken earlier does not grow. A file that
    // cannot be opened gives an empty list.
    QStringList lines() const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList result;
        // Cuts the first 21 characters, so tests compare only the text after them. A change to the
        // length of that prefix must be followed here, or no expected line will match.
        for (auto& l : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) result << l.mid(21);
        return result;
    }
    QTemporaryDir dir;
    QString bundlePath;
    QString path;
};

class SwitcherTest : public SimMacTest {
protected:
    SwitcherTest() {
        bundle.setInfoValue("CFBundleIdentifier", QStringLiteral("no.ovinta.Ovinta"));
        bundle.setInfoValue("CFBundleShortVersionString", QStringLiteral("1.0.0"));
        bundle.setInfoValue("SUFeedURL", QStringLiteral("https://updates.ovinta.invalid/appcast.xml"));
        // No report argument by default, so report mode is off unless a test asks for it.
        mac.desktop().setArguments({"ovinta"});
    }
    // Shuts the tap down before the coordinator goes, then drains what the destruction queued.
    // This happens in the destructor body because the members that queued work may use are still
    // alive here.
    ~SwitcherTest() override {
        if (switcher) switcher->tap().shutDown();
        switcher.reset();
        runtime.runUntilIdle();
    }

    SwitcherEnvironment environment() {
        SwitcherEnvironment env(simulatedServices(mac, standIns, defaults, runtime.wall));
        env.application = &application;
        if (!realAutomations)
            env.makeAutomations = [this](AutomationEnvironment e) {
                // The raw pointer is taken before ownership leaves with the return value. The
                // other factories do the same.
                auto a = std::make_unique<FakeAutomations>(std::move(e), journal);
                automations = a.get();
                return a;
            };
        env.makeLid = [this](const PlatformServices& p) {
            auto l = std::make_unique<FakeLid>(p, journal);
            lid = l.get();
            return l;
        };
        env.makeLauncher = [this](const PlatformServices& p) {
            // `launcherPanel` is read when the factory runs, so a test must set it before building
            // the coordinator.
            auto l = std::make_unique<FakeLauncher>(p, journal, launcherPanel);
            launcher = l.get();
            return l;
        };
        env.makePanel = [this] {
            auto p = std::make_unique<FakePanel>(journal);
            panel = p.get();
            return p;
        };
        // The return type is spelled out because the two branches return different pointer types.
        // With `realSettings` set, `settings` is not assigned.
        env.makeSettingsWindow = [this](const SettingsContext& context) -> std::unique_ptr<SettingsWindow> {
            if (realSettings) return std::make_unique<SettingsWindowView>(context, SettingsWindowView::Options{});
            auto w = std::make_unique<FakeSettingsWindow>(journal);
            settings = w.get();
            return w;
        };
        return env;
    }

    // Destroys the previous coordinator and drains its queue before building the next, so leftover
    // work cannot mix with the new one. Defaults and desktop are kept, which lets a second launch
    // read what the first one stored. References from an earlier call are dead afterwards.
    Switcher& make() {
        switcher.reset();
        runtime.runUntilIdle();
        switcher = std::make_unique<Switcher>(environment());
        // Connected after construction, so changes made by the constructor are not in the journal.
        // The coordinator is the context object, which ends the connection when it is destroyed.
        QObject::connect(&switcher->access(), &SwitcherAccess::runningChanged, switcher.get(), [this] {
            journal.add(switcher->access().running() ? "running" : "stopped");
        });
        return *switcher;
    }
    // Creates and launches; runs what launching queued.
    Switcher& launch() {
        make().applicationDidFinishLaunching();
        runtime.runUntilIdle();
        return *switcher;
    }

    void enableStored(bool on = true) { defaults.set("switcher.enabled", on); }
    // A valid keyboard rule: Option-Command-K opening a folder that exists.
    static AutomationRule keyboardRule(KeyBinding::Scope scope) {
        AutomationRule rule;
        rule.binding = KeyBinding{scope, ShortcutOptions::Key{40, "K"}, 0x180000, KeyBinding::CommandSide::either};
        rule.steps[0].target = QUrl::fromLocalFile(QStringLiteral(OVINTA_SOURCE_DIR));
        return rule;
    }
    std::vector<SimEventSystem::TapInfo> taps() const { return events.taps(); }
    // Tells the taps apart by their mask: this one needs an enabled tap that listens to modifier
    // changes, `keyOnlyTap()` an enabled one that does not. Both can be true at once.
    bool switchingTap() const {
        for (auto& t : events.taps())
            if (t.enabled && (t.mask & eventMaskBit(InputEventType::flagsChanged))) return true;
        return false;
    }
    bool keyOnlyTap() const {
        for (auto& t : events.taps())
            if (t.enabled && !(t.mask & eventMaskBit(InputEventType::flagsChanged))) return true;
        return false;
    }
    // A tap timeout as the system reports it: on the next event a tap decides.
    void timeOutTap() {
        events.timeOutNextEvent();
        events.inject(InputEvent::keyDown(KeyCode::tab, 0));
        runtime.runUntilIdle();
    }
    QString message() const { return switcher->access().message(); }

    MemoryDefaults defaults;
    // The references below bind to members of this object, so it must stay declared before them.
    SimulatedStandIns standIns{mac};
    SimBundle& bundle = standIns.bundle;
    SimEventSystem& events = standIns.events;
    CapturedLog& systemLog = standIns.log;
    SimUpdater& updater = standIns.updater;
    Journal journal;
    FakeApplication application{journal};
    bool realSettings = false;
    bool realAutomations = false;  // the coordinator's own store, not the recording one
    AppLauncher::PanelFactory launcherPanel;  // none: the windowless panel

    std::unique_ptr<Switcher> switcher;
    FakeAutomations* automations = nullptr;
    FakeLid* lid = nullptr;
    FakeLauncher* launcher = nullptr;
    FakePanel* panel = nullptr;
    FakeSettingsWindow* settings = nullptr;

    // The program reports to `report`: its bundle stands where the report path rule looks.
    void reportTo(ReportFile& report) {
        // Assigns through the reference, so the bundle inside `standIns` is replaced and its
        // identifier has to be set again. Call this before `launch()`; a coordinator that is
        // already built keeps its environment.
        bundle = SimBundle(report.bundlePath);
        bundle.setInfoValue("CFBundleIdentifier", QStringLiteral("no.ovinta.Ovinta"));
        mac.desktop().setArguments({"ovinta", "--report", report.path});
    }
};

}  // namespace ovinta::test
