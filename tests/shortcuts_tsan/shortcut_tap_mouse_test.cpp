/*
 * Feeds mouse events to the tap and checks two things for each: whether the event goes on to the
 * window below, and which action reaches the main thread. Each table row first builds its session
 * with real key events, then names the panel area, then plays its clicks in order against one tap,
 * so a swallowed press affects the drags and releases after it. A separate test covers a press
 * during a held Tab.
 */
#include "tap_fixture.h"

namespace ovinta {
namespace {

using Action = ShortcutFilter::Action;
using test::TapTest;
using T = InputEventType;

// The panel's click area in event space: lower left (100, 100), 200 × 100.
const QRectF panel(100, 100, 200, 100);
const QPointF inside(150, 150);
const QPointF outside(50, 50);
const QPointF farEdge(300, 150);  // the right edge is outside

struct Click {
    T type;
    QPointF at;
    bool passes;
    std::optional<Action> action;
};

struct MouseCase {
    const char* name;
    bool selectOnRelease;
    bool open;  // a session held by Command-Tab before the clicks
    std::vector<Click> clicks;
    bool showingAfter;
};

class ShortcutTapMouse : public TapTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(ShortcutTapMouse, FollowsTheMouseRules) {
    const MouseCase& c = GetParam();
    tap.setSelectOnRelease(c.selectOnRelease);
    ASSERT_TRUE(tap.start());
    if (c.open) {
        commandDown();
        tabDown();
        tabUp();
        // With select-on-release off, letting go of Command leaves the session waiting instead of
        // choosing, which is the state the outside-click rows need.
        if (!c.selectOnRelease) commandUp();
    }
    tap.setPanelAreas({panel});
    // Discards the actions of opening the session, so the first click is compared with its own
    // action alone.
    drain();
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
        const Click& click = c.clicks[i];
        SCOPED_TRACE("click " + std::to_string(i + 1));
        EXPECT_EQ(inject(InputEvent::mouse(click.type, click.at)), click.passes);
        auto got = drain();
        EXPECT_EQ(got, click.action ? std::vector{*click.action} : std::vector<Action>{});
    }
    EXPECT_EQ(tap.showing(), c.showingAfter);
}

// The block belongs to one button. In the waiting row the left press is swallowed, so its drag and
// release are too, while a right drag in between passes; once the left release is swallowed, the
// next left drag passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutTapMouse,
    ::testing::Values(
        MouseCase{"InsideThePanelPasses", true, true,
                  {{T::leftMouseDown, inside, true, {}}, {T::leftMouseUp, inside, true, {}}}, true},
        MouseCase{"WithoutASessionEverythingPasses", false, false,
                  {{T::leftMouseDown, outside, true, {}}, {T::leftMouseUp, outside, true, {}}}, false},
        MouseCase{"OutsideWithSelectOnReleaseDismissesAndReachesTheWindow", true, true,
                  {{T::rightMouseDown, outside, true, Action::dismiss()},
                   {T::rightMouseDragged, outside, true, {}},
                   {T::rightMouseUp, outside, true, {}}},
                  false},
        MouseCase{"TheFarEdgeIsOutside", true, true, {{T::leftMouseDown, farEdge, true, Action::dismiss()}}, false},
        MouseCase{"OutsideInWaitingModeIsSwallowedDownToItsRelease", false, true,
                  {{T::leftMouseDown, outside, false, Action::outsideClick()},
                   {T::leftMouseDragged, outside, false, {}},
                   {T::rightMouseDragged, outside, true, {}},
                   {T::leftMouseUp, outside, false, {}},
                   {T::leftMouseDragged, outside, true, {}},
                   {T::leftMouseUp, outside, true, {}}},
                  false},
        MouseCase{"ALaterPressOfThatButtonClearsTheBlock", false, true,
                  {{T::otherMouseDown, outside, false, Action::outsideClick()},
                   {T::otherMouseDown, outside, true, {}},
                   {T::otherMouseUp, outside, true, {}}},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapTest, APressEndsANavigationHold) {
    tap.start();
    commandDown();
    tabDown();
    tap.setPanelAreas({panel});
    inject(InputEvent::mouse(T::leftMouseDown, inside));
    EXPECT_TRUE(tap.showing());
    // Takes out the step of the Tab press itself. Tab is never released here, so only the mouse
    // press can have stopped the repeats.
    drain();
    // The hold is gone: no repeated steps follow.
    runtime.advance(std::chrono::seconds(3));
    EXPECT_TRUE(actions.empty());
}

}  // namespace
}  // namespace ovinta
