// The editing grid on a full board: one pointer move of a drag (the preview from the collision
// rules and every card placed) and one paint of the grid with its guides at 2x, each beside the
// 16 ms of a frame at 60 Hz and beside its own reference in the same iterations (the preview
// layout alone; one paint of the cards without guides, and of the guides drawn afresh).
#include "bench_support.h"
#include "editor/gallery_editor.h"
#include "editor/views/gallery_editor_grid.h"
#include "platform/sim/memory_defaults.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>

namespace ovinta {
namespace {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

constexpr double frameMs = 1000.0 / 60;

// The strip over fifteen 1 x 1 tiles and one free cell.
GalleryConfiguration fullBoard() {
    GalleryConfiguration c;
    GalleryArrangement a;
    a.tiles.emplace_back(Block::windows(), 0, 0, 4, 1);
    for (int i = 0; i < 15; ++i)
        a.tiles.emplace_back(Block::instance(GalleryModule(i % 6), QUuid::createUuid()), i % 4, 1 + i / 4, 1, 1);
    c.arrangement = a;
    c.modules = a.modules();
    return c;
}

GalleryGridMetrics metrics() {
    GalleryGridMetrics m;
    m.width = 1100;
    m.gap = 12;
    m.tracks = {190, 150, 150, 150, 150};
    m.windowRow = 0;
    m.rowHeight = 150;
    m.scale = 0.8;
    return m;
}

struct World {
    MemoryDefaults defaults;
    GalleryConfiguration config = fullBoard();
    GalleryEditor editor{config, GalleryEditor::Source::gallery, false, {}, defaults};
    QGraphicsScene scene;
    GalleryEditorGrid* grid = nullptr;

    explicit World(bool guides = true) {
        GalleryEditorGrid::Look look;
        look.radius = 18;
        grid = new GalleryEditorGrid(editor, metrics(), look, {});
        grid->guides()->setVisible(guides);
        scene.addItem(grid);
    }
    void send(QEvent::Type type, QPointF at) {
        QGraphicsSceneMouseEvent e(type);
        e.setScenePos(at);
        e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        QCoreApplication::sendEvent(&scene, &e);
    }
};

// The first module tile dragged back and forth across the board, pushing its row along.
void BM_DragMove(benchmark::State& state) {
    World w;
    const QPointF start = w.grid->layout().cards()[1].box.center();
    w.send(QEvent::GraphicsSceneMousePress, start);
    const double pitch = (metrics().width + metrics().gap) / 4;
    const GalleryArrangement board = w.editor.layout();
    const Block id = w.grid->layout().cards()[1].tile.id;
    bench::SideBySide sections({"move", "preview", "frame"});
    qint64 step = 0;
    for (auto _ : state) {
        const double dx = pitch * double(step++ % 4);
        const QPointF at = start + QPointF(dx, 5);
        sections.time(0, [&] { w.send(QEvent::GraphicsSceneMouseMove, at); });
        sections.time(1, [&] {
            const auto d = EditorGridLayout::convert(metrics(), board, id, GalleryArrangement::Edit::move,
                                                     QSizeF(dx, 5));
            benchmark::DoNotOptimize(EditorGridLayout::applying(board, d, false));
        });
    }
    sections.report(state);
    state.counters["frame_ms"] = frameMs;
    w.send(QEvent::GraphicsSceneMouseRelease, start);
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

// One paint of the whole grid into a 2x image, with the guides and without them.
void BM_PaintAt2x(benchmark::State& state) {
    World with(true), without(false);
    const QRectF bounds = with.scene.itemsBoundingRect();
    QImage image((bounds.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    // "guides": the picture the guides keep between frames; "fresh": drawn again, as when the
    // window row moves; "cards": the grid without guides.
    bench::SideBySide sections({"guides", "cards", "fresh"});
    auto paint = [&](World& w) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(2, 2);
        w.scene.render(&p, QRectF(QPointF(0, 0), bounds.size()), bounds);
    };
    qint64 iteration = 0;
    for (auto _ : state) {
        sections.time(0, [&] { paint(with); });
        sections.time(1, [&] { paint(without); });
        // Another window row makes the guides draw their picture again.
        with.editor.setSelection(Block::windows());
        with.editor.nudge(0, (iteration++ % 2) == 0 ? 1 : -1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sections.time(2, [&] { paint(with); });
    }
    sections.report(state);
    state.counters["frame_ms"] = frameMs;
}
BENCHMARK(BM_PaintAt2x)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
