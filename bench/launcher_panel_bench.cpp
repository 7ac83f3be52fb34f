// The launcher panel's hot paths, each beside a reference in the same run:
//   a keystroke's search over 2,000 applications, 100 favourites and 50 rules (reference: the
//   matcher alone over the same 2,000 names);
//   one frame of the quick-choice bar, its geometry and paint, at 20 phases (reference: painting
//   the field's glass alone into the same image);
//   present() until the panel is ready, and dismiss (reference: showing and hiding an empty
//   top-level of the same size);
//   the ranking beside fzf ("fzf --filter", one process per query) on the same names and
//   queries: top-1 agreement and time per query. fzf is not a dependency: install it for this
//   run (apt-get install fzf); without it that benchmark reports an error and the rest run.
#include "app/switcher.h"
#include "bench_support.h"
#include "launcher/app_launcher.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_panel.h"
#include "launcher/views/launcher_bar.h"
#include "launcher/views/launcher_glass.h"
#include "launcher/views/launcher_panel_view.h"
#include "model/gallery_configuration.h"
#include "platform/sim/memory_defaults.h"
#include "runtime/json_coding.h"
#include "runtime/localization.h"
#include "support/simulated_switcher_environment.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace ovinta {
namespace {

const QStringList words = {QStringLiteral("Safari"), QStringLiteral("Studio"), QStringLiteral("Pro"),
                           QStringLiteral("Notater"), QStringLiteral("Kalender"), QStringLiteral("Musikk"),
                           QStringLiteral("Foto"), QStringLiteral("Kart"), QStringLiteral("Mail"),
                           QStringLiteral("Terminal"), QStringLiteral("Xcode"), QStringLiteral("Tekst")};

// The word pairs are distinct up to 144 and repeat after that, so the number is added from there
// on: 24 gives "Safari Pro" and 168 gives "Safari Pro 168". Names must stay distinct because the
// bundle paths are built from them.
QString appName(int i) {
    return words[i % 12] + u' ' + words[(i / 12) % 12] + (i >= 144 ? QStringLiteral(" %1").arg(i) : QString());
}

// The coordinator on a simulated Mac with `apps` installed applications and `rules` runnable
// rules, the applications scanned; its launcher's panel has the real window.
struct LauncherWorld : test::SimulatedPlatform {
    QTemporaryDir disk;
    MemoryDefaults defaults;
    std::unique_ptr<Switcher> switcher;
    // Not owned: the panel made by the launcher holds the window. It is null until the panel
    // factory has run, and must not be used once the switcher is gone.
    LauncherPanelView* window = nullptr;

