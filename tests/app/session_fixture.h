#pragma once
// A running switcher on the simulated Mac with the recording panel, and the keys of a session.
#include "app/switcher.h"
#include "panel/gallery_interaction.h"
#include "windows/quit_menu.h"
#include "recording_panel.h"
#include "switcher_fixture.h"

namespace ovinta::test {

class SessionTest : public SwitcherTest {
protected:
    // Lets the tasks still waiting (activation checks, probes) finish before the world goes.
    ~SessionTest() override { runtime.advance(std::chrono::seconds(5)); }

    Switcher& start() {
        enableStored();
        SwitcherEnvironment env = environment();
        env.makePanel = [this] {
            auto p = makeRecording ? makeRecording() : std::make_unique<RecordingPanel>();
            p->boards = boards;
            rec = p.get();
            return p;
        };
        env.popUpQuitMenu = [this](QuitMenu& menu, const RunningApplication&) {
            if (duringMenu) duringMenu();
            if (!menuPick) return false;
            if (*menuPick == QuitMenu::Action::force) menu.forceQuit();
            else menu.normalQuit();
            return true;
        };
        env.beginQuitSheet = [this](const ForceQuitConfirmation&, std::function<void(int)> answered) {
            sheetAnswer = std::move(answered);
        };
        env.panelWindow = [this](const SwitcherPanel&) -> std::optional<PanelWindowState> {
            if (!panelWindow) return std::nullopt;
            return PanelWindowState{panelWindow, panelDisplay, true, false, true};
        };
        switcher = std::make_unique<Switcher>(env);
        switcher->applicationDidFinishLaunching();
        runtime.runUntilIdle();
        EXPECT_TRUE(switcher->access().running());
        return *switcher;
    }

    static constexpr std::uint64_t held = EventFlags::command | EventFlags::leftCommandDevice;
    void commandDown() { events.inject(InputEvent::flagsChanged(KeyCode::leftCommand, held)); }
    void tab(std::uint64_t flags = held) {
        events.inject(InputEvent::keyDown(KeyCode::tab, flags));
        events.inject(InputEvent::keyUp(KeyCode::tab, flags));
    }
    void commandUp() { events.inject(InputEvent::flagsChanged(KeyCode::leftCommand, 0)); }
    // Command down, Tab, and the main thread catches up.
    Instant pressCommandTab() {
        commandDown();
        const Instant at = runtime.now();
        tab();
        runtime.runUntilIdle();
        return at;
    }
    void release() {
        commandUp();
        runtime.runUntilIdle();
    }
    void advanceTo(Instant t) { runtime.executor.advanceTo(t); }

    std::int32_t frontPid() {
        auto front = mac.workspace().frontmostApplication();
        return front ? front->processIdentifier() : 0;
    }
    std::vector<std::int32_t> sessionPids() const {
        std::vector<std::int32_t> pids;
        for (auto& a : switcher->apps()) pids.push_back(a->processIdentifier());
        return pids;
    }
    const GallerySelection& selection() { return switcher->interaction().value(); }

    RecordingPanel* rec = nullptr;
    // A panel of the test's own; a plain recording panel without.
    std::function<std::unique_ptr<RecordingPanel>()> makeRecording;
    // Whether the panel has boards for "Galleri" and "Fokus"; without them it draws the row.
    bool boards = true;
    // The panel's window on the simulated window server, when a test gives it one.
    quint32 panelWindow = 0;
    quint32 panelDisplay = 0;
    std::optional<QuitMenu::Action> menuPick;
    std::function<void(int)> sheetAnswer;
    std::function<void()> duringMenu;
};

}  // namespace ovinta::test
