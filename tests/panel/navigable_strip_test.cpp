// The scrolling strip: how it follows the selection (which moves glide, which jump), the
// renumbering into the middle copy, the visible and on-screen reports, and the item that draws
// and animates it.
#include "panel/navigable_strip.h"
#include "panel/panel_presentation.h"
#include "panel/views/navigable_strip_item.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "support/virtual_runtime.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using namespace std::chrono_literals;
using V = std::vector<int>;
using Move = NavigableStrip::Move;

// The three layouts differ only in mode: ten items, five cells in view. The middle cell is two in
// from the leading one, so centring item s puts the leading slot at s - 2.
constexpr StripLayout bounded{10, 5, StripMode::bounded};
constexpr StripLayout standard{10, 5, StripMode::standard};
constexpr StripLayout circular{10, 5, StripMode::circular};

// A strip on a clock that a test moves by hand; every selection comes a second after the last
// unless a test says otherwise.
struct Driver {
    NavigableStrip strip;
    // The clock moves only in select(), so a test knows the exact time between two selections.
    Instant now = Instant(10s);
    // Handed to the strip at each select(), so a field that a test changes counts from the next
    // selection on.
    NavigableStrip::Environment environment;

    // Cells are 80 wide with a gap of 8: neighbouring slots lie 88 apart, and five cells fill 5 *
    // 88 - 8 = 432.
    explicit Driver(StripLayout layout, int selection = 0) : strip(layout, selection, false, false, 80, 8) {}

    // Moves the clock first, so `after` is the time since the previous selection, or since 10 s
    // for the first one. A Move holds the old leading slot, the new one and whether the strip
    // glides; nullopt means that it stays where it is.
    std::optional<Move> select(int selection, Duration after = 1s, bool fromPointer = false, bool repeating = false) {
        now += after;
        return strip.select(selection, fromPointer, repeating, now, environment);
    }
    // A strip without a leading slot reads as -99, a number outside the slots of these layouts, so
    // the comparison fails with a visible value.
    int leading() const { return strip.leading().value_or(-99); }
    V shown() const { return strip.visibleIndices(); }
};

