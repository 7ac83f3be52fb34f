/*
 * Works out the settings window's size and place from a screen's visible frame, and turns its
 * frame into stored text and back. The functions keep no state; y points up throughout, so a
 * QRectF's top() is the lower edge on screen and bottom() the upper.
 */
#include "settings/settings_window_metrics.h"

#include "runtime/checked_cast.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ovinta {

SettingsWindowMetrics SettingsWindowMetrics::make(std::optional<QSizeF> visible) {
    const QSizeF v = visible.value_or(noScreen);
    SettingsWindowMetrics m;
    // Without a screen, 1280 × 800 gives 1224 × 730 after the insets, which the maxima cut to 1010
    // × 714.
    m.contentSize = QSizeF(std::min(v.width() - widthInset, maxWidth), std::min(v.height() - heightInset, maxHeight));
    m.minimumSize = QSizeF(std::min(v.width(), minWidth), std::min(v.height(), minHeight));
    return m;
}

QRectF SettingsWindowMetrics::centred(QSizeF size, const QRectF& visibleFrame) {
    const double x = visibleFrame.left() + (visibleFrame.width() - size.width()) / 2;
    // A third of the space above the window, two thirds below (y is up).
    const double room = visibleFrame.height() - size.height();
    // With 300 points of room, 200 go below the window and 100 above. A window taller than the
    // frame makes room negative; the max() below then keeps its lower edge on the frame's.
    const double y = visibleFrame.top() + room * 2 / 3;
    return QRectF(std::round(x), std::round(std::max(y, visibleFrame.top())), size.width(), size.height());
}

QString SettingsWindowMetrics::frameText(const QRectF& frame, const QRectF& visibleFrame) {
    QString out;
    for (double v : {frame.x(), frame.y(), frame.width(), frame.height(), visibleFrame.x(), visibleFrame.y(),
                     visibleFrame.width(), visibleFrame.height()}) {
        out += QString::number(checkedCast<long long>(std::round(v))) + QLatin1Char(' ');
    }
    return out;
}

std::optional<QRectF> SettingsWindowMetrics::restoredFrame(QStringView text, QSizeF minimumSize,
                                                           const std::vector<QRectF>& visibleFrames) {
    const QStringList parts = text.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Four numbers are the window's frame alone; with eight, the screen's four are neither parsed
    // nor used.
    if (parts.size() != 4 && parts.size() != 8) return std::nullopt;
    double n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(n[i]) || std::abs(n[i]) > 1e6) return std::nullopt;
    }
    if (n[2] <= 0 || n[3] <= 0) return std::nullopt;
    QRectF frame(n[0], n[1], std::max(n[2], minimumSize.width()), std::max(n[3], minimumSize.height()));
    // The top edge, where the title bar would be (y is up).
    const QRectF top(frame.left(), frame.bottom() - 24, frame.width(), 24);
    // Any overlap with the strip is enough, and the frame is returned unmoved.
    for (const auto& visible : visibleFrames)
        if (visible.intersects(top)) return frame;
    return std::nullopt;
}

}  // namespace ovinta
