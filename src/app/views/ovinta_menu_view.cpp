/*
 * Rebuilds a Qt menu from the status item's entries, translating each key equivalent into a Qt key
 * sequence and reporting a choice by the entry's position.
 */
#include "app/views/ovinta_menu_view.h"

#include "platform/event_system.h"

namespace ovinta {

QKeySequence OvintaMenuView::keySequence(const StatusMenuKey& key) {
    if (key.key.isEmpty()) return {};
    Qt::KeyboardModifiers modifiers;
    if (key.modifiers & EventFlags::command) modifiers |= Qt::MetaModifier;
    if (key.modifiers & EventFlags::option) modifiers |= Qt::AltModifier;
    if (key.modifiers & EventFlags::control) modifiers |= Qt::ControlModifier;
    if (key.modifiers & EventFlags::shift) modifiers |= Qt::ShiftModifier;
    QKeySequence plain(key.key.toUpper());
    // An empty sequence has no first key, so it must be turned away before plain[0] is read.
    if (plain.isEmpty()) return {};
    return QKeySequence(QKeyCombination(modifiers, plain[0].key()));
}

void OvintaMenuView::fill(QMenu& menu, const std::vector<StatusMenuEntry>& entries,
                          std::function<void(std::size_t)> choose) {
    menu.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(e.title);
        action->setEnabled(e.enabled);
        // Only a checked entry is made checkable, so the others show no empty box.
        action->setCheckable(e.checked);
        action->setChecked(e.checked);
        action->setShortcut(keySequence(e.keyEquivalent));
        // The index counts separators too: with an item, a separator and an item, the choices
        // report 0 and 2.
        QObject::connect(action, &QAction::triggered, &menu, [choose, i] {
            if (choose) choose(i);
        });
    }
}

}  // namespace ovinta
