// The switcher panel on the simulated Mac, its window painted at two device pixels per point (the
// offscreen screens at a device pixel ratio of 2, as on a Retina display):
// - its preparation (metrics, items, the scene of tiles) and a dismiss;
// - its first paint (reveal to painted) and one Tab step's repaint, for 12 and 60 applications in
//   the row and the grid, and a step that turns the page of 60 in the grid, each beside (a) a blit
//   of a same-size image and (b) a plain QPainter drawing of the same panel (rounded panel,
//   selected tile, pre-scaled icons, names), timed in the same iterations;
// - through the coordinator: the longest main-thread slice over 100 Tab steps at 30 per second with
//   the panel revealed (and the wake-ups of the idle second after), and with "switcher.showDelayMS"
//   0 the key press to the panel painted, and the first press of a process once its launch has
//   settled.
#include "bench_support.h"

#include <QWindow>
#include "switcher_world.h"
#include "model/style_book.h"
#include "panel/app_tile_look.h"
#include "panel/gallery_interaction.h"
#include "panel/panel_host.h"
#include "panel/system_font.h"
#include "panel/views/app_tile_item.h"
#include "panel/views/device_image.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/gallery_panel.h"
#include "panel/views/navigable_strip_item.h"
#include "panel/views/panel_caption.h"
#include "panel/views/panel_content_view.h"
#include "panel/views/panel_transition.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "runtime/main_executor.h"
#include "runtime/virtual_executor.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include <sys/resource.h>

namespace ovinta {
namespace {

using namespace std::chrono_literals;
constexpr double deviceScale = 2;

GalleryStyle::Layout layoutOf(const benchmark::State& state) {
    return state.range(1) ? GalleryStyle::Layout::grid : GalleryStyle::Layout::row;
}
const char* labelOf(const benchmark::State& state) { return state.range(1) ? "grid" : "row"; }

// Counts the paint events of one window's widgets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() && static_cast<QWidget*>(object)->window() == window_)
            ++paints;
        return false;
    }

private:
    QWidget* window_;
};

// Delivers what is pending (the scene's changes, the window's update requests, its paint); the
// number of paints it took.
int paintPending(const PaintCounter& counter) {
    const int before = counter.paints;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return counter.paints - before;
}

class BenchHost : public QObject, public CommandlessHost<PanelHost> {
public:
    std::vector<RunningApplicationPtr> list;
    GalleryStyle current;
    GalleryInteraction selection;
    Listeners<int> listeners;
    QObject* lifetime() override { return this; }
    std::vector<RunningApplicationPtr> apps() const override { return list; }
    qint32 origin() const override { return list.empty() ? 0 : list.front()->processIdentifier(); }
    GalleryStyle style() const override { return current; }
    GalleryInteraction& interaction() override { return selection; }
    bool pointerSelects() const override { return false; }
    bool selectOnRelease() const override { return true; }
    QString confirmationLabel() const override { return QStringLiteral("⌘"); }
    PanelEditor* galleryEditor() override { return nullptr; }
    Subscription observe(std::function<void()> fn) override { return listeners.add([fn](const int&) { fn(); }); }
};

// Launches applications named "Program <n>" until the desktop runs `count` regular ones beside the
// scenario's, each with a window.
void launchUntil(SimMac& mac, int count) {
    for (int i = int(mac.desktop().applications().size()); i < count + 6; ++i) {
        SimDesktop::App app;
        app.pid = 3000 + i;
        app.bundleIdentifier = QStringLiteral("no.bench.app%1").arg(i);
        app.name = QStringLiteral("Program %1").arg(i);
        app.colour = QColor::fromHsv((i * 37) % 360, 160, 200);
        app.letter = QString(QChar('A' + i % 26));
        mac.desktop().launch(app);
        SimDesktop::Window window;
        window.pid = app.pid;
        window.title = QStringLiteral("Dokument %1").arg(i);
        window.frame = QRectF(40 + i, 60 + i, 900, 600);
        mac.desktop().addWindow(window);
    }
}

// The panel with a stand-in for its coordinator.
struct World : bench::VirtualTime {
    SimMac mac;
    MemoryDefaults defaults;
    BenchHost host;
    std::unique_ptr<GalleryPanel> panel;
    std::unique_ptr<PaintCounter> counter;

