// What the editor's toolbar, tile inspector and Fokus content-size control show and enable for
// real edits, and the layouts their buttons aim at.
#include "editor/editor_inspector_state.h"
#include "editor/editor_toolbar_state.h"
#include "editor/focus_content_slider_state.h"
#include "editor_fixture.h"

#include <QLocale>

namespace ovinta::test {
namespace {

using Inspector = EditorInspectorState;

// Each test opens an editor through galleri or fokus, may select or edit something, and then reads
// a state built from that editor by a static `of`. A state is a snapshot, so it is taken again
// after an edit. Every call to galleri or fokus replaces the fixture's editor, which leaves
// references from earlier calls dangling; a test must be done with the first editor before it
// opens a second.
class EditorBarsTest : public EditorTest {
protected:
    Block files = module(GalleryModule::files);
    Block music = module(GalleryModule::music);
    Block tabs = module(GalleryModule::tabs);

    // Column 3 of row 1 stays free, and the content slider test puts its files instance there.
    static std::vector<Tile> fokusTiles() {
        return {Tile(module(GalleryModule::files), 0, 1, 2, 1), Tile(Block::windows(), 0, 2, 4, 1),
                Tile(module(GalleryModule::music), 2, 1, 1, 1)};
    }
    // Every cell covered: the strip, and 16 cells of modules below it.
    static std::vector<Tile> fullGalleri() {
        // Files and music take 2 × 2 cells each and tabs 4 × 2, so 4 + 4 + 8 = 16 cells fill rows
        // 1 to 4 and no new tile finds a place.
        return {Tile(Block::windows(), 0, 0, 4, 1), Tile(module(GalleryModule::files), 0, 1, 2, 2),
                Tile(module(GalleryModule::music), 2, 1, 2, 2), Tile(module(GalleryModule::tabs), 0, 3, 4, 2)};
    }
    static std::vector<QString> titles(const Inspector& s) {
        std::vector<QString> out;
        for (const auto& d : s.duplicates) out.push_back(d.title);
        return out;
    }
    // Comparing the whole list checks the number of arrows and their order along with their flags.
    static std::vector<bool> arrows(const Inspector& s) {
        std::vector<bool> out;
        for (const auto& n : s.nudges) out.push_back(n.enabled);
        return out;
    }
};

TEST_F(EditorBarsTest, UndoAndRedoFollowTheHistory) {
    GalleryEditor& e = galleri(small());
    auto s = EditorToolbarState::of(e);
    EXPECT_EQ(s.title, "Rediger Galleri");
    EXPECT_FALSE(s.undoEnabled);
    EXPECT_FALSE(s.redoEnabled);
    // nudged takes only a distance, so the selection decides which tile moves.
    e.setSelection(files);
    // nudged works out a layout; committing it is what makes the history step that undo then takes
    // back.
    e.commit(e.nudged(0, 1));
    s = EditorToolbarState::of(e);
    EXPECT_TRUE(s.undoEnabled);
    EXPECT_FALSE(s.redoEnabled);
    e.undo();
    s = EditorToolbarState::of(e);
    EXPECT_FALSE(s.undoEnabled);
    EXPECT_TRUE(s.redoEnabled);
    // Opening the Fokus editor destroys the one `e` refers to, so this check has to come last.
    EXPECT_EQ(EditorToolbarState::of(fokus(fokusTiles())).title, "Rediger Fokus");
}

TEST_F(EditorBarsTest, TheAddMenuOffersEveryModuleThenTheTwoFileCards) {
    const auto s = EditorToolbarState::of(galleri(small()));
    // The checks below index up to entry 7, so a shorter menu has to stop the test here.
    ASSERT_EQ(s.addEntries.size(), 8u);
    EXPECT_EQ(s.addEntries[0].title, "Musikk");
    EXPECT_EQ(s.addEntries[0].symbol, "music.note");
    EXPECT_EQ(s.addEntries[5].title, "Avslutt apper");
    EXPECT_FALSE(s.addEntries[5].dividerBefore);
    // The divider sits before entry 6, the first of the two file cards, and so parts them from the
    // modules in entries 0 to 5.
    EXPECT_TRUE(s.addEntries[6].dividerBefore);
    EXPECT_EQ(s.addEntries[6].layout, GalleryCard::Layout::single);
    EXPECT_EQ(s.addEntries[7].title, "Filer og mapper · 2 × 2");
    EXPECT_EQ(s.addEntries[7].layout, GalleryCard::Layout::icons);
    EXPECT_TRUE(s.addEnabled);
}

TEST_F(EditorBarsTest, FokusWindowRowIsLockedWithoutArrowsToolsOrHint) {
    GalleryEditor& e = fokus(fokusTiles());
    e.setSelection(Block::windows());
    const auto s = Inspector::of(e);
    EXPECT_EQ(s.leading, Inspector::Leading::lockedRow);
    EXPECT_EQ(s.leadingTitle, "Midtraden er låst");
    EXPECT_EQ(s.leadingSymbol, "lock");
    // The four arrows stay in the list and are switched off, rather than being left out.
    EXPECT_EQ(arrows(s), std::vector<bool>(4, false));
    EXPECT_FALSE(s.tools);
    EXPECT_FALSE(s.windowsHint);
    EXPECT_FALSE(s.fullNotice);
    EXPECT_DOUBLE_EQ(Inspector::spacing(true), 11);
}

// The strip is four columns wide and cannot go sideways, and from row 0 there is no way up, which
// leaves one arrow enabled.
TEST_F(EditorBarsTest, GalleriWindowRowShowsItsLabelArrowsThatMoveItAndTheHint) {
    GalleryEditor& e = galleri(small());
    e.setSelection(Block::windows());
    const auto s = Inspector::of(e);
    EXPECT_EQ(s.leading, Inspector::Leading::windows);
    EXPECT_EQ(s.leadingTitle, "Vinduer");
    EXPECT_EQ(s.leadingSymbol, "macwindow.on.rectangle");
    // Left, up, down, right: only down moves the strip on row 0.
    EXPECT_EQ(arrows(s), (std::vector<bool>{false, false, true, false}));
    // The arrow carries the finished layout it leads to, so it has to equal what nudged gives for
    // the same step of one row down.
    EXPECT_EQ(s.nudges[2].target, e.nudged(0, 1));
    EXPECT_EQ(s.nudges[0].title, "Til venstre (⌥←)");
    EXPECT_FALSE(s.tools);
    EXPECT_TRUE(s.windowsHint);
    EXPECT_DOUBLE_EQ(Inspector::spacing(false), 16);
}

// A split needs two cells in its direction: width 2 brings the side by side entry, height 2 the
// one above the other. A 1 × 1 tile can only be duplicated, and a 2 × 2 tile gets all three
// entries.
TEST_F(EditorBarsTest, TheDuplicateMenuGrowsWithTheTilesSize) {
    const struct {
        Tile tile;
        std::vector<QString> entries;
    } cases[] = {
        {Tile(module(GalleryModule::tabs), 0, 1, 1, 1), {"Dupliser"}},
        {Tile(module(GalleryModule::tabs), 0, 1, 2, 1), {"Dupliser", "Del i to ved siden av hverandre"}},
        {Tile(module(GalleryModule::tabs), 0, 1, 1, 2), {"Dupliser", "Del i to over hverandre"}},
        {Tile(module(GalleryModule::tabs), 0, 1, 2, 2),
         {"Dupliser", "Del i to ved siden av hverandre", "Del i to over hverandre"}},
    };
    for (const auto& c : cases) {
        // The tile stands alone below the strip, so there is room for a copy and its own size
        // decides the entries.
        GalleryEditor& e = galleri({Tile(Block::windows(), 0, 0, 4, 1), c.tile});
        e.setSelection(tabs);
        const auto s = Inspector::of(e);
        EXPECT_TRUE(s.tools);
        EXPECT_EQ(s.leading, Inspector::Leading::configure);
        EXPECT_EQ(titles(s), c.entries) << c.tile.width << "x" << c.tile.height;
        EXPECT_TRUE(s.hideShowsTitle);
        EXPECT_FALSE(s.contentModule);
    }
}

// A copy or a new tile needs free cells, and here there are none. A split shares out the 2 × 2
// cells that files already has, so both split entries stay enabled.
TEST_F(EditorBarsTest, AFullGridTurnsAddingAndDuplicatingOffButKeepsSplitting) {
    GalleryEditor& e = galleri(fullGalleri());
    e.setSelection(files);
    const auto s = Inspector::of(e);
    EXPECT_FALSE(EditorToolbarState::of(e).addEnabled);
    ASSERT_EQ(s.duplicates.size(), 3u);
    EXPECT_FALSE(s.duplicates[0].enabled);
    EXPECT_TRUE(s.duplicates[1].enabled);
    EXPECT_TRUE(s.duplicates[2].enabled);
    EXPECT_TRUE(s.fullNotice);
    // Fokus has no notice for it.
    std::vector<Tile> full = {Tile(module(GalleryModule::files), 0, 0, 4, 2), Tile(Block::windows(), 0, 2, 4, 1),
                              Tile(module(GalleryModule::music), 0, 3, 4, 2)};
    // This layout is full too: 8 cells of files, 4 of the window row and 8 of music make 20. The
    // state read from the first editor is a value and outlives it, but `e` does not.
    GalleryEditor& f = fokus(full);
    f.setSelection(files);
    const auto fs = Inspector::of(f);
    EXPECT_FALSE(fs.fullNotice);
    EXPECT_FALSE(fs.duplicates[0].enabled);
    EXPECT_FALSE(fs.hideShowsTitle);
    // The files tile on Fokus names its module here, while the tabs tile on Galleri in the
    // duplicate cases leaves this empty.
    EXPECT_EQ(fs.contentModule, GalleryModule::files);
}

TEST_F(EditorBarsTest, SteppersReachAsFarAsTheTileCanGrow) {
    // Files is boxed in by music on its right; it can grow down to the bottom.
    GalleryEditor& e = galleri(small());
    e.setSelection(files);
    const auto s = Inspector::of(e);
    EXPECT_EQ(s.widthStepper.value, 2);
    EXPECT_EQ(s.widthStepper.label, "Bredde 2");
    EXPECT_EQ(s.heightStepper.label, "Høyde 1");
    // Files starts on row 1 of five rows, so it can take rows 1 to 4.
    EXPECT_EQ(s.heightStepper.upper, 4);
    EXPECT_TRUE(s.heightStepper.canIncrease());
    // A height of 1 is the least a tile can have.
    EXPECT_FALSE(s.heightStepper.canDecrease());
    // stepped turns the wanted value into a layout and the commit applies it: height 1 becomes 3,
    // within the upper bound of 4.
    e.commit(Inspector::stepped(e, s.heightStepper, 3));
    EXPECT_EQ(e.layout().tile(files)->height, 3);

    // A tile on a full row cannot widen: the upper bound is its own width.
    GalleryEditor& full = galleri(fullGalleri());
    full.setSelection(files);
    const auto fs = Inspector::of(full);
    EXPECT_EQ(fs.widthStepper.upper, fs.widthStepper.value);
    EXPECT_FALSE(fs.widthStepper.canIncrease());
}

TEST_F(EditorBarsTest, ResetIsOffAtTheDefaultsAndOnOnceATileMoved) {
    GalleryEditor& e = galleri(small());
    // The hand-made layout need not match the defaults, so the reset positions are committed first
    // to give a known start.
    e.commit(e.layout().resettingPositions(false));
    auto s = Inspector::of(e);
    EXPECT_FALSE(s.resetEnabled);
    e.setSelection(files);
    e.commit(e.nudged(0, 1));
    s = Inspector::of(e);
    EXPECT_TRUE(s.resetEnabled);
    // The target is worked out from the current layout, with files already moved.
    EXPECT_EQ(s.resetTarget, e.layout().resettingPositions(false));
    // The title shows when the first number covers the second: 200 against 180 does, 100 does not.
    EXPECT_TRUE(Inspector::resetShowsTitle(200, 180));
    EXPECT_FALSE(Inspector::resetShowsTitle(100, 180));
}

TEST_F(EditorBarsTest, TheContentSliderReadsTheTilesOwnOrTheSharedZoom) {
    // The instance is a second files block with an id of its own, so the board holds two tiles of
    // one module.
    const Block instance = Block::instance(GalleryModule::files, QUuid::createUuid());
    std::vector<Tile> tiles = fokusTiles();
    tiles.push_back(Tile(instance, 3, 1, 1, 1));
    // Music starts with 2.4, above the range, handed in directly rather than through
    // resizeContent. Files has no entry and reads the shared 1.
    GalleryEditor& e = fokus(tiles, FocusContentSize(1, {{GalleryModule::music, 2.4}}));
    const QLocale nb(QLocale::NorwegianBokmal);
    e.setSelection(files);
    auto s = FocusContentSliderState::of(e, GalleryModule::files, nb);
    EXPECT_DOUBLE_EQ(s.value, 1);
    EXPECT_FALSE(s.ownSize);
    // Norwegian sets a no-break space before the percent sign, so a plain space would not match.
    EXPECT_EQ(s.readout, QString::fromUtf8("100\u00a0%"));
    EXPECT_EQ(s.accessibleLabel, "Innhold i Filer og mapper");

    e.resizeContent(1.3, GalleryModule::files);
    s = FocusContentSliderState::of(e, GalleryModule::files, nb);
    EXPECT_DOUBLE_EQ(s.value, 1.3);
    EXPECT_TRUE(s.ownSize);
    // Passing no value removes the module's own zoom, and the slider reads the shared one again.
    e.resizeContent(std::nullopt, GalleryModule::files);
    EXPECT_FALSE(FocusContentSliderState::of(e, GalleryModule::files, nb).ownSize);

    // A stored zoom out of range reads held.
    e.setSelection(music);
    s = FocusContentSliderState::of(e, GalleryModule::music, nb);
    // The top of the range is 1.75, so 2.4 reads as that and still counts as the tile's own size.
    EXPECT_DOUBLE_EQ(s.value, 1.75);
    EXPECT_TRUE(s.ownSize);

    // The instance keeps its own zoom apart from the module's.
    e.setSelection(instance);
    // The call names the files module as before; it is the selected instance that makes the state
    // read the instance's zoom instead.
    EXPECT_FALSE(FocusContentSliderState::of(e, GalleryModule::files, nb).ownSize);
    e.resizeContent(0.9, GalleryModule::files);
    s = FocusContentSliderState::of(e, GalleryModule::files, nb);
    EXPECT_DOUBLE_EQ(s.value, 0.9);
    EXPECT_TRUE(s.ownSize);
    // The 0.9 went to the instance's tile, so the module has no override of its own.
    EXPECT_FALSE(e.content().override(GalleryModule::files));
}

// The knob is 20 wide on a track of 120, so its centre travels from 10 to 110 while the zoom goes
// from 0.75 to 1.75. At 60 it is halfway: 0.75 + 50 / 100 = 1.25. A point beyond the travel, such
// as 500, gives the end value, and knobCentre is the same mapping backwards.
TEST_F(EditorBarsTest, TheSliderTrackMapsToTheZoomRange) {
    EXPECT_DOUBLE_EQ(FocusContentSliderState::valueAt(10, 120, 20), 0.75);
    EXPECT_DOUBLE_EQ(FocusContentSliderState::valueAt(60, 120, 20), 1.25);
    EXPECT_DOUBLE_EQ(FocusContentSliderState::valueAt(500, 120, 20), 1.75);
    EXPECT_DOUBLE_EQ(FocusContentSliderState::knobCentre(1.25, 120, 20), 60);
}

}  // namespace
}  // namespace ovinta::test
