// One module's on/off control on a settings page: when it is a switch and when the button, what
// the switch reads on each board, and what the button opens.
#include "app/switcher_fixture.h"
#include "editor/gallery_editor.h"
#include "model/gallery_library.h"
#include "settings/views/glass_button.h"
#include "settings/views/module_visibility_view.h"
#include "settings/views/switch_control.h"

#include "../model/arrangement_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using namespace test;

GalleryConfiguration galleriOf(GalleryArrangement layout) {
    GalleryConfiguration c;
    // The module list is read before the layout is moved from on the next line. Taking it from the
    // layout also keeps the two in agreement.
    c.modules = layout.modules();
    c.arrangement = std::move(layout);
    return c;
}

TEST(ModuleVisibilityTest, ASwitchUntilTheModuleHasSeveralTilesOrOneOfItsOwn) {
    const QUuid copy = QUuid::createUuid();
    // Two ways for a single tile to have something of its own: a card on the module's tile, or a
    // content scale of 1.2 on a copy without a card.
    Tile carded{mod(M::files), 1, 1, 1, 1};
    carded.card = GalleryCard{};
    Tile zoomed{Block::instance(M::files, copy), 0, 1, 1, 1};
    zoomed.setContentScale(1.2);
    struct Case {
        const char* name;
        GalleryArrangement layout;
        bool editsCards;
        bool on;
        int tiles;
        QString title;
    };
    // Copies count as tiles of their module. No tile or one plain tile keeps the switch and the
    // module's name as title; a card, an own size or a second tile brings the button, with the
    // tile count in brackets.
    const Case cases[] = {
        {"absent", layoutOf({{W(), 0, 0, 4, 1}, {mod(M::music), 0, 1, 1, 1}}), false, false, 0, "Filer og mapper"},
        {"one plain tile", layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 1, 1}}), false, true, 1,
         "Filer og mapper"},
        {"one with a card", layoutOf({{W(), 0, 0, 4, 1}, carded}), true, true, 1, "Rediger kort (1)"},
        {"a copy with its own size", layoutOf({{W(), 0, 0, 4, 1}, zoomed}), true, true, 1, "Rediger kort (1)"},
        {"the module and a copy",
         layoutOf({{W(), 0, 0, 4, 1}, {Block::instance(M::files, copy), 0, 1, 1, 1}, {mod(M::files), 1, 1, 1, 1}}),
         true, true, 2, "Rediger kort (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The false asks about the Galleri board. W is tile 0 in each layout, so the module's
        // first tile, where it has one, is tile 1; in the last row that is the copy, not the
        // module itself.
        const auto s = ModuleVisibility{M::files, false}.state(galleriOf(c.layout));
        EXPECT_EQ(s.editsCards, c.editsCards);
        EXPECT_EQ(s.on, c.on);
        EXPECT_EQ(s.tiles, c.tiles);
        EXPECT_EQ(s.title, c.title);
        // The first tile in layout order is the one the editor selects.
        if (c.tiles) EXPECT_EQ(s.first, c.layout.tiles[1].id);
        else EXPECT_FALSE(s.first);
    }
}

TEST(ModuleVisibilityTest, FokusReadsItsOwnLayoutOrTheGalleriModules) {
    GalleryConfiguration c = galleriOf(layoutOf({{W(), 0, 0, 4, 1}, {mod(M::music), 0, 1, 1, 1}}));
    // No Fokus layout is stored yet, so the answer comes from the Galleri modules.
    EXPECT_TRUE((ModuleVisibility{M::music, true}.state(c).on));
    c.focusArrangement = GalleryArrangement::focusLayout({M::tabs});
    // Once a Fokus layout exists it alone decides. Music is missing from it and reads off,
    // although it is still on for Galleri, as the last line checks.
    EXPECT_FALSE((ModuleVisibility{M::music, true}.state(c).on));
    EXPECT_TRUE((ModuleVisibility{M::tabs, true}.state(c).on));
    EXPECT_TRUE((ModuleVisibility{M::music, false}.state(c).on));
}

class ModuleVisibilityViewTest : public SwitcherTest {};

TEST_F(ModuleVisibilityViewTest, TheSwitchFollowsTheLibraryAndARefusalSnapsBack) {
    make();
    GalleryLibrary& library = switcher->library();
    SettingsContext context = switcher->settingsContext();
    ModuleVisibilityControl control(context, M::quit, false);
    // The control is never shown on screen, so isVisible() would be false for both widgets.
    // isVisibleTo() tells whether each would appear along with its parent.
    ASSERT_TRUE(control.switchControl()->isVisibleTo(&control));
    EXPECT_FALSE(control.editButton()->isVisibleTo(&control));
    EXPECT_FALSE(control.switchControl()->isChecked());
    EXPECT_EQ(control.switchControl()->accessibleName(), "Avslutt apper");

    control.switchControl()->click();
    EXPECT_TRUE(library.includes(M::quit, false));
    EXPECT_TRUE(control.switchControl()->isChecked());

    // A full grid: nothing stored, the problem raised, the switch off again.
    GalleryConfiguration full = library.config();
    full.modules = {M::files};
    // The 4 by 4 tile takes up all the space below W's row, which leaves no room for one more
    // module.
    full.arrangement = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 4, 4}});
    library.setConfig(full);
    // setConfig() alone has to reach the switch; the test asks for no refresh.
    EXPECT_FALSE(control.switchControl()->isChecked());
    control.switchControl()->click();
    // After a refusal the switch has to show what the library holds, not what was clicked.
    EXPECT_FALSE(control.switchControl()->isChecked());
    EXPECT_TRUE(library.layoutProblem());
    // Comparing the whole configuration also catches a half-stored change, such as a module listed
    // without a tile.
    EXPECT_EQ(library.config(), full);
}

TEST_F(ModuleVisibilityViewTest, TheButtonOpensTheEditorOnTheFirstTile) {
    make();
    GalleryLibrary& library = switcher->library();
    const QUuid copy = QUuid::createUuid();
    // The copy is listed first but sits to the right of the module's own tile, in column 2 against
    // column 0. That lets the test tell layout order from position on the grid.
    library.setConfig(galleriOf(layoutOf(
        {{W(), 0, 0, 4, 1}, {Block::instance(M::files, copy), 2, 1, 1, 1}, {mod(M::files), 0, 1, 1, 1}})));
    SettingsContext context = switcher->settingsContext();
    ModuleVisibilityControl control(context, M::files, false);
    ASSERT_TRUE(control.editButton()->isVisibleTo(&control));
    EXPECT_EQ(control.editButton()->text(), "Rediger kort (2)");
    control.editButton()->click();
    auto* editor = dynamic_cast<GalleryEditor*>(switcher->galleryEditor());
    // The cast gives null if no editor opened or if it is of another type, and the test must stop
    // before using it.
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->source(), GalleryEditor::Source::settings);
    // The board is handed on from the control, which was built with false for Fokus.
    EXPECT_FALSE(editor->focus());
    EXPECT_EQ(editor->selection(), Block::instance(M::files, copy));
    // Ends the edit that the click began, so that none is open when the control and the fixture
    // are torn down.
    switcher->finishGalleryEdit(false);
}

}  // namespace
}  // namespace ovinta
