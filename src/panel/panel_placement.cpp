/*
 * Works out a panel's position from the values passed in, with y pointing up and no state kept.
 * The steps build on each other: a chosen screen gives the available area, and the area gives the
 * frame a size is centred in.
 */
#include "panel/panel_placement.h"

#include "runtime/localization.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

std::optional<ScreenInfo> PanelPlacement::screen(bool visible, const std::optional<ScreenInfo>& current,
                                                 const std::vector<ScreenInfo>& screens, QPointF pointer,
                                                 const std::optional<ScreenInfo>& main) {
    if (visible && current) return current;
    for (const auto& s : screens) {
        // Frames in event space: the lower left is the origin, the upper edge excluded.
        const QRectF f = s.frame;
        // With the far edges excluded, a shared edge belongs to one screen: between 0..1440 and
        // 1440..2880, x = 1440 is on the second.
        if (pointer.x() >= f.x() && pointer.x() < f.x() + f.width() && pointer.y() >= f.y() &&
            pointer.y() < f.y() + f.height())
            return s;
    }
    if (main) return main;
    return std::nullopt;
}

QRectF PanelPlacement::available(const ScreenInfo& screen, GalleryStyle::Layout layout) {
    const QRectF v = screen.visibleFrame;
    if (layout != GalleryStyle::Layout::focus) return v.adjusted(15, 15, -15, -15);
    const QRectF f = screen.frame;
    const double mid = f.y() + f.height() / 2;
    const double top = v.y() + v.height();
    const double bottom = v.y();
    // The shorter side of the mid-line sets both halves, so the band stays centred on the full
    // screen. Frame 0..900 with 80..875 visible: mid 450, half min(425, 370) = 370, band 80..820,
    // inset to 96..804.
    const double half = std::max(std::min(top - mid, mid - bottom), 0.0);
    return QRectF(v.x(), mid - half, v.width(), 2 * half).adjusted(16, 16, -16, -16);
}

QRectF PanelPlacement::frame(QSizeF size, const QRectF& area) {
    const double x = area.center().x() - size.width() / 2;
    const double y = area.center().y() - size.height() / 2;
    // Width 101 centred on 200 spans 149.5..250.5 and becomes 149..251, so the content is never
    // cut.
    const double left = std::floor(x), bottom = std::floor(y);
    const double right = std::ceil(x + size.width()), top = std::ceil(y + size.height());
    return QRectF(left, bottom, right - left, top - bottom);
}

QString PanelPlacement::title(GalleryStyle::Layout layout) {
    return layout == GalleryStyle::Layout::focus ? L(QStringLiteral("Ovinta · Fokus")) : L(QStringLiteral("Ovinta · Galleri"));
}

}  // namespace ovinta
