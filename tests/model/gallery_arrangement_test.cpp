// Board layouts: defaults, validity, placement, module switches, resets and the stored form.
#include "arrangement_support.h"
#include "model/gallery_configuration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace ovinta {
namespace {

using namespace test;

// The expected strings read "title x,y widthxheight", with the window tile first on row 0. The
// modules below share four columns: one alone is 4 wide, two take 2 + 2, three take 2 + 1 + 1.
// When all four of music, files, conversations and tabs are on, they take 1 each and quit moves to
// a full row of its own. Shortcuts get a full row at the bottom in each case that has them.
TEST(GalleryArrangementDefaults, GalleriBoard) {
    struct Case {
        GalleryModuleSet modules;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "windows 0,0 4x1"},
        {allModules(),
         "windows 0,0 4x1; Musikk 0,1 1x1; Filer og mapper 1,1 1x1; Samtaler 2,1 1x1; Nettleserfaner 3,1 1x1; "
         "Avslutt apper 0,2 4x1; Appsnarveier 0,3 4x1"},
        {{M::shortcuts}, "windows 0,0 4x1; Appsnarveier 0,1 4x1"},
        {{M::music, M::files, M::conversations, M::tabs, M::quit},
         "windows 0,0 4x1; Musikk 0,1 1x1; Filer og mapper 1,1 1x1; Samtaler 2,1 1x1; Nettleserfaner 3,1 1x1; "
         "Avslutt apper 0,2 4x1"},
        {{M::music, M::quit}, "windows 0,0 4x1; Musikk 0,1 2x1; Avslutt apper 2,1 2x1"},
        {{M::files, M::tabs, M::quit}, "windows 0,0 4x1; Filer og mapper 0,1 2x1; Nettleserfaner 2,1 1x1; Avslutt apper 3,1 1x1"},
        {{M::files}, "windows 0,0 4x1; Filer og mapper 0,1 4x1"},
        {{M::files, M::shortcuts}, "windows 0,0 4x1; Filer og mapper 0,1 4x1; Appsnarveier 0,2 4x1"},
    };
    for (const Case& c : cases) {
        const GalleryArrangement a(c.modules);
        EXPECT_EQ(describe(a), c.expected);
        EXPECT_TRUE(a.valid()) << c.expected;
        // modules() is worked out from the tiles, and the window tile adds nothing to it, so a
        // board with only that tile gives the empty set.
        EXPECT_EQ(a.modules(), c.modules);
    }
}

// On this board the window tile sits on row 2, with modules on row 1 above it and row 3 below. Six
// modules split 3 and 3, four split 2 and 2, three split 2 and 1. A row of three is 2 + 1 + 1
// wide, and a lone module is 2 wide and centred, which puts it at x = (4 - 2) / 2 = 1.
TEST(GalleryArrangementDefaults, FokusBoard) {
    struct Case {
        GalleryModuleSet modules;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "windows 0,2 4x1"},
        {allModules(),
         "windows 0,2 4x1; Musikk 0,1 2x1; Filer og mapper 2,1 1x1; Samtaler 3,1 1x1; Nettleserfaner 0,3 2x1; "
         "Appsnarveier 2,3 1x1; Avslutt apper 3,3 1x1"},
        {{M::music, M::files, M::tabs, M::quit},
         "windows 0,2 4x1; Musikk 0,1 2x1; Filer og mapper 2,1 2x1; Nettleserfaner 0,3 2x1; Avslutt apper 2,3 2x1"},
        {{M::music, M::files, M::tabs}, "windows 0,2 4x1; Musikk 0,1 2x1; Filer og mapper 2,1 2x1; Nettleserfaner 1,3 2x1"},
        {{M::files, M::shortcuts}, "windows 0,2 4x1; Filer og mapper 1,1 2x1; Appsnarveier 1,3 2x1"},
        {{M::quit}, "windows 0,2 4x1; Avslutt apper 1,1 2x1"},
    };
    for (const Case& c : cases) {
        const GalleryArrangement a = GalleryArrangement::focusLayout(c.modules);
        EXPECT_EQ(describe(a), c.expected);
        EXPECT_TRUE(a.valid()) << c.expected;
    }
}

