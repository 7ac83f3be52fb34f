// Opening an edit, the commit rule with its undo steps, adding, removing, duplicating and
// nudging tiles.
#include "editor_fixture.h"

#include <QSignalSpy>

namespace ovinta::test {
namespace {

// Each case opens a new edit and checks that opening changes neither the layout nor the history.
// With no module to choose, the selection falls back to the window strip.
TEST_F(EditorTest, OpeningSelectsTheFirstTileThatIsNotTheWindowStrip) {
    struct Case {
        const char* name;
        bool focus;
        std::vector<Tile> tiles;
        Block selected;
    };
    const Case cases[] = {
        {"window tile first", false, small(), module(GalleryModule::files)},
        {"window tile alone", false, {Tile(Block::windows(), 0, 0, 4, 1)}, Block::windows()},
        {"module before the window tile", false,
         {Tile(module(GalleryModule::quit), 0, 0, 1, 1), Tile(Block::windows(), 0, 1, 4, 1)},
         module(GalleryModule::quit)},
        {"Fokus", true, {Tile(Block::windows(), 0, 2, 4, 1), Tile(module(GalleryModule::tabs), 0, 3, 2, 1)},
         module(GalleryModule::tabs)},
        {"Fokus window tile alone", true, {Tile(Block::windows(), 0, 2, 4, 1)}, Block::windows()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's two helpers open a Fokus edit and a gallery edit.
        auto& e = c.focus ? fokus(c.tiles) : galleri(c.tiles);
        EXPECT_EQ(e.selection(), c.selected);
        EXPECT_EQ(e.layout(), layoutOf(c.tiles));
        EXPECT_FALSE(e.configuring());
        EXPECT_FALSE(e.canUndo());
        EXPECT_FALSE(e.canRedo());
    }
}

TEST_F(EditorTest, CommitKeepsOnlyValidChangedLayoutsAndOnFokusTheLockedRow) {
    // The strip stands on row 2, the locked one, with the files tile above it on row 1.
    const std::vector<Tile> focusTiles = {Tile(Block::windows(), 0, 2, 4, 1),
                                          Tile(module(GalleryModule::files), 0, 1, 2, 1)};
    // Takes the tiles by value, so a case can shift one of them without touching the list the
    // others start from.
    auto movedTile = [](std::vector<Tile> tiles, size_t index, qint64 x, qint64 y) {
        return moved(layoutOf(std::move(tiles)), index, x, y);
    };
    struct Case {
        const char* name;
        bool focus;
        GalleryArrangement layout;
        bool kept;
    };
    // Each refused layout breaks one rule. The music tile is 2 wide: at column 1 it runs into
    // files, and at column 3 it would need a fifth column. For the strip on row 1 the files tile
    // is first put on row 3, so nothing overlaps and only the locked row can be the reason.
    const Case cases[] = {
        {"equal", false, layoutOf(small()), false},
        {"overlapping", false, movedTile(small(), 2, 1, 1), false},
        {"outside the grid", false, movedTile(small(), 2, 3, 1), false},
        {"moved", false, movedTile(small(), 2, 2, 2), true},
        {"Fokus window row on 1", true,
         movedTile({focusTiles[0], Tile(module(GalleryModule::files), 0, 3, 2, 1)}, 0, 0, 1), false},
        {"Fokus window row on 3", true, movedTile(focusTiles, 0, 0, 3), false},
        {"Fokus without the window tile", true, layoutOf({focusTiles[1]}), false},
        {"Fokus moved module", true, movedTile(focusTiles, 1, 2, 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& e = c.focus ? fokus(focusTiles) : galleri(small());
        // Copied before the commit, so a refused layout can be compared with what was there.
        const GalleryArrangement before = e.layout();
        QSignalSpy current(&e, &GalleryEditor::currentChanged);
        e.commit(c.layout);
        EXPECT_EQ(e.layout(), c.kept ? c.layout : before);
        EXPECT_EQ(e.canUndo(), c.kept);
        // A refused commit must stay silent as well, or observers would redraw for nothing.
        EXPECT_EQ(current.count(), c.kept ? 1 : 0);
    }
}

TEST_F(EditorTest, ACommitIsOneUndoStepAndEmptiesRedo) {
    auto& e = galleri(small());
    const GalleryArrangement start = e.layout();
    // Two different valid layouts: a moves music down one row, and b instead moves files to row 3.
    const GalleryArrangement a = moved(start, 2, 2, 2);
    const GalleryArrangement b = moved(start, 1, 0, 3);

    e.commit(a);
    e.undo();
    EXPECT_EQ(e.layout(), start);
    EXPECT_FALSE(e.canUndo());
    EXPECT_TRUE(e.canRedo());
    e.redo();
    EXPECT_EQ(e.layout(), a);
    EXPECT_TRUE(e.canUndo());
    EXPECT_FALSE(e.canRedo());

    e.undo();
    e.commit(b);
    // A new commit after an undo starts another branch, so the layout that was undone can no
    // longer be redone.
    EXPECT_FALSE(e.canRedo());
    e.undo();
    EXPECT_EQ(e.layout(), start);
    EXPECT_FALSE(e.canUndo());
    // Undo and redo on empty stacks do nothing.
    e.undo();
    EXPECT_EQ(e.layout(), start);
    // The undo on the empty stack must not have disturbed the redo stack: b is still there.
    e.redo();
    EXPECT_EQ(e.layout(), b);
    e.redo();
    EXPECT_EQ(e.layout(), b);
}

TEST_F(EditorTest, CommitsDuringASliderDragPushNothingAndItsEndPushesTheStartOnce) {
    auto& e = galleri(small());
    const GalleryArrangement start = e.layout();
    const GalleryArrangement a = moved(start, 2, 2, 2);
    const GalleryArrangement b = moved(a, 1, 0, 3);

    // From here until the matching false, commits change the layout but leave the history alone.
    e.trackingContentSize(true);
    e.commit(a);
    e.commit(b);
    EXPECT_EQ(e.layout(), b);
    EXPECT_FALSE(e.canUndo());
    e.trackingContentSize(false);
    // One undo passes over both commits and lands on the layout from before the drag.
    e.undo();
    EXPECT_EQ(e.layout(), start);
    EXPECT_FALSE(e.canUndo());

    // A drag that ends where it began leaves no step; a second end does nothing.
    e.redo();
    e.trackingContentSize(true);
    // Away to a and back to b: the layout did change on the way, but the end equals the start, so
    // no step may be pushed.
    e.commit(a);
    e.commit(b);
    e.trackingContentSize(false);
    e.trackingContentSize(false);
    e.undo();
    EXPECT_EQ(e.layout(), start);
    // One undo was enough to empty the history, so neither the round trip nor the second end added
    // a step.
    EXPECT_FALSE(e.canUndo());
}

TEST_F(EditorTest, SelectionAndInspectorNotifyOnlyOnAChange) {
    auto& e = galleri(small());
    QSignalSpy selection(&e, &GalleryEditor::selectionChanged);
    QSignalSpy configuring(&e, &GalleryEditor::configuringChanged);
    // Files is selected from the opening and no inspector is open, so both calls set what already
    // holds.
    e.setSelection(module(GalleryModule::files));
    e.setConfiguring(std::nullopt);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(configuring.count(), 0);
    // configure selects the block and opens its inspector, so the first call changes both values
    // and the second changes neither.
    e.configure(module(GalleryModule::music));
    e.configure(module(GalleryModule::music));
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(configuring.count(), 1);
    EXPECT_TRUE(e.isConfiguring());
    e.closeInspector();
    EXPECT_FALSE(e.configuring());
    // The window strip and a block without a tile open nothing.
    e.configure(Block::windows());
    e.configure(module(GalleryModule::quit));
    // A refused configure leaves the selection alone too, and does not move it to the strip.
    EXPECT_EQ(e.selection(), module(GalleryModule::music));
    EXPECT_FALSE(e.configuring());

    int told = 0;
    Subscription s = e.observe([&] { ++told; });
    e.setSelection(module(GalleryModule::files));
    e.nudge(0, 1);
    // One notice for the selection and one for the nudge.
    EXPECT_EQ(told, 2);
    // Ends the observation, so the undo that follows is not counted.
    s.reset();
    e.undo();
    EXPECT_EQ(told, 2);
}

GalleryCard card(GalleryCard::Layout layout, bool header, bool automatic, double icon) {
    GalleryCard c;
    c.layout = layout;
    c.showHeader = header;
    c.automatic = automatic;
    c.setIconSize(icon);
    // Cards made by adding a tile belong to that tile alone.
    c.shared = false;
    return c;
}

// Each case starts from a new edit, so the place, the selection and the inspector depend on that
// one add.
TEST_F(EditorTest, AddPlacesANewTileWithItsCardAndOpensABookmarkCardsInspector) {
    using L = GalleryCard::Layout;
    struct Case {
        const char* name;
        GalleryModule module;
        std::optional<L> layout;
        std::optional<GalleryCard> card;
    };
    // A card made without a chosen layout gets a header and is automatic. With a layout chosen,
    // both are off and the icon size follows the layout: 112 for single and 64 for icons. Music
    // has no card at all.
    const Case cases[] = {
        {"shortcuts", GalleryModule::shortcuts, std::nullopt, card(L::icons, true, true, 32)},
        {"files", GalleryModule::files, std::nullopt, card(L::list, true, true, 64)},
        {"music", GalleryModule::music, std::nullopt, std::nullopt},
        {"files single", GalleryModule::files, L::single, card(L::single, false, false, 112)},
        {"files icons", GalleryModule::files, L::icons, card(L::icons, false, false, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& e = galleri(small());
        const GalleryArrangement before = e.layout();
        e.add(c.module, c.layout);
        const Tile* t = added(before, e.layout());
        ASSERT_TRUE(t);
        // The new tile is an instance with an id of its own, so it can stand beside the files or
        // music tile already there.
        EXPECT_EQ(t->id.kind(), Block::Kind::instance);
        EXPECT_EQ(t->module(), c.module);
        // The strip fills row 0, and files and music, each 2 wide, fill row 1, so the first free
        // cell is at column 0 of row 2.
        EXPECT_EQ(std::tuple(t->x, t->y, t->width, t->height), std::tuple(0, 2, 1, 1));
        EXPECT_EQ(t->card, c.card);
        if (t->card) EXPECT_EQ(std::pair(t->card->columns(), t->card->rows()), std::pair(qint64(2), qint64(2)));
        EXPECT_FALSE(t->sizing);
        EXPECT_FALSE(t->contentScale());
        EXPECT_EQ(e.selection(), t->id);
        // The inspector opens only if there is a card to set up.
        EXPECT_EQ(e.configuring(), c.card ? std::optional<Block>(t->id) : std::nullopt);
        EXPECT_TRUE(e.canUndo());
    }
}

TEST_F(EditorTest, AddFillsFokusRowsInTheirOrderAndStopsOnAFullGrid) {
    auto& e = fokus({Tile(Block::windows(), 0, 2, 4, 1)});
    std::vector<qint64> rows;
    // Five rows of four cells less the strip's row leave 16 cells, so the last round fills the
    // grid.
    for (int i = 0; i < 16; ++i) {
        const GalleryArrangement before = e.layout();
        e.add(GalleryModule::music, std::nullopt);
        const Tile* t = added(before, e.layout());
        ASSERT_TRUE(t);
        // A tile in column 0 is the first of its row, so this notes the order in which the rows
        // are begun.
        if (t->x == 0) rows.push_back(t->y);
    }
    // The rows nearest the strip on row 2 come first, and above goes before below.
    EXPECT_EQ(rows, (std::vector<qint64>{1, 3, 0, 4}));
    const GalleryArrangement full = e.layout();
    e.add(GalleryModule::files, std::nullopt);
    EXPECT_EQ(e.layout(), full);
    // A files tile would have opened its inspector, so this shows that the add stopped before that
    // step too.
    EXPECT_FALSE(e.configuring());
}

TEST_F(EditorTest, RemovingSelectsTheFirstRemainingModuleAndClosesItsInspector) {
    auto tiles = small();
    tiles.push_back(Tile(module(GalleryModule::quit), 0, 2, 1, 1));
    auto& e = galleri(tiles);
    e.configure(module(GalleryModule::files));
    e.removeSelected();
    EXPECT_FALSE(e.layout().tile(module(GalleryModule::files)));
    EXPECT_EQ(e.selection(), module(GalleryModule::music));
    // The inspector showed the removed tile, so it has to close with it.
    EXPECT_FALSE(e.configuring());
    // Another tile's inspector stays open.
    e.configure(module(GalleryModule::quit));
    // Selecting another tile leaves the inspector on quit, so the selection and the inspector now
    // name different tiles.
    e.setSelection(module(GalleryModule::music));
    e.removeSelected();
    EXPECT_EQ(e.selection(), module(GalleryModule::quit));
    EXPECT_EQ(e.configuring(), module(GalleryModule::quit));

    e.setSelection(Block::windows());
    const GalleryArrangement before = e.layout();
    // The strip cannot be removed.
    e.removeSelected();
    EXPECT_EQ(e.layout(), before);
}

TEST_F(EditorTest, SplitsGiveTheCopyTheSmallerHalf) {
    using S = GalleryEditor::Split;
    struct Case {
        const char* name;
        std::optional<S> split;
        qint64 width, height;
        // The source's size after, and the copy's rectangle; none: nothing happens.
        std::optional<std::pair<qint64, qint64>> source;
        std::tuple<qint64, qint64, qint64, qint64> copy;
    };
    // A split gives the source the larger half: width 3 becomes 2 and 1, with the copy at column 0
    // + 2, and height 3 leaves the copy on row 1 + 2. A side of 1 cannot be split. The plain copy
    // goes to the first place where its full size fits, right of the source.
    const Case cases[] = {
        {"width 3 side by side", S::sideBySide, 3, 1, std::pair(2, 1), {2, 1, 1, 1}},
        {"width 2 side by side", S::sideBySide, 2, 2, std::pair(1, 2), {1, 1, 1, 2}},
        {"height 3 stacked", S::stacked, 1, 3, std::pair(1, 2), {0, 3, 1, 1}},
        {"width 1 side by side", S::sideBySide, 1, 3, std::nullopt, {}},
        {"height 1 stacked", S::stacked, 3, 1, std::nullopt, {}},
        {"plain copy keeps its size", std::nullopt, 2, 2, std::pair(2, 2), {2, 1, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening selects the tabs tile, the only module, so duplicate works on it without a
        // selection being set.
        auto& e = galleri({Tile(Block::windows(), 0, 0, 4, 1), Tile(module(GalleryModule::tabs), 0, 1, c.width, c.height)});
        const GalleryArrangement before = e.layout();
        e.duplicate(c.split);
        const Tile* copy = added(before, e.layout());
        if (!c.source) {
            EXPECT_EQ(e.layout(), before);
            EXPECT_EQ(e.selection(), module(GalleryModule::tabs));
            // There is no copy to look at, and the checks below would read through a null pointer.
            continue;
        }
        ASSERT_TRUE(copy);
        const Tile* source = e.layout().tile(module(GalleryModule::tabs));
        EXPECT_EQ(std::pair(source->width, source->height), *c.source);
        EXPECT_EQ(std::tuple(copy->x, copy->y, copy->width, copy->height), c.copy);
        EXPECT_EQ(copy->id.kind(), Block::Kind::instance);
        EXPECT_EQ(copy->module(), GalleryModule::tabs);
        // The selection moves on to the copy, so a following edit acts on it and not on the
        // source.
        EXPECT_EQ(e.selection(), copy->id);
    }
}

TEST_F(EditorTest, APlainCopyWithOnlySingleCellsFreeLandsAsOneByOne) {
    auto& e = galleri({Tile(Block::windows(), 0, 0, 4, 1), Tile(module(GalleryModule::music), 0, 1, 2, 2),
                       Tile(module(GalleryModule::quit), 2, 1, 1, 4), Tile(module(GalleryModule::tabs), 0, 3, 2, 2)});
    e.setSelection(module(GalleryModule::music));
    const GalleryArrangement before = e.layout();
    e.duplicate(std::nullopt);
    const Tile* copy = added(before, e.layout());
    ASSERT_TRUE(copy);
    // Only column 3 is free, which is too narrow for 2 × 2. The copy then goes straight to 1 × 1
    // in the first free cell, although the column would have room for a 1 × 2.
    EXPECT_EQ(std::tuple(copy->x, copy->y, copy->width, copy->height), std::tuple(3, 1, 1, 1));
}

TEST_F(EditorTest, ACopyOwnsItsListAndKeepsTheSourcesCard) {
    // Set before an edit is opened, since the editor gets the configuration then.
    config.files = {QUrl::fromLocalFile(QStringLiteral("/etc")), QUrl::fromLocalFile(QStringLiteral("/usr/bin"))};
    config.apps = {QUrl::fromLocalFile(QStringLiteral("/Applications/Mail.app"))};
    GalleryCard shared;
    shared.layout = GalleryCard::Layout::icons;
    shared.setColumns(3);
    GalleryCard own = shared;
    // This card brings its own list, which the copy must take instead of the one in the
    // configuration.
    own.shared = false;
    own.items = {QUrl::fromLocalFile(QStringLiteral("/tmp"))};
    struct Case {
        const char* name;
        GalleryModule module;
        std::optional<GalleryCard> source;
        GalleryCard copy;
    };
    GalleryCard sharedCopy = shared;
    // A shared card shows the configuration's list. Its copy gets that list written into the card
    // and keeps the layout and the 3 columns, so later changes to either do not reach the other.
    sharedCopy.shared = false;
    sharedCopy.items = config.files;
    // A source without a card still gives the copy one: icons at 32, as for a newly added
    // shortcuts tile, filled with the configuration's apps.
    GalleryCard newShortcuts;
    newShortcuts.layout = GalleryCard::Layout::icons;
    newShortcuts.setIconSize(32);
    newShortcuts.shared = false;
    newShortcuts.items = config.apps;
    const Case cases[] = {
        {"shared files card", GalleryModule::files, shared, sharedCopy},
        {"own list", GalleryModule::files, own, own},
        {"shortcuts without a card", GalleryModule::shortcuts, std::nullopt, newShortcuts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tile source(module(c.module), 0, 1, 2, 1);
        source.card = c.source;
        auto& e = galleri({Tile(Block::windows(), 0, 0, 4, 1), source});
        const GalleryArrangement before = e.layout();
        e.duplicate(std::nullopt);
        const Tile* copy = added(before, e.layout());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->card, c.copy);
        // Duplicating must leave the source's card as it was, even when there was none.
        EXPECT_EQ(e.layout().tile(module(c.module))->card, c.source);
    }
}

TEST_F(EditorTest, AFokusCopyTakesTheModulesOverrideOrTheInstancesOwnScale) {
    const auto files = module(GalleryModule::files);
    const auto instance = Block::instance(GalleryModule::files, QUuid::createUuid());
    Tile scaled(instance, 2, 1, 1, 1);
    // Differs from the 1.3 used as override below, so the result tells which of the two was taken.
    scaled.setContentScale(1.4);
    const std::vector<Tile> tiles = {Tile(Block::windows(), 0, 2, 4, 1), Tile(files, 0, 1, 1, 1), scaled};
    struct Case {
        const char* name;
        Block source;
        FocusContentSize content;
        std::optional<double> scale;
    };
    // An override belongs to the module's own tile, and the copy is an instance, so the 1.3 is
    // written into the copy as its scale. An override for music says nothing about files, so that
    // copy gets none and follows the shared size. An instance passes on its own 1.4 and the
    // module's override is not used.
    const Case cases[] = {
        {"module with an override", files, FocusContentSize(1, {{GalleryModule::files, 1.3}}), 1.3},
        {"module without one", files, FocusContentSize(1, {{GalleryModule::music, 1.3}}), std::nullopt},
        {"instance", instance, FocusContentSize(1, {{GalleryModule::files, 1.3}}), 1.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& e = fokus(tiles, c.content);
        e.setSelection(c.source);
        const GalleryArrangement before = e.layout();
        e.duplicate(std::nullopt);
        const Tile* copy = added(before, e.layout());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->contentScale(), c.scale);
    }
}

TEST_F(EditorTest, TheWindowStripIsNeitherCopiedNorMovedOnFokus) {
    auto& e = fokus({Tile(Block::windows(), 0, 2, 4, 1), Tile(module(GalleryModule::files), 0, 1, 1, 1)});
    e.setSelection(Block::windows());
    const GalleryArrangement before = e.layout();
    e.duplicate(std::nullopt);
    EXPECT_EQ(e.layout(), before);
    // For the strip nudged gives back the same layout, which a commit would then drop as
    // unchanged.
    EXPECT_EQ(e.nudged(0, 1), before);
    EXPECT_EQ(e.nudged(1, 0), before);
    // A nudge of a module commits the moved layout.
    e.setSelection(module(GalleryModule::files));
    // nudged only returns the moved layout. The editor itself changes with nudge, which commits
    // it.
    EXPECT_EQ(e.nudged(1, 0), before.nudging(module(GalleryModule::files), 1, 0));
    e.nudge(1, 0);
    EXPECT_EQ(e.layout().tile(module(GalleryModule::files))->x, 1);
    EXPECT_TRUE(e.canUndo());
}

}  // namespace
}  // namespace ovinta::test
