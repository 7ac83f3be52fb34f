// The card inspector's sizing slider dragged over 100 steps on the Galleri board being edited:
// each step commits a sizing, the board draws the edited layout again and the open inspector
// reads it again. Timed per step on the main thread beside the same commits with the inspector
// closed (the board alone) and beside the editor's commit alone, in the same iterations.
#include "board_world.h"
#include "editor/gallery_editor.h"
#include "editor/views/card_inspector_overlay.h"
#include "panel/views/panel_content_view.h"

#include <QApplication>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace ovinta {
namespace {

using Block = GalleryArrangement::Block;
constexpr int steps = 100;

struct World : bench::BoardWorld {
    std::unique_ptr<GalleryEditor> editor;

    World()
        : BoardWorld(bench::busyDesktop(8, 3), [this](GalleryBoardFactory::Services& s) {
              s.board.cardInspectorOverlay = [this](BoardEditor& e, QGraphicsItem* parent) -> QGraphicsObject* {
                  return CardInspectorOverlay::over(e, {nullptr, {}, &mac.workspace(), false}, parent);
              };
          }) {
        auto c = library->config();
        c.modules = {GalleryModule::files, GalleryModule::tabs, GalleryModule::quit, GalleryModule::shortcuts};
        for (int k = 0; k < 6; ++k) c.files.append(QUrl::fromLocalFile(QStringLiteral("/Users/ida/Docs/%1.pdf").arg(k)));
        library->setConfig(c);
        host->currentStyle.layout = GalleryStyle::Layout::gallery;
        editor = std::make_unique<GalleryEditor>(library->config(), GalleryEditor::Source::gallery, false,
                                                 FocusContentSize(), defaults);
        host->editor = editor.get();
        panel->prepare(*host, false);
        executor.runUntilIdle();
    }

    CardInspectorOverlay* overlay() const {
        QGraphicsItem* root = panel->contentView() ? panel->contentView()->host().root() : nullptr;
        if (!root) return nullptr;
        for (QGraphicsItem* child : root->childItems())
            if (auto* o = dynamic_cast<CardInspectorOverlay*>(child)) return o;
        return nullptr;
    }
    void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        executor.runUntilIdle();
    }
};

World& world() {
    static World w;
    return w;
}

const Block files = Block::module(GalleryModule::files);

void BM_SizingSliderDrag(benchmark::State& state) {
    World& w = world();
    bench::SideBySide sections({"inspector", "board", "commit"});
    w.editor->configure(files);
    CardInspectorOverlay* overlay = w.overlay();
    if (!overlay || !overlay->form()) {
        state.SkipWithError("no inspector over the board");
        return;
    }
    // The drag with the inspector open (the slider itself, pressed, moved, released) and the
    // same commits with it closed, the board alone redrawing. Each redraw leaves the next one a
    // little slower, so the two take turns going first.
    auto withInspector = [&](int base) {
        w.editor->configure(files);
        w.settle();
        QSlider* slider = overlay->form()->sizing()[0].slider;
        sections.time(0, [&] {
            slider->setSliderDown(true);
            for (int i = 0; i < steps; ++i) {
                slider->setValue(base + (i % 40));
                w.settle();
            }
            slider->setSliderDown(false);
        });
    };
    auto boardAlone = [&](int base) {
        w.editor->setConfiguring(std::nullopt);
        w.settle();
        sections.time(1, [&] {
            w.editor->trackingContentSize(true);
            for (int i = 0; i < steps; ++i) {
                w.editor->updateSizing(WidgetSizing(base + 1 + (i % 40), std::nullopt, std::nullopt), files);
                w.settle();
            }
            w.editor->trackingContentSize(false);
        });
    };
    int round = 0;
    for (auto _ : state) {
        const int base = 20 + (round % 2) * 10;
        if (round++ % 2 == 0) {
            withInspector(base);
            boardAlone(base);
        } else {
            boardAlone(base);
            withInspector(base);
        }
        // And the editor's commits alone, no board listening.
        GalleryEditor bare(w.library->config(), GalleryEditor::Source::gallery, false, FocusContentSize(),
                           w.defaults);
        sections.time(2, [&] {
            bare.trackingContentSize(true);
            for (int i = 0; i < steps; ++i)
                bare.updateSizing(WidgetSizing(base + (i % 40), std::nullopt, std::nullopt), files);
            bare.trackingContentSize(false);
        });
        if (!bare.canUndo()) state.SkipWithError("the bare commits changed nothing");
    }
    sections.report(state);
    // Items alive on the board at the end: what each redraw leaves behind would show here.
    state.counters["items"] = double(w.panel->contentView()->host().scene()->items().size());
    state.counters["timers"] = double(w.executor.pendingTimers());
    // Per step rather than per drag.
    for (const char* name : {"inspector_ms", "board_ms", "commit_ms"}) state.counters[name] /= steps;
}
BENCHMARK(BM_SizingSliderDrag)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
