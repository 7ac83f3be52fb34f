// The collision rules of board edits: the worked examples as one table, and random edits.
#include "arrangement_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

namespace ovinta {
namespace {

using namespace test;
using Edit = GalleryArrangement::Edit;

// D: the Galleri default with all six modules; F: the Fokus default with all six.
GalleryArrangement D() { return GalleryArrangement(allModules()); }
// D has the window row at 0, music, files, conversations and tabs as 1x1 tiles in row 1, quit 4x1
// in row 2 and shortcuts 4x1 in row 3. F has music 2x1, files and conversations in row 1, the
// window row at 2, and tabs 2x1, shortcuts and quit in row 3. The expected strings below are read
// against these.
GalleryArrangement F() { return GalleryArrangement::focusLayout(allModules()); }

TEST(CollisionEngine, WorkedExamples) {
    const std::string unchanged = "unchanged";
    // Column 1 is free and files can give way by one column. Music widens to 2, then to 3 while
    // files goes to column 3; the third step is refused because files would leave the board.
    const GalleryArrangement partial =
        layoutOf({{W(), 0, 0, 4, 1}, {mod(M::music), 0, 1, 1, 1}, {mod(M::files), 2, 1, 1, 1}});
    struct Case {
        const char* name;
        GalleryArrangement input;
        std::function<GalleryArrangement(const GalleryArrangement&)> edit;
        std::string expected;
    };
    // Two traces: music moved two rows down from 0,1 lands on shortcuts in row 3, which goes to
    // row 4, while quit in row 2 is passed over. A corner edit tries the width first; in D that
    // would push tabs past column 3 and is refused, but the height is still tried, and quit and
    // shortcuts each go down a row.
    const Case cases[] = {
        {"music one column right swaps with files", D(),
         [](auto& a) { return a.editing(mod(M::music), Edit::move, 1, 0, false); },
         "windows 0,0 4x1; Musikk 1,1 1x1; Filer og mapper 0,1 1x1; Samtaler 2,1 1x1; Nettleserfaner 3,1 1x1; "
         "Avslutt apper 0,2 4x1; Appsnarveier 0,3 4x1"},
        {"tabs three columns left pushes the row right", D(),
         [](auto& a) { return a.editing(mod(M::tabs), Edit::move, -3, 0, false); },
         "windows 0,0 4x1; Musikk 1,1 1x1; Filer og mapper 2,1 1x1; Samtaler 3,1 1x1; Nettleserfaner 0,1 1x1; "
         "Avslutt apper 0,2 4x1; Appsnarveier 0,3 4x1"},
        {"music one row down pushes quit and shortcuts down", D(),
         [](auto& a) { return a.editing(mod(M::music), Edit::move, 0, 1, false); },
         "windows 0,0 4x1; Musikk 0,2 1x1; Filer og mapper 1,1 1x1; Samtaler 2,1 1x1; Nettleserfaner 3,1 1x1; "
         "Avslutt apper 0,3 4x1; Appsnarveier 0,4 4x1"},
        {"music two rows down pushes only shortcuts", D(),
         [](auto& a) { return a.editing(mod(M::music), Edit::move, 0, 2, false); },
         "windows 0,0 4x1; Musikk 0,3 1x1; Filer og mapper 1,1 1x1; Samtaler 2,1 1x1; Nettleserfaner 3,1 1x1; "
         "Avslutt apper 0,2 4x1; Appsnarveier 0,4 4x1"},
        {"music by (1, 1) pushes quit down", D(),
         [](auto& a) { return a.editing(mod(M::music), Edit::move, 1, 1, false); },
         "windows 0,0 4x1; Musikk 1,2 1x1; Filer og mapper 1,1 1x1; Samtaler 2,1 1x1; Nettleserfaner 3,1 1x1; "
         "Avslutt apper 0,3 4x1; Appsnarveier 0,4 4x1"},
        {"quit one row up swaps with the row-1 tiles", D(),
         [](auto& a) { return a.editing(mod(M::quit), Edit::move, 0, -1, false); },
         "windows 0,0 4x1; Musikk 0,2 1x1; Filer og mapper 1,2 1x1; Samtaler 2,2 1x1; Nettleserfaner 3,2 1x1; "
         "Avslutt apper 0,1 4x1; Appsnarveier 0,3 4x1"},
        {"nudging files up against the window row", D(), [](auto& a) { return a.nudging(mod(M::files), 0, -1); },
         unchanged},
        {"nudging music down in Fokus jumps the window row", F(), [](auto& a) { return a.nudging(mod(M::music), 0, 1); },
         "windows 0,2 4x1; Musikk 0,3 2x1; Filer og mapper 2,1 1x1; Samtaler 3,1 1x1; Nettleserfaner 0,4 2x1; "
         "Appsnarveier 2,3 1x1; Avslutt apper 3,3 1x1"},
        {"nudging tabs up in Fokus jumps the window row", F(), [](auto& a) { return a.nudging(mod(M::tabs), 0, -1); },
         "windows 0,2 4x1; Musikk 0,0 2x1; Filer og mapper 2,1 1x1; Samtaler 3,1 1x1; Nettleserfaner 0,1 2x1; "
         "Appsnarveier 2,3 1x1; Avslutt apper 3,3 1x1"},
        {"window row down by 1", D(), [](auto& a) { return a.editing(W(), Edit::move, 0, 1, false); },
         "windows 0,1 4x1; Musikk 0,0 1x1; Filer og mapper 1,0 1x1; Samtaler 2,0 1x1; Nettleserfaner 3,0 1x1; "
         "Avslutt apper 0,2 4x1; Appsnarveier 0,3 4x1"},
        {"window row down by 4", D(), [](auto& a) { return a.editing(W(), Edit::move, 3, 4, false); },
         "windows 0,4 4x1; Musikk 0,0 1x1; Filer og mapper 1,0 1x1; Samtaler 2,0 1x1; Nettleserfaner 3,0 1x1; "
         "Avslutt apper 0,1 4x1; Appsnarveier 0,2 4x1"},
        {"widening music would push past column 3", D(),
         [](auto& a) { return a.editing(mod(M::music), Edit::width, 1, 0, false); }, unchanged},
        {"music one row taller", D(), [](auto& a) { return a.editing(mod(M::music), Edit::height, 0, 1, false); },
         "windows 0,0 4x1; Musikk 0,1 1x2; Filer og mapper 1,1 1x1; Samtaler 2,1 1x1; Nettleserfaner 3,1 1x1; "
         "Avslutt apper 0,3 4x1; Appsnarveier 0,4 4x1"},
        {"corner (+1, +1): the width phase fails, the height phase succeeds", D(),
         [](auto& a) { return a.editing(mod(M::music), Edit::corner, 1, 1, false); },
         "windows 0,0 4x1; Musikk 0,1 1x2; Filer og mapper 1,1 1x1; Samtaler 2,1 1x1; Nettleserfaner 3,1 1x1; "
         "Avslutt apper 0,3 4x1; Appsnarveier 0,4 4x1"},
        {"Fokus with lockRow: music taller would push the window row", F(),
         [](auto& a) { return a.editing(mod(M::music), Edit::height, 0, 1, true); }, unchanged},
        {"Fokus without lockRow: music taller moves the window row to 3", F(),
         [](auto& a) { return a.editing(mod(M::music), Edit::height, 0, 1, false); },
         "windows 0,3 4x1; Musikk 0,1 2x2; Filer og mapper 2,1 1x1; Samtaler 3,1 1x1; Nettleserfaner 0,4 2x1; "
         "Appsnarveier 2,4 1x1; Avslutt apper 3,4 1x1"},
        {"width dx -5 on a 2-wide tile shrinks it to 1", F(),
         [](auto& a) { return a.editing(mod(M::music), Edit::width, -5, 0, true); },
         "windows 0,2 4x1; Musikk 0,1 1x1; Filer og mapper 2,1 1x1; Samtaler 3,1 1x1; Nettleserfaner 0,3 2x1; "
         "Appsnarveier 2,3 1x1; Avslutt apper 3,3 1x1"},
        {"width dx +3 grows cell by cell and stops at the first refusal", partial,
         [](auto& a) { return a.editing(mod(M::music), Edit::width, 3, 0, false); },
         "windows 0,0 4x1; Musikk 0,1 3x1; Filer og mapper 3,1 1x1"},
    };
    for (const Case& c : cases) {
        const GalleryArrangement result = c.edit(c.input);
        // A refused edit has to give back the input itself. Comparing the layouts is stricter than
        // comparing their strings, which leave out the UUIDs of instances.
        if (c.expected == unchanged)
            EXPECT_EQ(result, c.input) << c.name << ": " << describe(result);
        else
            EXPECT_EQ(describe(result), c.expected) << c.name;
        EXPECT_TRUE(result.valid()) << c.name;
    }
}

TEST(CollisionEngine, WindowTileAndUnknownIdentitiesAreLeftAlone) {
    // A fresh UUID matches no tile, although a files tile is on the board: an edit finds its tile
    // by identity, not by module.
    const Block unknown = Block::instance(M::files, QUuid::createUuid());
    for (const GalleryArrangement& input : {D(), F()}) {
        // The window tile has a fixed size, so a resize leaves the layout as it is.
        for (Edit e : {Edit::width, Edit::height, Edit::corner})
            EXPECT_EQ(input.editing(W(), e, 1, 1, false), input);
        for (Edit e : {Edit::move, Edit::width, Edit::height, Edit::corner}) {
            // With lockRow set, the window row is held even against a move of the strip itself.
            EXPECT_EQ(input.editing(W(), e, 0, 1, true), input);
            EXPECT_EQ(input.editing(unknown, e, 1, 1, false), input);
        }
        EXPECT_EQ(input.nudging(unknown, 1, 1), input);
        EXPECT_EQ(input.nudging(unknown, 0, -1), input);
        EXPECT_EQ(input.nudging(W(), 1, 0), input);
    }
}

TEST(CollisionEngine, WindowNudgeFindsTheNearestValidRow) {
    // A 2-high tile under the window row: one row down is blocked, two rows down works.
    const GalleryArrangement a = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), 0, 1, 4, 2}});
    // An edit tries exactly the distance asked for, while a nudge looks further the same way for a
    // row that works. With the strip at row 1 there is one row above it, too few for the 2-high
    // tile; at row 2 the tile fits in rows 0 and 1.
    EXPECT_EQ(a.editing(W(), Edit::move, 0, 1, false), a);
    EXPECT_EQ(describe(a.nudging(W(), 0, 1)), "windows 0,2 4x1; Filer og mapper 0,0 4x2");
    EXPECT_EQ(a.nudging(W(), 0, -1), a);
    const GalleryArrangement bottom = layoutOf({{W(), 0, 4, 4, 1}});
    // Row 4 is the lowest one the strip can take, so a nudge down finds nothing.
    EXPECT_EQ(bottom.nudging(W(), 0, 1), bottom);
    EXPECT_EQ(describe(bottom.nudging(W(), 0, -1)), "windows 0,3 4x1");
}

