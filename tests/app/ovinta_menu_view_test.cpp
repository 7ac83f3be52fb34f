/*
 * Carries the menu's model entries over into a real QMenu and compares the result with the model.
 * The entries are first converted to the status bar's own type, as the view takes those, and a
 * triggered action has to report its position in that list.
 */
#include "app/views/ovinta_menu_view.h"

#include "app/ovinta_menu.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(OvintaMenuViewTest, FillsTheQtMenuFromTheModel) {
    std::vector<StatusMenuEntry> entries;
    std::vector<std::size_t> chosen;
    // Launcher and updater present, no check possible, switcher wanted but untrusted: this state
    // brings in every optional entry, ten rows with the separators.
    for (const auto& e : OvintaMenu::content({true, true, false, true, false, false})) {
        if (e.separator) {
            entries.push_back(StatusMenuEntry::divider());
            continue;
        }
        StatusMenuEntry m;
        m.title = e.title;
        m.enabled = e.enabled;
        m.checked = e.checked;
        m.keyEquivalent = e.key;
        entries.push_back(m);
    }
    QMenu menu;
    OvintaMenuView::fill(menu, entries, [&](std::size_t i) { chosen.push_back(i); });
    const auto actions = menu.actions();
    ASSERT_EQ(actions.size(), qsizetype(entries.size()));
    QStringList texts;
    for (auto* a : actions) texts << (a->isSeparator() ? QStringLiteral("—") : a->text());
    EXPECT_EQ(texts, QStringList({"Søk i Ovinta …", "—", "Om Ovinta", "Se etter oppdateringer …", "Innstillinger …",
                                  "—", "Bruk Ovinta for ⌘Tab", "Gi tilgang …", "—", "Avslutt Ovinta"}));
    // Positions count the separators, here at 1, 5 and 8. Row 3 is therefore the update entry,
    // disabled because no check is possible, and row 6 the checked switch.
    EXPECT_FALSE(actions[3]->isEnabled());
    EXPECT_TRUE(actions[6]->isChecked());
    EXPECT_EQ(actions[4]->shortcut(), QKeySequence(Qt::META | Qt::Key_Comma));
    EXPECT_EQ(actions[9]->shortcut(), QKeySequence(Qt::META | Qt::Key_Q));
    actions[9]->trigger();
    EXPECT_EQ(chosen, std::vector<std::size_t>({9}));
}

}  // namespace
}  // namespace ovinta
