// The look pages: one style change until the panel preview is built and painted again, per
// layout, beside painting the same preview unchanged; and a 60-step drag of the icon-size slider
// on the "Oppsett" page (each step writes the style book's "gallery.style" into the defaults
// file, and the form follows), per step, beside the same drag of a slider that writes one
// number to the same file.
#include "bench_support.h"
#include "model/style_book.h"
#include "platform/host/file_defaults.h"
#include "settings/views/measure_control.h"
#include "settings/views/panel_preview_view.h"
#include "settings/views/style_controls.h"
#include "app/switcher.h"
#include "platform/sim/memory_defaults.h"
#include "runtime/localization.h"
#include "support/simulated_switcher_environment.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>

namespace ovinta {
namespace {

void paintOnce(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    widget.render(&p);
}

void BM_StyleChangeToRepaintedPreview(benchmark::State& state) {
    test::SimulatedPlatform platform;
    MemoryDefaults defaults;
    auto switcher = std::make_unique<Switcher>(platform.environment(defaults));
    const SettingsContext context = switcher->settingsContext();
    PreviewArguments arguments;
    arguments.style.layout = GalleryStyle::Layout(state.range(0));
    const bool change = state.range(1) != 0;
    std::unique_ptr<QWidget> preview(new PanelPreviewView(context, arguments, &platform.mac.workspace()));
    preview->resize(850, 212);
    double size = 64;
    for (auto _ : state) {
        if (change) {
            size = size >= 120 ? 64 : size + 1;
            arguments.style.setIconSize(size);
            preview.reset(new PanelPreviewView(context, arguments, &platform.mac.workspace()));
            preview->resize(850, 212);
        }
        paintOnce(*preview);
    }
    preview.reset();
    switcher.reset();
    platform.executor.runUntilIdle();
    state.SetLabel(std::string(displayTitle(arguments.style.layout).toStdString()) +
                   (change ? ", changed" : ", unchanged (reference)"));
}
BENCHMARK(BM_StyleChangeToRepaintedPreview)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_IconSizeDragOf60Steps(benchmark::State& state) {
    QTemporaryDir dir;
    FileDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    StyleBook book(defaults);
    StyleControls form(std::make_unique<StyleForm>(book, StyleForm::Page::layout, defaults, nullptr));
    auto* row = qobject_cast<MeasureControl*>(form.control(StyleForm::Field::iconSize));
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) row->slider()->setValue(i + 1);
        state.PauseTiming();
        row->slider()->setValue(0);
        state.ResumeTiming();
    }
    defaults.flush();
    state.SetItemsProcessed(state.iterations() * 60);
    state.SetLabel(defaults.lastWriteSucceeded() ? "items = steps, written" : "write failed");
}
BENCHMARK(BM_IconSizeDragOf60Steps)->Unit(benchmark::kMicrosecond);

// The reference: a slider over one number of the same file.
void BM_NumberDragOf60Steps(benchmark::State& state) {
    QTemporaryDir dir;
    FileDefaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    const QString key = QStringLiteral("navigation.tabDelayMS");
    MeasureControl row(QStringLiteral("Før første gjentakelse"),
                       {[&] { return defaults.number(key).value_or(500); }, [&](double v) { defaults.set(key, v); }},
                       32, 160, 1, false, QStringLiteral("pt"));
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) row.slider()->setValue(i + 1);
        state.PauseTiming();
        row.slider()->setValue(0);
        state.ResumeTiming();
    }
    defaults.flush();
    state.SetItemsProcessed(state.iterations() * 60);
    state.SetLabel("items = steps (reference)");
}
BENCHMARK(BM_NumberDragOf60Steps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