// A valid layout has exactly one window tile of 4 x 1, no identity twice, each tile at least one
// cell large and inside 4 columns by 5 rows, and no two tiles overlapping. The same module may
// appear more than once as long as the identities differ: a plain module tile and two instances
// with different ids are three separate blocks.
TEST(GalleryArrangement, Validity) {
    const QUuid u = QUuid::createUuid();
    struct Case {
        const char* name;
        GalleryArrangement layout;
        bool valid;
    };
    // The INT64_MAX cases guard the bounds check against overflow. With y and height both
    // INT64_MAX, a wrapped sum is -2, which would pass a plain "y + height <= 5" test, so the
    // check cannot rest on that sum alone.
    const Case cases[] = {
        {"window tile alone", layoutOf({{W(), 0, 0, 4, 1}}), true},
        {"no tiles", GalleryArrangement(), false},
        {"no window tile", layoutOf({{mod(M::files), 0, 0, 1, 1}}), false},
        {"window tile 3 wide", layoutOf({{W(), 0, 0, 3, 1}}), false},
        {"window tile 2 high", layoutOf({{W(), 0, 0, 4, 2}}), false},
        {"two window tiles", layoutOf({{W(), 0, 0, 4, 1}, {W(), 0, 1, 4, 1}}), false},
        {"duplicate instance",
         layoutOf({{W(), 0, 0, 4, 1}, {Block::instance(M::files, u), 0, 1, 1, 1}, {Block::instance(M::files, u), 1, 1, 1, 1}}),
         false},
        {"two instances", layoutOf({{W(), 0, 0, 4, 1}, {Block::instance(M::files, u), 0, 1, 1, 1},
                                    {Block::instance(M::files, QUuid::createUuid()), 1, 1, 1, 1}, {mod(M::files), 2, 1, 1, 1}}),
         true},
        {"x + width = 5", layoutOf({{W(), 0, 0, 4, 1}, {mod(M::tabs), 3, 1, 2, 1}}), false},
        {"y + height = 6", layoutOf({{W(), 0, 0, 4, 1}, {mod(M::tabs), 0, 4, 1, 2}}), false},
        {"negative x", layoutOf({{W(), 0, 0, 4, 1}, {mod(M::tabs), -1, 1, 1, 1}}), false},
        {"zero width", layoutOf({{W(), 0, 0, 4, 1}, {mod(M::tabs), 0, 1, 0, 1}}), false},
        {"overlap", layoutOf({{W(), 0, 0, 4, 1}, {mod(M::tabs), 0, 1, 2, 2}, {mod(M::music), 1, 2, 1, 1}}), false},
        {"x = INT64_MAX", layoutOf({{W(), 0, 0, 4, 1}, {mod(M::tabs), std::numeric_limits<qint64>::max(), 1, 1, 1}}), false},
        {"width = INT64_MAX",
         layoutOf({{W(), 0, 0, 4, 1}, {mod(M::tabs), 1, 1, std::numeric_limits<qint64>::max(), 1}}), false},
        {"y + height wraps",
         layoutOf({{W(), 0, 0, 4, 1},
                   {mod(M::tabs), 0, std::numeric_limits<qint64>::max(), 1, std::numeric_limits<qint64>::max()}}),
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.layout.valid(), c.valid) << c.name;
}

// The row count is the lowest edge reached by a tile, here y 2 + height 2 = 4, and at least 1 for
// a layout without tiles.
TEST(GalleryArrangement, RowCountAndSpace) {
    EXPECT_EQ(GalleryArrangement().rowCount(), 1);
    EXPECT_EQ(layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 2, 1, 2}}).rowCount(), 4);
    EXPECT_EQ(GalleryArrangement(allModules()).rowCount(), 4);

    // 20 cells: full; 19 cells: space, even though no free 2 x 1 position remains.
    GalleryArrangement full = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 4, 4}});
    EXPECT_FALSE(full.hasSpace());
    // The window row, the 4 x 3 tile and the 3 x 1 tile cover 4 + 12 + 3 = 19 cells, leaving only
    // column 3 of row 4. hasSpace() counts cells, so it can be true while insert() still fails for
    // a wider tile.
    GalleryArrangement nineteen = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 4, 3}, {mod(M::tabs), 0, 4, 3, 1}});
    EXPECT_TRUE(nineteen.hasSpace());
    EXPECT_FALSE(nineteen.insert(Tile(mod(M::quit), 0, 0, 2, 1), false));
    EXPECT_TRUE(GalleryArrangement().hasSpace());
    // Areas must not wrap. INT64_MAX squared is 1 modulo 2^64, so wrapped products would make
    // these tiles count as 4 + 1 + 1 + 1 = 7 cells and report free space on an overfull board.
    const qint64 big = std::numeric_limits<qint64>::max();
    EXPECT_FALSE(layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 0, big, big}, {mod(M::tabs), 0, 0, big, big},
                           {mod(M::quit), 0, 0, big, big}})
                     .hasSpace());
    // INT64_MAX + 1 does not fit in qint64, so the row count stops at INT64_MAX instead of turning
    // negative.
    EXPECT_EQ(layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), big, big, 1, 1}}).rowCount(), big);
}

