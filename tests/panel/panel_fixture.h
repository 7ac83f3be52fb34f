/*
 * Lets a test drive a panel without a real coordinator: the fakes answer from public fields that
 * the test sets, and write down the calls they receive, mostly without acting on them. PanelTest
 * loads the default scenario, collects its apps in the host and builds the panel from pointers to
 * its own members. It does not connect the host to the panel, so a test does that itself. At the
 * end the panel goes first and the executor runs until idle while those members still exist.
 */
#pragma once
// A switcher panel on the simulated Mac with a recording stand-in for its coordinator.
#include "panel/gallery_interaction.h"
#include "panel/panel_host.h"
#include "panel/views/gallery_panel.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "support/virtual_runtime.h"

#include <QDir>

#include <gtest/gtest.h>

namespace ovinta::test {

class FakeDimming : public PanelDimming {
public:
    double value = 0.45;
    std::function<void(double)> onChange;
    double alpha() const override { return value; }
    // Holds one listener: a second call replaces the first, and an empty function removes it.
    void setOnChange(std::function<void(double)> callback) override { onChange = std::move(callback); }
    // Stores the value before calling back, so a listener that asks alpha() gets the new one.
    void change(double alpha) {
        value = alpha;
        if (onChange) onChange(alpha);
    }
};

class FakeEditor : public PanelEditor {
public:
    FakeDimming dimmed;
    bool focusLayout = false;
    bool configuring = false;
    // One list for the different calls, so a test can check their order too; nudge(1, -2) is kept
    // as "nudge 1 -2".
    std::vector<QString> calls;
    bool focus() const override { return focusLayout; }
    bool isConfiguring() const override { return configuring; }
    // Also changes state, unlike the other recorded calls: isConfiguring() answers false
    // afterwards.
    void closeInspector() override {
        configuring = false;
        calls.push_back(QStringLiteral("closeInspector"));
    }
    void undo() override { calls.push_back(QStringLiteral("undo")); }
    void redo() override { calls.push_back(QStringLiteral("redo")); }
    void nudge(int x, int y) override { calls.push_back(QStringLiteral("nudge %1 %2").arg(x).arg(y)); }
    PanelDimming& dimming() override { return dimmed; }
};

// A QObject as well, so that lifetime() can return the host itself.
class FakeHost : public QObject, public PanelHost {
public:
    std::vector<RunningApplicationPtr> sessionApps;
    qint32 originPid = 0;
    GalleryStyle currentStyle;
    GalleryInteraction selection;
    bool selects = false;
    bool onRelease = true;
    QString confirmation = QStringLiteral("↩ / ⌘");
    // Not owned. galleryEditor() returns null until a test sets it.
    PanelEditor* editor = nullptr;
    Listeners<int> listeners;

    std::vector<std::pair<int, Selection>> chosen;
    std::vector<ShortcutFilter::Action::Kind> handled;
    std::vector<std::tuple<int, bool, QPointF>> pointer;
    int layoutSettings = 0;
    int panelSettings = 0;
    int quits = 0;
    std::vector<bool> finished;

    QObject* lifetime() override { return this; }
    std::vector<RunningApplicationPtr> apps() const override { return sessionApps; }
    qint32 origin() const override { return originPid; }
    GalleryStyle style() const override { return currentStyle; }
    // Hands out the object itself, so changes made through it and changes made by the test meet in
    // `selection`.
    GalleryInteraction& interaction() override { return selection; }
    bool pointerSelects() const override { return selects; }
    bool selectOnRelease() const override { return onRelease; }
    QString confirmationLabel() const override { return confirmation; }
    PanelEditor* galleryEditor() override { return editor; }
    // The int that listeners carry is dropped, so a test may notify with any number.
    Subscription observe(std::function<void()> changed) override {
        return listeners.add([changed](const int&) { changed(); });
    }
    // Keeps only the kind; the flag and the time are not recorded.
    void handle(const ShortcutFilter::Action& a, bool, Instant) override { handled.push_back(a.kind); }
    void choose(int index, Selection via) override { chosen.emplace_back(index, via); }
    void pointerChanged(int index, bool inside, QPointF location) override { pointer.emplace_back(index, inside, location); }
    void showLayoutSettings() override { ++layoutSettings; }
    void openPanelSettings() override { ++panelSettings; }
    void quitSelectedApp() override { ++quits; }
    void finishGalleryEdit(bool save) override { finished.push_back(save); }
};

// The default scenario's regular applications (Finder, Safari, Mail, ...), its two screens and
// a panel whose coordinates are the simulated screens' at one pixel per point.
class PanelTest : public RuntimeTest {
protected:
    PanelTest() {
        // The result converts to true on failure. EXPECT is used since GoogleTest's ASSERT macros
        // can't be used in a constructor.
        EXPECT_FALSE(mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json")));
        for (const auto& app : mac.workspace().runningApplications())
            if (app->activationPolicy() == ActivationPolicy::regular && app->processIdentifier() != mac.desktop().ownPid())
                host.sessionApps.push_back(app);
        host.currentStyle = rowStyle();
        // Built once the scenario is loaded, so the simulated screens and apps are in place.
        panel = std::make_unique<GalleryPanel>(services());
    }
    // The panel's tasks (the Dock badge reader among them) end on the executor once cancelled:
    // run it before the runtime goes, or their frames are dropped unfinished.
    ~PanelTest() override {
        panel.reset();
        runtime.runUntilIdle();
    }

    // The pointers are valid as long as the fixture. A test may change its copy, for instance set
    // one to null, without touching the panel.
    PanelServices services() {
        PanelServices s;
        s.screens = &mac.screenService();
        s.display = &mac.displayOptions();
        s.defaults = &defaults;
        s.accessibility = &mac.accessibility();
        s.workspace = &mac.workspace();
        return s;
    }

    static GalleryStyle rowStyle() {
        GalleryStyle s;
        s.layout = GalleryStyle::Layout::row;
        s.names = GalleryStyle::Names::all;
        s.setShowSettings(false);
        return s;
    }

    static QString screenshotFolder() {
        // mkpath() also succeeds when the folder already exists, so repeated runs share it.
        QDir dir(QStringLiteral(OVINTA_BUNDLE_DIR "/.."));
        dir.mkpath(QStringLiteral("screenshots/panel"));
        return dir.absoluteFilePath(QStringLiteral("screenshots/panel"));
    }

    SimMac mac;
    MemoryDefaults defaults;
    FakeHost host;
    std::unique_ptr<GalleryPanel> panel;
};

}  // namespace ovinta::test
