/*
 * Turns a picture of the desktop into rectangles in window-list points, the same ones that
 * painting and hit testing read. The screens come first, because the scale, the origin, the menu
 * bar and the Dock all follow from them. The clock and the status items are then placed from the
 * right edge inwards, the Dock is centred at the bottom, and the windows are listed in drawing
 * order. Two pictures laid out this way can be compared to bound a repaint.
 */
#include "platform/sim/views/sim_desktop_layout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace ovinta {

SimDesktopLayout SimDesktopLayout::make(const SimDesktopPicture& picture, QSizeF viewSize,
                                        const QFont& menuFont, const QFont& badgeFont) {
    SimDesktopLayout l;
    for (const auto& s : picture.screens) {
        l.desktop = l.desktop.isNull() ? s.frame : l.desktop.united(s.frame);
        // If several screens are flagged main, the last one wins; if none is, the first screen
        // stands in below.
        if (s.isMain) l.mainScreen = s.frame;
    }
    if (l.mainScreen.isNull() && !picture.screens.empty())
        l.mainScreen = picture.screens.front().frame;
    if (l.desktop.isEmpty()) l.desktop = l.mainScreen = QRectF(0, 0, 1440, 900);

    // The tighter side decides: a 720 x 600 view of a 1440 x 900 desktop gives min(1, 0.5, 0.67) =
    // 0.5, with the origin at (0, 75). An empty view keeps scale 1.
    double scale = 1.0;
    if (viewSize.width() > 0 && viewSize.height() > 0)
        scale = std::min(
            {1.0, viewSize.width() / l.desktop.width(), viewSize.height() / l.desktop.height()});
    QPointF origin((viewSize.width() - l.desktop.width() * scale) / 2,
                   (viewSize.height() - l.desktop.height() * scale) / 2);
    // Whole pixels keep the desktop's edge sharp. The clamp matters for an empty view, where
    // centring would give a negative origin.
    origin = QPointF(std::max(0.0, std::round(origin.x())), std::max(0.0, std::round(origin.y())));
    l.space = ScreenSpace(l.mainScreen.height(), l.desktop, scale, origin);

    const QRectF m = l.mainScreen;
    l.menuBar = QRectF(m.left(), m.top(), m.width(), menuBarHeight);

    QFontMetricsF menu(menuFont);
    QFont bold = menuFont;
    bold.setWeight(QFont::Bold);
    QFontMetricsF boldMetrics(bold);
    // The front application's name follows the system menu's symbol.
    double left = m.left() + 14 + 16 + 18;
    l.appMenu = QRectF(left - 8, m.top(), boldMetrics.horizontalAdvance(picture.frontAppName) + 16,
                       menuBarHeight);

    double right = m.right() - 12;
    if (!picture.clockText.isEmpty()) {
        double w = menu.horizontalAdvance(picture.clockText) + 2 * statusItemPadding;
        l.clock = QRectF(right - w, m.top(), w, menuBarHeight);
        right -= w;
    }
    for (const auto& item : picture.statusItems) {
        double content = 0;
        if (!item.image.isNull()) content += statusIconSize;
        if (!item.title.isEmpty())
            content += (content > 0 ? 4 : 0) + menu.horizontalAdvance(item.title);
        // An item with neither image nor title still gets an icon's width, so it can be seen and
        // clicked.
        if (content == 0) content = statusIconSize;
        double w = content + 2 * statusItemPadding;
        l.statusItems.push_back(QRectF(right - w, m.top(), w, menuBarHeight));
        right -= w;
    }

    const std::size_t n = picture.dock.size();
    // The test on n keeps the unsigned n - 1 from wrapping round. Three applications give 3 * 54 +
    // 2 * 6 + 14 = 188 points.
    double dockWidth = n * dockIcon + (n > 0 ? (n - 1) * dockGap : 0) + 2 * dockPadding;
    double dockHeight = dockIcon + 2 * dockPadding;
    l.dock = QRectF(m.center().x() - dockWidth / 2, m.bottom() - dockMargin - dockHeight, dockWidth,
                    dockHeight);
    QFontMetricsF badgeMetrics(badgeFont);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& app = picture.dock[i];
        DockItem item;
        item.pid = app.pid;
        item.running = app.running;
        item.icon = QRectF(l.dock.left() + dockPadding + i * (dockIcon + dockGap),
                           l.dock.top() + dockPadding, dockIcon, dockIcon);
        if (!app.badge.isEmpty()) {
            // A capsule at the icon's top right corner, at least round.
            double w = std::max(badgeHeight, badgeMetrics.horizontalAdvance(app.badge) + 12);
            // The badge grows leftwards from a fixed right edge, 6 points beyond the icon.
            item.badge = QRectF(item.icon.right() - w + 6, item.icon.top() - 4, w, badgeHeight);
        }
        l.dockItems.push_back(item);
    }

    // Counts down without letting the unsigned index pass below zero. The picture lists its front
    // window first, so this yields back to front.
    for (std::size_t i = picture.windows.size(); i-- > 0;) {
        const auto& w = picture.windows[i];
        if (w.minimized || w.frame.isEmpty()) continue;
        l.windows.push_back({i, w.frame,
                             QRectF(w.frame.left(), w.frame.top(), w.frame.width(),
                                    std::min(titleBarHeight, w.frame.height()))});
    }
    return l;
}

std::vector<QRectF> SimDesktopLayout::changedAreas(const SimDesktopPicture& before, const SimDesktopLayout& was,
                                                   const SimDesktopPicture& after, const SimDesktopLayout& now) {
    if (before.screens != after.screens || before.dock != after.dock || before.extraApps != after.extraApps ||
        before.windows != after.windows || before.frontPid != after.frontPid || was.desktop != now.desktop)
        return {now.desktop};
    std::vector<QRectF> areas;
    const auto both = [&areas](const QRectF& old, const QRectF& current) {
        if (!old.isEmpty()) areas.push_back(old);
        if (!current.isEmpty() && current != old) areas.push_back(current);
    };
    if (before.frontAppName != after.frontAppName || was.appMenu != now.appMenu) both(was.menuBar, now.menuBar);
    const std::size_t items = std::max(before.statusItems.size(), after.statusItems.size());
    for (std::size_t i = 0; i < items; ++i) {
        // Lists of different lengths are compared by position: an item present on one side only
        // adds just that side's rectangle.
        const bool had = i < before.statusItems.size() && i < was.statusItems.size();
        const bool has = i < after.statusItems.size() && i < now.statusItems.size();
        if (had && has && before.statusItems[i] == after.statusItems[i] && was.statusItems[i] == now.statusItems[i])
            continue;
        both(had ? was.statusItems[i] : QRectF(), has ? now.statusItems[i] : QRectF());
    }
    if (before.clockText != after.clockText || was.clock != now.clock) both(was.clock, now.clock);
    return areas;
}

int SimDesktopLayout::statusItemAt(QPointF point) const {
    // QRectF counts its edges as inside, so on the edge two neighbours share, the earlier item
    // wins, which is the one to the right.
    for (std::size_t i = 0; i < statusItems.size(); ++i)
        if (statusItems[i].contains(point)) return int(i);
    return -1;
}

}  // namespace ovinta