TEST(GalleryArrangement, InsertTriesRowsInBoardOrder) {
    // Fokus: rows 1, 3, 0, 4 (never the window row); a 2-high tile never on row 4.
    GalleryArrangement f = GalleryArrangement::focusLayout({});
    // The position the tile arrives with is ignored: it asks for 3,3 and lands on 0,1, the first
    // free cell of the first row tried.
    EXPECT_TRUE(f.insert(Tile(mod(M::music), 3, 3, 1, 1), true));
    // Music already holds column 0 of row 1, so a tile 4 wide skips to row 3, and the next one
    // goes to row 0.
    EXPECT_TRUE(f.insert(Tile(mod(M::files), 0, 0, 4, 1), true));
    EXPECT_TRUE(f.insert(Tile(mod(M::tabs), 0, 0, 4, 1), true));
    EXPECT_EQ(describe(f), "windows 0,2 4x1; Musikk 0,1 1x1; Filer og mapper 0,3 4x1; Nettleserfaner 0,0 4x1");
    const GalleryArrangement before = f;
    // Nothing fits a tile 2 high: from row 1 it would run into the window row, rows 0 and 3 are
    // taken, and from row 4 it would leave the board. The layout must come back unchanged, because
    // callers may keep using it after a false result.
    EXPECT_FALSE(f.insert(Tile(mod(M::quit), 0, 0, 1, 2), true));
    EXPECT_EQ(f, before);
    // Row 1 still has columns 1 to 3 free, so a tile 3 wide fits there at x = 1.
    EXPECT_TRUE(f.insert(Tile(mod(M::quit), 0, 0, 3, 1), true));
    EXPECT_EQ(f.tiles.back().x, 1);
    EXPECT_EQ(f.tiles.back().y, 1);
    EXPECT_TRUE(f.valid());

    // Four small tiles fill row 1 completely. The fifth must then go to row 3, below the window
    // row, before row 0 is considered.
    GalleryArrangement g = GalleryArrangement::focusLayout({});
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(g.insert(Tile(Block::instance(M::files, QUuid::createUuid()), 0, 0, 1, 1), true));
    EXPECT_EQ(g.tiles.back().y, 1);
    ASSERT_TRUE(g.insert(Tile(Block::instance(M::files, QUuid::createUuid()), 0, 0, 1, 1), true));
    EXPECT_EQ(g.tiles.back().y, 3);

    GalleryArrangement galleri(GalleryModuleSet{});
    EXPECT_TRUE(galleri.insert(Tile(mod(M::files), 0, 0, 2, 1), false));
    EXPECT_EQ(describe(galleri), "windows 0,0 4x1; Filer og mapper 0,1 2x1");
    // Row 2 is empty, so room is not what stops this tile: the board already has its window tile,
    // and a second one would make the layout invalid.
    EXPECT_FALSE(galleri.insert(Tile(W(), 0, 0, 3, 1), false));

    GalleryCard card;
    card.layout = GalleryCard::Layout::icons;
    // Insertion replaces only the position. The card and the content scale travel with the tile,
    // which lands at x = 2, right after the files tile that covers columns 0 and 1.
    Tile withCard(mod(M::quit), 3, 3, 1, 1);
    withCard.card = card;
    withCard.setContentScale(1.2);
    ASSERT_TRUE(galleri.insert(withCard, false));
    EXPECT_EQ(galleri.tiles.back().card, card);
    EXPECT_EQ(galleri.tiles.back().contentScale(), 1.2);
    EXPECT_EQ(galleri.tiles.back().x, 2);
}

