// A module tile's rules as data: what the tile is, which entries it lists, its rows with their
// actions and empty states, the rows' form, heights and icons, and the primary music tile.
#include "board_fixture.h"
#include "boards/module_tile.h"

namespace ovinta::test {
namespace {

using Block = GalleryArrangement::Block;
using Tile = GalleryArrangement::Tile;

// The chat tests rely on the first two identifiers being recognised as chat applications and on
// the third not being one.
const QString claude = QStringLiteral("com.anthropic.claudefordesktop");
const QString chatgpt = QStringLiteral("com.openai.chat");
const QString safari = QStringLiteral("com.apple.Safari");

// Without a title the entry gets no window, and tabs passed with it are dropped. An empty title
// would still make a window.
GalleryEntry entry(int app, int number, std::optional<QString> title, std::vector<TabRef> tabs = {}) {
    GalleryEntry e;
    e.appIndex = app;
    e.number = number;
    e.name = QStringLiteral("App %1").arg(app);
    if (title) {
        WindowRef w;
        w.title = *title;
        w.tabs = std::move(tabs);
        e.window = w;
    }
    return e;
}

// Each call draws a new identifier, so tabs with equal titles still differ, and a test has to
// compare with the very tab it put into an entry.
TabRef tab(const char* title) { return {QUuid::createUuid(), QString::fromUtf8(title)}; }

// No card and a default card are different inputs: for files the first gives a list and the second
// a bookmark card.
Tile tileOf(GalleryModule module, std::optional<GalleryCard> card = std::nullopt) {
    Tile t(Block::module(module), 0, 0, 1, 1);
    t.card = std::move(card);
    return t;
}

// A card without a source restricts nothing, while a named source keeps only that application's
// entries.
GalleryCard cardFrom(std::optional<QString> source) {
    GalleryCard c;
    c.sourceBundleID = std::move(source);
    return c;
}

// Preview, compact, zoom and sizing stay at their defaults; a test that needs other values sets
// them on the returned tile.
ModuleTile tile(GalleryModule module, std::optional<Tile> t = std::nullopt) {
    ModuleTile m;
    m.module = module;
    m.tile = std::move(t);
    return m;
}

// Holds a session of four applications and a catalog that refers to them by index. Google Test
// builds a new fixture for each test, so a change made in one doesn't reach another.
class ModuleTileTest : public ::testing::Test {
protected:
    // 0 ChatGPT, 1 Claude, 2 Safari, 3 an application without bundle identifier.
    std::vector<RunningApplicationPtr> apps = {
        FakeApp::make(504, chatgpt, QStringLiteral("ChatGPT")),
        FakeApp::make(505, claude, QStringLiteral("Claude")),
        FakeApp::make(501, safari, QStringLiteral("Safari")),
        FakeApp::make(600, std::nullopt, QStringLiteral("Løs")),
    };
    // Declared before entries because members are initialised in declaration order and the entries
    // copy these tabs. Placed after them, the copies would read objects that don't exist yet.
    TabRef yr = tab("Yr"), ruter = tab("Ruter"), nrk = tab("NRK");
    // The tests name these entries by position, 0 to 7, so inserting one earlier in the list
    // shifts the indices they expect.
    std::vector<GalleryEntry> entries = {
        entry(0, 0, QStringLiteral("Reiseplan")),
        entry(2, 0, QStringLiteral("Yr – Været"), {yr, nrk}),
        entry(1, 0, QStringLiteral("Møtenotater")),
        entry(0, 1, std::nullopt),              // ChatGPT without a window
        entry(5, 0, QStringLiteral("Utenfor")),  // no application of the session
        entry(-1, 0, QStringLiteral("Negativ")),
        entry(2, 1, QStringLiteral("Ruter"), {ruter}),
        entry(3, 0, QStringLiteral("Løst vindu")),
    };
};

// The card decides only for files and shortcuts. Music keeps its own content with or without one,
// and conversations and quit stay lists even when they have a card.
TEST_F(ModuleTileTest, DispatchPicksBookmarkCardMusicOrList) {
    struct Case {
        GalleryModule module;
        bool card;
        bool hasTile;
        ModuleTile::Content content;
    } cases[] = {
        {GalleryModule::files, true, true, ModuleTile::Content::bookmarkCard},
        {GalleryModule::shortcuts, true, true, ModuleTile::Content::bookmarkCard},
        {GalleryModule::files, false, true, ModuleTile::Content::list},
        {GalleryModule::files, false, false, ModuleTile::Content::list},
        {GalleryModule::shortcuts, false, true, ModuleTile::Content::list},
        {GalleryModule::conversations, true, true, ModuleTile::Content::list},
        {GalleryModule::quit, true, true, ModuleTile::Content::list},
        {GalleryModule::music, true, true, ModuleTile::Content::music},
        {GalleryModule::music, false, false, ModuleTile::Content::music},
    };
    for (const auto& c : cases) {
        std::optional<Tile> t;
        if (c.hasTile) t = tileOf(c.module, c.card ? std::optional(GalleryCard()) : std::nullopt);
        EXPECT_EQ(tile(c.module, t).content(), c.content) << rawValue(c.module).toStdString() << " card " << c.card;
    }
}

TEST_F(ModuleTileTest, EntriesOutsideTheSessionAndOtherSourcesAreLeftOut) {
    struct Case {
        const char* name;
        std::optional<Tile> tile;
        // A position in the fixture's entries, not an application index: position 4 refers to
        // application 5 and position 7 to application 3.
        int entry;
        bool included;
    } cases[] = {
        {"no tile", std::nullopt, 0, true},
        {"index past the applications", std::nullopt, 4, false},
        {"negative index", std::nullopt, 5, false},
        {"card without source", tileOf(GalleryModule::conversations, cardFrom(std::nullopt)), 2, true},
        {"card with its source", tileOf(GalleryModule::conversations, cardFrom(claude)), 2, true},
        {"card with another source", tileOf(GalleryModule::conversations, cardFrom(claude)), 0, false},
        {"application without bundle identifier", tileOf(GalleryModule::conversations, cardFrom(claude)), 7, false},
        {"index past the applications with a card", tileOf(GalleryModule::conversations, cardFrom(std::nullopt)), 4, false},
    };
    // An index outside the four applications is refused with or without a card, since there is no
    // application to look up. Entry 7 has an application, but without a bundle identifier it can't
    // match the source the card names.
    for (const auto& c : cases)
        EXPECT_EQ(tile(GalleryModule::conversations, c.tile).includes(entries[std::size_t(c.entry)], apps), c.included) << c.name;
}

TEST_F(ModuleTileTest, ChatsAreTheChatApplicationsWindowsInCatalogOrder) {
    // The index of a chat is its entry's position in the whole catalog. Counted among the chats
    // alone, the two would be 0 and 1 instead of 0 and 2.
    auto indices = [](const std::vector<ModuleTile::Chat>& chats) {
        std::vector<int> out;
        for (const auto& c : chats) out.push_back(c.index);
        return out;
    };
    // Entry 3 belongs to a chat application but has no window, so it is left out. Entry 7 has a
    // window but no bundle identifier to recognise it by.
    EXPECT_EQ(indices(tile(GalleryModule::conversations).chats(entries, apps)), (std::vector<int>{0, 2}));
    EXPECT_EQ(indices(tile(GalleryModule::conversations, tileOf(GalleryModule::conversations, cardFrom(claude)))
                          .chats(entries, apps)),
              std::vector<int>{2});
}

TEST_F(ModuleTileTest, TabsComeWindowByWindow) {
    QStringList listed;
    // Tabs follow the order of the entries and then the order within the window. Both tabs of
    // entry 1 carry index 1, because the index names the window's entry and not the tab.
    for (const auto& t : tile(GalleryModule::tabs).tabs(entries, apps)) listed << QStringLiteral("%1 %2").arg(t.index).arg(t.tab.title);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1 Yr"), QStringLiteral("1 NRK"), QStringLiteral("6 Ruter")}));
    // A card naming another application lists none.
    EXPECT_TRUE(tile(GalleryModule::tabs, tileOf(GalleryModule::tabs, cardFrom(claude))).tabs(entries, apps).empty());
}

TEST_F(ModuleTileTest, ListRowsCarryTheirActions) {
    GalleryConfiguration config;
    const QUrl report = QUrl::fromLocalFile(QStringLiteral("/Users/kari/rapport.pdf"));
    config.files = {report};
    const auto files = tile(GalleryModule::files).list(config, entries, apps);
    // The row is read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(files.rows.size(), 1u);
    EXPECT_EQ(files.rows[0].title, QStringLiteral("rapport.pdf"));
    EXPECT_EQ(files.rows[0].iconPath, QStringLiteral("/Users/kari/rapport.pdf"));
    EXPECT_EQ(files.rows[0].help, QStringLiteral("/Users/kari/rapport.pdf"));
    EXPECT_EQ(files.rows[0].action, ModuleTile::Action::open(report));

    const auto chats = tile(GalleryModule::conversations).list(config, entries, apps);
    ASSERT_EQ(chats.rows.size(), 2u);
    // The id joins the application index and the entry's number, 1 and 0 for catalog entry 2. It
    // is neither the row's place in the list nor the index that the action carries.
    EXPECT_EQ(chats.rows[1].id, QStringLiteral("1-0"));
    EXPECT_EQ(chats.rows[1].title, QStringLiteral("Møtenotater"));
    EXPECT_EQ(chats.rows[1].action, ModuleTile::Action::choose(2, std::nullopt));

    const auto tabs = tile(GalleryModule::tabs).list(config, entries, apps);
    ASSERT_EQ(tabs.rows.size(), 3u);
    EXPECT_EQ(tabs.rows[2].id, ruter.id.toString());
    // A tab's action carries both the entry, 6, and the tab itself, where a chat leaves the tab
    // empty. The row's id is the tab's own, as several rows can share one entry.
    EXPECT_EQ(tabs.rows[2].action, ModuleTile::Action::choose(6, ruter));

    // Quit answers with a flag, while music and shortcuts give neither rows, an empty state nor
    // the flag. A caller therefore has to look at all three.
    EXPECT_TRUE(tile(GalleryModule::quit).list(config, entries, apps).quitRows);
    for (auto m : {GalleryModule::music, GalleryModule::shortcuts}) {
        const auto none = tile(m).list(config, entries, apps);
        EXPECT_TRUE(none.rows.empty() && !none.empty && !none.quitRows);
    }
}

// In preview the placeholder replaces the rows even when there are entries to list, and its
// wording differs from that of an empty list. Files show the same text in both cases and are the
// only module here that offers to add something.
TEST_F(ModuleTileTest, EmptyStatesAndPreviewPlaceholders) {
    struct Case {
        GalleryModule module;
        bool preview;
        bool withContent;
        const char* text;  // none: rows
        bool adds;
    } cases[] = {
        {GalleryModule::files, false, false, "Legg til en fil eller mappe", true},
        {GalleryModule::files, true, false, "Legg til en fil eller mappe", true},
        {GalleryModule::conversations, false, false, "Ingen tilgjengelige samtalevinduer", false},
        {GalleryModule::conversations, true, true, "Åpne samtalevinduer", false},
        {GalleryModule::tabs, false, false, "Ingen tilgjengelige faner", false},
        {GalleryModule::tabs, true, true, "Tilgjengelige faner", false},
        {GalleryModule::conversations, false, true, nullptr, false},
    };
    for (const auto& c : cases) {
        ModuleTile m = tile(c.module);
        m.preview = c.preview;
        // The default configuration has no files, so the files cases are empty whatever the
        // entries are; conversations and tabs take their content from the entries.
        const auto list = m.list({}, c.withContent ? entries : std::vector<GalleryEntry>{}, apps);
        if (!c.text) {
            EXPECT_FALSE(list.empty);
            continue;
        }
        // Dereferencing an empty optional is undefined, so this has to stop the test before the
        // text and the add flag are read.
        ASSERT_TRUE(list.empty) << c.text;
        EXPECT_TRUE(list.rows.empty());
        EXPECT_EQ(list.empty->text, QString::fromUtf8(c.text));
        EXPECT_EQ(list.empty->adds, c.adds);
    }
}

TEST_F(ModuleTileTest, HeaderAndItsAddButton) {
    GalleryCard hidden;
    hidden.showHeader = false;
    // Without a tile there is no card that could hide the header, so it is shown.
    EXPECT_TRUE(tile(GalleryModule::quit).showsHeader());
    EXPECT_FALSE(tile(GalleryModule::quit, tileOf(GalleryModule::quit, hidden)).showsHeader());
    EXPECT_TRUE(tile(GalleryModule::files).addsFiles());
    EXPECT_FALSE(tile(GalleryModule::tabs).addsFiles());
    EXPECT_EQ(tile(GalleryModule::files).addTitle(), QStringLiteral("Legg til i Filer og mapper"));
}

// Plain rows have a fixed height, 41 or 32 when compact. The zoom of 1.25, a padding or gap
// override and the quit module make them fitted, and a whole number of rows then fills the
// available height: (200 - 60) / 2 = 70 with a gap of 60, 200 / 5 = 40 without one.
TEST_F(ModuleTileTest, RowsAreFittedOrPlainWithTheirHeightsAndIcons) {
    struct Case {
        const char* name;
        GalleryModule module;
        bool compact;
        double zoom;
        WidgetSizing sizing;
        double available;
        bool fitted;
        double height, gap, icon, padding;
    } cases[] = {
        {"Galleri", GalleryModule::files, false, 1, {}, 200, false, 41, 0, 29, 6},
        {"Fokus", GalleryModule::files, true, 1, {}, 200, false, 32, 0, 24, 6},
        {"Fokus zoomed", GalleryModule::files, true, 1.25, {}, 200, true, 25, 0, 21, 6},
        {"quit", GalleryModule::quit, false, 1, {}, 200, true, 200.0 / 6, 0, 29, 6},
        {"padding 16 in a 36 row", GalleryModule::files, false, 1, WidgetSizing(std::nullopt, 16, std::nullopt), 36, true, 36, 0, 12, 16},
        {"gap 100 counts as 60", GalleryModule::tabs, false, 1, WidgetSizing(std::nullopt, std::nullopt, 100), 200, true, 70, 60, 29, 6},
        {"negative gap", GalleryModule::tabs, false, 1, WidgetSizing(std::nullopt, std::nullopt, -3), 200, true, 40, 0, 29, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleTile m = tile(c.module);
        m.compact = c.compact;
        m.zoom = c.zoom;
        m.sizing = c.sizing;
        EXPECT_EQ(m.fitted(), c.fitted);
        const double h = m.rowHeight(c.available);
        EXPECT_DOUBLE_EQ(h, c.height);
        EXPECT_DOUBLE_EQ(m.rowGap(), c.gap);
        // The icon is computed from the height that rowHeight() returned, so it follows fitted
        // rows: 24 in a compact row of 32, 21 in one of 25. In the row of 36, padding of 16 on
        // both sides leaves 4 points, and the icon is still 12.
        EXPECT_DOUBLE_EQ(m.rowIcon(h), c.icon);
        EXPECT_DOUBLE_EQ(m.rowPadding(), c.padding);
    }
}

// Tiles are matched by block and not by place: the case tiles all stand at 0, 0, while the layout
// has its first music tile at 1, 1. Without a tile the answer is true only if the layout has no
// music at all.
TEST_F(ModuleTileTest, FirstMusicTileOfTheLayoutIsPrimary) {
    const QUuid second = QUuid::createUuid();
    GalleryArrangement layout;
    layout.tiles = {Tile(Block::windows(), 0, 0, 4, 1), Tile(Block::module(GalleryModule::files), 0, 1, 1, 1),
                    Tile(Block::instance(GalleryModule::music, second), 1, 1, 1, 1),
                    Tile(Block::module(GalleryModule::music), 2, 1, 1, 1)};
    GalleryArrangement without;
    without.tiles = {Tile(Block::windows(), 0, 0, 4, 1)};
    struct Case {
        const char* name;
        const GalleryArrangement* layout;
        std::optional<Tile> tile;
        bool primary;
    } cases[] = {
        {"first in tile order", &layout, Tile(Block::instance(GalleryModule::music, second), 0, 0, 1, 1), true},
        {"a later one mirrors", &layout, Tile(Block::module(GalleryModule::music), 0, 0, 1, 1), false},
        {"another instance", &layout, Tile(Block::instance(GalleryModule::music, QUuid::createUuid()), 0, 0, 1, 1), false},
        {"no tile, music in the layout", &layout, std::nullopt, false},
        {"no tile, no music", &without, std::nullopt, true},
        {"a tile, no music", &without, Tile(Block::module(GalleryModule::music), 0, 0, 1, 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(tile(GalleryModule::music, c.tile).isPrimaryMusic(*c.layout), c.primary) << c.name;
    EXPECT_EQ(ModuleTile::primaryMusic(layout), Block::instance(GalleryModule::music, second));

    // While an editor is open its layout is the one in force.
    RecordingEditor editor;
    editor.current = without;
    // The editor's layout wins over the configuration passed beside it; with no editor the layout
    // is built from the configuration and the flag.
    EXPECT_EQ(ModuleTile::layoutInForce(GalleryConfiguration(), &editor, false), without);
    EXPECT_EQ(ModuleTile::layoutInForce(GalleryConfiguration(), nullptr, true), GalleryArrangement(GalleryConfiguration(), true));
}

// The defaults have to hold without a tile and for a tile without a card, so both are tried beside
// a card that turns off the artwork and leaves progress untouched.
TEST_F(ModuleTileTest, MusicCardOptionsDefaultToShown) {
    GalleryCard card;
    card.showArtwork = false;
    const ModuleTile withCard = tile(GalleryModule::music, tileOf(GalleryModule::music, card));
    EXPECT_FALSE(withCard.cardArtwork());
    EXPECT_TRUE(withCard.cardProgress());
    EXPECT_TRUE(tile(GalleryModule::music).cardArtwork());
    EXPECT_TRUE(tile(GalleryModule::music, tileOf(GalleryModule::music)).cardProgress());
}

}  // namespace
}  // namespace ovinta::test
