#pragma once
// The settings window's content: the glass sidebar on the left (search, pages, status footer)
// and the detail column on the right, split at a width the user can drag between the sidebar's
// least and greatest width, or collapse. It keeps the sidebar and detail models and reacts to
// Command-F by bringing the sidebar back and focusing the search.
#include "settings/settings_detail.h"
#include "settings/settings_sidebar.h"
#include "settings/views/settings_detail_view.h"
#include "settings/views/switcher_status_view.h"

#include <QWidget>

#include <functional>

namespace ovinta {

class GlassButton;
class SettingsSidebarView;

class SettingsView : public QWidget {
    Q_OBJECT
public:
    struct Slots {
        SettingsDetailView::Slots detail;
        // The switcher's status block under the sidebar; none: the footer stays empty.
        std::function<QWidget*(const SettingsContext&)> sidebarFooter = SwitcherStatusView::make;
    };

    SettingsView(const SettingsContext& context, Slots parts, QWidget* parent = nullptr);

    SettingsSidebar& sidebar() { return sidebar_; }
    SettingsDetail& detail() { return detail_; }
    SettingsSidebarView* sidebarView() const { return sidebarView_; }
    SettingsDetailView* detailView() const { return detailView_; }
    GlassButton* sidebarToggle() const { return toggle_; }
    double sidebarWidth() const { return sidebarWidth_; }
    // Held to the sidebar's least and greatest width.
    void setSidebarWidth(double width);
    // Room the window's buttons take at the top left.
    void setButtonsWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void relayout();
    QRectF sidebarPanel() const;
    bool onSplit(QPointF point) const;

    SettingsContext context_;
    SettingsSidebar sidebar_;
    SettingsDetail detail_;
    SettingsSidebarView* sidebarView_;
    SettingsDetailView* detailView_;
    GlassButton* toggle_;
    double sidebarWidth_;
    int buttonsWidth_ = 70;
    bool dragging_ = false;
};

}  // namespace ovinta
