#pragma once
// Fills a Qt menu with a menu-bar item's entries; choosing one reaches the item while it lives.
#include <QMenu>

#include <memory>

namespace ovinta {

class SimStatusItem;

void fillStatusMenu(QMenu& menu, const std::shared_ptr<SimStatusItem>& item);

}  // namespace ovinta
