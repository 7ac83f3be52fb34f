/*
 * Lays out the two halves of the settings window's content and paints the rounded panel behind the
 * left one. Changes of size, width or visibility end in relayout(), which places the sidebar, the
 * detail column and the toggle from whether the sidebar is shown, its width and the room the
 * window's buttons take. The shown state lives in the sidebar model, whose change signal brings
 * about the new layout. Mouse events that don't concern the split are ignored, so that they reach
 * the window around it.
 */
#include "settings/views/settings_view.h"

#include "runtime/checked_geometry.h"
#include "runtime/localization.h"
#include "settings/settings_window_metrics.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_look.h"
#include "settings/views/settings_sidebar_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ovinta {

namespace {
// The sidebar floats inside the window as a glass panel.
constexpr double panelInset = 8;
// Dragging the split narrower than this collapses the sidebar.
constexpr double collapseWidth = 120;
}  // namespace

SettingsView::SettingsView(const SettingsContext& context, Slots parts, QWidget* parent)
    : QWidget(parent),
      context_(context),
      sidebar_(context_.navigation),
      detail_(context_),
      sidebarWidth_(SettingsWindowMetrics::sidebarIdealWidth) {
    setObjectName(QStringLiteral("settingsView"));
    // Moves must arrive with no button held, or the split cursor in mouseMoveEvent() would not
    // show before a drag.
    setMouseTracking(true);
    sidebarView_ = new SettingsSidebarView(sidebar_, this);
    if (parts.sidebarFooter) sidebarView_->setFooter(parts.sidebarFooter(context_));
    detailView_ = new SettingsDetailView(detail_, context_, std::move(parts.detail), this);
    toggle_ = new GlassButton(GlassButton::Kind::borderless, this);
    toggle_->setShowsTitle(false);
    toggle_->setSymbol(QStringLiteral("sidebar.left"));
    toggle_->setText(L(QStringLiteral("Sidepanel")));
    toggle_->setAccessibleName(toggle_->text());
    // The click changes just the model; the signal connected below then does the layout and the
    // repaint.
    connect(toggle_, &QAbstractButton::clicked, this, [this] { sidebar_.setSidebarShown(!sidebar_.sidebarShown()); });
    connect(&sidebar_, &SettingsSidebar::sidebarShownChanged, this, [this] {
        relayout();
        update();
    });
    relayout();
}

void SettingsView::setSidebarWidth(double width) {
    sidebarWidth_ = std::clamp(width, SettingsWindowMetrics::sidebarMinWidth, SettingsWindowMetrics::sidebarMaxWidth);
    relayout();
    update();
}

void SettingsView::setButtonsWidth(int width) {
    buttonsWidth_ = width;
    relayout();
}

// The right edge lands on sidebarWidth_ itself, where the detail column begins: a width of 240
// gives x from 8 to 240.
QRectF SettingsView::sidebarPanel() const {
    return QRectF(panelInset, panelInset, sidebarWidth_ - panelInset, height() - 2 * panelInset);
}

void SettingsView::relayout() {
    const bool shown = sidebar_.sidebarShown();
    sidebarView_->setVisible(shown);
    const int bar = int(SettingsWindowMetrics::toolbarHeight);
    const int toggleLeft = buttonsWidth_ + 4;
    toggle_->setGeometry(toggleLeft, (bar - 28) / 2 + 2, 28, 28);
    if (shown) {
        const QRect panel = checkedRect(sidebarPanel());
        sidebarView_->setGeometry(panel);
        // The panel already starts 8 below the top, so that much is taken off the toolbar's
        // height.
        sidebarView_->setTopInset(bar - int(panelInset));
        const int left = int(sidebarWidth_);
        detailView_->setGeometry(left, 0, width() - left, height());
    } else {
        // The title moves past the window's buttons and the toggle.
        const int left = toggleLeft + 28 + 4;
        // With the default 70 for the buttons the toggle starts at 74 and the detail column at
        // 106.
        detailView_->setGeometry(left, 0, width() - left, height());
    }
    toggle_->raise();
}

void SettingsView::resizeEvent(QResizeEvent*) {
    relayout();
}

void SettingsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!sidebar_.sidebarShown()) return;
    const QRectF panel = sidebarPanel();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 10));
    p.drawRoundedRect(panel.translated(0, 1), 12, 12);
    p.setPen(QPen(SettingsLook::sidebarEdge, 1));
    p.setBrush(SettingsLook::sidebarGlass);
    p.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // The glass's lit edge.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(1.5, 1.5, -1.5, -1.5), 11, 11);
}

// Four pixels either side of the split count, but not in the toolbar row, where a press is left to
// the window for moving it.
bool SettingsView::onSplit(QPointF point) const {
    return sidebar_.sidebarShown() && std::abs(point.x() - sidebarWidth_) <= 4 &&
           point.y() > SettingsWindowMetrics::toolbarHeight;
}

void SettingsView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onSplit(event->position())) {
        dragging_ = true;
        event->accept();
        return;
    }
    event->ignore();
}

void SettingsView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        const double x = event->position().x();
        // Under 120 the drag ends at once and the sidebar hides; sidebarWidth_ keeps its last
        // value, so showing the sidebar again brings that width back.
        if (x < collapseWidth) {
            dragging_ = false;
            sidebar_.setSidebarShown(false);
        } else {
            setSidebarWidth(x);
        }
        event->accept();
        return;
    }
    setCursor(onSplit(event->position()) ? Qt::SplitHCursor : Qt::ArrowCursor);
    event->ignore();
}

void SettingsView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_) {
        dragging_ = false;
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace ovinta
