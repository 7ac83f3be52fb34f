#pragma once
// The menu-bar item's menu as a Qt menu (the host's tray): one action per entry of the item's
// menu model, in order, with separators, check marks, enabled states and key equivalents
// (Command is the Super key). Choosing an action calls `choose` with the entry's index.
#include "platform/status_item.h"

#include <QKeySequence>
#include <QMenu>

#include <functional>
#include <vector>

namespace ovinta {

class OvintaMenuView {
public:
    static void fill(QMenu& menu, const std::vector<StatusMenuEntry>& entries,
                     std::function<void(std::size_t index)> choose);
    static QKeySequence keySequence(const StatusMenuKey& key);
};

}  // namespace ovinta
