// The road of one Command-Tab press on the main thread, with 40 running applications of 10
// windows each: from the tap's delivery of the first cycle step to the panel being asked to
// reveal (at once, and through the show delay's two deadlines on virtual time, so only the work
// counts), and a commit up to the activation request and the session's end.
#include "bench_support.h"
#include "switcher_world.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

// Counts what it is asked; preparing always succeeds.
class CountingPanel final : public SwitcherPanel {
public:
    void prepare(PanelHost&, bool, std::function<bool()> stillRequested) override {
        prepared = !stillRequested || stillRequested();
    }
    void reveal() override {
        revealed = prepared;
        ++reveals;
    }
    bool dismiss(bool) override {
        prepared = revealed = false;
        return false;
    }
    void cancelTransition() override {}
    std::vector<QRectF> clickAreas(int count) const override { return {QRectF(0, 0, 80.0 * count, 120)}; }
    bool isPrepared() const override { return prepared; }
    bool isRevealed() const override { return revealed; }
    bool drawsWindowEntries(const GalleryStyle&) const override { return true; }
    bool prepared = false;
    bool revealed = false;
    int reveals = 0;
};

struct Road : bench::SwitcherWorld {
    CountingPanel* panel = nullptr;

    explicit Road(bool selectOnRelease) {
        for (int a = 0; a < 40; ++a) {
            SimDesktop::App app;
            app.pid = 2000 + a;
            app.bundleIdentifier = QStringLiteral("no.example.app%1").arg(a);
            app.name = QStringLiteral("App %1").arg(a);
            app.letter = QStringLiteral("A");
            app.colour = QColor(40, 80, 160);
            mac.desktop().launch(app);
            for (int w = 0; w < 10; ++w) {
                SimDesktop::Window window;
                window.pid = app.pid;
                window.title = QStringLiteral("Vindu %1").arg(w);
                window.frame = QRectF(40 + 10 * w, 60 + 10 * w, 900, 600);
                mac.desktop().addWindow(window);
            }
        }
        defaults.set(QStringLiteral("switcher.enabled"), true);
        defaults.set(QStringLiteral("selectOnRelease"), selectOnRelease);
        start([this](const PlatformServices&) {
            auto p = std::make_unique<CountingPanel>();
            panel = p.get();
            return p;
        });
    }
};

void BM_PressToRevealAtOnce(benchmark::State& state) {
    Road road(false);
    for (auto _ : state) {
        road.press();
        if (!road.panel || !road.panel->revealed) state.SkipWithError("the panel was not revealed");
        state.PauseTiming();
        road.end();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PressToRevealAtOnce)->Unit(benchmark::kMicrosecond);

// Through the show delay: the work at the press, at the preparation point and at the reveal.
void BM_PressToRevealWithDelay(benchmark::State& state) {
    Road road(true);
    for (auto _ : state) {
        road.press();
        road.executor.advance(120ms);
        if (!road.panel || !road.panel->revealed) state.SkipWithError("the panel was not revealed");
        state.PauseTiming();
        road.end();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PressToRevealWithDelay)->Unit(benchmark::kMicrosecond);

void BM_CommitToActivation(benchmark::State& state) {
    Road road(false);
    for (auto _ : state) {
        state.PauseTiming();
        road.press();
        state.ResumeTiming();
        road.switcher->handle(ShortcutFilter::Action::choose(), false, road.executor.now());
        state.PauseTiming();
        if (road.switcher->sessionOpen()) state.SkipWithError("the commit did not end the session");
        road.executor.advance(2s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CommitToActivation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QGuiApplication)
