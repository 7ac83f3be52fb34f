// The card inspector's rules on a real editor: the effective card and its fallback, the layout
// choice, the sizing rows, the sources, the sections per module, the bookmark list's own-or-shared
// rules and where the panel floats over a board.
#include "editor/card_inspector_placement.h"
#include "editor/gallery_card_inspector.h"
#include "editor_fixture.h"
#include "platform/sim/scripted_file_chooser.h"
#include "platform/sim/sim_mac.h"
#include "support/virtual_runtime.h"

#include <map>

namespace ovinta::test {
namespace {

using Layout = GalleryCard::Layout;
using Field = GalleryCardInspector::Field;
using M = GalleryModule;

QUrl file(const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); }

GalleryCard cardOf(Layout layout, double icon = 64) {
    GalleryCard c;
    c.layout = layout;
    c.setIconSize(icon);
    return c;
}

// The height is always one row. A missing card or sizing leaves the tile without settings of its
// own, which is what the fallback and "Auto" cases need.
Tile tile(M m, qint64 x, qint64 y, qint64 w, std::optional<GalleryCard> card = std::nullopt,
          std::optional<WidgetSizing> sizing = std::nullopt) {
    Tile t(module(m), x, y, w, 1);
    t.card = std::move(card);
    t.sizing = std::move(sizing);
    return t;
}

class CardInspectorTest : public EditorTest {
protected:
    // Every module on the board; `files` and `shortcuts` carry the given card and sizing.
    GalleryEditor& board(bool focus, std::optional<GalleryCard> card = std::nullopt,
                         std::optional<WidgetSizing> sizing = std::nullopt) {
        // With focus the two bookmark tiles take row 0, the smaller modules row 1 and the windows
        // row 2; otherwise the windows come first and the others move down to rows 1 and 2. Quit
        // is in row 3 either way, so no tiles overlap.
        const qint64 w = focus ? 2 : 0;  // the window row's place
        std::vector<Tile> tiles{Tile(Block::windows(), 0, w, 4, 1),
                                tile(M::files, 0, focus ? 0 : 1, 2, card, sizing),
                                tile(M::shortcuts, 2, focus ? 0 : 1, 2, card, sizing),
                                tile(M::music, 0, focus ? 1 : 2, 2),
                                tile(M::tabs, 2, focus ? 1 : 2, 1),
                                tile(M::conversations, 3, focus ? 1 : 2, 1),
                                tile(M::quit, 0, 3, 2)};
        return focus ? fokus(tiles) : galleri(tiles);
    }
    // The inspector is built on the pointer `editor` holds at this moment, so the board has to be
    // laid out before this is called.
    GalleryCardInspector inspect(M m) { return GalleryCardInspector(editor.get(), module(m), m); }
    // The tile is dereferenced unchecked, so the module must be on the current board.
    const Tile& tileOf(M m) { return *editor->layout().tile(module(m)); }
};

TEST_F(CardInspectorTest, ATileWithoutCardReadsTheFallbackAndItsFirstChangeStoresTheWholeCard) {
    board(false);
    auto files = inspect(M::files);
    EXPECT_EQ(files.card().layout, Layout::list);
    EXPECT_TRUE(files.card().showHeader);
    files.change([](GalleryCard& c) { c.showHeader = false; });
    // The expected card is a complete new one with a single field changed. Comparing whole cards
    // shows that the first change stores every field, not just the one touched.
    GalleryCard expected = GalleryEditor::newCard(M::files);
    expected.showHeader = false;
    ASSERT_TRUE(tileOf(M::files).card);
    EXPECT_EQ(*tileOf(M::files).card, expected);
    EXPECT_EQ(expected.iconSize(), 64);
    EXPECT_TRUE(expected.shared);
    EXPECT_TRUE(expected.items.isEmpty());
    EXPECT_TRUE(editor->canUndo());

    // A card-less shortcuts tile shows icons; its first change keeps the fallback's 32.
    auto shortcuts = inspect(M::shortcuts);
    EXPECT_EQ(shortcuts.card().layout, Layout::icons);
    shortcuts.change([](GalleryCard& c) { c.showNames = false; });
    // A new card would have 64 here, as the files tile above shows. The shortcuts fallback has its
    // own 32, and editing an unrelated field must not make the icons jump in size.
    EXPECT_EQ(tileOf(M::shortcuts).card->iconSize(), 32);
}

// Only a small icon grows: 64 becomes 112, while 88 and 100 are kept as they are. The header goes
// on for the list and off for the other two layouts.
TEST_F(CardInspectorTest, TheLayoutChoiceSetsTheHeaderAndGrowsASmallIconForTheSingleLayout) {
    struct Case {
        const char* name;
        double icon;
        Layout chosen;
        bool header;
        double iconAfter;
    } cases[] = {
        {"single from 64", 64, Layout::single, false, 112},
        {"single from 100", 100, Layout::single, false, 100},
        {"single from 88", 88, Layout::single, false, 88},
        {"icons", 64, Layout::icons, false, 64},
        {"list", 100, Layout::list, true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GalleryCard start = cardOf(Layout::list, c.icon);
        // The header starts out opposite to what the choice must give, off before the list and on
        // before the others, so a layout choice that left it alone would fail.
        start.showHeader = c.chosen != Layout::list;
        board(false, start);
        auto inspector = inspect(M::files);
        inspector.chooseLayout(c.chosen);
        EXPECT_EQ(inspector.card().layout, c.chosen);
        EXPECT_EQ(inspector.card().showHeader, c.header);
        EXPECT_EQ(inspector.card().iconSize(), c.iconAfter);
    }
    // "Liste" after "Enkeltikon" turns the header on and keeps the grown size.
    board(false, cardOf(Layout::list, 64));
    auto inspector = inspect(M::files);
    inspector.chooseLayout(Layout::single);
    inspector.chooseLayout(Layout::list);
    EXPECT_TRUE(inspector.card().showHeader);
    // The growth is written to the card and not undone by leaving the single layout, so 64 comes
    // back as 112.
    EXPECT_EQ(inspector.card().iconSize(), 112);
}

TEST_F(CardInspectorTest, TheGridResetMakesAManualTwoByTwo) {
    GalleryCard start = cardOf(Layout::icons);
    // Five by three differs from the reset's result in both directions, so neither number can pass
    // by having been left alone.
    start.setColumns(5);
    start.setRows(3);
    board(false, start);
    auto inspector = inspect(M::shortcuts);
    inspector.resetGrid();
    EXPECT_FALSE(inspector.card().automatic);
    EXPECT_EQ(inspector.card().columns(), 2);
    EXPECT_EQ(inspector.card().rows(), 2);
}

TEST_F(CardInspectorTest, TheSectionsFollowTheModuleAndTheLayout) {
    using S = GalleryCardInspector::Sections;
    // The seven flags are filled by position, in the order Sections declares them, so a flag added
    // or moved there changes the meaning of every row below. A files tile without a card is
    // treated as a list, and one with a single card gains the third section.
    struct Case {
        const char* name;
        M module;
        std::optional<GalleryCard> card;
        S sections;
    } cases[] = {
        {"files without card", M::files, std::nullopt, {true, true, false, false, false, false, true}},
        {"shortcuts without card", M::shortcuts, std::nullopt, {true, true, true, false, false, true, true}},
        {"single card", M::files, cardOf(Layout::single), {true, true, true, false, false, false, true}},
        {"music", M::music, std::nullopt, {false, false, false, true, false, false, false}},
        {"tabs", M::tabs, std::nullopt, {false, true, false, false, true, false, false}},
        {"conversations", M::conversations, std::nullopt, {false, true, false, false, true, false, false}},
        {"quit", M::quit, std::nullopt, {false, true, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The card reaches only the files and shortcuts tiles; the other modules are tested
        // without one.
        board(false, c.card);
        EXPECT_EQ(inspect(c.module).sections(), c.sections);
    }
}

// The range follows the effective layout, not the module: 14 to 80 for lists and modules without
// icon layouts, 20 to 240 for the icons and single layouts. "Auto" means that neither the tile's
// sizing nor the card's icon size sets the value. A list card holding 64 still reads "Auto" with
// 32, because its icon size counts only in the other layouts.
TEST_F(CardInspectorTest, TheSizingRowsShowTheirRangeDefaultAndReadout) {
    struct Case {
        const char* name;
        M module;
        bool focus;
        std::optional<GalleryCard> card;
        std::optional<WidgetSizing> sizing;
        // The icon row: range, value, readout.
        double low, high, value;
        const char* readout;
        // The gap row's value; none when it is left out.
        std::optional<double> gap;
    } cases[] = {
        {"files without card", M::files, false, std::nullopt, std::nullopt, 14, 80, 29, "Auto", 0},
        {"files without card on Fokus", M::files, true, std::nullopt, std::nullopt, 14, 80, 24, "Auto", 0},
        {"shortcuts without card", M::shortcuts, false, std::nullopt, std::nullopt, 20, 240, 40, "Auto", 0},
        {"shortcuts without card on Fokus", M::shortcuts, true, std::nullopt, std::nullopt, 20, 240, 39, "Auto", 0},
        {"icons card", M::files, false, cardOf(Layout::icons, 112), std::nullopt, 20, 240, 112, "112 pt", 0},
        {"list card", M::shortcuts, false, cardOf(Layout::list), std::nullopt, 14, 80, 32, "Auto", 0},
        {"list card on Fokus", M::files, true, cardOf(Layout::list), std::nullopt, 14, 80, 25, "Auto", 0},
        {"an override above the list's range", M::files, false, cardOf(Layout::list),
         WidgetSizing(300, std::nullopt, std::nullopt), 14, 80, 80, "80 pt", 0},
        {"single card", M::files, false, cardOf(Layout::single, 150), std::nullopt, 20, 240, 150, "150 pt",
         std::nullopt},
        {"music", M::music, false, std::nullopt, std::nullopt, 14, 80, 56, "Auto", 18},
        {"tabs on Fokus", M::tabs, true, std::nullopt, std::nullopt, 14, 80, 24, "Auto", 0},
        {"quit", M::quit, false, std::nullopt, std::nullopt, 14, 80, 29, "Auto", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sizing, like the card, goes to both bookmark tiles. The override of 300 shows the
        // clamp: the row reports 80, the top of the list's range, in value and readout alike.
        board(c.focus, c.card, c.sizing);
        const auto rows = inspect(c.module).sizingRows();
        // Stops the test here if rows are missing, since the first two are indexed without a
        // further check.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0].field, Field::icon);
        EXPECT_EQ(rows[0].low, c.low);
        EXPECT_EQ(rows[0].high, c.high);
        EXPECT_EQ(rows[0].value, c.value);
        EXPECT_EQ(rows[0].readout, QString::fromUtf8(c.readout));
        EXPECT_EQ(rows[1].field, Field::padding);
        EXPECT_EQ(rows[1].value, 5);
        EXPECT_EQ(rows[1].readout, QStringLiteral("Auto"));
        // A single card shows one item and has nothing to space apart, so its gap row is left out
        // instead of being shown as 0.
        EXPECT_EQ(rows.size(), c.gap ? 3u : 2u);
        // The count above is only expected, not asserted, so the size is tested again before the
        // third row is read.
        if (c.gap && rows.size() == 3) {
            EXPECT_EQ(rows[2].field, Field::gap);
            EXPECT_EQ(rows[2].value, *c.gap);
            EXPECT_EQ(rows[2].high, 60);
        }
    }
}

TEST_F(CardInspectorTest, ASizingWriteStoresAWholeNumberAndKeepsTheOtherFields) {
    // Only the padding is set at first; its 7 must survive both writes below.
    board(false, cardOf(Layout::list), WidgetSizing(std::nullopt, 7, std::nullopt));
    auto inspector = inspect(M::files);
    inspector.setSizing(Field::icon, 33.5);
    // The slider's 33.5 is stored as 34, and further down 12.4 as 12. Each write fills its own
    // field and leaves an unset one unset.
    EXPECT_EQ(tileOf(M::files).sizing, WidgetSizing(34, 7, std::nullopt));
    EXPECT_EQ(inspector.sizingRows()[0].readout, QStringLiteral("34 pt"));
    inspector.setSizing(Field::gap, 12.4);
    EXPECT_EQ(tileOf(M::files).sizing, WidgetSizing(34, 7, 12));
}

TEST_F(CardInspectorTest, UseAutomaticIsOffWithoutAnOverrideAndThenClearsAllThree) {
    board(false);
    auto inspector = inspect(M::files);
    EXPECT_FALSE(inspector.canUseAutomatic());
    inspector.setSizing(Field::padding, 9);
    inspector.setSizing(Field::icon, 40);
    EXPECT_TRUE(inspector.canUseAutomatic());
    inspector.useAutomatic();
    // The sizing is removed from the tile as a whole. An object with three empty fields would not
    // pass here.
    EXPECT_FALSE(tileOf(M::files).sizing);
    EXPECT_FALSE(inspector.canUseAutomatic());
    // A tile that left the layout: off, and nothing written.
    GalleryCardInspector gone(editor.get(), Block::instance(M::files, QUuid::createUuid()), M::files);
    EXPECT_FALSE(gone.canUseAutomatic());
    const auto before = editor->layout();
    gone.setSizing(Field::icon, 50);
    gone.change([](GalleryCard& c) { c.showHeader = false; });
    EXPECT_EQ(editor->layout(), before);
}

// Three values are written between the start and the end of tracking. A single undo goes past 31
// and 30 back to no sizing at all, and nothing is left to undo, so neither the steps in between
// nor the tracking itself added an entry.
TEST_F(CardInspectorTest, ASliderDragIsOneUndoStep) {
    board(false);
    auto inspector = inspect(M::files);
    inspector.track(true);
    for (double v : {30.0, 31.0, 35.0}) inspector.setSizing(Field::icon, v);
    inspector.track(false);
    EXPECT_EQ(tileOf(M::files).sizing, WidgetSizing(35, std::nullopt, std::nullopt));
    editor->undo();
    EXPECT_FALSE(tileOf(M::files).sizing);
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(CardInspectorTest, SourcesListInstalledAppsInOrderAndKeepAnUninstalledCurrentOne) {
    // The map is used only for look-ups, so its own order has no bearing on the order of the
    // sources.
    const std::map<QString, QUrl> installed{
        {QStringLiteral("com.google.Chrome"), file("/Applications/Google Chrome.app")},
        {QStringLiteral("com.apple.Safari"), file("/Applications/Safari.app")},
        {QStringLiteral("com.openai.codex"), file("/Applications/Codex.app")},
        {QStringLiteral("com.anthropic.claudefordesktop"), file("/Applications/Claude.app")},
    };
    // An empty result stands for an application that is not installed. The inspector gets nothing
    // but the address, so the names it shows come from the bundles' file names.
    auto lookUp = [&installed](const QString& id) -> std::optional<QUrl> {
        auto it = installed.find(id);
        return it == installed.end() ? std::nullopt : std::optional<QUrl>(it->second);
    };
    using Source = GalleryCardInspector::Source;
    // This source is missing from the map on purpose. It has to stay in the list, or the picker
    // could not show the current choice, and with no bundle to take a name from it shows its
    // identifier.
    GalleryCard chat;
    chat.sourceBundleID = QStringLiteral("com.openai.chat");
    struct Case {
        const char* name;
        M module;
        std::optional<GalleryCard> card;
        // The chat sources are sorted by identifier, not by name: the uninstalled one stands
        // before the last entry, although sorting by the shown names would put it after.
        std::vector<Source> sources;
    } cases[] = {
        {"browsers in stored order", M::tabs, std::nullopt,
         {{"com.apple.Safari", "Safari"}, {"com.google.Chrome", "Google Chrome"}}},
        {"chat applications sorted", M::conversations, std::nullopt,
         {{"com.anthropic.claudefordesktop", "Claude"}, {"com.openai.codex", "Codex"}}},
        {"an uninstalled current source", M::conversations, chat,
         {{"com.anthropic.claudefordesktop", "Claude"}, {"com.openai.chat", "com.openai.chat"},
          {"com.openai.codex", "Codex"}}},
        {"no picker", M::quit, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Tile> tiles{Tile(Block::windows(), 0, 0, 4, 1), tile(c.module, 0, 1, 2, c.card)};
        galleri(tiles);
        EXPECT_EQ(inspect(c.module).sources(lookUp), c.sources);
    }
    // "Alle apper" stores no source.
    galleri({Tile(Block::windows(), 0, 0, 4, 1), tile(M::conversations, 0, 1, 2, chat)});
    auto inspector = inspect(M::conversations);
    inspector.setSource(std::nullopt);
    // The card remains and only its source is cleared, so it is the absent value, not an empty
    // identifier, that stands for all applications.
    EXPECT_FALSE(tileOf(M::conversations).card->sourceBundleID);
}

TEST_F(CardInspectorTest, OnTheDefaultScenarioTheTabsPickerListsSafariOnly) {
    VirtualRuntime runtime;
    SimMac mac;
    // loadFile() returns a value when it fails, so false means the scenario was read.
    ASSERT_FALSE(mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json")));
    auto lookUp = [&mac](const QString& id) -> std::optional<QUrl> {
        auto app = mac.desktop().application(id);
        // An application the scenario knows without a bundle path counts as not installed, since
        // there would be no address to name it by.
        if (!app || app->bundlePath.isEmpty()) return std::nullopt;
        return QUrl::fromLocalFile(app->bundlePath);
    };
    board(false);
    const std::vector<GalleryCardInspector::Source> safari{{"com.apple.Safari", "Safari"}};
    EXPECT_EQ(inspect(M::tabs).sources(lookUp), safari);
}

// --- The bookmark list ---

class BookmarkListTest : public CardInspectorTest {
protected:
    // The shared list is filled before any board is laid out, and each test starts from these
    // three entries in this order.
    BookmarkListTest() { config.files = {a, b, c}; }
    // Lays out a new board with a single files tile, so a later call replaces the tile that
    // earlier calls set up.
    GalleryCardInspector files(std::optional<GalleryCard> card = std::nullopt) {
        galleri({Tile(Block::windows(), 0, 0, 4, 1), tile(M::files, 0, 1, 2, std::move(card))});
        return inspect(M::files);
    }
    QUrl a = file("/Users/ada/a.txt");
    QUrl b = file("/Users/ada/b.pdf");
    QUrl c = file("/Users/ada/c");
};

// While a card follows the shared list, the first edit copies that list into the card, applies the
// change there and stops following. Moving `a` one step down gives the card b, a, c, while the
// shared list keeps a, b, c for the other cards.
TEST_F(BookmarkListTest, AnEditOfTheSharedListGivesTheCardItsOwnCopy) {
    auto inspector = files();
    EXPECT_EQ(inspector.urls(), (QList<QUrl>{a, b, c}));
    EXPECT_TRUE(inspector.showsCopyHint());
    EXPECT_FALSE(inspector.canMove(a, -1));
    EXPECT_TRUE(inspector.canMove(a, 1));
    EXPECT_FALSE(inspector.canMove(c, 1));
    inspector.move(a, 1);
    const GalleryCard& card = *tileOf(M::files).card;
    EXPECT_FALSE(card.shared);
    EXPECT_EQ(card.items, (QList<QUrl>{b, a, c}));
    EXPECT_EQ(editor->config().files, (QList<QUrl>{a, b, c}));
    EXPECT_FALSE(inspector.showsCopyHint());
    // A step past an end writes nothing.
    const auto before = editor->layout();
    // After the first move `c` is last and `b` is first, so both steps would leave the list, and
    // the third address is not in it at all.
    inspector.move(c, 1);
    inspector.move(b, -1);
    inspector.move(file("/nowhere"), 1);
    EXPECT_EQ(editor->layout(), before);
}

// The card keeps its own items while it follows the shared list, and the switch only selects which
// of the two is shown. The shared list is copied only when the own one is empty, so turning the
// switch on and off again brings back a, c and not a fresh a, b, c.
TEST_F(BookmarkListTest, FollowingTheSharedListSwitchesWithoutLosingTheOwnList) {
    auto inspector = files();
    // Off without own items: the shared list is copied.
    inspector.setShared(false);
    EXPECT_EQ(tileOf(M::files).card->items, (QList<QUrl>{a, b, c}));
    EXPECT_FALSE(tileOf(M::files).card->shared);
    inspector.remove(b);
    // On: the shared list shows, the own list is kept.
    inspector.setShared(true);
    EXPECT_EQ(inspector.urls(), (QList<QUrl>{a, b, c}));
    EXPECT_EQ(tileOf(M::files).card->items, (QList<QUrl>{a, c}));
    // Off again: the own edits are back.
    inspector.setShared(false);
    EXPECT_EQ(inspector.urls(), (QList<QUrl>{a, c}));
    // Off with an empty own list that is already own: nothing changes.
    GalleryCard empty;
    // An empty own list is a valid state. Turning sharing off when it is already off must not take
    // it for a missing list and fill it from the shared one.
    empty.shared = false;
    auto own = files(empty);
    own.setShared(false);
    EXPECT_TRUE(own.urls().isEmpty());
    // Nothing to undo shows that not even an unchanged card was written.
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(BookmarkListTest, RemovingTakesEveryEqualAddressAndTheLastLeavesTheListEmpty) {
    GalleryCard card;
    card.shared = false;
    // The same address stands at both ends. Removal goes by address and not by row, so one call
    // takes both and leaves only `b`.
    card.items = {a, b, a};
    auto inspector = files(card);
    inspector.remove(a);
    EXPECT_EQ(inspector.urls(), (QList<QUrl>{b}));
    EXPECT_FALSE(inspector.canMove(b, -1));
    EXPECT_FALSE(inspector.canMove(b, 1));
    inspector.remove(b);
    // The emptied list stays the card's own; it does not fall back to the three shared entries.
    EXPECT_TRUE(inspector.urls().isEmpty());
}

// The destination counts rows as they stood before the move. Rows 0 and 1 dropped at 3 are taken
// out first, which turns position 3 into 1, and go in after `c`: c, a, b. The moved rows keep
// their order among themselves.
TEST_F(BookmarkListTest, DragReorderingMovesTheRowsBeforeTheDestination) {
    struct Case {
        const char* name;
        std::vector<qint64> from;
        qint64 to;
        QList<QUrl> after;
    } cases[] = {
        {"first to the end", {0}, 3, {b, c, a}},
        {"last to the top", {2}, 0, {c, a, b}},
        {"two rows down", {0, 1}, 3, {c, a, b}},
        {"onto itself", {1}, 1, {a, b, c}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto inspector = files();
        inspector.moveRows(k.from, k.to);
        EXPECT_EQ(inspector.urls(), k.after);
        // Dropping a row where it already is writes nothing, so the tile does not even get a card,
        // and the shared list is still followed.
        EXPECT_EQ(tileOf(M::files).card.has_value(), k.after != (QList<QUrl>{a, b, c}));
    }
}

TEST_F(BookmarkListTest, TheSharedMenuAndTheChooserFollowTheLayout) {
    // List layout: entries already on the card are off.
    GalleryCard list;
    list.shared = false;
    list.items = {b};
    auto inspector = files(list);
    using Entry = GalleryCardInspector::SharedEntry;
    // The entries keep the shared list's order. `b` is listed but off, because a list card does
    // not take the same address twice.
    EXPECT_EQ(inspector.sharedEntries(), (std::vector<Entry>{{a, "a.txt", true}, {b, "b.pdf", false}, {c, "c", true}}));
    EXPECT_TRUE(inspector.choosesMany());
    EXPECT_FALSE(inspector.showsSingleHint());
    inspector.addFromShared(c);
    EXPECT_EQ(inspector.urls(), (QList<QUrl>{b, c}));

    // Single layout: one item, every entry on.
    auto single = files(cardOf(Layout::single));
    EXPECT_FALSE(single.choosesMany());
    EXPECT_TRUE(single.showsSingleHint());
    // In the single layout a chosen entry replaces the item instead of joining it, so there is no
    // duplicate to guard against and every entry stays on.
    for (const auto& e : single.sharedEntries()) EXPECT_TRUE(e.enabled);
    ScriptedFileChooser chooser;
    chooser.enqueue({file("/Users/ada/d.png")});
    single.choose(chooser);
    ASSERT_EQ(chooser.requests().size(), 1u);
    // The single layout asks the chooser for one item only, as a second could not be shown.
    EXPECT_FALSE(chooser.requests()[0].multiple);
    EXPECT_EQ(chooser.requests()[0].kind, FileChooserRequest::Kind::filesAndFolders);
    // value(0) yields an empty address for an empty list, so a lost choice fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(single.urls().value(0), file("/Users/ada/d.png"));

    // An empty shared list turns the menu off.
    config.files.clear();
    EXPECT_FALSE(files().sharedMenuEnabled());
}

// The open panel is modal: an edit that ended while it was open is left alone.
class EndingChooser final : public FileChooser {
public:
    // Takes the fixture's owning pointer by reference, so that choose() can destroy the very
    // editor the inspector is working on.
    explicit EndingChooser(std::unique_ptr<GalleryEditor>& editor) : editor_(editor) {}
    QList<QUrl> choose(const FileChooserRequest&) override {
        // The editor is gone before the answer is returned, so the inspector must check for it
        // again after the chooser and cannot rely on a check made before.
        editor_.reset();
        return {QUrl::fromLocalFile(QStringLiteral("/Users/ada/late.txt"))};
    }

private:
    std::unique_ptr<GalleryEditor>& editor_;
};

TEST_F(BookmarkListTest, AChooserAnswerAfterTheEditEndedDoesNothing) {
    auto inspector = files();
    EndingChooser chooser(editor);
    inspector.choose(chooser);
    EXPECT_FALSE(editor);
    // The inspector sees that its editor is gone and reads as empty from then on; it holds no
    // dangling pointer.
    EXPECT_FALSE(inspector.editor());
    EXPECT_TRUE(inspector.urls().isEmpty());
}

TEST_F(BookmarkListTest, TheListGrowsToThreeRows) {
    // The height grows with the first three rows and then stays: seven rows get the same 112 as
    // three.
    for (auto [n, h] : {std::pair{1, 45.0}, {2, 80.0}, {3, 112.0}, {7, 112.0}}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(GalleryCardInspector::listHeight(n), h);
    }
}

// --- Placement over the board ---

TEST(CardInspectorPlacementTest, ScaleFitsTheBoardAndTheSideFollowsTheTile) {
    // The second board differs from the first only in width and the third only in height, so each
    // fraction tests one direction alone. A board with room for the panel gets exactly 1.
    for (auto [board, scale] : {std::pair{QSizeF(1000, 700), 1.0},
                                {QSizeF(350, 700), 318.0 / 382},
                                {QSizeF(1000, 400), 370.0 / 490}}) {
        SCOPED_TRACE(board.width());
        EXPECT_DOUBLE_EQ(CardInspectorPlacement::scaleFor(board), scale);
    }
    // The side depends on the tile's middle on a board four columns wide: up to column 2 the panel
    // is trailing, beyond it leading. A tile at 1 with width 2 has its middle at 2 and is
    // trailing; with width 3 the middle is 2.5 and it is not.
    struct Case {
        qint64 x, width;
        bool trailing;
    } cases[] = {{0, 2, true}, {0, 4, true}, {2, 2, false}, {1, 2, true}, {1, 3, false}, {3, 1, false}};
    for (const auto& c : cases) {
        // Puts both values into one number for the trace: x 1 and width 3 read as 13.
        SCOPED_TRACE(c.x * 10 + c.width);
        Tile t(module(M::files), c.x, 1, c.width, 1);
        GalleryArrangement layout = layoutOf({Tile(Block::windows(), 0, 0, 4, 1), t});
        auto placed = CardInspectorPlacement::of(layout, t.id, QSizeF(1000, 700));
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->trailing, c.trailing);
        EXPECT_EQ(placed->module, M::files);
    }
}

// Three ways to have no panel: no card is open, the open tile is the window strip, which is on the
// board but has no inspector, or the identifier belongs to a module that is not in the layout.
TEST(CardInspectorPlacementTest, NoPanelForTheWindowStripAMissingTileOrNoOpenCard) {
    GalleryArrangement layout =
        layoutOf({Tile(Block::windows(), 0, 0, 4, 1), Tile(module(M::files), 0, 1, 2, 1)});
    const QSizeF board(1000, 700);
    EXPECT_FALSE(CardInspectorPlacement::of(layout, std::nullopt, board));
    EXPECT_FALSE(CardInspectorPlacement::of(layout, Block::windows(), board));
    EXPECT_FALSE(CardInspectorPlacement::of(layout, module(M::music), board));
}

}  // namespace
}  // namespace ovinta::test
