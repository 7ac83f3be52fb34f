/*
 * Keeps one tray icon and its menu in step with the first item of the status bar. Each change of
 * the bar runs sync(), which makes the pair for the first item and drops it when none is left. The
 * menu is filled there and again just before it shows.
 */
#include "platform/sim/views/sim_tray_mirror.h"

#include "platform/sim/sim_status_bar.h"
#include "platform/sim/views/sim_status_menu.h"

#include <QPainter>

namespace ovinta {
namespace {

// A template image shows only its shape; grey reads on light and dark trays alike.
QIcon trayIcon(const SimStatusItem& item) {
    QImage image = item.image();
    // An item without an image still gets an icon, a transparent one.
    if (image.isNull()) {
        image = QImage(18, 18, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    } else if (item.imageIsTemplate()) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        // SourceIn keeps the image's alpha and replaces its colour, so a half-transparent pixel
        // becomes half-transparent grey.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), QColor(140, 140, 146));
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

SimTrayMirror::SimTrayMirror(SimStatusBar& bar) : bar_(bar) {
    connect(&bar_, &SimStatusBar::changed, this, &SimTrayMirror::sync);
    sync();
}

void SimTrayMirror::sync() {
    auto items = bar_.items();
    if (items.empty()) {
        // The icon goes first, since it points to the menu without owning it.
        tray_.reset();
        menu_.reset();
        return;
    }
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        menu_ = std::make_unique<QMenu>();
        tray_->setContextMenu(menu_.get());
        connect(menu_.get(), &QMenu::aboutToShow, this, [this] {
            auto live = bar_.items();
            if (live.empty()) return;
            // Runs before the fill, so entries changed by it are already in the menu shown.
            live.front()->willOpenMenu();
            fill(live.front());
        });
    }
    const auto& item = items.front();
    tray_->setIcon(trayIcon(*item));
    tray_->setToolTip(item->accessibilityLabel());
    tray_->setVisible(item->isVisible());
    fill(item);
}

void SimTrayMirror::fill(const std::shared_ptr<SimStatusItem>& item) { fillStatusMenu(*menu_, item); }

}  // namespace ovinta
