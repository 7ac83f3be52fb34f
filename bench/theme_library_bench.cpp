// The "Temaer" page's first paint: the page built and painted once, six miniature surfaces with
// their shadows over the silk backdrop, beside the same six backdrops alone in a grid of the
// same size, on the default desktop's icons. Run at a Retina pixel ratio.
#include "appearance/views/preview_backdrop.h"
#include "model/style_book.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_bundle.h"
#include "platform/sim/sim_mac.h"
#include "bench_support.h"
#include "settings/views/theme_library_view.h"
#include "support/virtual_runtime.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QPainter>

namespace ovinta {
namespace {

constexpr QSize pageSize(640, 560);

// The silk picture as the program has it, read before the first page is timed.
void installSilk() {
    static SimBundle bundle;
    bundle.addResource("backdrop/Silke", "png", QStringLiteral(OVINTA_SOURCE_DIR "/resources/backdrop/Silke.png"));
    PreviewBackdrop::install(&bundle);
    (void)PreviewBackdrop::artwork();
}

void paintOnce(QWidget& widget) {
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    widget.render(&p);
}

void BM_ThemePageFirstPaint(benchmark::State& state) {
    test::VirtualRuntime runtime;
    SimMac mac;
    MemoryDefaults defaults;
    StyleBook book(defaults);
    installSilk();
    for (auto _ : state) {
        ThemeLibraryView view(book, &mac.workspace());
        view.resize(pageSize);
        paintOnce(view);
    }
}
BENCHMARK(BM_ThemePageFirstPaint)->Unit(benchmark::kMillisecond);

// The reference: six silk backdrops of the tiles' size in the same grid.
void BM_SixBackdropsFirstPaint(benchmark::State& state) {
    test::VirtualRuntime runtime;
    installSilk();
    for (auto _ : state) {
        QWidget page;
        auto* grid = new QGridLayout(&page);
        grid->setContentsMargins(22, 60, 22, 22);
        grid->setSpacing(16);
        for (int i = 0; i < 6; ++i) {
            auto* backdrop = new PreviewBackdropWidget(PreviewPattern::silk);
            backdrop->setFixedHeight(82);
            grid->addWidget(backdrop, i / 3, i % 3);
        }
        grid->setRowStretch(2, 1);
        page.resize(pageSize);
        paintOnce(page);
    }
}
BENCHMARK(BM_SixBackdropsFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN_AT(QApplication, 2)
