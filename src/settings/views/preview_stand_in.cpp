/*
 * Shows one row of sample tiles in the given style over the backdrop. The constructor plans the
 * row, gives it to the host and places it, and each resize places it again with a new scale.
 * Clicks pass through the host.
 */
#include "settings/views/preview_stand_in.h"

#include "appearance/views/preview_backdrop.h"
#include "panel/panel_presentation.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/graphics_host.h"

#include <QPainter>

#include <algorithm>

namespace ovinta {

namespace {

std::vector<GalleryItem> fallbackItems() {
    std::vector<GalleryItem> items;
    for (const char* name : {"Safari", "Finder", "Mail", "Notater"}) items.push_back(GalleryItem{QImage(), QString::fromUtf8(name)});
    return items;
}

}  // namespace

PreviewStandIn::PreviewStandIn(PreviewArguments arguments, std::vector<GalleryItem> items, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)) {
    setObjectName(QStringLiteral("previewStandIn"));
    host_ = new GraphicsHost(this);
    // An empty list, also what factory() passes when it has no sample function, is replaced here,
    // so there are tiles to plan and select from.
    if (items.empty()) items = fallbackItems();
    PanelContentPlan plan = PanelPresentation::preview(arguments_.style, std::move(items), QSizeF(1200, 600));
    plan.autoSelect = arguments_.autoSelect;
    plan.confirmation = arguments_.confirmation;
    // Selects the second tile, or the first when there is only one.
    plan.selection.index = std::min<int>(1, int(plan.items.size()) - 1);
    auto* row = new GalleryContentItem(std::move(plan));
    host_->setRoot(row, row->boundingRect().size());
    host_->setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

PreviewFactory PreviewStandIn::factory(std::function<std::vector<GalleryItem>()> samples) {
    return [samples = std::move(samples)](const PreviewRequest& request) -> QWidget* {
        return new PreviewStandIn(request.arguments, samples ? samples() : std::vector<GalleryItem>{});
    };
}

void PreviewStandIn::resizeEvent(QResizeEvent*) {
    place();
}

void PreviewStandIn::place() {
    const QSizeF content = host_->contentSize();
    if (content.isEmpty()) return;
    // Leaves 16 at each side and 12 above and below, and never enlarges. In a 400 by 200 widget,
    // an 800 by 100 row gets min(1, 0.46, 1.76) = 0.46.
    const double fit = std::min({1.0, (width() - 32) / content.width(), (height() - 24) / content.height()});
    // The floor keeps the scale positive when the widget is narrower than 32 or lower than 24,
    // where the fit turns negative.
    const double scale = arguments_.actualSize ? 1.0 : std::max(0.05, fit);
    host_->setScale(scale);
    const QSize pixels = host_->pixelSize();
    host_->setGeometry((width() - pixels.width()) / 2, (height() - pixels.height()) / 2, pixels.width(), pixels.height());
}

void PreviewStandIn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PreviewBackdrop::paint(p, rect(), arguments_.pattern);
}

}  // namespace ovinta
