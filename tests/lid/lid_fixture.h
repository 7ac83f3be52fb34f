/*
 * Gives the lid tests a world to run in and a record of what reaches the screen. LidWorld loads a
 * JSON scenario into the simulated Mac, lets the start-up work finish and hands out overlay
 * services whose factory makes a FakeOverlayWindow. The windows write what they are given into one
 * Log owned by the world, so its counts run on over several runs and stay readable after a window
 * is destroyed. Tests change the Mac or the renderable flag and run the virtual runtime before
 * they look at the log.
 */
#pragma once
// The lid overlay and controller over a small simulated Mac: one built-in screen, a lid sensor, a
// recording overlay window, and drawing taken as possible.
#include "lid/lid_overlay.h"
#include "lid/lid_overlay_window.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_scenario.h"
#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

namespace ovinta::test {

struct FakeOverlayWindow final : LidOverlayWindow {
    struct Log {
        int shows = 0;
        int draws = 0;
        bool withStill = false;
        double firstAmount = -1;
        ScreenInfo screen;
        std::vector<double> amounts;
        LidEffect effect;
        bool open = false;
        std::function<void(double)> onPresented;
    };
    explicit FakeOverlayWindow(Log& log) : log(log) {}
    ~FakeOverlayWindow() override { log.open = false; }
    bool show(const ScreenInfo& screen, const LidPyramid* still, const LidEffect& effect, double a,
              std::function<void(double)> presented) override {
        ++log.shows;
        log.open = true;
        log.screen = screen;
        // A still without levels counts as no still, here and in the return value.
        log.withStill = still && !still->levels.empty();
        log.firstAmount = amount_ = a;
        log.effect = effect;
        log.onPresented = std::move(presented);
        return log.withStill;
    }
    void setEffect(const LidEffect& e) override { log.effect = e; }
    double amount() const override { return amount_; }
    void setAmount(double a) override {
        amount_ = a;
        log.amounts.push_back(a);
    }
    void draw() override {
        ++log.draws;
        // Stays true from the first draw to the end of the window.
        presented_ = true;
    }
    bool presented() const override { return presented_; }
    Log& log;
    double amount_ = 0;
    bool presented_ = false;
};

inline QByteArray lidScenario() {
    return R"({ "screens": [ { "id": 7, "name": "Innebygd", "frame": [0, 0, 160, 100], "builtIn": true,
                               "scale": 1, "maximumFramesPerSecond": 120 } ],
                "permissions": { "screenRecording": true },
                "lid": { "angle": 110 },
                "applications": [] })";
}

struct LidWorld : RuntimeTest {
    SimMac mac;
    MemoryDefaults defaults;
    FakeOverlayWindow::Log window;
    bool renderable = true;

    LidWorld() {
        auto scenario = SimScenario::fromJson(lidScenario());
        // std::get below throws if the scenario did not parse, so the message is reported first.
        if (auto* error = std::get_if<QString>(&scenario)) ADD_FAILURE() << error->toStdString();
        mac.load(std::get<SimScenario>(scenario));
        runtime.runUntilIdle();
    }
    // The services point into this world and their lambdas capture it, so an overlay must be gone
    // before the world is.
    LidOverlay::Services overlayServices() {
        LidOverlay::Services s;
        s.screens = &mac.screenService();
        s.capture = &mac.screenCapture();
        s.displayOptions = &mac.displayOptions();
        s.makeWindow = [this] { return std::make_unique<FakeOverlayWindow>(window); };
        s.canRender = [this] { return renderable; };
        return s;
    }
    SimLidSensor& lid() { return *mac.lid(); }
};

}  // namespace ovinta::test
