#include "settings/views/preview_stand_in.h"

#include "panel/panel_presentation.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/graphics_host.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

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
    if (items.empty()) items = fallbackItems();
    PanelContentPlan plan = PanelPresentation::preview(arguments_.style, std::move(items), QSizeF(1200, 600));
    plan.autoSelect = arguments_.autoSelect;
    plan.confirmation = arguments_.confirmation;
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
    const double fit = std::min({1.0, (width() - 32) / content.width(), (height() - 24) / content.height()});
    const double scale = arguments_.actualSize ? 1.0 : std::max(0.05, fit);
    host_->setScale(scale);
    const QSize pixels = host_->pixelSize();
    host_->setGeometry((width() - pixels.width()) / 2, (height() - pixels.height()) / 2, pixels.width(), pixels.height());
}

void PreviewStandIn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    switch (arguments_.pattern) {
    case PreviewPattern::silk: {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0xC9, 0xD6, 0xEA));
        g.setColorAt(0.45, QColor(0xE8, 0xD5, 0xE4));
        g.setColorAt(1, QColor(0xF3, 0xE3, 0xD3));
        p.fillRect(r, g);
        QRadialGradient sheen(r.width() * 0.3, r.height() * 0.2, r.width() * 0.5);
        sheen.setColorAt(0, QColor(255, 255, 255, 120));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(r, sheen);
        break;
    }
    case PreviewPattern::lines: {
        p.fillRect(r, QColor(0xF4, 0xF5, 0xF8));
        p.setPen(QPen(QColor(0, 0, 0, 22), 1));
        for (double x = 0; x < r.width(); x += 16) p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, r.height()));
        for (double y = 0; y < r.height(); y += 16) p.drawLine(QPointF(0, y + 0.5), QPointF(r.width(), y + 0.5));
        break;
    }
    case PreviewPattern::light:
        p.fillRect(r, QColor(0xF5, 0xF5, 0xF7));
        break;
    case PreviewPattern::dark:
        p.fillRect(r, QColor(0x1E, 0x1F, 0x24));
        break;
    }
}

}  // namespace ovinta