// The steps run on one strip because the standard answer depends on the window so far: 6 pulls the
// window 0 to 4 on to 2 to 6, 3 is already inside and changes nothing, and 1 pulls it back to
// start at 1. Bounded centres and then clamps: 9 - 2 = 7 becomes 5, the last slot that still fills
// five cells.
TEST(NavigableStrip, FollowsTheSelectionInEachMode) {
    struct Case {
        const char* name;
        StripLayout layout;
        int start;
        std::vector<std::pair<int, int>> steps;  // selection -> leading
    };
    // With a left start the window holds at 0 until the selection passes the middle cell: 2 still
    // gives 0, 3 gives 1. Four items in five cells leave nothing to scroll, so the leading slot
    // stays 0 even in circular mode.
    const Case cases[] = {
        {"bounded", bounded, 0, {{3, 1}, {9, 5}, {0, 0}}},
        {"standard keeps the window while it can", standard, 0, {{6, 2}, {3, 2}, {1, 1}}},
        {"circular centres", circular, 0, {{1, -1}, {2, 0}, {5, 3}}},
        {"circular starting at the left", StripLayout{10, 5, StripMode::circular, true}, 0,
         {{1, 0}, {2, 0}, {3, 1}}},
        {"everything fits", StripLayout{4, 5, StripMode::circular}, 0, {{3, 0}, {1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d(c.layout, c.start);
        for (auto [selection, leading] : c.steps) {
            d.select(selection);
            EXPECT_EQ(d.leading(), leading) << "selection " << selection;
        }
    }
}

// Negative slots belong to the copy of the list that lies before item 0: with ten items, slot -2
// shows item 8 and slot -1 item 9. The bounded strip has no copies, so selection 9 opens at 5; a
// centred 7 would leave two cells empty.
TEST(NavigableStrip, OpensAtTheSelection) {
    Driver centred(circular);
    EXPECT_EQ(centred.leading(), -2);
    EXPECT_EQ(centred.shown(), (V{8, 9, 0, 1, 2}));
    EXPECT_TRUE(centred.strip.opening());

    Driver left(StripLayout{10, 5, StripMode::circular, true});
    EXPECT_EQ(left.leading(), 0);
    EXPECT_EQ(left.shown(), (V{0, 1, 2, 3, 4}));
    // The first selection at or past the middle cell ends the opening.
    left.select(1);
    EXPECT_TRUE(left.strip.opening());
    left.select(2);
    EXPECT_FALSE(left.strip.opening());
    EXPECT_EQ(left.leading(), 0);

    Driver last(bounded, 9);
    EXPECT_EQ(last.leading(), 5);
    EXPECT_EQ(last.shown(), (V{5, 6, 7, 8, 9}));
}

// Item 0 after item 9 is slot 10, so it leads with 10 - 2 = 8, one cell on from 7, and the strip
// can glide across the end of the list. settle() then shifts by a whole list, 8 - 10 = -2. Without
// that shift, repeated wraps in one direction would use up the slots.
TEST(NavigableStrip, WrapsForwardByOneCellAndRenumbersAtRest) {
    Driver d(circular, 9);
    ASSERT_EQ(d.leading(), 7);
    // Taken from the layout at slot 8, to compare with what the strip shows once it has been
    // renumbered to -2.
    const V before = StripLayout(circular).indices(8);
    // Candidates -2, 8 and -12: -12 lies outside the slots, 8 is nearest.
    EXPECT_EQ(d.select(0), (Move{7, 8, true}));
    EXPECT_EQ(d.shown(), (V{8, 9, 0, 1, 2}));
    EXPECT_EQ(d.strip.settle(), (Move{8, -2, false}));
    EXPECT_EQ(d.leading(), -2);
    EXPECT_EQ(d.shown(), before);
    // Already in the middle copy: nothing to renumber.
    EXPECT_EQ(d.strip.settle(), std::nullopt);
    // And backwards again, one cell.
    EXPECT_EQ(d.select(9), (Move{-2, -3, true}));
    // Leading slot -3 centres slot -1, just before the middle copy 0 to 9. Adding ten gives 7,
    // which centres slot 9: the same item.
    EXPECT_EQ(d.strip.settle(), (Move{-3, 7, false}));
}

// The timing, repeat and Reduce Motion cases change one condition of the plain step from 4 to 5
// and leave its target alone, so only the glide flag differs. The cases at 100 ms and 130 ms lie
// on either side of the time limit.
TEST(NavigableStrip, GlidesOnlyForASingleUnhurriedStep) {
    struct Case {
        const char* name;
        StripLayout layout;
        int selection;
        Duration after;
        bool repeating;
        bool reduceMotion;
        std::optional<Move> move;
    };
    // From selection 4 (bounded leading 2, circular leading 2).
    const Case cases[] = {
        {"one cell", bounded, 5, 1s, false, false, Move{2, 3, true}},
        {"0.1 s after the last step", bounded, 5, 100ms, false, false, Move{2, 3, false}},
        {"0.13 s after the last step", bounded, 5, 130ms, false, false, Move{2, 3, true}},
        {"held-key repeat", bounded, 5, 1s, true, false, Move{2, 3, false}},
        {"Reduce Motion", bounded, 5, 1s, false, true, Move{2, 3, false}},
        {"a jump of two cells", bounded, 6, 1s, false, false, Move{2, 4, false}},
        {"bounded wrap to the first item", bounded, 0, 1s, false, false, Move{2, 0, false}},
        {"circular step", circular, 5, 1s, false, false, Move{2, 3, true}},
        {"standard never glides", standard, 8, 1s, false, false, Move{0, 4, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d(c.layout, 0);
        d.select(4);  // the previous step
        d.environment.reduceMotion = c.reduceMotion;
        // Item 4 is the last cell of the window 0 to 4, so standard mode hasn't moved yet and its
        // case starts from 0, not 2.
        if (c.layout.mode == StripMode::standard) ASSERT_EQ(d.leading(), 0);
        EXPECT_EQ(d.select(c.selection, c.after, false, c.repeating), c.move);
    }
}

// The third selection comes 200 ms after the first, which glided, but only 100 ms after the
// second, which jumped. It jumps too, so the time runs from the latest change and not from the
// latest glide.
TEST(NavigableStrip, TwoChangesInQuickSuccessionMoveTheSecondAtOnce) {
    Driver d(circular, 0);
    EXPECT_EQ(d.select(1, 1s), (Move{-2, -1, true}));
    EXPECT_EQ(d.select(2, 100ms), (Move{-1, 0, false}));
    // Every change restarts the measure, also one that keeps the position.
    EXPECT_EQ(d.select(3, 100ms), (Move{0, 1, false}));
    // One pause past the limit is enough to bring the glide back.
    EXPECT_EQ(d.select(4, 200ms), (Move{1, 2, true}));
}

// With centring off, a pointer selection leaves both the position and the opening alone, even for
// item 3, which lies past the middle cell. With it on, item 4 leads with 4 - 2 = 2; that is four
// cells from -2, so the strip jumps.
TEST(NavigableStrip, PointerSelectionsScrollOnlyWhenCentringIsOn) {
    Driver d(circular, 0);
    EXPECT_EQ(d.select(3, 1s, true), std::nullopt);
    EXPECT_EQ(d.leading(), -2);
    EXPECT_TRUE(d.strip.opening());

    d.environment.centerPointer = true;
    EXPECT_EQ(d.select(4, 1s, true), (Move{-2, 2, false}));
    EXPECT_FALSE(d.strip.opening());

    // Standard mode ignores the pointer even with centring on: item 7 lies outside the window 0 to
    // 4, and the window stays.
    Driver s(standard, 0);
    s.environment.centerPointer = true;
    EXPECT_EQ(s.select(7, 1s, true), std::nullopt);
    EXPECT_EQ(s.leading(), 0);
}

// A new layout keeps the selection, here 6, and works out the leading slot again: 6 - 2 = 4 with
// five cells, 6 - 1 = 5 with three. The move from 4 to 5 is a single cell but does not glide, as
// it is no step of the selection.
TEST(NavigableStrip, ANewListStartsAfreshAndReportsWhatItShows) {
    Driver d(StripLayout{10, 5, StripMode::circular, true}, 0);
    std::vector<V> visible;
    d.strip.visible = [&](const V& v) { visible.push_back(v); };
    d.select(6);
    EXPECT_FALSE(d.strip.opening());
    EXPECT_EQ(d.leading(), 4);

    // Same leading slot for the new list: nothing moves, but the opening starts again.
    EXPECT_EQ(d.strip.setLayout(StripLayout{12, 5, StripMode::circular, true}), std::nullopt);
    EXPECT_TRUE(d.strip.opening());
    EXPECT_EQ(d.leading(), 4);
    EXPECT_EQ(d.strip.setLayout(StripLayout{10, 3, StripMode::circular}), (Move{4, 5, false}));
    // One report from select(6) and one from the change to three cells. The twelve-item list
    // showed the same items 4 to 8 and added none.
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0], (V{4, 5, 6, 7, 8}));
    EXPECT_EQ(visible[1], (V{5, 6, 7}));
    // An equal layout is no change.
    EXPECT_EQ(d.strip.setLayout(StripLayout{10, 3, StripMode::circular}), std::nullopt);
    EXPECT_EQ(visible.size(), 2u);
}

// The viewport is 432 wide and the sixth cell starts at 440. Scrolled by 40, the right edge
// reaches 472 and shows 32 of that cell; scrolled by 48, it reaches 480 and shows 40, exactly
// half, which counts.
TEST(NavigableStrip, ReportsTheCellsAtLeastHalfOnScreen) {
    NavigableStrip strip(circular, 0, false, false, 80, 8);
    std::vector<V> reports;
    strip.onScreen = [&](const V& v) { reports.push_back(v); };
    const double atRest = strip.offset(-2);
    // The offset comes from the caller, so a position between two slots can be reported although
    // the leading slot is a whole number.
    strip.reportOnScreen(atRest, strip.viewportWidth());
    strip.reportOnScreen(atRest, strip.viewportWidth());  // unchanged: no report
    // 40 points on, the first cell is still half in view (40 of 80) and the sixth only 32: the
    // same cells, no report. 48 points on, the sixth is half in and the first is out.
    strip.reportOnScreen(atRest + 40, strip.viewportWidth());
    strip.reportOnScreen(atRest + 48, strip.viewportWidth());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (V{8, 9, 0, 1, 2}));
    EXPECT_EQ(reports[1], (V{9, 0, 1, 2, 3}));
}

// Three copies of ten items give the slots -10 to 19, so the leading slot is held between -10 and
// 20 - 5 = 15. Both calls go beyond an end and are cut off there. From 15 the centre is slot 17,
// and settle() takes off ten.
TEST(NavigableStrip, ScrollingByHandEndsTheOpeningAndStaysInsideTheSlots) {
    Driver d(circular, 0);
    d.strip.beginScrolling();
    EXPECT_FALSE(d.strip.opening());
    d.strip.scrolled(-40);
    EXPECT_EQ(d.leading(), -10);
    d.strip.scrolled(40);
    EXPECT_EQ(d.leading(), 15);
    EXPECT_EQ(d.strip.settle(), (Move{15, 5, false}));
    // The nearest slot changes at half the distance of 88: 30 is below 44 and stays at 3, 50 is
    // above it and gives 4.
    EXPECT_EQ(d.strip.nearestLeading(d.strip.offset(3) + 30), 3);
    EXPECT_EQ(d.strip.nearestLeading(d.strip.offset(3) + 50), 4);
}

// Only a stored Boolean can turn a setting on. The number 1 and a string read as off, just like a
// missing key.
TEST(NavigableStrip, StoredSettings) {
    struct Case {
        const char* name;
        std::optional<DefaultsValue> centerPointer;
        std::optional<DefaultsValue> centerOnOpen;
        bool pointerScrolls;
        bool centred;
    };
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt, false, false},
        {"on", DefaultsValue(true), DefaultsValue(true), true, true},
        {"off", DefaultsValue(false), DefaultsValue(false), false, false},
        {"not Booleans", DefaultsValue(1), DefaultsValue("ja"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDefaults d;
        // Written only when the case has a value, so "missing" tests an absent key.
        if (c.centerPointer) d.set(QString::fromLatin1(NavigableStrip::centerPointerKey), *c.centerPointer);
        if (c.centerOnOpen) d.set(QString::fromLatin1(NavigableStrip::compactCenterOnOpenKey), *c.centerOnOpen);
        // Reduce Motion is passed in by the caller and not read from the defaults, so it is true
        // here whatever the case stores.
        EXPECT_EQ(NavigableStrip::Environment::stored(d, true), (NavigableStrip::Environment{true, c.pointerScrolls}));
        EXPECT_EQ(NavigableStrip::compactCenterOnOpen(d), c.centred);
    }
}

// --- The item ---

class NavigableStripItemTest : public test::RuntimeTest {
protected:
    // The scene takes ownership of the item, so the returned pointer is valid as long as the scene
    // keeps it. The reports are connected before the item enters the scene, because the tests
    // expect the first ones to be recorded when make() returns.
    NavigableStripItem* make(StripLayout layout, int selection) {
        auto* item = new NavigableStripItem(NavigableStrip(layout, selection, false, false, 80, 8), 90,
                                            [this](int index, int slot, QGraphicsItem* parent) {
                                                // As a child of `parent`, the cell moves with it and
                                                // is deleted with it.
                                                auto* cell = new QGraphicsRectItem(0, 0, 80, 90, parent);
                                                cell->setData(0, index);
                                                ++built;
                                                (void)slot;
                                                return cell;
                                            });
        item->strip().visible = [this](const V& v) { visible.push_back(v); };
        item->strip().onScreen = [this](const V& v) { onScreen.push_back(v); };
        scene.addItem(item);
        return item;
    }
    // The items of the cells in the viewport, left to right.
    static V inView(const NavigableStripItem& strip) {
        V out;
        for (const auto& cell : strip.cells()) {
            const QRectF f = strip.cellFrame(cell.slot);
            // Half a point of slack keeps rounding from dropping a cell at the edge. The spare
            // cell on the left begins at -88 and is still left out.
            if (f.left() >= -0.5 && f.right() <= strip.boundingRect().right() + 0.5) out.push_back(cell.item);
        }
        return out;
    }

    QGraphicsScene scene;
    int built = 0;
    std::vector<V> visible;
    std::vector<V> onScreen;
};

// The window -2 to 2 with one spare cell on either side makes the slots -3 to 3, in which item 0
// occurs once.
TEST_F(NavigableStripItemTest, BuildsTheCellsAroundTheViewportAndReportsWhenShown) {
    auto* strip = make(circular, 0);
    EXPECT_EQ(strip->boundingRect(), QRectF(0, 0, 5 * 88 - 8, 90));
    EXPECT_TRUE(strip->flags() & QGraphicsItem::ItemClipsChildrenToShape);
    EXPECT_EQ(inView(*strip), (V{8, 9, 0, 1, 2}));
    // One cell to either side, not all thirty slots.
    EXPECT_EQ(strip->cells().size(), 7u);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0], (V{8, 9, 0, 1, 2}));
    ASSERT_EQ(onScreen.size(), 1u);
    EXPECT_EQ(onScreen[0], (V{8, 9, 0, 1, 2}));
    EXPECT_EQ(strip->cellsOf(0).size(), 1u);
}

