#pragma once
// The small menu offered on an application tile: the application's name, a separator, "Avslutt"
// and "Tving avslutning …". The content is computed here; the views build the menu from it and
// send normalQuit() or forceQuit(); the caller reads `choice` afterwards. Main thread only.
#include "platform/running_application.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class QuitMenu final : public QObject {
    Q_OBJECT

public:
    enum class Action { quit, force };

    struct Item {
        enum class Kind { title, separator, command };
        Kind kind = Kind::command;
        QString text;
        QImage image;    // the title's 18 × 18 icon
        QString symbol;  // a command's system symbol ("power", "xmark.octagon")
        std::optional<Action> action;
        friend bool operator==(const Item& a, const Item& b) {
            return a.kind == b.kind && a.text == b.text && a.image == b.image && a.symbol == b.symbol &&
                   a.action == b.action;
        }
    };
    static constexpr int iconSize = 18;

    using QObject::QObject;

    // The command picked in the last menu shown; none while nothing was picked.
    std::optional<Action> choice() const { return choice_; }

    // The items of a new menu for `application`; clears the previous choice.
    std::vector<Item> makeMenu(const RunningApplication& application);

public slots:
    void normalQuit() { choice_ = Action::quit; }
    void forceQuit() { choice_ = Action::force; }

private:
    std::optional<Action> choice_;
};

}  // namespace ovinta
