#pragma once
// A simulated desktop on virtual time for the window model's tests.
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_scenario.h"
#include "runtime/task.h"
#include "support/virtual_runtime.h"
#include "windows/window_services.h"

#include <functional>
#include <optional>

namespace ovinta::test {

class WindowFixture : public RuntimeTest {
protected:
    WindowFixture() {
        scenario.screens.push_back({1, QStringLiteral("Skjerm"), QRectF(0, 0, 1512, 982), {}, 2.0, true});
        scenario.permissions[QStringLiteral("accessibility")] = true;
        scenario.permissions[QStringLiteral("screenRecording")] = true;
    }

    // Lets cancelled tasks end, so no suspended task outlives the test.
    void TearDown() override {
        cleanUp();
        runtime.runUntilIdle();
    }
    virtual void cleanUp() {}

    // Adds an application; answers its pid.
    qint32 app(qint32 pid, const QString& name, const QString& bundle = {}) {
        SimDesktop::App a;
        a.pid = pid;
        a.name = name;
        a.bundleIdentifier = bundle.isEmpty() ? QStringLiteral("test.") + name : bundle;
        a.bundlePath = QStringLiteral("/Applications/%1.app").arg(name);
        scenario.applications.push_back(a);
        return pid;
    }
    std::uint32_t window(qint32 pid, const QString& title, QRectF frame, std::uint32_t number = 0) {
        SimDesktop::Window w;
        w.pid = pid;
        w.title = title;
        w.frame = frame;
        w.number = number ? number : nextNumber++;
        scenario.windows.push_back(w);
        return w.number;
    }
    SimDesktop::Window& lastWindow() { return scenario.windows.back(); }
    void load() { mac.load(scenario); }

    WindowServices services() {
        return {&mac.accessibility(), &mac.windowServer(), &mac.screenCapture(), &mac.workspace()};
    }

    // Runs a task to its end on virtual time (stepping the clock so blocked actors move on).
    template <typename T>
    T run(Task<T> task, Duration limit = std::chrono::seconds(10)) {
        auto handle = spawn(std::move(task));
        runtime.runUntilIdle();
        Duration passed{};
        while (!handle.isDone() && passed < limit) {
            step();
            passed += stepSize;
        }
        EXPECT_TRUE(handle.isDone());
        return *handle.result();
    }
    void step() { runtime.advance(stepSize); }
    void advanceInSteps(Duration total) {
        for (Duration d{}; d < total; d += stepSize) step();
    }

    static constexpr Duration stepSize = std::chrono::milliseconds(10);
    std::uint32_t nextNumber = 3000;
    SimScenario scenario;
    SimMac mac;
};

}  // namespace ovinta::test