    LauncherWorld(int apps, int rules) {
        mac.setDisk(disk.path());
        auto loaded = SimScenario::fromFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json"));
        // Throws std::bad_variant_access if the scenario file did not load, so nothing is measured
        // on an empty desktop.
        SimScenario scenario = std::get<SimScenario>(loaded);
        // These are added to whatever applications the scenario file lists, so the launcher may
        // hold more than `apps`.
        for (int i = 0; i < apps; ++i) {
            SimDesktop::App app;
            app.name = appName(i);
            app.bundleIdentifier = QStringLiteral("bench.app%1").arg(i);
            app.bundlePath = QStringLiteral("/Applications/%1.app").arg(app.name);
            app.running = false;
            scenario.applications.push_back(app);
        }
        mac.load(scenario);
        std::vector<AutomationRule> list;
        for (int i = 0; i < rules; ++i) {
            AutomationRule r;
            r.name = QStringLiteral("Regel %1 %2").arg(words[i % 12]).arg(i);
            // The key number differs from rule to rule while label and modifiers stay the same, so
            // no two rules share a binding.
            r.binding = KeyBinding{KeyBinding::Scope::global, ShortcutOptions::Key{i, QStringLiteral("K")}, 0x1C0000,
                                   KeyBinding::CommandSide::either};
            // Writes to the first step without adding one, so a default-constructed rule must
            // already have it. The target is the source folder, a path that exists where this was
            // built.
            r.steps[0].target = QUrl::fromLocalFile(QStringLiteral(OVINTA_SOURCE_DIR));
            list.push_back(r);
        }
        // Stored before the switcher is constructed, so the rules are already in the defaults when
        // it launches.
        defaults.set(QStringLiteral("automations.rules.v1"), *encodeJson(list));
        executor.runUntilIdle();
        SwitcherEnvironment env = environment(defaults);
        // The inner factory can run long after this call has returned, so it copies the options
        // and services instead of holding on to `p`. Both lambdas capture `this`, so the world
        // must stay where it was constructed.
        env.makeLauncher = [this](const PlatformServices& p) {
            LauncherPanelView::Options options;
            options.view = {&p.defaults, &p.displayOptions, &p.workspace};
            options.pointerMonitors = p.pointerMonitors;
            const LauncherPanel::Services services{&p.screens, p.pointerMonitors};
            return std::make_unique<AppLauncher>(&p.defaults, AppLauncher::Services::of(p), [this, options, services] {
                auto w = std::make_unique<LauncherPanelView>(options);
                // Taken before the move below, which leaves `w` empty.
                window = w.get();
                return std::make_unique<LauncherPanel>(services, std::move(w));
            });
        };
        switcher = std::make_unique<Switcher>(env);
        switcher->applicationDidFinishLaunching();
        executor.runUntilIdle();
        // The benchmarks read the applications as soon as the constructor returns, so the refresh
        // is run to its end here, after the launch's own work has settled.
        launcher().refresh(true);
        executor.runUntilIdle();
    }
    // The switcher goes first, while the simulated Mac and the defaults it uses still exist.
    // Advancing the virtual time lets work due within five seconds run out, and the deferred
    // deletions are posted by hand because no event loop is running to deliver them.
    ~LauncherWorld() {
        switcher->applicationWillTerminate();
        switcher.reset();
        executor.advance(std::chrono::seconds(5));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    AppLauncher& launcher() { return switcher->launcher(); }
    // Copies in the launcher's own order, which is also the order in which fzf receives them.
    std::vector<QString> names() {
        std::vector<QString> out;
        for (const auto& item : launcher().applications()) out.push_back(item.name);
        return out;
    }
};

// The index makes each path distinct: 13 gives "Studio notat 13.txt". Nothing here creates the
// files.
GalleryConfiguration favourites(int count) {
    GalleryConfiguration config;
    for (int i = 0; i < count; ++i)
        config.files.append(QUrl::fromLocalFile(QStringLiteral("/Users/a/Dokumenter/%1 notat %2.txt").arg(words[i % 12]).arg(i)));
    return config;
}

// Types "safari pro" one character at a time, so one iteration sets ten growing queries, and the
// reference matches the same ten prefixes.
void BM_Keystroke(benchmark::State& state) {
    LauncherWorld world(2000, 50);
    const GalleryConfiguration gallery = favourites(100);
    LauncherModel model(world.launcher(), gallery);
    const QString typed = QStringLiteral("safari pro");
    // A reference to the launcher's own list, so the launcher must not be refreshed while the loop
    // runs.
    const auto& items = world.launcher().applications();
    bench::SideBySide sections({"keystroke", "matcher"});
    std::size_t results = 0;
    for (auto _ : state) {
        sections.time(0, [&] {
            for (int n = 1; n <= typed.size(); ++n) model.setQuery(typed.left(n));
            results = model.results().size();
            // Clears the query so that the next iteration starts from an empty field. The count is
            // read first, and the clearing is part of the measured time.
            model.setQuery(QString());
        });
        sections.time(1, [&] {
            for (int n = 1; n <= typed.size(); ++n) benchmark::DoNotOptimize(LaunchItem::matches(items, typed.left(n)));
        });
    }
    // Must come before the division below, which rescales the counters it writes: 30 ms for the
    // ten prefixes becomes 3 ms per keystroke.
    sections.report(state);
    // Per keystroke.
    for (const char* name : {"keystroke_ms", "matcher_ms"}) state.counters[name] = state.counters[name] / double(typed.size());
    state.counters["applications"] = double(items.size());
    state.counters["rules"] = double(model.rules().size());
    state.counters["favorites"] = double(model.favorites().size());
    state.counters["lastResults"] = double(results);
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMillisecond);

void BM_BarFrame(benchmark::State& state) {
    std::vector<LauncherButton> buttons;
    for (LauncherScope s : {LauncherScope::apps, LauncherScope::gallery, LauncherScope::rules, LauncherScope::math})
        buttons.push_back({LauncherShortcut::filter(s), displayTitle(s), symbolOf(s), {}, true});
    QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
    icon.fill(QColor(200, 60, 40));
    for (int i = 0; i < 4; ++i)
        buttons.push_back({LauncherShortcut::file(QUrl::fromLocalFile(QStringLiteral("/f%1").arg(i))),
                           QStringLiteral("Fil %1").arg(i), QString(), icon, true});
    QGraphicsScene scene;
    auto* bar = new LauncherBar(buttons, LauncherShortcut::filter(LauncherScope::gallery), true, LauncherMotion{}, 748);
    // The scene takes ownership of the bar, so it is not deleted here.
    scene.addItem(bar);
    // Two pixels per point, 1496 by 112. Rendering the 748 by 56 scene rectangle into the whole
    // image gives the same factor of two that the reference sets with scale().
    QImage image(QSize(748, 56) * 2, QImage::Format_ARGB32_Premultiplied);
    bench::SideBySide sections({"frames", "field"});
    for (auto _ : state) {
        sections.time(0, [&] {
            // The phases run from 0.05 to 1. Clearing the image and opening a painter are timed in
            // both sections, so the difference between them is the bar's own work.
            for (int i = 1; i <= 20; ++i) {
                bar->setPhase(i / 20.0);
                image.fill(Qt::transparent);
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                scene.render(&p, QRectF(QPointF(), QSizeF(image.size())), QRectF(0, 0, 748, 56));
            }
        });
        sections.time(1, [&] {
            for (int i = 1; i <= 20; ++i) {
                image.fill(Qt::transparent);
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                p.scale(2, 2);
                paintLauncherGlass(p, QRectF(0, 0, 748, 56), 28, ColorScheme::dark);
            }
        });
    }
    sections.report(state);
    // The divisor is the number of frames painted in each loop above and must change with it.
    for (const char* name : {"frames_ms", "field_ms"}) state.counters[name] = state.counters[name] / 20;
}
BENCHMARK(BM_BarFrame)->Unit(benchmark::kMillisecond);

void BM_PresentToReady(benchmark::State& state) {
    LauncherWorld world(200, 10);
    // Made once outside the loop, so the reference shows and hides the same widget each time and
    // does not pay for constructing it.
    QWidget empty(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    bench::SideBySide sections({"present", "emptyWindow"});
    bool ready = false;
    for (auto _ : state) {
        sections.time(0, [&] {
            world.launcher().present();
            world.executor.runUntilIdle();
            // Read before the dismissal. The window is null if no panel was made, and the counter
            // reports the last iteration's value only.
            ready = world.window && world.window->alpha() == 1;
            world.launcher().panel()->dismiss();
            // Delivers the deletions the dismissal deferred, so they are counted in this section
            // and do not pile up for the next iteration.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        sections.time(1, [&] {
            empty.setGeometry(100, 100, 696, 64);
            empty.show();
            QCoreApplication::processEvents();
            empty.hide();
        });
    }
    sections.report(state);
    state.counters["ready"] = ready ? 1 : 0;
}
BENCHMARK(BM_PresentToReady)->Unit(benchmark::kMillisecond);

void BM_RankingBesideFzf(benchmark::State& state) {
    const QString fzf = QStandardPaths::findExecutable(QStringLiteral("fzf"));
    // Checked before the world is built, so a machine without fzf gets the error at once.
    if (fzf.isEmpty()) {
        state.SkipWithError("fzf is not installed (apt-get install fzf)");
        return;
    }
    // With no rules and an empty gallery, neither can take first place with a title that fzf was
    // never given.
    LauncherWorld world(2000, 0);
    const GalleryConfiguration none;
    LauncherModel model(world.launcher(), none);
    const std::vector<QString> names = world.names();
    QByteArray input;
    // fzf takes each line as one candidate, so every name ends with a newline.
    for (const QString& n : names) input += n.toUtf8() + '\n';
    const QStringList queries = {QStringLiteral("saf"), QStringLiteral("safari"), QStringLiteral("sp"),
                                 QStringLiteral("notater"), QStringLiteral("kal mus"), QStringLiteral("xcode 12"),
                                 QStringLiteral("term"), QStringLiteral("foto kart"), QStringLiteral("tt"),
                                 QStringLiteral("mail pro 15"), QStringLiteral("studio"), QStringLiteral("ks")};
    bench::SideBySide sections({"ranking", "fzf"});
    int agree = 0, compared = 0;
    for (auto _ : state) {
        // Reset in every iteration, so the counters describe a single pass over the twelve
        // queries, not the sum of all passes.
        agree = compared = 0;
        for (const QString& q : queries) {
            QString ours, theirs;
            sections.time(0, [&] {
                model.setQuery(q);
                if (!model.results().empty()) ours = model.results().front().title();
            });
            // The time includes starting the process and sending it all the names, for each query
            // anew.
            sections.time(1, [&] {
                QProcess p;
                p.start(fzf, {QStringLiteral("--filter"), q});
                p.write(input);
                // fzf reads its input to the end before it finishes, so without closing the
                // channel the wait below would run to its ten seconds.
                p.closeWriteChannel();
                p.waitForFinished(10000);
                // The best match is the first line. With no output the split still yields one
                // empty element, so `theirs` is empty.
                theirs = QString::fromUtf8(p.readAllStandardOutput().split('\n').value(0));
            });
            // A query that neither side answers is left out. If only one side answers, it counts
            // as compared but not as agreement: 9 equal of 11 compared gives 0.82.
            if (ours.isEmpty() && theirs.isEmpty()) continue;
            ++compared;
            if (ours == theirs) ++agree;
        }
    }
    sections.report(state);
    // The times are divided by all twelve queries, including those left out of the comparison,
    // since they were timed as well.
    for (const char* name : {"ranking_ms", "fzf_ms"}) state.counters[name] = state.counters[name] / double(queries.size());
    state.counters["queries"] = double(compared);
    state.counters["top1Agreement"] = compared ? double(agree) / compared : 0;
}
// The count is fixed because each iteration starts twelve processes, 36 in all.
BENCHMARK(BM_RankingBesideFzf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