TEST(CollisionEngine, HugeStoredCoordinatesNeitherFitNorWrap) {
    // One more than big or one less than small does not fit in 64 bits, and signed overflow is
    // undefined in C++, so a plain sum of position and size or distance cannot be relied on for
    // these values.
    const qint64 big = std::numeric_limits<qint64>::max();
    const qint64 small = std::numeric_limits<qint64>::min();
    const GalleryArrangement a = layoutOf({{W(), 0, 0, 4, 1}, {mod(M::files), big, 1, 1, 1}, {mod(M::tabs), 0, small, 1, big}});
    for (Edit e : {Edit::move, Edit::width, Edit::height, Edit::corner}) {
        for (qint64 d : {big, small, qint64(1), qint64(-1)}) {
            for (const Block& id : {mod(M::files), mod(M::tabs), W()}) {
                const GalleryArrangement r = a.editing(id, e, d, d, false);
                // The input itself lies off the grid, so an untouched result is accepted without
                // being valid; a changed one must be valid.
                EXPECT_TRUE(r == a || r.valid());
                const GalleryArrangement n = a.nudging(id, d > 0 ? 1 : -1, d > 0 ? 1 : -1);
                EXPECT_TRUE(n == a || n.valid());
            }
        }
    }
}

// A window strip stored far off the grid: every edit answers at once (the walk toward the grid used
// to take a step per row), with the layout that the nearest row on the grid allows or the input.
TEST(CollisionEngine, AWindowStripFarOffTheGridAnswersAtOnce) {
    const qint64 small = std::numeric_limits<qint64>::min();
    // One below the maximum, so that the row plus the strip's height of 1 still fits in 64 bits.
    const qint64 big = std::numeric_limits<qint64>::max() - 1;
    struct Case {
        qint64 row;
        qint64 by;
        const char* moved;  // none: the input unchanged
    };
    // A strip far below the grid is taken to row 4, even by a step further down. For big and small
    // the sum is -2, which is held to row 0, and music makes room by going to row 1. A strip far
    // above the grid stays where it is for each of the steps tried here.
    const Case cases[] = {
        {small, 1, nullptr},
        {small, -1, nullptr},
        {small, 3, nullptr},
        {-10'000'000, 1, nullptr},
        {-10'000'000, -1, nullptr},
        {10'000'000, -1, "windows 0,4 4x1; Musikk 0,0 1x1"},
        {10'000'000, 1, "windows 0,4 4x1; Musikk 0,0 1x1"},
        {big, -1, "windows 0,4 4x1; Musikk 0,0 1x1"},
        {big, small, "windows 0,0 4x1; Musikk 0,1 1x1"},
    };
    for (const Case& c : cases) {
        const GalleryArrangement a = layoutOf({{W(), 0, c.row, 4, 1}, {mod(M::music), 0, 0, 1, 1}});
        const GalleryArrangement moved = a.editing(W(), Edit::move, 0, c.by, false);
        if (c.moved)
            EXPECT_EQ(describe(moved), c.moved) << c.row << " by " << c.by;
        else
            EXPECT_EQ(moved, a) << c.row << " by " << c.by << ": " << describe(moved);
        const GalleryArrangement nudged = a.nudging(W(), 0, c.by > 0 ? 1 : -1);
        EXPECT_TRUE(nudged == a || nudged.valid()) << describe(nudged);
        // This starts from the input again, so music is nudged while the strip is still off the
        // grid.
        const GalleryArrangement other = a.nudging(mod(M::music), 0, c.by > 0 ? 1 : -1);
        EXPECT_TRUE(other == a || other.valid()) << describe(other);
    }
}

