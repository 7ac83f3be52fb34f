// The stored gallery values and the collision engine: decoding and encoding "gallery.style" and
// "workspace.gallery", and edits of a full board.
#include "model/gallery_arrangement.h"
#include "model/gallery_configuration.h"
#include "model/gallery_style.h"

#include <benchmark/benchmark.h>

namespace ovinta {
namespace {

// A style with nested values: the options carry a content size of 1.1 with entries for two
// modules, so encoding and decoding go through a map inside an object as well as plain fields.
GalleryStyle richStyle() {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::focus;
    s.setIconInset(4);
    s.setVerticalInset(10);
    s.gridNames = GalleryStyle::Names::all;
    FocusOptions f;
    f.setSavedContentSize(FocusContentSize(1.1, {{GalleryModule::music, 1.3}, {GalleryModule::tabs, 0.9}}));
    // The options are filled in a local object and reach the style only through this call, so it
    // has to come after the content size is set.
    s.setFocus(f);
    return s;
}

// Builds the large sample for the configuration benchmarks: every tile of the first arrangement
// gets 8 card links, and the three lists below add 20 links each, 60 in all. Changing these counts
// changes what the timings mean.
GalleryConfiguration richConfiguration() {
    GalleryConfiguration c;
    c.modules = {GalleryModule::music, GalleryModule::files, GalleryModule::conversations, GalleryModule::tabs,
                 GalleryModule::shortcuts, GalleryModule::quit};
    c.arrangement = GalleryArrangement(c.modules);
    // This second arrangement keeps its tiles as built; the loop below adds cards and sizings to
    // the first one only.
    c.focusArrangement = GalleryArrangement::focusLayout(c.modules);
    for (auto& tile : c.arrangement->tiles) {
        GalleryCard card;
        card.shared = false;
        for (int i = 0; i < 8; ++i) card.items.append(QUrl::fromLocalFile(QStringLiteral("/Users/ida/Docs/file%1.pdf").arg(i)));
        tile.card = card;
        tile.sizing = WidgetSizing(40, 6, 4);
    }
    for (int i = 0; i < 20; ++i) {
        c.files.append(QUrl::fromLocalFile(QStringLiteral("/Users/ida/Folder %1").arg(i)));
        c.apps.append(QUrl::fromLocalFile(QStringLiteral("/Applications/App %1.app").arg(i)));
        c.songs.append(QUrl::fromLocalFile(QStringLiteral("/Users/ida/Music/Song %1.mp3").arg(i)));
    }
    return c;
}

// Twenty 1 x 1 cells: the window row and sixteen module tiles, every cell taken.
GalleryArrangement fullBoard() {
    GalleryArrangement a(GalleryModuleSet{});
    // The modules repeat after six (tile 6 is the same module as tile 0), so a fresh id per tile
    // keeps the blocks distinct. Every tile is offered at column 0, row 0, and insert decides
    // where it and its neighbours end up.
    for (int i = 0; i < 16; ++i)
        a.insert(GalleryArrangement::Tile(GalleryArrangement::Block::instance(GalleryModule(i % 6), QUuid::createUuid()),
                                          0, 0, 1, 1),
                 false);
    return a;
}

void BM_EncodeStyle(benchmark::State& state) {
    const GalleryStyle s = richStyle();
    for (auto _ : state) benchmark::DoNotOptimize(encodeJson(s));
}
BENCHMARK(BM_EncodeStyle);

void BM_DecodeStyle(benchmark::State& state) {
    // Encoded once before the loop, so the timing covers decoding alone.
    const QByteArray bytes = *encodeJson(richStyle());
    for (auto _ : state) benchmark::DoNotOptimize(decodeJson<GalleryStyle>(bytes));
    // Gives throughput as well as time: 1000 iterations over a 500-byte value would count as
    // 500,000 bytes.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeStyle);

void BM_EncodeConfiguration(benchmark::State& state) {
    const GalleryConfiguration c = richConfiguration();
    for (auto _ : state) benchmark::DoNotOptimize(encodeJson(c));
}
BENCHMARK(BM_EncodeConfiguration);

void BM_DecodeConfiguration(benchmark::State& state) {
    const QByteArray bytes = *encodeJson(richConfiguration());
    for (auto _ : state) benchmark::DoNotOptimize(decodeJson<GalleryConfiguration>(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeConfiguration);

void BM_LauncherItems(benchmark::State& state) {
    // Built outside the loop; each pass derives the launcher items again from the same
    // configuration.
    const GalleryConfiguration c = richConfiguration();
    for (auto _ : state) benchmark::DoNotOptimize(c.launcherItems());
}
BENCHMARK(BM_LauncherItems);

// Every move of every tile on a full board: all refused, each after the full search.
void BM_MoveOnFullBoard(benchmark::State& state) {
    // The board is const and each edit returns its result, so every attempt starts from the same
    // full board.
    const GalleryArrangement a = fullBoard();
    for (auto _ : state)
        for (const auto& tile : a.tiles)
            benchmark::DoNotOptimize(a.editing(tile.id, GalleryArrangement::Edit::move, 1, 1, false));
    // One item is one attempted edit, so an iteration counts as many items as the board has tiles,
    // the window row included.
    state.SetItemsProcessed(state.iterations() * qint64(a.tiles.size()));
}
BENCHMARK(BM_MoveOnFullBoard);

// Uses the same board and the same per-tile count as the move benchmark, so their item rates can
// be compared.
void BM_ResizeOnFullBoard(benchmark::State& state) {
    const GalleryArrangement a = fullBoard();
    for (auto _ : state)
        for (const auto& tile : a.tiles)
            benchmark::DoNotOptimize(a.editing(tile.id, GalleryArrangement::Edit::corner, 3, 3, false));
    state.SetItemsProcessed(state.iterations() * qint64(a.tiles.size()));
}
BENCHMARK(BM_ResizeOnFullBoard);

// The window row moved through a full board (every row shifts).
void BM_WindowRowOnFullBoard(benchmark::State& state) {
    // The nudged layout is discarded, so the row starts from the same place in each iteration
    // instead of travelling down the board.
    const GalleryArrangement a = fullBoard();
    for (auto _ : state) benchmark::DoNotOptimize(a.nudging(GalleryArrangement::Block::windows(), 0, 1));
}
BENCHMARK(BM_WindowRowOnFullBoard);

// A swap on the default board with all modules (a successful push).
void BM_SwapOnDefaultBoard(benchmark::State& state) {
    const GalleryArrangement a(GalleryModuleSet{GalleryModule::music, GalleryModule::files, GalleryModule::conversations,
                                                GalleryModule::tabs, GalleryModule::shortcuts, GalleryModule::quit});
    // The swap is never applied to the board, so each pass repeats the same push rather than
    // swapping back and forth.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            a.editing(GalleryArrangement::Block::module(GalleryModule::music), GalleryArrangement::Edit::move, 0, 1, false));
}
BENCHMARK(BM_SwapOnDefaultBoard);

}  // namespace
}  // namespace ovinta

// This main creates no Qt application object, so the code timed here must work without one.
BENCHMARK_MAIN();
