/*
 * Turns prepared menu items into Qt actions and routes a picked command back to the menu object
 * behind them. The view makes no decisions itself: it maps each item kind to one sort of row.
 */
#include "windows/views/quit_menu_view.h"

#include <QAction>
#include <QPixmap>
#include <QPointer>

namespace ovinta {

QIcon QuitMenuView::symbolIcon(const QString& symbol) {
    if (symbol == u"power") return QIcon::fromTheme(QStringLiteral("system-shutdown"));
    if (symbol == u"xmark.octagon") return QIcon::fromTheme(QStringLiteral("process-stop"));
    return {};
}

QuitMenuView::QuitMenuView(QuitMenu& menu, const std::vector<QuitMenu::Item>& items, QWidget* parent)
    : QMenu(parent) {
    // This pointer turns null when the QuitMenu is destroyed, so a command triggered later does
    // nothing.
    QPointer<QuitMenu> target(&menu);
    for (const auto& item : items) {
        switch (item.kind) {
        case QuitMenu::Item::Kind::title: {
            QAction* title = addAction(item.text);
            if (!item.image.isNull()) title->setIcon(QIcon(QPixmap::fromImage(item.image)));
            // No action: the title is shown, not picked.
            title->setEnabled(false);
            break;
        }
        case QuitMenu::Item::Kind::separator:
            addSeparator();
            break;
        case QuitMenu::Item::Kind::command: {
            QAction* command = addAction(symbolIcon(item.symbol), item.text);
            // Captured by value because the lambda runs long after this loop. An item without an
            // action gives a command that does nothing, and any action but quit ends in
            // forceQuit().
            const auto action = item.action;
            connect(command, &QAction::triggered, this, [target, action] {
                if (!target || !action) return;
                if (*action == QuitMenu::Action::quit)
                    target->normalQuit();
                else
                    target->forceQuit();
            });
            break;
        }
        }
    }
}

}  // namespace ovinta
