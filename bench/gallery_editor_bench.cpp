// The gallery editor: commits that push tiles on a full board, undo and redo through a long
// history, the memory one undo step keeps, and a dimming slider dragged over the host defaults
// file. Each is timed beside the work it cannot do without, in the same iterations.
#include "bench_support.h"
#include "editor/gallery_editor.h"
#include "platform/host/file_defaults.h"
#include "platform/sim/memory_defaults.h"

#include <QApplication>
#include <QTemporaryDir>

#include <malloc.h>

namespace ovinta {
namespace {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

// The window row over sixteen 1 x 1 tiles and one free cell, so a nudge into a neighbour pushes it
// along. Every tile carries its own card.
GalleryConfiguration fullBoard() {
    GalleryConfiguration c;
    GalleryArrangement a;
    a.tiles.emplace_back(Block::windows(), 0, 0, 4, 1);
    for (int i = 0; i < 15; ++i) {
        Tile t(Block::instance(GalleryModule(i % 6), QUuid::createUuid()), i % 4, 1 + i / 4, 1, 1);
        GalleryCard card;
        card.shared = false;
        for (int k = 0; k < 6; ++k) card.items.append(QUrl::fromLocalFile(QStringLiteral("/Users/ida/Docs/%1.pdf").arg(k)));
        t.card = card;
        a.tiles.push_back(t);
    }
    c.arrangement = a;
    c.modules = a.modules();
    return c;
}

// Moves the first module tile right and back: each nudge pushes its neighbour aside.
struct Pushes {
    GalleryEditor& editor;
    int step = 0;
    GalleryArrangement next() {
        const int dx = (step++ % 6) < 3 ? 1 : -1;
        return editor.nudged(dx, 0);
    }
};

void BM_CommitPushesOnAFullBoard(benchmark::State& state) {
    MemoryDefaults defaults;
    const GalleryConfiguration config = fullBoard();
    GalleryEditor editor(config, GalleryEditor::Source::gallery, false, {}, defaults);
    bench::SideBySide sections({"commit", "nudged"});
    qint64 step = 0, changed = 0;
    for (auto _ : state) {
        const int dx = (step++ % 6) < 3 ? 1 : -1;
        // The reference: the moved layout alone, which the commit then checks and keeps.
        sections.time(1, [&] { benchmark::DoNotOptimize(editor.nudged(dx, 0)); });
        const GalleryArrangement before = editor.layout();
        sections.time(0, [&] { editor.nudge(dx, 0); });
        if (!(editor.layout() == before)) ++changed;
    }
    sections.report(state);
    state.counters["changed"] = double(changed) / double(std::max<qint64>(step, 1));
}
BENCHMARK(BM_CommitPushesOnAFullBoard);

// Undo through a history of `range(0)` steps and redo it again, beside making those steps.
void BM_UndoRedo(benchmark::State& state) {
    MemoryDefaults defaults;
    const GalleryConfiguration config = fullBoard();
    const int steps = int(state.range(0));
    bench::SideBySide sections({"undo_redo", "commits"});
    for (auto _ : state) {
        GalleryEditor editor(config, GalleryEditor::Source::gallery, false, {}, defaults);
        Pushes pushes{editor};
        sections.time(1, [&] {
            for (int i = 0; i < steps; ++i) editor.commit(pushes.next());
        });
        sections.time(0, [&] {
            while (editor.canUndo()) editor.undo();
            while (editor.canRedo()) editor.redo();
        });
    }
    sections.report(state);
}
BENCHMARK(BM_UndoRedo)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The heap one undo step keeps over 10,000 commits (the stacks have no depth limit), beside the
// bytes of the snapshot's own tile list.
void BM_MemoryPerUndoStep(benchmark::State& state) {
    MemoryDefaults defaults;
    const GalleryConfiguration config = fullBoard();
    constexpr int commits = 10000;
    double perStep = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const auto before = mallinfo2().uordblks;
        auto editor = std::make_unique<GalleryEditor>(config, GalleryEditor::Source::gallery, false,
                                                      FocusContentSize(), defaults);
        Pushes pushes{*editor};
        for (int i = 0; i < commits; ++i) editor->commit(pushes.next());
        const auto after = mallinfo2().uordblks;
        perStep = double(after - before) / commits;
        benchmark::DoNotOptimize(editor->canUndo());
    }
    const double tileList = double(config.arrangement->tiles.size() * sizeof(Tile));
    state.counters["bytes_per_step"] = perStep;
    state.counters["tile_list_bytes"] = tileList;
    state.counters["x_tile_list"] = perStep / tileList;
}
BENCHMARK(BM_MemoryPerUndoStep)->Iterations(3)->Unit(benchmark::kMillisecond);

// A slider drag of 100 steps on the host defaults file, each step storing the strength, beside
// 100 plain writes of the same key.
void BM_DimmingDrag(benchmark::State& state) {
    QTemporaryDir dir;
    FileDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    for (int i = 0; i < 100; ++i) defaults.set(QStringLiteral("setting.%1").arg(i), double(i));
    defaults.flush();
    EditorDimming dimming(defaults);
    double alpha = 0;
    dimming.onChange = [&alpha](double a) { alpha = a; };
    bench::SideBySide sections({"drag", "writes"});
    for (auto _ : state) {
        // From off, each of the 100 steps stores the strength (the first one the switch too).
        dimming.setEnabled(false);
        defaults.flush();
        sections.time(0, [&] {
            for (int step = 1; step <= 100; ++step) dimming.adjust(step);
            defaults.flush();
        });
        sections.time(1, [&] {
            for (int step = 1; step <= 100; ++step)
                defaults.set(EditorDimming::percentKey(), DefaultsValue(qint64(step)));
            defaults.flush();
        });
    }
    benchmark::DoNotOptimize(alpha);
    sections.report(state);
    state.SetLabel(defaults.lastWriteSucceeded() ? "written" : "write failed");
}
BENCHMARK(BM_DimmingDrag)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