// include() returns whether the board now matches the request, not whether it changed. An instance
// tile is enough for a module to count as present, so switching files on here adds nothing and
// still returns true.
TEST(GalleryArrangement, Include) {
    const QUuid u = QUuid::createUuid();
    GalleryArrangement a = layoutOf({{W(), 0, 0, 4, 1}, {Block::instance(M::files, u), 0, 1, 1, 1}});
    const GalleryArrangement before = a;
    EXPECT_TRUE(a.include(M::files, true, false));
    EXPECT_EQ(a, before);

    // A newly switched-on module gets a 1 x 1 tile in the first free cell. In the described layout
    // the asterisk marks an instance tile.
    EXPECT_TRUE(a.include(M::music, true, false));
    EXPECT_EQ(describe(a), "windows 0,0 4x1; Filer og mapper* 0,1 1x1; Musikk 1,1 1x1");

    a.tiles.push_back(Tile(mod(M::files), 2, 1, 1, 1));
    // Switching a module off removes all its tiles, the instance as well as the plain one.
    // Switching off a module that has no tile, as with tabs below, also succeeds.
    EXPECT_TRUE(a.include(M::files, false, false));
    EXPECT_EQ(describe(a), "windows 0,0 4x1; Musikk 1,1 1x1");
    EXPECT_TRUE(a.include(M::tabs, false, false));

    GalleryArrangement full = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 4, 4}});
    const GalleryArrangement fullBefore = full;
    // With all 20 cells taken there is no place for the new tile, so the call returns false and
    // leaves the layout untouched.
    EXPECT_FALSE(full.include(M::quit, true, false));
    EXPECT_EQ(full, fullBefore);
}

// The constructor chooses between the stored layout and the default for the configuration's
// modules. The second argument selects the Fokus board, whose rules for accepting a stored layout
// differ from those of the Galleri board.
TEST(GalleryArrangement, LayoutOfABoard) {
    GalleryConfiguration config;
    config.modules = {M::files, M::tabs};
    EXPECT_EQ(GalleryArrangement(config, false), GalleryArrangement(config.modules));

    // A stored layout with exactly the configuration's modules is used as it is.
    GalleryArrangement stored = layoutOf({{W(), 0, 3, 4, 1}, {mod(M::files), 0, 0, 2, 2}, {mod(M::tabs), 2, 0, 1, 1}});
    config.arrangement = stored;
    EXPECT_EQ(GalleryArrangement(config, false), stored);
    // One module fewer or more: the default.
    config.modules = {M::files};
    EXPECT_EQ(GalleryArrangement(config, false), GalleryArrangement(config.modules));
    config.modules = {M::files, M::tabs, M::quit};
    EXPECT_EQ(GalleryArrangement(config, false), GalleryArrangement(config.modules));
    config.modules = {M::files, M::tabs};
    // Invalid: replaced, never repaired.
    config.arrangement->tiles[1].width = 9;
    EXPECT_EQ(GalleryArrangement(config, false), GalleryArrangement(config.modules));

    // Fokus: the stored layout only with its window tile on row 2.
    GalleryArrangement focus = GalleryArrangement::focusLayout({M::quit});
    // This layout holds only quit while the configuration lists files and tabs. It is used all the
    // same, so the Fokus board, unlike the Galleri board, does not require its modules to match.
    config.focusArrangement = focus;
    EXPECT_EQ(GalleryArrangement(config, true), focus);

    // Assigning the stored layout again undoes the width of 9 set above, so the Galleri layout is
    // valid when the Fokus fallback draws on it.
    config.arrangement = stored;
    config.arrangement->tiles[1].sizing = WidgetSizing(40, std::nullopt, std::nullopt);
    GalleryCard card;
    card.shared = false;
    config.arrangement->tiles[1].card = card;
    // The window tile is on row 1 here, so this layout is passed over and the default Fokus layout
    // for files and tabs takes its place. Cards are carried over from the Galleri tiles, but
    // sizing is not.
    config.focusArrangement = layoutOf({{W(), 0, 1, 4, 1}, {mod(M::quit), 0, 0, 1, 1}});
    const GalleryArrangement fallback(config, true);
    EXPECT_EQ(describe(fallback), "windows 0,2 4x1; Filer og mapper 1,1 2x1; Nettleserfaner 1,3 2x1");
    EXPECT_EQ(fallback.tiles[1].card, card);
    for (const Tile& t : fallback.tiles) EXPECT_FALSE(t.sizing);
}

