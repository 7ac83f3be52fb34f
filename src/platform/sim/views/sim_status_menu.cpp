/*
 * Rebuilds a Qt menu from the entries of a status item and ties each action to its entry by
 * position. The menu is cleared first, so it can be filled again before each opening.
 */
#include "platform/sim/views/sim_status_menu.h"

#include "platform/input_event.h"
#include "platform/sim/sim_status_bar.h"

namespace ovinta {

namespace {
// "⌃⌥⇧⌘Q", in the order the Mac writes modifiers.
QString keyEquivalentText(const StatusMenuKey& key) {
    if (key.key.isEmpty()) return {};
    QString text;
    if (key.modifiers & EventFlags::control) text += QChar(0x2303);
    if (key.modifiers & EventFlags::option) text += QChar(0x2325);
    if (key.modifiers & EventFlags::shift) text += QChar(0x21E7);
    if (key.modifiers & EventFlags::command) text += QChar(0x2318);
    return text + key.key.toUpper();
}
}  // namespace

void fillStatusMenu(QMenu& menu, const std::shared_ptr<SimStatusItem>& item) {
    menu.clear();
    // A shared reference here would keep the item alive for as long as the menu keeps its actions.
    std::weak_ptr<SimStatusItem> weak = item;
    const auto& entries = item->menu();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.separator) {
            menu.addSeparator();
            continue;
        }
        QString text = e.title;
        // Qt sets what follows the tab in the menu's shortcut column.
        if (QString key = keyEquivalentText(e.keyEquivalent); !key.isEmpty()) text += QLatin1Char('\t') + key;
        QAction* action = menu.addAction(text);
        action->setEnabled(e.enabled);
        action->setCheckable(e.checked);
        action->setChecked(e.checked);
        // The index counts separators too: in Open, divider, Quit, the last one chooses 2.
        QObject::connect(action, &QAction::triggered, &menu, [weak, i] {
            if (auto live = weak.lock()) live->choose(i);
        });
    }
}

}  // namespace ovinta