TEST_F(NavigableStripItemTest, AStepGlidesOverEightyFiveMillisecondsThenRenumbers) {
    auto* strip = make(circular, 9);
    ASSERT_EQ(strip->strip().leading(), 7);
    runtime.advance(1s);
    strip->setSelection(0, false, false);
    QPropertyAnimation* step = strip->stepAnimation();
    ASSERT_TRUE(strip->isStepping());
    // Paused, so that only setCurrentTime() moves the animation and the checks don't depend on how
    // fast the test runs.
    step->pause();
    EXPECT_EQ(step->duration(), 85);
    const double from = strip->strip().offset(7);
    const double to = strip->strip().offset(8);
    step->setCurrentTime(40);
    // 40 of 85 ms is just short of half time, where a linear run would have covered about 47 % of
    // the 88 points.
    EXPECT_GT(strip->offset(), from + 0.5 * (to - from));  // eased out: past half way at half time
    EXPECT_LT(strip->offset(), to);
    // Setting the full duration ends the animation although it was paused, and the strip settles
    // at that point.
    step->setCurrentTime(85);
    EXPECT_FALSE(strip->isStepping());
    // At rest the slots are renumbered into the middle copy; the same items stay in place.
    EXPECT_EQ(strip->strip().leading(), -2);
    // Slots 8 and -2 lie 880 points apart, so the offset has to change together with the numbering
    // or the view would visibly jump.
    EXPECT_DOUBLE_EQ(strip->offset(), strip->strip().offset(-2));
    EXPECT_EQ(inView(*strip), (V{8, 9, 0, 1, 2}));
}

