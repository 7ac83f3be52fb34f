#include "settings/views/panel_preview_view.h"

#include "appearance/panel_preview.h"
#include "appearance/views/preview_backdrop.h"
#include "panel/panel_presentation.h"
#include "panel/views/gallery_content_item.h"
#include "panel/views/graphics_host.h"
#include "platform/user_defaults.h"
#include "windows/dock_badges.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace ovinta {

namespace {

std::vector<GalleryItem> itemsFor(const GalleryStyle& style, const Workspace* workspace) {
    std::vector<GalleryItem> items;
    const std::vector<QImage>* icons = workspace ? &PanelPreview::icons(*workspace) : nullptr;
    for (const PanelPreview::Sample& s : PanelPreview::samples(style)) {
        GalleryItem item;
        item.name = s.name;
        item.detail = s.detail;
        if (icons && s.index < int(icons->size())) item.icon = (*icons)[std::size_t(s.index)];
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

PanelPreviewView::PanelPreviewView(const SettingsContext& context, PreviewArguments arguments,
                                   const Workspace* workspace, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)) {
    setObjectName(QStringLiteral("panelPreview"));
    setAccessibleName(PanelPreview::accessibilityLabel(arguments_.style.layout));
    const GalleryStyle& style = arguments_.style;

    // The row and the grid; the boards show as the row until they draw in preview form here.
    PanelContentPlan plan = PanelPresentation::preview(style, itemsFor(style, workspace), PanelPreview::available(style));
    plan.autoSelect = arguments_.autoSelect;
    plan.confirmation = arguments_.confirmation;
    plan.selection = GallerySelection{};
    plan.selection.index = std::min<int>(1, int(plan.items.size()) - 1);
    plan.selection.lastInputLocation = QPointF(0, 0);
    plan.selection.unwrappedIndex = plan.selection.index;
    row_ = new GalleryContentItem(std::move(plan));

    shadow_ = new QGraphicsDropShadowEffect;
    shadow_->setColor(QColor(0, 0, 0, style.finish.shadow ? int(std::lround(PanelPreview::shadowOpacity * 255)) : 0));
    shadow_->setBlurRadius(2 * PanelPreview::shadowRadius);
    shadow_->setOffset(0, PanelPreview::shadowOffset);
    row_->setGraphicsEffect(shadow_);

    if (arguments_.actualSize) {
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        scroll_->setWidgetResizable(false);
        canvas_ = new QWidget;
        canvas_->setAttribute(Qt::WA_TranslucentBackground);
        host_ = new GraphicsHost(canvas_);
        scroll_->setWidget(canvas_);
    } else {
        host_ = new GraphicsHost(this);
    }
    host_->setRoot(row_, row_->boundingRect().size());
    // A picture of the panel: no clicks, no hovering.
    host_->setAttribute(Qt::WA_TransparentForMouseEvents);
    host_->setInteractive(false);

    // The badge example follows "switcher.badges".
    badges_ = std::make_unique<DockBadges>(nullptr, nullptr, &context.defaults, std::vector<RunningApplicationPtr>{}, true);
    QPointer<GalleryContentItem> weak(row_);
    DockBadges* b = badges_.get();
    connect(b, &DockBadges::badgesChanged, this, [weak, b] {
        if (weak) weak->setBadges(b->badges());
    });
    badges_->start();
    place();
}

PanelPreviewView::~PanelPreviewView() {
    if (badges_) badges_->stop();
}

PreviewFactory PanelPreviewView::factory(const Workspace* workspace) {
    return [workspace](const PreviewRequest& request) -> QWidget* {
        return new PanelPreviewView(request.context, request.arguments, workspace);
    };
}

QSizeF PanelPreviewView::panelSize() const {
    return host_->contentSize();
}

double PanelPreviewView::scale() const {
    if (arguments_.actualSize) return 1;
    return PanelPreview::previewScale(arguments_.style.layout, arguments_.focusOnWindows, panelSize(), QSizeF(size()),
                                      arguments_.comparisonScale);
}

void PanelPreviewView::resizeEvent(QResizeEvent*) {
    place();
}

void PanelPreviewView::place() {
    const QSizeF content = panelSize();
    if (content.isEmpty()) return;
    host_->setScale(scale());
    const QSize pixels = host_->pixelSize();
    if (scroll_) {
        const int margin = int(PanelPreview::actualSizeMargin);
        scroll_->setGeometry(rect());
        const QSize room = scroll_->viewport()->size();
        const QSize needed(pixels.width() + 2 * margin, pixels.height() + 2 * margin);
        canvas_->resize(needed.expandedTo(room));
        host_->setGeometry((canvas_->width() - pixels.width()) / 2, (canvas_->height() - pixels.height()) / 2,
                           pixels.width(), pixels.height());
        // Opened at the middle of the panel.
        for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
            bar->setValue((bar->minimum() + bar->maximum()) / 2);
        return;
    }
    host_->setGeometry((width() - pixels.width()) / 2, (height() - pixels.height()) / 2, pixels.width(),
                       pixels.height());
}

void PanelPreviewView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PreviewBackdrop::paint(p, QRectF(rect()), arguments_.pattern);
}

}  // namespace ovinta
