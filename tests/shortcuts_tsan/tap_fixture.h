#pragma once
// A keyboard tap on the simulated Mac, on virtual time, recording what reaches the coordinator.
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_event_system.h"
#include "shortcuts/shortcut_tap.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace ovinta::test {

namespace F = EventFlags;
inline constexpr std::uint64_t lcmd = F::command | F::leftCommandDevice;

class TapTest : public RuntimeTest {
protected:
    TapTest() {
        tap.onAction = [this](const ShortcutFilter::Action& a, std::optional<Instant> at) {
            actions.push_back(a);
            pressedAt.push_back(at);
            deliveredAt.push_back(runtime.now());
        };
        tap.onDisabled = [this](bool timeout) { disabled.push_back(timeout); };
    }

    // Lets a cancelled repeat task finish before the executor goes.
    ~TapTest() override {
        tap.shutDown();
        runtime.runUntilIdle();
    }

    bool inject(const InputEvent& e) { return events.inject(e); }
    void commandDown() { inject(InputEvent::flagsChanged(KeyCode::leftCommand, lcmd)); }
    void commandUp() { inject(InputEvent::flagsChanged(KeyCode::leftCommand, 0)); }
    bool tabDown(std::uint64_t flags = lcmd) { return inject(InputEvent::keyDown(KeyCode::tab, flags)); }
    bool tabUp(std::uint64_t flags = lcmd) { return inject(InputEvent::keyUp(KeyCode::tab, flags)); }

    // Runs what the tap thread handed to the main thread.
    std::vector<ShortcutFilter::Action> drain() {
        runtime.runUntilIdle();
        return std::exchange(actions, {});
    }

    SimEventSystem events;
    MemoryDefaults defaults;
    ShortcutTap tap{events, defaults};
    std::vector<ShortcutFilter::Action> actions;
    std::vector<std::optional<Instant>> pressedAt;
    std::vector<Instant> deliveredAt;
    std::vector<bool> disabled;
};

}  // namespace ovinta::test
