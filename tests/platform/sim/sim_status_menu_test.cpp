#include "platform/sim/views/sim_status_menu.h"

#include "platform/input_event.h"
#include "platform/sim/sim_status_bar.h"

#include <QAction>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

// The menu-bar item's menu as the desktop and the tray show it: one action per entry, in order,
// with separators, enabled and check states, the Mac's key glyphs, and the entry's action.
TEST(SimStatusMenuTest, FillsTheQtMenuFromTheItemsEntries) {
    SimStatusBar bar;
    auto item = std::static_pointer_cast<SimStatusItem>(bar.addItem());
    std::vector<int> ran;
    auto entry = [&](const char* title, int id, bool enabled = true) {
        StatusMenuEntry e;
        e.title = QString::fromUtf8(title);
        e.enabled = enabled;
        e.action = [&ran, id] { ran.push_back(id); };
        return e;
    };
    StatusMenuEntry settings = entry("Innstillinger …", 1);
    settings.keyEquivalent = {QStringLiteral(","), EventFlags::command};
    StatusMenuEntry toggle = entry("Bruk Ovinta for ⌘Tab", 2);
    toggle.checked = true;
    StatusMenuEntry quit = entry("Avslutt Ovinta", 3);
    quit.keyEquivalent = {QStringLiteral("q"), EventFlags::command | EventFlags::shift};
    item->setMenu({entry("Se etter oppdateringer …", 0, false), settings, StatusMenuEntry::divider(), toggle, quit});

    QMenu menu;
    menu.addAction(QStringLiteral("stale"));
    fillStatusMenu(menu, item);
    const auto actions = menu.actions();
    QStringList texts;
    for (auto* a : actions) texts << (a->isSeparator() ? QStringLiteral("—") : a->text());
    EXPECT_EQ(texts, QStringList({"Se etter oppdateringer …", "Innstillinger …\t⌘,", "—", "Bruk Ovinta for ⌘Tab",
                                  "Avslutt Ovinta\t⇧⌘Q"}));
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[3]->isChecked());
    EXPECT_FALSE(actions[4]->isChecked());
    actions[4]->trigger();
    actions[0]->trigger();  // disabled: the item runs nothing
    EXPECT_EQ(ran, std::vector<int>({3}));
    // An item that is gone takes the menu's choices with it.
    item.reset();
    ASSERT_TRUE(bar.items().empty());
    actions[1]->trigger();
    EXPECT_EQ(ran, std::vector<int>({3}));
}

}  // namespace
}  // namespace ovinta
