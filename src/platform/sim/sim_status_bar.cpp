/*
 * Holds status items in memory: the setters store a value and emit changed, which the bar passes
 * on as its own signal. The program owns an item through the shared pointer from addItem, and
 * items() lists those still alive. Choosing a menu entry by index runs its action.
 */
#include "platform/sim/sim_status_bar.h"

#include <QPointer>

namespace ovinta {

void SimStatusItem::setTitle(const QString& title) {
    title_ = title;
    emit changed();
}

void SimStatusItem::setImage(const QImage& image, bool isTemplate) {
    image_ = image;
    template_ = isTemplate;
    emit changed();
}

void SimStatusItem::setAccessibilityLabel(const QString& label) {
    label_ = label;
    emit changed();
}

void SimStatusItem::setMenu(std::vector<StatusMenuEntry> entries) {
    menu_ = std::move(entries);
    emit changed();
}

void SimStatusItem::setVisible(bool visible) {
    visible_ = visible;
    emit changed();
}

bool SimStatusItem::choose(std::size_t index) {
    if (index >= menu_.size()) return false;
    const auto& entry = menu_[index];
    if (entry.separator || !entry.enabled || !entry.action) return false;
    // The action may replace the menu (and with it this entry), so run a copy.
    auto action = entry.action;
    action();
    return true;
}

std::shared_ptr<StatusItem> SimStatusBar::addItem() {
    // The bar holds its items weakly: dropping the program's reference removes the item.
    QPointer<SimStatusBar> bar(this);
    // An item can outlive the bar, and the QPointer is null by then. When this runs the weak
    // references have already expired, so a listener calling items() no longer gets the item.
    auto item = std::shared_ptr<SimStatusItem>(new SimStatusItem, [bar](SimStatusItem* i) {
        delete i;
        if (bar) emit bar->changed();
    });
    connect(item.get(), &StatusItem::changed, this, &SimStatusBar::changed);
    // Expired entries are cleared out just here; until then items() skips them.
    std::erase_if(items_, [](const auto& weak) { return weak.expired(); });
    items_.push_back(item);
    emit changed();
    return item;
}

std::vector<std::shared_ptr<SimStatusItem>> SimStatusBar::items() const {
    std::vector<std::shared_ptr<SimStatusItem>> live;
    for (const auto& weak : items_)
        if (auto item = weak.lock()) live.push_back(item);
    return live;
}

}  // namespace ovinta