TEST(GalleryArrangement, ResettingPositions) {
    // One tile per module: each on its default place, keeping its card.
    GalleryCard card;
    card.layout = GalleryCard::Layout::single;
    // The tabs tile comes before the files tile here, but the reset uses the order of the default
    // layout. That is why the card set on tiles[2] is expected on tiles[1] afterwards. Sizes
    // return to the defaults too: both tiles end up 2 x 1.
    GalleryArrangement a = layoutOf({{W(), 0, 3, 4, 1}, {mod(M::tabs), 3, 0, 1, 2}, {mod(M::files), 0, 0, 2, 2}});
    a.tiles[2].card = card;
    const GalleryArrangement reset = a.resettingPositions(false);
    EXPECT_EQ(describe(reset), "windows 0,0 4x1; Filer og mapper 0,1 2x1; Nettleserfaner 2,1 2x1");
    EXPECT_EQ(reset.tiles[1].card, card);
    EXPECT_EQ(describe(a.resettingPositions(true)), "windows 0,2 4x1; Filer og mapper 1,1 2x1; Nettleserfaner 1,3 2x1");

    // A module with two tiles: every tile 1 x 1, first-fit in tile order.
    const QUuid u = QUuid::createUuid();
    // The window tile is second in this list but first in the result, at its fixed place for the
    // chosen board. The files tiles keep their order and lose their sizes, so the 2 x 2 and 2 x 1
    // tiles become neighbouring single cells on row 1.
    GalleryArrangement twice = layoutOf({{mod(M::files), 0, 0, 2, 2}, {W(), 0, 4, 4, 1}, {Block::instance(M::files, u), 2, 0, 2, 1}});
    EXPECT_EQ(describe(twice.resettingPositions(false)), "windows 0,0 4x1; Filer og mapper 0,1 1x1; Filer og mapper* 1,1 1x1");
    EXPECT_EQ(describe(twice.resettingPositions(true)), "windows 0,2 4x1; Filer og mapper 0,1 1x1; Filer og mapper* 1,1 1x1");

    // When not every tile can be placed the layout comes back as it was.
    GalleryArrangement crowded;
    crowded.tiles.push_back(Tile(W(), 0, 0, 4, 1));
    // The window row leaves 16 free cells, so the 17th tile has no place. The layout returned is
    // the original, with its tiles still stacked on 0,0, not a partly placed one.
    for (int i = 0; i < 17; ++i) crowded.tiles.push_back(Tile(Block::instance(M::files, QUuid::createUuid()), 0, 0, 1, 1));
    EXPECT_EQ(crowded.resettingPositions(false), crowded);
}

QJsonObject idJson(const Block& b) { return toJsonValue(b)->toObject(); }