// Random edits from random starting layouts: every result is the input or a valid layout, and an
// edit with lockRow never moves the window row.
TEST(CollisionEngine, RandomEditsGiveTheInputOrAValidLayout) {
    // The fixed seed repeats the picks from run to run, so a failure can be replayed. How
    // uniform_int_distribution maps the numbers is left to the standard library, so another
    // library may pick differently.
    std::mt19937 random(20260314);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::vector<GalleryModule> kinds = {M::music, M::files, M::conversations, M::tabs, M::shortcuts, M::quit};
    int changed = 0;
    for (int round = 0; round < 400; ++round) {
        GalleryModuleSet modules;
        for (GalleryModule m : kinds)
            if (pick(0, 1)) modules.insert(m);
        const bool focus = pick(0, 1);
        GalleryArrangement layout = focus ? GalleryArrangement::focusLayout(modules) : GalleryArrangement(modules);
        // Each instance has its own UUID, so the same module can be on one board several times.
        for (int extra = pick(0, 4); extra > 0; --extra)
            layout.insert(Tile(Block::instance(kinds[size_t(pick(0, 5))], QUuid::createUuid()), 0, 0, pick(1, 2), pick(1, 2)),
                          focus);
        // Sometimes start from an invalid layout.
        if (pick(0, 9) == 0 && layout.tiles.size() > 1) layout.tiles[1].x = pick(-2, 5);
        for (int step = 0; step < 25; ++step) {
            // There must be at least one tile, since a range that ends at -1 is undefined. The id
            // taken below is a copy and stays good when layout is replaced.
            const Tile& target = layout.tiles[size_t(pick(0, int(layout.tiles.size()) - 1))];
            // About one pick in 13 is an instance with a null UUID, which stands for a tile that
            // is not on the board.
            const Block id = pick(0, 12) == 0 ? Block::instance(M::quit, QUuid()) : target.id;
            const bool lockRow = focus && pick(0, 3) != 0;
            GalleryArrangement result;
            // About a third of the steps are nudges by at most one cell. The others shift by up to
            // 5, more than the four columns, so some run into the edge.
            const bool nudge = pick(0, 2) == 0;
            if (nudge)
                result = layout.nudging(id, pick(-1, 1), pick(-1, 1));
            else
                result = layout.editing(id, Edit(pick(0, 3)), pick(-5, 5), pick(-5, 5), lockRow);
            ASSERT_TRUE(result == layout || result.valid()) << describe(layout) << " -> " << describe(result);
            // Nudges take no lockRow and may move the window row, so they are left out of this
            // check.
            if (!nudge && lockRow && result != layout) {
                ASSERT_EQ(result.windowRow(), layout.windowRow());
            }
            // An edit moves or resizes tiles but must not add or drop one.
            ASSERT_EQ(result.tiles.size(), layout.tiles.size());
            if (result != layout) ++changed;
            // Each step starts from the last result, so up to 25 edits build on each other, also
            // after an invalid start.
            layout = result;
        }
    }
    // An engine that returned its input each time would pass the checks above. Of the 400 * 25 =
    // 10,000 steps, more than 1000 have to change the layout.
    EXPECT_GT(changed, 1000);  // the edits really moved things
}

}  // namespace
}  // namespace ovinta
