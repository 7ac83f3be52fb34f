/*
 * Builds the menu's items as plain data, with commands carrying the action they stand for and the
 * title and separator carrying none.
 */
#include "windows/quit_menu.h"

#include "runtime/localization.h"
#include "windows/app_quit.h"

namespace ovinta {

std::vector<QuitMenu::Item> QuitMenu::makeMenu(const RunningApplication& application) {
    // Without this, a menu dismissed with no pick would report the previous menu's choice.
    choice_.reset();
    Item title{Item::Kind::title, AppQuit::displayName(application), {}, {}, std::nullopt};
    QImage icon = application.icon();
    // A null icon leaves the title without an image; others are stretched to exactly 18 by 18,
    // whatever their proportions.
    if (!icon.isNull())
        title.image = icon.scaled(iconSize, iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {
        title,
        Item{Item::Kind::separator, {}, {}, {}, std::nullopt},
        Item{Item::Kind::command, L(QStringLiteral("Avslutt")), {}, QStringLiteral("power"), Action::quit},
        Item{Item::Kind::command, L(QStringLiteral("Tving avslutning …")), {}, QStringLiteral("xmark.octagon"),
             Action::force},
    };
}

}  // namespace ovinta
