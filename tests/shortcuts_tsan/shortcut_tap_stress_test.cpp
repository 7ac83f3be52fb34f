#include "tap_fixture.h"

#include <atomic>
#include <thread>

namespace ovinta {
namespace {

using test::lcmd;
using test::TapTest;

// Events keep arriving from another thread while the main thread installs, uninstalls and
// reconfigures the tap. Nothing may crash, hang or race, and no action of an installation that
// is gone may reach onAction.
TEST_F(TapTest, UninstallingWhileEventsAreInjected) {
    std::atomic<bool> done{false};
    std::atomic<int> injected{0};
    std::thread typist([&] {
        const InputEvent script[] = {
            InputEvent::flagsChanged(KeyCode::leftCommand, lcmd),
            InputEvent::keyDown(KeyCode::tab, lcmd),
            InputEvent::keyDown(KeyCode::tab, lcmd, true),
            InputEvent::keyUp(KeyCode::tab, lcmd),
            InputEvent::keyDown(KeyCode::rightArrow, lcmd),
            InputEvent::keyUp(KeyCode::rightArrow, lcmd),
            InputEvent::mouse(InputEventType::leftMouseDown, {5, 5}),
            InputEvent::mouse(InputEventType::leftMouseUp, {5, 5}),
            InputEvent::flagsChanged(KeyCode::leftCommand, 0),
        };
        while (!done.load()) {
            for (const auto& e : script) events.inject(e);
            injected.fetch_add(1);
        }
    });

    int delivered = 0;
    int staleDeliveries = 0;
    bool installed = false;
    tap.onAction = [&](const ShortcutFilter::Action&, std::optional<Instant>) {
        ++delivered;
        if (!installed) ++staleDeliveries;
    };
    for (int round = 0; round < 300; ++round) {
        switch (round % 5) {
        case 0: installed = tap.start(); break;
        case 1: tap.setBindings({}, round % 2 == 0); break;
        case 2: tap.setPanelAreas({QRectF(0, 0, 10, 10)}); break;
        case 3: tap.yieldToSystem(); break;
        case 4:
            tap.stop();
            installed = tap.isSwitching() || tap.level().has_value();
            break;
        }
        runtime.runUntilIdle();
        runtime.advance(std::chrono::milliseconds(7));
        if (round % 50 == 0) {
            // Let the typist get through a few scripts with the tap as it is.
            int seen = injected.load();
            while (injected.load() < seen + 2) std::this_thread::yield();
        }
    }
    tap.shutDown();
    done = true;
    typist.join();
    runtime.runUntilIdle();
    EXPECT_EQ(staleDeliveries, 0);
    EXPECT_TRUE(events.taps().empty());
}

// Destroying the tap while events arrive joins its thread before its state goes away.
TEST_F(TapTest, DestroyingATapWhileEventsAreInjected) {
    std::atomic<bool> done{false};
    std::thread typist([&] {
        while (!done.load()) {
            events.inject(InputEvent::flagsChanged(KeyCode::leftCommand, lcmd));
            events.inject(InputEvent::keyDown(KeyCode::tab, lcmd));
            events.inject(InputEvent::keyUp(KeyCode::tab, lcmd));
            events.inject(InputEvent::flagsChanged(KeyCode::leftCommand, 0));
        }
    });
    for (int i = 0; i < 100; ++i) {
        auto own = std::make_unique<ShortcutTap>(events, defaults);
        own->onAction = [](const ShortcutFilter::Action&, std::optional<Instant>) {};
        own->start();
        if (i % 3 == 0) runtime.runUntilIdle();
        own.reset();
    }
    done = true;
    typist.join();
    runtime.runUntilIdle();
    EXPECT_TRUE(events.taps().empty());
}

}  // namespace
}  // namespace ovinta
