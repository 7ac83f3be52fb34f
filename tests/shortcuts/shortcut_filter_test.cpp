/*
 * Plays scripted keyboard events into a ShortcutFilter and compares each answer, block flag and
 * action, with the scripted one. The events of a case run in order through one filter, so a step
 * depends on the state left by those before it, such as an open session, a held Tab or a Command
 * key that is down. Shared openings put the filter into a session or into waiting mode, and a case
 * appends its own steps. The plain tests at the end cover what the scripts leave out: the contents
 * of a navigation hold and an event that is not from the keyboard.
 */
#include "shortcuts/shortcut_filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ovinta {
namespace {

using Action = ShortcutFilter::Action;
using Result = ShortcutFilter::Result;
namespace F = EventFlags;

// Holds both the general Command bit and the bit for the left key. Cases about sides depend on the
// second one: `lcmd | F::rightCommandDevice` stands for both Command keys being down at once.
constexpr std::uint64_t lcmd = F::command | F::leftCommandDevice;
constexpr std::uint64_t rcmd = F::command | F::rightCommandDevice;

// One event of a script with what the filter must answer; `check` looks at the filter after it.
struct Step {
    // Only the type, key code, flags and autorepeat mark of the event reach the filter; the test
    // supplies the time.
    InputEvent event;
    Result expected;
    // Empty by default, so a row can leave it out. When set, it runs after the answer has been
    // compared and sees the state the event left behind.
    std::function<void(const ShortcutFilter&)> check = {};
};

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores. An empty `setup` leaves the filter at its defaults; otherwise it runs once, before
// the first step.
struct Case {
    std::string name;
    std::function<void(ShortcutFilter&)> setup;
    std::vector<Step> steps;
};

InputEvent down(std::int64_t key, std::uint64_t flags = 0) { return InputEvent::keyDown(key, flags); }
// The last argument marks the event as an autorepeat, which is what tells a key kept down from a
// second press.
InputEvent held(std::int64_t key, std::uint64_t flags = 0) { return InputEvent::keyDown(key, flags, true); }
InputEvent up(std::int64_t key, std::uint64_t flags = 0) { return InputEvent::keyUp(key, flags); }
// A modifier event has no direction of its own; the flags after the change give it.
// `mods(KeyCode::leftCommand, lcmd)` is a press and `mods(KeyCode::leftCommand, 0)` is the
// release.
InputEvent mods(std::int64_t key, std::uint64_t flags) { return InputEvent::flagsChanged(key, flags); }

// Blocking and acting are independent, so four answers are needed. An event can reach the
// application and still carry an action, as when releasing Command makes a choice.
const Result passes{false, std::nullopt};
const Result swallowed{true, std::nullopt};
Result swallows(Action a) { return {true, a}; }
Result passesWith(Action a) { return {false, a}; }

// Command down, Command-Tab down and up: an open session held by the left Command key.
std::vector<Step> openWithTab() {
    // The key-up is swallowed because its key-down was; the application would otherwise see a
    // release without a press. Steps appended to this start with Command still down, Tab up and
    // the session showing.
    return {{mods(KeyCode::leftCommand, lcmd), passes},
            {down(KeyCode::tab, lcmd), swallows(Action::cycle(1))},
            {up(KeyCode::tab, lcmd), swallowed}};
}

// The same, then Command released without select-on-release: waiting mode.
std::vector<Step> openAndWait() {
    // Needs a setup that turns `selectOnRelease` off. With the default setting the last step would
    // answer `chooseOnRelease` and close the session instead of leaving it waiting.
    auto s = openWithTab();
    s.push_back({mods(KeyCode::leftCommand, 0), passesWith(Action::release())});
    return s;
}

// Takes the left side by value, so it can be extended and returned without touching the caller's
// script. The right side must be written as `std::vector<Step>{...}` in the cases, since a bare
// braced list cannot be an operand.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Select-on-release is on in a new filter, so cases about waiting mode have to switch it off.
void noSelectOnRelease(ShortcutFilter& f) { f.selectOnRelease = false; }

// Returns a check for the direction in which a held key would go on stepping. The step is captured
// by value because the check runs long after this call has returned. The assertion comes first so
// that an absent hold is reported instead of being dereferenced.
auto holdStep(int step) {
    return [step](const ShortcutFilter& f) {
        ASSERT_TRUE(f.heldNavigation);
        EXPECT_EQ(f.heldNavigation->step, step);
    };
}
// Reads the filter's own record of whether a session is open; no case sets it by hand, so it has
// to follow from the events.
auto isShowing(bool showing) {
    return [showing](const ShortcutFilter& f) { EXPECT_EQ(f.showing, showing); };
}

// Builds a rule that accepts either Command key unless a side is given. The label can be fixed
// because the cases bind their rules to `keyK`.
RuleShortcut rule(QUuid id, std::int64_t key, std::uint64_t modifiers, KeyBinding::Scope scope,
                  KeyBinding::CommandSide side = KeyBinding::CommandSide::either) {
    return {id, KeyBinding{scope, ShortcutOptions::Key{key, QStringLiteral("K")}, modifiers, side}};
}

// The ids differ so that comparing `Action::automation(id)` shows which rule acted, not just that
// some rule did.
const QUuid panelRule = QUuid::fromString(QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
const QUuid globalRule = QUuid::fromString(QStringLiteral("{22222222-2222-2222-2222-222222222222}"));
const QUuid rightRule = QUuid::fromString(QStringLiteral("{33333333-3333-3333-3333-333333333333}"));
// Has no meaning to a filter with default options, which lets it serve as the unbound key, as a
// custom confirm key and as the key of a rule.
constexpr std::int64_t keyK = 40;

// A key-up gets the same blocking as its key-down throughout: Command-Q is swallowed both ways,
// while Command-Option-Escape passes both ways even though its press dismisses the session. Keep
// that pairing when adding rows. Some scripts send a key with Command in its flags but no modifier
// event before it; the flags of the key event are then enough for the expected answer.
std::vector<Case> cases() {
    // A Command tap is decided on release, never on press. In waiting mode right Command down
    // gives no action, and its release gives `commandTap` if nothing came between and the options
    // accept that side. With the option set to left, the right tap leaves the session open and the
    // left tap that follows confirms. An arrow key or Shift pressed in between cancels the tap,
    // even when it is released again before Command.
    return {
        {"CommandTabOpensAndSwallowsTabDownAndUp", {}, openWithTab() + std::vector<Step>{
             {mods(KeyCode::leftCommand, lcmd), passes, isShowing(true)}}},
        {"CommandShiftTabStepsBack", {}, {
             {mods(KeyCode::leftCommand, lcmd), passes},
             {mods(KeyCode::leftShift, lcmd | F::shift), passes},
             {down(KeyCode::tab, lcmd | F::shift), swallows(Action::cycle(-1))}}},
        {"HeldTabGivesNoMoreActions", {}, {
             {mods(KeyCode::leftCommand, lcmd), passes},
             {down(KeyCode::tab, lcmd), swallows(Action::cycle(1))},
             {held(KeyCode::tab, lcmd), swallowed},
             {held(KeyCode::tab, lcmd), swallowed},
             {up(KeyCode::tab, lcmd), swallowed, [](const ShortcutFilter& f) { EXPECT_FALSE(f.heldNavigation); }}}},
        {"ShiftWhileTabIsHeldFlipsTheStep", {}, {
             {mods(KeyCode::leftCommand, lcmd), passes},
             {down(KeyCode::tab, lcmd), swallows(Action::cycle(1)), holdStep(1)},
             {mods(KeyCode::leftShift, lcmd | F::shift | F::leftShiftDevice), passes, holdStep(-1)},
             {mods(KeyCode::leftShift, lcmd), passes, holdStep(1)}}},
        {"ReleasingCommandChoosesOnRelease", {}, openWithTab() + std::vector<Step>{
             {mods(KeyCode::leftCommand, 0), passesWith(Action::chooseOnRelease()), isShowing(false)}}},
        {"ReleasingCommandWithoutSelectOnReleaseWaits", noSelectOnRelease, openAndWait() + std::vector<Step>{
             {down(KeyCode::rightArrow), swallows(Action::arrow(1)), isShowing(true)},
             {up(KeyCode::rightArrow), swallowed},
             {down(KeyCode::upArrow), swallows(Action::arrow(-1))}}},
        {"CommandTapInWaitingModeConfirms", noSelectOnRelease, openAndWait() + std::vector<Step>{
             {mods(KeyCode::rightCommand, rcmd), passes},
             {mods(KeyCode::rightCommand, 0), passesWith(Action::commandTap()), isShowing(false)}}},
        {"CommandTapOnARefusedSideDoesNothing",
         [](ShortcutFilter& f) { f.selectOnRelease = false; f.options.commandTap = ShortcutOptions::CommandTap::left; },
         openAndWait() + std::vector<Step>{
             {mods(KeyCode::rightCommand, rcmd), passes},
             {mods(KeyCode::rightCommand, 0), passes, isShowing(true)},
             {mods(KeyCode::leftCommand, lcmd), passes},
             {mods(KeyCode::leftCommand, 0), passesWith(Action::commandTap())}}},
        {"AKeyBetweenCancelsTheCommandTap", noSelectOnRelease, openAndWait() + std::vector<Step>{
             {mods(KeyCode::leftCommand, lcmd), passes},
             {down(KeyCode::downArrow, lcmd), swallows(Action::arrow(1))},
             {up(KeyCode::downArrow, lcmd), swallowed},
             {mods(KeyCode::leftCommand, 0), passes, isShowing(true)}}},
        {"AnotherModifierCancelsTheCommandTap", noSelectOnRelease, openAndWait() + std::vector<Step>{
             {mods(KeyCode::leftCommand, lcmd), passes},
             {mods(KeyCode::leftShift, lcmd | F::shift), passes},
             {mods(KeyCode::leftShift, lcmd), passes},
             {mods(KeyCode::leftCommand, 0), passes, isShowing(true)}}},
        {"ReturnWithReturnDisabledIsSwallowedWithoutAction",
         [](ShortcutFilter& f) { f.selectOnRelease = false; f.options.returnEnabled = false; },
         openAndWait() + std::vector<Step>{
             {down(KeyCode::returnKey), swallowed, isShowing(true)},
             {up(KeyCode::returnKey), swallowed},
             {down(KeyCode::escape), swallows(Action::cancel()), isShowing(false)},
             {up(KeyCode::escape), swallowed}}},
        {"ReturnInWaitingModeChooses", noSelectOnRelease, openAndWait() + std::vector<Step>{
             {down(KeyCode::keypadEnter), swallows(Action::choose()), isShowing(false)}}},
        {"ReturnAlwaysChoosesWithSelectOnRelease", [](ShortcutFilter& f) { f.options.returnEnabled = false; },
         openWithTab() + std::vector<Step>{{down(KeyCode::returnKey, lcmd), swallows(Action::choose())}}},
        {"CustomConfirmKeyInWaitingMode",
         [](ShortcutFilter& f) { f.selectOnRelease = false; f.options.confirmKey = ShortcutOptions::Key{keyK, "K"}; },
         openAndWait() + std::vector<Step>{{down(keyK), swallows(Action::customKey())}, {up(keyK), swallowed}}},
        {"CommandOptionEscapePassesAndDismisses", {}, openWithTab() + std::vector<Step>{
             {mods(KeyCode::leftOption, lcmd | F::option), passes},
             {down(KeyCode::escape, lcmd | F::option), passesWith(Action::dismiss()), isShowing(false)},
             {up(KeyCode::escape, lcmd | F::option), passes}}},
        {"CommandOptionEscapeWithoutASessionJustPasses", {}, {
             {down(KeyCode::escape, lcmd | F::option), passes}}},
        {"UnboundKeyDismissesAndReachesTheApplication", {}, openWithTab() + std::vector<Step>{
             {down(keyK, lcmd), passesWith(Action::dismiss()), isShowing(false)},
             {up(keyK, lcmd), passes}}},
        {"UnboundKeyWithControlOrOptionPassesWithoutDismissing", {}, openWithTab() + std::vector<Step>{
             {down(keyK, lcmd | F::control), passes, isShowing(true)},
             {down(keyK, lcmd | F::option), passes, isShowing(true)},
             {down(KeyCode::tab, lcmd | F::option), passes, isShowing(true)}}},
        {"CommandQActsOncePerPress", {}, openWithTab() + std::vector<Step>{
             {down(KeyCode::q, lcmd), swallows(Action::quitSelection()), isShowing(true)},
             {held(KeyCode::q, lcmd), swallowed},
             {down(KeyCode::q, lcmd), swallowed},
             {up(KeyCode::q, lcmd), swallowed},
             {down(KeyCode::q, lcmd), swallows(Action::quitSelection())}}},
        {"CommandCommaOpensSettings", {}, openWithTab() + std::vector<Step>{
             {down(KeyCode::comma, lcmd), swallows(Action::settings()), isShowing(false)},
             {up(KeyCode::comma, lcmd), swallowed}}},
        {"CommandCommaWithoutASessionPasses", {}, {{down(KeyCode::comma, lcmd), passes}}},
        {"CommandSpaceWithTheTakeover", [](ShortcutFilter& f) { f.handlesSpotlight = true; }, {
             {mods(KeyCode::leftCommand, lcmd), passes},
             {down(KeyCode::space, lcmd), swallows(Action::launcher())},
             {held(KeyCode::space, lcmd), swallowed},
             {up(KeyCode::space, lcmd), swallowed},
             {down(KeyCode::space, F::control), passes}}},
        {"CommandSpaceWithoutTheTakeoverPasses", {}, {{down(KeyCode::space, lcmd), passes}}},
        {"PanelRuleActsOnlyInASession",
         [](ShortcutFilter& f) { f.bindings = {rule(panelRule, keyK, F::command, KeyBinding::Scope::panel)}; },
         std::vector<Step>{{down(keyK, lcmd), passes}, {up(keyK, lcmd), passes}} + openWithTab() +
             std::vector<Step>{{down(keyK, lcmd), swallows(Action::automation(panelRule)), isShowing(false)},
                               {up(keyK, lcmd), swallowed}}},
        {"GlobalRuleActsAnywhere",
         [](ShortcutFilter& f) { f.bindings = {rule(globalRule, keyK, F::control | F::option, KeyBinding::Scope::global)}; },
         {{down(keyK, F::control | F::option), swallows(Action::automation(globalRule))},
          {up(keyK, F::control | F::option), swallowed},
          {down(keyK, F::control), passes}}},
        {"GlobalRuleActsWithTheSwitchingTapOff",
         [](ShortcutFilter& f) {
             // Turns off the switching shortcuts alone: Command-Tab then passes untouched, while a
             // global rule must still act.
             f.allowsSwitching = false;
             // No side is given, so a press with the left Command key matches.
             f.bindings = {rule(globalRule, keyK, F::command, KeyBinding::Scope::global)};
         },
         {{down(KeyCode::tab, lcmd), passes}, {down(keyK, lcmd), swallows(Action::automation(globalRule))}}},
        {"RuleBoundToTheRightCommandSide",
         [](ShortcutFilter& f) {
             // The script tries left, right and both. Only right alone matches: with `lcmd |
             // F::rightCommandDevice` the right bit is set, but the left one is too, and the rule
             // must refuse.
             f.bindings = {rule(rightRule, keyK, F::command, KeyBinding::Scope::global, KeyBinding::CommandSide::right)};
         },
         {{down(keyK, lcmd), passes},
          {down(keyK, rcmd), swallows(Action::automation(rightRule))},
          {down(keyK, lcmd | F::rightCommandDevice), passes}}},
        {"ExtraKeyAboveTabOnANonISOKeyboard", {}, openWithTab() + std::vector<Step>{
             {down(KeyCode::grave, lcmd), swallows(Action::extra(-1)), holdStep(-1)},
             {up(KeyCode::grave, lcmd), swallowed},
             {down(KeyCode::section, lcmd), passesWith(Action::dismiss())}}},
        {"ExtraKeyAboveTabOnAnISOKeyboard", [](ShortcutFilter& f) { f.isoKeyboard = true; },
         openWithTab() + std::vector<Step>{
             {down(KeyCode::section, lcmd), swallows(Action::extra(-1))},
             {up(KeyCode::section, lcmd), swallowed},
             {down(KeyCode::grave, lcmd), passesWith(Action::dismiss())}}},
        {"ExtraKeyLeftOfZOnAnISOKeyboard",
         [](ShortcutFilter& f) { f.isoKeyboard = true; f.options.back = ShortcutOptions::Back::nextToZ; },
         openWithTab() + std::vector<Step>{{down(KeyCode::grave, lcmd), swallows(Action::extra(-1))}}},
        {"AAndDStepInWaitingMode",
         [](ShortcutFilter& f) { f.selectOnRelease = false; f.options.back = ShortcutOptions::Back::pair; },
         openAndWait() + std::vector<Step>{
             {down(KeyCode::a), swallows(Action::extra(-1)),
              [](const ShortcutFilter& f) { EXPECT_FALSE(f.heldNavigation); EXPECT_FALSE(f.commandHeld); }},
             {up(KeyCode::a), swallowed},
             {down(KeyCode::d), swallows(Action::extra(1))},
             {up(KeyCode::d), swallowed}}},
        {"AAndDWithCommandDismiss",
         [](ShortcutFilter& f) { f.options.back = ShortcutOptions::Back::pair; },
         openWithTab() + std::vector<Step>{{down(KeyCode::a, lcmd), passesWith(Action::dismiss())}}},
        {"TabAgainInWaitingModeHoldsAgain", noSelectOnRelease, openAndWait() + std::vector<Step>{
             {mods(KeyCode::leftCommand, lcmd), passes},
             {down(KeyCode::tab, lcmd), swallows(Action::cycle(1)),
              [](const ShortcutFilter& f) { EXPECT_TRUE(f.commandHeld); }},
             {up(KeyCode::tab, lcmd), swallowed},
             {mods(KeyCode::leftCommand, 0), passesWith(Action::release())}}},
        {"HandedOverHoldPassesEverythingUntilCommandIsReleased",
         [](ShortcutFilter& f) { f.systemOwnsCommand = true; },
         {{down(KeyCode::tab, lcmd), passes},
          {down(KeyCode::escape, lcmd), passes},
          {up(KeyCode::tab, lcmd), passes},
          {mods(KeyCode::leftCommand, 0), passes},
          {mods(KeyCode::leftCommand, lcmd), passes},
          {down(KeyCode::tab, lcmd), swallows(Action::cycle(1))}}},
        {"RepeatedKeysWithoutASessionPassUnlessSwallowedBefore", {}, {
             {held(keyK), passes}, {held(KeyCode::tab), passes}}},
    };
}

// Carries no state of its own, so nothing can leak from one case to the next.
class ShortcutFilterScript : public ::testing::TestWithParam<Case> {};

TEST_P(ShortcutFilterScript, AnswersEveryEventAsScripted) {
    const Case& c = GetParam();
    ShortcutFilter filter;
    // Calling an empty `std::function` throws, so cases without a setup have to be skipped here.
    if (c.setup) c.setup(filter);
    // The same instant goes to every step. The scripted answers therefore rest on the order of
    // events alone and not on how long a key was down.
    const Instant now(std::chrono::seconds(100));
    // The loop goes on after a mismatch. The filter may have left the scripted path by then, so
    // the first failing step is the one to look at.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        // Counts from 1 and includes the shared opening. After `openWithTab()` a case's first own
        // step is reported as step 4, after `openAndWait()` as step 5.
        SCOPED_TRACE("step " + std::to_string(i + 1));
        Result r = filter.handle(step.event.type, step.event.keyCode, step.event.flags, step.event.autorepeat, now);
        EXPECT_EQ(r.block, step.expected.block);
        // Compared separately because the block below is skipped when either side has no action; a
        // missing or surplus action would otherwise go unnoticed.
        EXPECT_EQ(r.action.has_value(), step.expected.action.has_value());
        if (r.action && step.expected.action) {
            // The kind is compared as a number first to give a readable failure. The full
            // comparison then covers what the action carries, such as the step or the rule id.
            EXPECT_EQ(int(r.action->kind), int(step.expected.action->kind));
            EXPECT_EQ(*r.action, *step.expected.action);
        }
        if (step.check) step.check(filter);
    }
}

// Names each test after its case instead of its index, so one script can be picked with a test
// filter and keeps its name when rows are added.
INSTANTIATE_TEST_SUITE_P(Cases, ShortcutFilterScript, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ShortcutFilter, ATabHoldRecordsItsKeyDownInstantAndModifiers) {
    ShortcutFilter filter;
    // A value other than zero, so a hold whose instant was never filled in cannot match.
    const Instant t(std::chrono::milliseconds(1234));
    filter.handle(InputEventType::flagsChanged, KeyCode::leftCommand, lcmd, false, t);
    filter.handle(InputEventType::keyDown, KeyCode::tab, lcmd, false, t);
    ASSERT_TRUE(filter.heldNavigation);
    // The events carry `lcmd`, but the hold is expected to have plain `F::command`: the bit for
    // the left key is dropped. The step is 1 because Shift is up.
    EXPECT_EQ(*filter.heldNavigation, (ShortcutFilter::NavigationHold{t, KeyCode::tab, F::command, 1, false}));
    // Another modifier joining the hold ends it.
    filter.handle(InputEventType::flagsChanged, KeyCode::leftControl, lcmd | F::control, false, t);
    // Shift is treated differently: it keeps the hold and turns its step from 1 to -1, as the
    // scripted case shows. Control clears the hold altogether.
    EXPECT_FALSE(filter.heldNavigation);
}

TEST(ShortcutFilter, OtherEventTypesPass) {
    ShortcutFilter filter;
    // A new filter with a mouse event must answer with neither a block nor an action, whatever the
    // zero key code could mean for a key press.
    auto r = filter.handle(InputEventType::leftMouseDown, 0, 0, false, Instant{});
    EXPECT_EQ(r, (Result{false, std::nullopt}));
}

}  // namespace
}  // namespace ovinta