    World(int count, GalleryStyle::Layout layout) {
        mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"));
        launchUntil(mac, count);
        for (const auto& app : mac.workspace().runningApplications())
            if (app->activationPolicy() == ActivationPolicy::regular && int(host.list.size()) < count)
                host.list.push_back(app);
        host.current.layout = layout;
        host.current.names = GalleryStyle::Names::all;
        PanelServices s;
        s.screens = &mac.screenService();
        s.display = &mac.displayOptions();
        s.defaults = &defaults;
        panel = std::make_unique<GalleryPanel>(s);
        counter = std::make_unique<PaintCounter>(panel.get());
        executor.runUntilIdle();
    }
    ~World() { counter.reset(); }

    // Prepared, revealed and painted.
    bool show() {
        panel->prepare(host, false);
        panel->reveal();
        return paintPending(*counter) > 0;
    }
    GalleryContentItem& row() const { return *panel->rowContent(); }
    // The next Tab step's selection.
    GallerySelection next() const {
        GallerySelection s = host.selection.value();
        s.index = (s.index + 1) % int(host.list.size());
        s.unwrappedIndex += 1;
        return s;
    }
};

// The references: a blit of a panel-size image, and the same panel drawn plainly with QPainter at
// device pixels (a rounded panel, the selected tile's fill and border, the icons scaled ahead to
// their device size, the names in the system font), each into a cleared image as a translucent
// window's backing store is.
class References {
public:
    explicit References(const GalleryContentItem& row) {
        const QSizeF size = row.plan().metrics.size;
        target_ = QImage(QSize(int(std::ceil(size.width() * deviceScale)), int(std::ceil(size.height() * deviceScale))),
                         QImage::Format_ARGB32_Premultiplied);
        target_.setDevicePixelRatio(deviceScale);
        source_ = target_.copy();
        source_.fill(QColor(40, 44, 52, 200));
        bounds_ = QRectF(QPointF(0, 0), size);
        radius_ = row.plan().style.panelRadius();
        font_ = SystemFont::font(row.plan().style.textSize(), SystemFont::Weight::medium);
        for (const AppTileItem* tile : row.tiles()) {
            Tile t;
            t.origin = tile->scenePos();
            t.look = tile->look();
            t.selected = tile->isSelected();
            t.name = tile->item().name;
            const int px = int(std::ceil(t.look.icon.width() * deviceScale));
            t.icon = QPixmap::fromImage(tile->item().icon.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            t.icon.setDevicePixelRatio(deviceScale);
            tiles_.push_back(t);
        }
    }

    void blit() {
        QPainter p(&target_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(bounds_, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(QPointF(0, 0), source_);
    }

    void plain() {
        QPainter p(&target_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(bounds_, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 238, 242, 200));
        p.drawRoundedRect(bounds_, radius_, radius_);
        p.setFont(font_);
        for (const Tile& t : tiles_) {
            p.save();
            p.translate(t.origin);
            if (t.selected) {
                p.setPen(QPen(t.look.borderColor, t.look.borderWidth));
                p.setBrush(t.look.fillColor);
                p.drawRoundedRect(t.look.fill, t.look.fillRadius, t.look.fillRadius);
            }
            p.drawPixmap(t.look.icon.topLeft(), t.icon);
            if (t.look.caption) {
                p.setPen(QColor(20, 20, 24, 224));
                p.drawText(*t.look.caption, t.look.horizontal ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, t.name);
            }
            p.restore();
        }
    }

private:
    struct Tile {
        QPointF origin;
        AppTileLook look;
        bool selected = false;
        QString name;
        QPixmap icon;
    };
    QImage target_;
    QImage source_;
    QRectF bounds_;
    double radius_ = 0;
    QFont font_;
    std::vector<Tile> tiles_;
};

void BM_Prepare(benchmark::State& state) {
    World w(int(state.range(0)), layoutOf(state));
    for (auto _ : state) {
        w.panel->prepare(w.host, false);
        benchmark::DoNotOptimize(w.panel->contentView());
    }
    state.SetLabel(labelOf(state));
}
BENCHMARK(BM_Prepare)->Args({12, 0})->Args({60, 0})->Args({12, 1})->Args({60, 1})->Unit(benchmark::kMicrosecond);

// From the reveal of a freshly prepared panel to its window painted.
void BM_FirstPaint(benchmark::State& state) {
    World w(int(state.range(0)), layoutOf(state));
    if (!w.show()) state.SkipWithError("the panel did not paint");
    References refs(w.row());
    bench::SideBySide sections({"panel", "blit", "plain"});
    for (auto _ : state) {
        w.panel->dismiss(false);
        w.panel->prepare(w.host, false);
        sections.time(1, [&] { refs.blit(); });
        sections.time(2, [&] { refs.plain(); });
        int paints = 0;
        state.SetIterationTime(sections.time(0, [&] {
            w.panel->reveal();
            paints = paintPending(*w.counter);
        }));
        if (paints == 0) state.SkipWithError("the panel did not paint");
    }
    sections.report(state);
    state.SetLabel(labelOf(state));
}
BENCHMARK(BM_FirstPaint)->Args({12, 0})->Args({60, 0})->Args({12, 1})->Args({60, 1})->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The selection moved to `next` and the window repainted, timed beside the references.
void timeStep(benchmark::State& state, World& w, References& refs, bench::SideBySide& sections,
              const GallerySelection& next) {
    sections.time(1, [&] { refs.blit(); });
    sections.time(2, [&] { refs.plain(); });
    int paints = 0;
    state.SetIterationTime(sections.time(0, [&] {
        w.host.selection.setValue(next);
        paints = paintPending(*w.counter);
    }));
    if (paints == 0) state.SkipWithError("the step did not paint");
}

// One Tab step: the selection moves on, and the window repaints. A strip's glide (the row of 60)
// is ended between steps; its first frame is the step's repaint.
void BM_StepRepaint(benchmark::State& state) {
    World w(int(state.range(0)), layoutOf(state));
    if (!w.show()) state.SkipWithError("the panel did not paint");
    References refs(w.row());
    bench::SideBySide sections({"step", "blit", "plain"});
    for (auto _ : state) {
        timeStep(state, w, refs, sections, w.next());
        if (auto* strip = w.row().strip(); strip && strip->isStepping()) {
            strip->stepAnimation()->setCurrentTime(strip->stepAnimation()->duration());
            paintPending(*w.counter);
        }
    }
    sections.report(state);
    state.SetLabel(labelOf(state));
}
BENCHMARK(BM_StepRepaint)->Args({12, 0})->Args({60, 0})->Args({12, 1})->Args({60, 1})->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A Tab step that turns the grid's page: every tile of the old page and of the new one repainted,
// the new page's tiles made and drawn ahead while the panel rested on the old one.
void BM_PageTurn(benchmark::State& state) {
    World w(int(state.range(0)), layoutOf(state));
    if (!w.show()) state.SkipWithError("the panel did not paint");
    References refs(w.row());
    bench::SideBySide sections({"turn", "blit", "plain"});
    for (auto _ : state) {
        const GalleryContentLayout& shown = w.row().layout();
        GallerySelection next = w.host.selection.value();
        next.index = shown.pageEnd >= int(w.host.list.size()) ? 0 : shown.pageEnd;
        // The pages beside this one are made and drawn a tile part at a time between steps.
        QEventLoop rest;
        QTimer::singleShot(1200, &rest, &QEventLoop::quit);
        rest.exec();
        timeStep(state, w, refs, sections, next);
    }
    sections.report(state);
    state.SetLabel(labelOf(state));
}
BENCHMARK(BM_PageTurn)->Args({60, 1})->Iterations(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Dismiss(benchmark::State& state) {
    World w(12, GalleryStyle::Layout::row);
    for (auto _ : state) {
        state.PauseTiming();
        w.panel->prepare(w.host, false);
        w.panel->reveal();
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.panel->dismiss(state.range(0) != 0));
        w.panel->cancelTransition();
    }
    state.SetLabel(state.range(0) ? "with fade-out ghost" : "without fade");
}
BENCHMARK(BM_Dismiss)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The coordinator on the simulated Mac with the real panel: Command-Tab shows it at once
// ("switcher.showDelayMS" 0) in the given layout.
struct Road : bench::SwitcherWorld {
    GalleryPanel* panel = nullptr;
    std::unique_ptr<PaintCounter> counter;

    Road(int count, GalleryStyle::Layout layout) {
        launchUntil(mac, count);
        defaults.set(QStringLiteral("switcher.enabled"), true);
        defaults.set(QStringLiteral("selectOnRelease"), true);
        defaults.set(QStringLiteral("switcher.showDelayMS"), 0.0);
        GalleryStyle style;
        style.layout = layout;
        style.names = GalleryStyle::Names::all;
        StyleBook(defaults).setCurrent(style);
        start([this](const PlatformServices& platform) {
            auto made = std::make_unique<GalleryPanel>(PanelServices::of(platform));
            panel = made.get();
            counter = std::make_unique<PaintCounter>(panel);
            return made;
        });
        settle();
    }
    // As the tap delivers Command-Tab: the panel requested, prepared and revealed.
    void press() {
        SwitcherWorld::press();
        executor.runUntilIdle();
    }
    // Tab again with Command held: pressed anew, or repeated by the held key.
    void step(bool repeated) {
        switcher->handle(repeated ? ShortcutFilter::Action::repeatedStep(1) : ShortcutFilter::Action::cycle(1), false,
                         executor.now());
        executor.runUntilIdle();
    }
    void end() {
        SwitcherWorld::end();
        if (panel) panel->cancelTransition();
        QCoreApplication::processEvents();
        settle();
    }
    // What the launch or the session dropped is gone by now in the running program (its loop
    // deletes it as soon as they return); here no loop has run since.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    bool revealed() const { return panel && panel->isRevealed(); }
};

// The application object of this program: it times every event it delivers at the top, and joins
// deliveries that follow each other without a pause into one slice of the main thread's work
// (the loop never slept between them), whichever event dispatcher runs the loop.
class SlicedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = bench::threadCpuMs();
        const bool handled = QApplication::notify(receiver, event);
        const double cpu = bench::threadCpuMs() - cpuStart;
        const auto end = std::chrono::steady_clock::now();
        --depth_;
        if (start - lastEnd_ > pause) {
            ++slices;
            sliceStart_ = start;
            sliceCpu_ = 0;
        } else if (fresh_) {
            // Measured from here: what came before the restart is not this slice's.
            sliceStart_ = start;
            sliceCpu_ = 0;
        }
        fresh_ = false;
        lastEnd_ = end;
        sliceCpu_ += cpu;
        longest = std::max(longest, std::chrono::duration<double, std::milli>(end - sliceStart_).count());
        longestCpu = std::max(longestCpu, sliceCpu_);
        busy += std::chrono::duration<double, std::milli>(end - start).count();
        return handled;
    }
    void restart() {
        slices = 0;
        longest = longestCpu = busy = 0;
        fresh_ = true;
    }
    static SlicedApplication& instance() { return *static_cast<SlicedApplication*>(qApp); }

    // Gaps shorter than this are the dispatcher's own bookkeeping between events, not sleep.
    static constexpr auto pause = std::chrono::microseconds(200);
    int slices = 0;
    double longest = 0;
    // The main thread's own processor time in the longest slice by that measure (the wall clock
    // also holds waits for Qt's painting threads, long on a loaded machine).
    double longestCpu = 0;
    double busy = 0;

private:
    int depth_ = 0;
    std::chrono::steady_clock::time_point sliceStart_;
    std::chrono::steady_clock::time_point lastEnd_;
    double sliceCpu_ = 0;
    bool fresh_ = false;
};

// 100 Tab steps at 30 per second on the Qt event loop (the strip's glides and the icons' hover
// animations run on it in real time), the coordinator's virtual time moved on with each step:
// Tab held, so the key repeats them (as steps that fast come), or every one pressed anew (each
// step of a strip glides).
void BM_LongestSliceOver100Steps(benchmark::State& state) {
    Road road(int(state.range(0)), layoutOf(state));
    const bool repeated = state.range(2) == 0;
    for (auto _ : state) {
        road.press();
        // The steps' slices, not the reveal's first exposure and paint.
        const int painted = road.counter ? road.counter->paints : 0;
        const auto shown = [&] {
            return road.counter && road.counter->paints > painted && road.panel->windowHandle() &&
                   road.panel->windowHandle()->isExposed();
        };
        for (int i = 0; i < 200 && !shown(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!road.revealed() || !shown()) state.SkipWithError("the panel was not revealed and painted");
        auto& clock = SlicedApplication::instance();
        clock.restart();
        QEventLoop loop;
        QTimer tab;
        tab.setTimerType(Qt::PreciseTimer);
        tab.setInterval(1000 / 30);
        int steps = 0;
        QObject::connect(&tab, &QTimer::timeout, &loop, [&] {
            road.executor.advance(std::chrono::milliseconds(1000 / 30));
            road.step(repeated);
            if (++steps == 100) {
                tab.stop();
                QTimer::singleShot(200, &loop, &QEventLoop::quit);
            }
        });
        tab.start();
        loop.exec();
        const double longest = clock.longest;
        const double longestCpu = clock.longestCpu;
        const double busy = clock.busy;
        // The revealed panel at rest: the slices of one second, less the quitting timer's own.
        clock.restart();
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        state.SetIterationTime(longest / 1000);
        state.counters["longest_ms"] = longest;
        state.counters["longest_cpu_ms"] = longestCpu;
        state.counters["busy_ms_per_step"] = busy / 100;
        state.counters["idle_wakeups_per_s"] = clock.slices - 1;
        road.end();
    }
    state.SetLabel(std::string(labelOf(state)) + (repeated ? ", Tab held" : ", Tab pressed"));
}
BENCHMARK(BM_LongestSliceOver100Steps)
    ->Args({12, 0, 0})->Args({60, 0, 0})->Args({12, 1, 0})->Args({60, 1, 0})->Args({60, 0, 1})->Args({60, 1, 1})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The captions' layouts and every kept drawing, as a new process starts without them.
void forgetEverythingKept() {
    DeviceImage::forgetKept();
    PanelCaption::forgetLayouts();
}

// One press timed from the tap's delivery to the revealed panel's window painted, then its end.
// Counts the press's page faults (fresh memory touched) into `faults`.
void timePress(benchmark::State& state, Road& road, double& faults) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    int paints = 0;
    const auto start = std::chrono::steady_clock::now();
    road.press();
    if (road.counter) paints = paintPending(*road.counter);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    getrusage(RUSAGE_SELF, &after);
    faults += double(after.ru_minflt - before.ru_minflt);
    if (!road.revealed() || paints == 0) state.SkipWithError("the panel was not painted");
    road.end();
}

// From the tap's delivery of Command-Tab to the revealed panel's window painted: with the
// captions, tiles and layers the sessions before kept, or with nothing kept (the first session of
// the program with these applications).
void BM_PressToPainted(benchmark::State& state) {
    Road road(int(state.range(0)), layoutOf(state));
    const bool cold = state.range(2) != 0;
    // The panel's window exists from the first session on.
    road.press();
    QCoreApplication::processEvents();
    road.end();
    double faults = 0;
    for (auto _ : state) {
        if (cold) forgetEverythingKept();
        timePress(state, road, faults);
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(labelOf(state)) + (cold ? ", nothing kept" : ""));
}
BENCHMARK(BM_PressToPainted)->Args({60, 0, 0})->Args({60, 1, 0})->Args({60, 0, 1})->Args({60, 1, 1})->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The first press of a process: the program launched with these applications, its launch
// settled (the switcher draws the panel out of sight then), or with what that kept dropped (as
// the first session found it before).
void BM_FirstPressAfterLaunch(benchmark::State& state) {
    const bool rehearsed = state.range(2) != 0;
    double faults = 0;
    for (auto _ : state) {
        forgetEverythingKept();
        Road road(int(state.range(0)), layoutOf(state));
        if (!rehearsed) forgetEverythingKept();
        QCoreApplication::processEvents();
        timePress(state, road, faults);
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(labelOf(state)) + (rehearsed ? ", launch settled" : ", nothing kept"));
}
BENCHMARK(BM_FirstPressAfterLaunch)->Args({60, 0, 1})->Args({60, 0, 0})->Args({60, 1, 1})->Args({60, 1, 0})
    ->Iterations(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN_AT(ovinta::SlicedApplication, ovinta::deviceScale)
