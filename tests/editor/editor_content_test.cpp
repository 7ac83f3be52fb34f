// Content sizes on the Fokus board, card and sizing changes, and files added to bookmark cards.
#include "editor_fixture.h"

namespace ovinta::test {
namespace {

// fromLocalFile only builds the URL and does not look at the disk.
QUrl file(const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); }

// The tests change an editor through resizeContent, updateCard, updateSizing and append, then
// check the stored value, the layout and the history. A module's zoom lives in the editor's
// content overrides, while an instance's lives on its tile, so the two are checked in different
// places. The board here has one of each side by side on row 1.
class ContentTest : public EditorTest {
protected:
    const Block instance = Block::instance(GalleryModule::files, QUuid::createUuid());
    std::vector<Tile> fokusTiles() const {
        return {Tile(Block::windows(), 0, 2, 4, 1), Tile(module(GalleryModule::files), 0, 1, 2, 1),
                Tile(instance, 2, 1, 1, 1)};
    }
};

// A module's zoom is rounded to two decimals and held between 0.75 and 1.75, so 1.234 is stored as
// 1.23 and 2.0 as 1.75. On Galleri the call changes nothing.
TEST_F(ContentTest, AModulesContentSizeIsRoundedAndHeldOnlyOnFokus) {
    struct Case {
        const char* name;
        bool focus;
        // No value asks for the override to be removed.
        std::optional<double> value;
        FocusContentSize::Overrides overrides;
    };
    // Starting from an override of 1.5 lets the removal show, and shows that Galleri leaves it
    // alone.
    const FocusContentSize::Overrides start = {{GalleryModule::files, 1.5}};
    const Case cases[] = {
        {"1.234", true, 1.234, {{GalleryModule::files, 1.23}}},
        {"2.0", true, 2.0, {{GalleryModule::files, 1.75}}},
        {"0.5", true, 0.5, {{GalleryModule::files, 0.75}}},
        {"none", true, std::nullopt, {}},
        {"Galleri", false, 1.234, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& e = c.focus ? fokus(fokusTiles(), FocusContentSize(1, start)) : galleri(small(), FocusContentSize(1, start));
        const GalleryArrangement before = e.layout();
        e.resizeContent(c.value, GalleryModule::files);
        EXPECT_EQ(e.content().overrides(), c.overrides);
        // Module zooms are kept outside the layout, so the tiles stay as they were in every case.
        EXPECT_EQ(e.layout(), before);
        // Each Fokus case ends on something other than the starting 1.5 and so makes a step; the
        // Galleri case makes none.
        EXPECT_EQ(e.canUndo(), c.focus);
        if (!c.focus) continue;
        e.undo();
        EXPECT_EQ(e.content().overrides(), start);
    }
}

// With the instance selected, a zoom given for the files module goes to the instance's tile. The
// 1.9 is above the 1.75 at which a module's zoom is held.
TEST_F(ContentTest, TheSelectedInstanceTakesItsOwnUnheldScale) {
    auto& e = fokus(fokusTiles());
    e.setSelection(instance);
    e.resizeContent(1.9, GalleryModule::files);
    // Comparing with a copy that differs only in its scale shows that the rest of the tile is
    // untouched.
    Tile expected = *e.layout().tile(instance);
    expected.setContentScale(1.9);
    EXPECT_EQ(*e.layout().tile(instance), expected);
    EXPECT_TRUE(e.content().overrides().empty());
    e.resizeContent(std::nullopt, GalleryModule::files);
    EXPECT_FALSE(e.layout().tile(instance)->contentScale());
    // A module that has no tile on the board is left alone.
    e.resizeContent(1.2, GalleryModule::music);
    EXPECT_TRUE(e.content().overrides().empty());
}

TEST_F(ContentTest, ABracketedDragIsOneStepAndOneBackToItsStartNone) {
    auto& e = fokus(fokusTiles());
    e.resizeContent(1.0, GalleryModule::files);
    const FocusContentSize start = e.content();
    // Undo and redo bring back the 1.0 override, with one step behind it to undo.
    e.undo();
    e.redo();
    // Changes between the two tracking calls count as one step in the history, so 1.1 and 1.2 are
    // undone together.
    e.trackingContentSize(true);
    for (double v : {1.1, 1.2}) e.resizeContent(v, GalleryModule::files);
    e.trackingContentSize(false);
    EXPECT_EQ(e.content().override(GalleryModule::files), 1.2);
    // A single undo goes from 1.2 straight to 1.0, past 1.1. The step that first set 1.0 is still
    // there to undo.
    e.undo();
    EXPECT_EQ(e.content(), start);
    EXPECT_TRUE(e.canUndo());
    e.undo();
    EXPECT_FALSE(e.canUndo());

    // Redo restores 1.0, again with one step to undo.
    e.redo();
    e.trackingContentSize(true);
    // The drag ends on the 1.0 it began with, so closing it records nothing.
    for (double v : {1.1, 1.0}) e.resizeContent(v, GalleryModule::files);
    e.trackingContentSize(false);
    // This undo takes back the step that set 1.0. Had the drag left a step, one would still
    // remain.
    e.undo();
    EXPECT_FALSE(e.canUndo());
}

TEST_F(ContentTest, CardAndSizingUpdatesCommitAndSkipWhatHasNoTile) {
    auto& e = galleri(small());
    GalleryCard card;
    card.layout = GalleryCard::Layout::single;
    const GalleryArrangement before = e.layout();
    // None of these three calls has anything to act on: the strip takes no card, and quit has no
    // tile in small().
    e.updateCard(card, Block::windows());
    e.updateCard(card, module(GalleryModule::quit));
    e.updateSizing(WidgetSizing(12, std::nullopt, std::nullopt), module(GalleryModule::quit));
    EXPECT_EQ(e.layout(), before);
    EXPECT_FALSE(e.canUndo());

    e.updateCard(card, module(GalleryModule::files));
    EXPECT_EQ(e.layout().tile(module(GalleryModule::files))->card, card);
    e.updateSizing(WidgetSizing(12, std::nullopt, std::nullopt), module(GalleryModule::music));
    EXPECT_EQ(e.layout().tile(module(GalleryModule::music))->sizing, WidgetSizing(12, std::nullopt, std::nullopt));
    // A sizing with no values set clears the tile's sizing instead of storing an empty one.
    e.updateSizing(WidgetSizing(), module(GalleryModule::music));
    EXPECT_FALSE(e.layout().tile(module(GalleryModule::music))->sizing);
}

TEST_F(ContentTest, AppendAddsWhatTheCardCanTake) {
    // The editor is built from config, so the shared lists have to be filled before galleri is
    // called. They stay in place for every case, since galleri replaces only the arrangement and
    // its modules.
    config.files = {file("/etc"), file("/usr/bin")};
    config.apps = {file("/Applications/Mail.app")};
    using L = GalleryCard::Layout;
    auto cardOf = [](L layout, bool shared, QList<QUrl> items) {
        GalleryCard c;
        c.layout = layout;
        c.shared = shared;
        c.items = std::move(items);
        return c;
    };
    struct Case {
        const char* name;
        GalleryModule module;
        // Without a card the tile follows the shared list of its module.
        std::optional<GalleryCard> card;
        QList<QUrl> urls;
        CardDropResult result;
        QList<QUrl> items;  // the card's afterwards (for added and selected)
    };
    const QUrl notes = file("/etc/notes.txt");
    const QUrl report = file("/tmp/report.pdf");
    // Files cards take local files and skip web links; shortcuts take applications, whatever the
    // case of the extension. Repeats within one drop count once, and the result names the first
    // file added with the number of new ones. A single card shows its first item, so dropping that
    // again is a duplicate, while another held item moves to the front and is reported as
    // selected.
    const Case cases[] = {
        {"a web link with a file", GalleryModule::files, cardOf(L::list, false, {}),
         {QUrl(QStringLiteral("https://example.com/a")), notes}, CardDropResult::added("notes.txt", 1), {notes}},
        {"a document on shortcuts", GalleryModule::shortcuts, cardOf(L::icons, false, {}), {notes},
         CardDropResult::invalid(), {}},
        {"an application in capitals", GalleryModule::shortcuts, cardOf(L::icons, false, {}),
         {file("/Applications/Foo.APP")}, CardDropResult::added("Foo.APP", 1), {file("/Applications/Foo.APP")}},
        {"one file twice", GalleryModule::files, cardOf(L::list, false, {}), {notes, notes},
         CardDropResult::added("notes.txt", 1), {notes}},
        {"a held file", GalleryModule::files, cardOf(L::list, false, {notes}), {notes}, CardDropResult::duplicate(), {}},
        {"a held file on a shared card", GalleryModule::files, cardOf(L::list, true, {}), {file("/etc")},
         CardDropResult::duplicate(), {}},
        {"two new files on a shared card", GalleryModule::files, cardOf(L::list, true, {}), {notes, report},
         CardDropResult::added("notes.txt", 2), {file("/etc"), file("/usr/bin"), notes, report}},
        {"no card follows the shared list", GalleryModule::shortcuts, std::nullopt, {file("/Applications/Notes.app")},
         CardDropResult::added("Notes.app", 1), {file("/Applications/Mail.app"), file("/Applications/Notes.app")}},
        {"single: the first again", GalleryModule::files, cardOf(L::single, false, {notes, report}), {notes},
         CardDropResult::duplicate(), {}},
        {"single: another", GalleryModule::files, cardOf(L::single, false, {notes, report}), {report, notes},
         CardDropResult::selected("report.pdf"), {report, notes}},
        {"a folder keeps its name", GalleryModule::files, cardOf(L::list, false, {}), {QUrl(QStringLiteral("file:///usr/share/"))},
         CardDropResult::added("share", 1), {QUrl(QStringLiteral("file:///usr/share/"))}},
        {"a module without bookmarks", GalleryModule::music, std::nullopt, {notes}, CardDropResult::invalid(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tile target(module(c.module), 0, 1, 2, 1);
        target.card = c.card;
        auto& e = galleri({Tile(Block::windows(), 0, 0, 4, 1), target, Tile(module(GalleryModule::quit), 2, 1, 1, 1)});
        // Selecting quit first makes it visible whether append moves the selection to the target.
        e.setSelection(module(GalleryModule::quit));
        const GalleryArrangement before = e.layout();
        EXPECT_EQ(e.append(c.urls, target.id), c.result);
        // Only an added or selected result may change the board; the others must leave both the
        // layout and the selection alone.
        const bool changes =
            c.result.kind() == CardDropResult::Kind::added || c.result.kind() == CardDropResult::Kind::selected;
        if (!changes) {
            EXPECT_EQ(e.layout(), before);
            EXPECT_EQ(e.selection(), module(GalleryModule::quit));
            continue;
        }
        const auto& after = e.layout().tile(target.id)->card;
        ASSERT_TRUE(after);
        // Adding to a shared list gives the tile a card of its own, holding the shared items
        // followed by the new ones: two in config.files and two dropped make four.
        EXPECT_FALSE(after->shared);
        EXPECT_EQ(after->items, c.items);
        EXPECT_EQ(e.selection(), target.id);
        EXPECT_TRUE(e.canUndo());
    }
    // The window strip and a block without a tile take nothing.
    auto& e = galleri(small());
    EXPECT_EQ(e.append({file("/etc")}, Block::windows()), CardDropResult::invalid());
    // small() has no shortcuts tile to receive the file.
    EXPECT_EQ(e.append({file("/etc")}, module(GalleryModule::shortcuts)), CardDropResult::invalid());
}

}  // namespace
}  // namespace ovinta::test
