#pragma once
// The quit menu as a Qt menu: built from the items QuitMenu computed; its two commands call
// normalQuit() and forceQuit() on the menu object, whose `choice` the caller reads afterwards.
#include "windows/quit_menu.h"

#include <QMenu>

#include <memory>
#include <vector>

namespace ovinta {

class QuitMenuView final : public QMenu {
    Q_OBJECT

public:
    QuitMenuView(QuitMenu& menu, const std::vector<QuitMenu::Item>& items, QWidget* parent = nullptr);

    // The icon of a system symbol name used by the menu.
    static QIcon symbolIcon(const QString& symbol);
};

}  // namespace ovinta