// The second selection arrives while the first still glides. It has to end that glide as well as
// jump, or the running animation would pull the offset back towards slot -1.
TEST_F(NavigableStripItemTest, QuickChangesAndReduceMotionMoveAtOnce) {
    auto* strip = make(circular, 0);
    runtime.advance(1s);
    strip->setSelection(1, false, false);
    ASSERT_TRUE(strip->isStepping());
    runtime.advance(100ms);
    strip->setSelection(2, false, false);
    EXPECT_FALSE(strip->isStepping());
    EXPECT_DOUBLE_EQ(strip->offset(), strip->strip().offset(0));
    EXPECT_EQ(inView(*strip), (V{0, 1, 2, 3, 4}));

    strip->setEnvironment({true, false});
    // A full second rules out haste, so Reduce Motion alone explains why this one-cell step
    // doesn't glide.
    runtime.advance(1s);
    strip->setSelection(3, false, false);
    EXPECT_FALSE(strip->isStepping());
    EXPECT_EQ(inView(*strip), (V{1, 2, 3, 4, 5}));
}

TEST_F(NavigableStripItemTest, FollowsTheStoredSettingAndReduceMotionAsTheyChange) {
    SimMac mac;
    MemoryDefaults defaults;
    PanelServices services;
    services.defaults = &defaults;
    services.display = &mac.displayOptions();
    // Reads the defaults and the display options again later on, so both are declared before it
    // and outlive it.
    PanelPresentation presentation(services);
    auto* strip = make(circular, 0);
    // As the panel does it: the environment read afresh at every selection change.
    auto select = [&](int selection, bool fromPointer) {
        // Goes before setSelection(), which decides whether to scroll and glide by the environment
        // the item holds at that moment.
        strip->setEnvironment(presentation.stripEnvironment());
        strip->setSelection(selection, fromPointer, false);
    };
    runtime.advance(1s);
    select(4, true);  // by the pointer, centring off
    EXPECT_EQ(strip->strip().leading(), -2);
    defaults.set(QString::fromLatin1(NavigableStrip::centerPointerKey), true);
    mac.displayOptions().setReduceMotion(true);
    runtime.advance(1s);
    select(5, true);
    EXPECT_EQ(strip->strip().leading(), 3);
    EXPECT_FALSE(strip->isStepping());
    mac.displayOptions().setReduceMotion(false);
    runtime.advance(1s);
    // From 3 to 4 is one cell, a second after the last change, so with Reduce Motion off again the
    // step glides.
    select(6, false);
    EXPECT_TRUE(strip->isStepping());
}

