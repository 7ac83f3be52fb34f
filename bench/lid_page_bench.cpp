// The lid page of the settings window at the size of its screenshot: its first show until painted
// once (eighteen style tiles and the stage's panels drawn through the renderer), beside the
// behaviour page's first show in the same iterations; and one 16 ms step of the stage's
// demonstration with compare on (two panels drawn again, then painted), beside a paint of the
// same window without a change. The GL context needs an X server: run under xvfb-run.
#include "app/switcher.h"
#include "bench_support.h"
#include "settings_world.h"
#include "lid/lid_renderer.h"
#include "platform/sim/memory_defaults.h"
#include "settings/views/lid_settings_view.h"
#include "settings/views/settings_detail_view.h"
#include "settings/views/settings_view.h"
#include "settings/views/settings_window_view.h"
#include "support/simulated_switcher_environment.h"

#include <QApplication>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

const QSize windowSize(1000, 720);

// Posted paints and layouts first, as the event loop would before the frame.
void paintOnce(QWidget& window) {
    QCoreApplication::processEvents();
    bench::paintOnce(window);
}

SwitcherEnvironment withWindow(SwitcherEnvironment env, SettingsWindowView** made) {
    return bench::withWindow(std::move(env), made, windowSize);
}

void BM_LidPageFirstShow(benchmark::State& state) {
    if (!LidRenderer::shared()) return state.SkipWithError("no GL context");
    test::SimulatedPlatform platform;
    bench::SideBySide sections({"lidPage", "behaviorPage"});
    for (auto _ : state) {
        for (std::size_t i = 0; i < 2; ++i) {
            MemoryDefaults defaults;
            SettingsWindowView* window = nullptr;
            auto switcher = std::make_unique<Switcher>(withWindow(platform.environment(defaults), &window));
            state.SetIterationTime(sections.time(i, [&] {
                switcher->showSettings(i == 0 ? SettingsPage::lid : SettingsPage::behavior);
                window->resize(windowSize);
                paintOnce(*window);
            }));
            switcher.reset();
            platform.executor.runUntilIdle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    sections.report(state);
}
BENCHMARK(BM_LidPageFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LidDemonstrationStep(benchmark::State& state) {
    if (!LidRenderer::shared()) return state.SkipWithError("no GL context");
    test::SimulatedPlatform platform;
    MemoryDefaults defaults;
    SettingsWindowView* window = nullptr;
    auto switcher = std::make_unique<Switcher>(withWindow(platform.environment(defaults), &window));
    switcher->showSettings(SettingsPage::lid);
    window->resize(windowSize);
    paintOnce(*window);
    auto* page = qobject_cast<LidSettingsView*>(window->view().detailView()->pageView());
    if (!page) return state.SkipWithError("no lid page");
    LidStage& stage = page->model().stage();
    stage.setCompare(true);
    bench::SideBySide sections({"step", "paintOnly"});
    for (auto _ : state) {
        if (!stage.playing()) stage.play();
        state.SetIterationTime(sections.time(0, [&] {
            platform.executor.advance(16ms);
            paintOnce(*window);
        }));
        sections.time(1, [&] { paintOnce(*window); });
    }
    sections.report(state);
    stage.stop();
    switcher.reset();
    platform.executor.runUntilIdle();
}
BENCHMARK(BM_LidDemonstrationStep)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

int main(int argc, char** argv) {
    // GL wants the X server's platform; the offscreen one makes no core context.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
    return ovinta::bench::runInside<QApplication>(argc, argv);
}