// A block is stored as an object whose single known key names its kind, with the values under "_0"
// and "_1". Ids are written in upper case and read in either case, so u compares equal after a
// lower-case read.
TEST(GalleryArrangementJson, Identities) {
    const QUuid u = QUuid::fromString(QStringLiteral("6f1c2a4e-1b2c-4d5e-8f90-a1b2c3d4e5f6"));
    EXPECT_EQ(QJsonDocument(idJson(W())).toJson(QJsonDocument::Compact), "{\"windows\":{}}");
    EXPECT_EQ(QJsonDocument(idJson(mod(M::music))).toJson(QJsonDocument::Compact), "{\"module\":{\"_0\":\"Musikk\"}}");
    EXPECT_EQ(QJsonDocument(idJson(Block::instance(M::tabs, u))).toJson(QJsonDocument::Compact),
              "{\"instance\":{\"_0\":\"Nettleserfaner\",\"_1\":\"6F1C2A4E-1B2C-4D5E-8F90-A1B2C3D4E5F6\"}}");

    struct Case {
        const char* json;
        std::optional<Block> expected;
    };
    // Unknown extra keys are ignored, but two known kinds in one object are ambiguous and refused.
    // A missing or unreadable part gives nullopt, never a default block.
    const Case cases[] = {
        {R"({"windows":{}})", W()},
        {R"({"windows":{},"extra":1})", W()},
        {R"({"windows":{},"module":{"_0":"Musikk"}})", std::nullopt},
        {R"({"module":{"_0":"Musikk"}})", mod(M::music)},
        {R"({"module":{"_0":"Radio"}})", std::nullopt},
        {R"({"module":{}})", std::nullopt},
        {R"({"instance":{"_0":"Nettleserfaner","_1":"6f1c2a4e-1b2c-4d5e-8f90-a1b2c3d4e5f6"}})", Block::instance(M::tabs, u)},
        {R"({"instance":{"_0":"Nettleserfaner","_1":"not-a-uuid"}})", std::nullopt},
        {R"({"instance":{"_0":"Nettleserfaner"}})", std::nullopt},
        {R"({"tile":{}})", std::nullopt},
        {R"({})", std::nullopt},
        {R"("windows")", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeJson<Block>(c.json), c.expected) << c.json;
}

TEST(GalleryArrangementJson, TilesRoundTripAndDecodeStrictly) {
    GalleryArrangement a(allModules());
    a.tiles[1].card = GalleryCard();
    a.tiles[2].setContentScale(1.25);
    a.tiles[3].sizing = WidgetSizing(32, std::nullopt, 4);
    const auto bytes = encodeJson(a);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(decodeJson<GalleryArrangement>(*bytes), a);
    // Tile 0 is the window tile, which has no card, content scale or sizing. Those keys are left
    // out when unset, not written as null, so only the five required ones remain.
    const QJsonObject first = QJsonDocument::fromJson(*bytes).object().value("tiles").toArray()[0].toObject();
    EXPECT_EQ(QStringList(first.keys()), (QStringList{"height", "id", "width", "x", "y"}));

    // Ranges are not checked when reading.
    EXPECT_TRUE(decodeJson<GalleryArrangement>(R"({"tiles":[{"id":{"windows":{}},"x":-3,"y":9,"width":0,"height":7}]})"));
    // INT64_MAX has no exact double: it rounds to 2^63, one past the largest qint64. It must still
    // be read as a whole number, and it is left to valid() to reject the position.
    EXPECT_TRUE(decodeJson<GalleryArrangement>(
        R"({"tiles":[{"id":{"windows":{}},"x":9223372036854775807,"y":0,"width":4,"height":1}]})"));
    // Each entry but the first has a single fault inside a tile. Optional keys may be absent, but
    // once present they must decode: text for a number fails, and so does an empty card, because a
    // card has required fields of its own. One bad tile rejects the whole arrangement.
    const char* bad[] = {
        R"({})",
        R"({"tiles":[{"id":{"windows":{}},"x":0,"y":0,"width":4}]})",
        R"({"tiles":[{"id":{"windows":{}},"x":0.5,"y":0,"width":4,"height":1}]})",
        R"({"tiles":[{"id":{"windows":{}},"x":"0","y":0,"width":4,"height":1}]})",
        R"({"tiles":[{"id":{"windows":{}},"x":0,"y":0,"width":4,"height":1,"contentScale":"big"}]})",
        R"({"tiles":[{"id":{"windows":{}},"x":0,"y":0,"width":4,"height":1,"sizing":{"icon":"32"}}]})",
        R"({"tiles":[{"id":{"windows":{}},"x":0,"y":0,"width":4,"height":1,"card":{}}]})",
    };
    for (const char* json : bad) EXPECT_FALSE(decodeJson<GalleryArrangement>(json)) << json;
}

TEST(GalleryArrangement, TitlesSymbolsAndNonFiniteScale) {
    EXPECT_EQ(W().title(), "Vinduer");
    EXPECT_EQ(W().symbol(), "macwindow.on.rectangle");
    EXPECT_EQ(mod(M::quit).title(), "Avslutt apper");
    EXPECT_EQ(Block::instance(M::music, QUuid::createUuid()).symbol(), "music.note");
    EXPECT_TRUE(hasBookmarks(M::files));
    EXPECT_TRUE(hasBookmarks(M::shortcuts));
    EXPECT_FALSE(hasBookmarks(M::music));
    // Equal blocks must hash alike for lookups in hashed containers to work. The unequal pair only
    // guards against a hash that ignores the module.
    EXPECT_NE(qHash(mod(M::music)), qHash(mod(M::files)));
    EXPECT_EQ(qHash(mod(M::music)), qHash(mod(M::music)));

    Tile t(mod(M::files), 0, 1, 1, 1);
    t.setContentScale(1.5);
    // Non-finite scales leave the earlier 1.5 in place, while nullopt is the way to clear the
    // tile's own scale.
    t.setContentScale(std::numeric_limits<double>::quiet_NaN());
    t.setContentScale(std::numeric_limits<double>::infinity());
    EXPECT_EQ(t.contentScale(), 1.5);
    t.setContentScale(std::nullopt);
    EXPECT_FALSE(t.contentScale());
}

}  // namespace
}  // namespace ovinta