TEST_F(NavigableStripItemTest, WheelScrollsCellByCellAndANewListResets) {
    auto* strip = make(bounded, 0);
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    // In Qt a delta of -120 is one notch of an ordinary wheel; without a scroll phase it is not
    // part of a trackpad gesture.
    wheel.setDelta(-120);
    wheel.setOrientation(Qt::Vertical);
    wheel.setPhase(Qt::NoScrollPhase);
    wheel.setScenePos(QPointF(20, 20));
    // Sent to the scene, which passes it on to the item under scenePos; (20, 20) lies in the first
    // cell.
    QCoreApplication::sendEvent(&scene, &wheel);
    EXPECT_EQ(strip->strip().leading(), 1);
    EXPECT_EQ(inView(*strip), (V{1, 2, 3, 4, 5}));
    // The end of the list holds.
    for (int i = 0; i < 8; ++i) QCoreApplication::sendEvent(&scene, &wheel);
    EXPECT_EQ(strip->strip().leading(), 5);

    // The position scrolled to by hand is dropped. The selection is still 0, so the strip opens at
    // -2, where twenty items show 18 and 19 first.
    strip->setLayout(StripLayout{20, 5, StripMode::circular});
    EXPECT_TRUE(strip->strip().opening());
    EXPECT_EQ(inView(*strip), (V{18, 19, 0, 1, 2}));
    EXPECT_EQ(visible.back(), (V{18, 19, 0, 1, 2}));
}

}  // namespace
}  // namespace ovinta
