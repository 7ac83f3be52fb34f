#pragma once
// The coordinator on the simulated Mac, for the benchmarks that drive it: started on its own
// defaults with the panels it is given, stopped at the end with its tasks run out.
#include "app/switcher.h"
#include "panel/switcher_panel.h"
#include "platform/sim/memory_defaults.h"
#include "shortcuts/shortcut_tap.h"
#include "support/simulated_switcher_environment.h"

#include <chrono>
#include <functional>
#include <memory>

namespace ovinta::bench {

struct SwitcherWorld : test::SimulatedPlatform {
    MemoryDefaults defaults;
    std::unique_ptr<Switcher> switcher;

    ~SwitcherWorld() {
        if (!switcher) return;
        switcher->applicationWillTerminate();
        switcher.reset();
        executor.advance(std::chrono::seconds(5));
    }

    // Starts the coordinator on the defaults as they stand; its panel comes from `makePanel`.
    void start(std::function<std::unique_ptr<SwitcherPanel>(const PlatformServices&)> makePanel) {
        executor.runUntilIdle();
        SwitcherEnvironment env = environment(defaults);
        env.makePanel = [makePanel = std::move(makePanel), platform = env.platform] { return makePanel(platform); };
        switcher = std::make_unique<Switcher>(env);
        switcher->applicationDidFinishLaunching();
        executor.runUntilIdle();
        executor.advance(std::chrono::seconds(1));
    }
    // As the tap leaves it after Command-Tab: the switcher requested.
    void press() {
        switcher->tap().keepOpen();
        switcher->handle(ShortcutFilter::Action::cycle(1), false, executor.now());
    }
    void end() {
        switcher->handle(ShortcutFilter::Action::dismiss(), false, executor.now());
        executor.advance(std::chrono::seconds(2));
    }
};

}  // namespace ovinta::bench
