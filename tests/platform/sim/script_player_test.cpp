/*
 * Plays JSON step scripts against a simulated Mac in virtual time, then checks the input events
 * injected, the screenshots asked for, the desktop's state and the exit code. The fixture's play()
 * parses the script, wires the callbacks to the fixture and starts the player. Steps run when the
 * test pumps the runtime: runUntilIdle() plays what is due without moving the clock, and advance()
 * moves it through waits. The test must hold on to the returned player, since destroying it ends
 * the run. Most checks read the event history through injected(), where points have their origin
 * at the bottom left.
 */
#include "platform/sim/script_player.h"
#include "platform/sim/host_input.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_mac.h"
#include "platform/sim/sim_pointer_monitors.h"

#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

// The fixture's members are the world a player acts on. They outlive the player, which is a local
// of the test body, so the callbacks that capture this stay valid for as long as it runs.
class ScriptPlayerTest : public test::RuntimeTest {
protected:
    // Main display 1440 x 900.
    ScreenSpace space{900, QRectF(0, 0, 1440, 900)};
    // Declared before input, which is constructed from it; members are initialized in declaration
    // order.
    SimEventSystem events;
    HostInput input{events};
    SimMac mac;
    // Each screenshot asked for, with the virtual time of the request. No picture is taken: the
    // callback in play() just records it.
    std::vector<std::pair<QString, Instant>> shots;
    // Empty until the player emits finished, so EXPECT_FALSE(exitCode) means "still running or
    // stopped", not "ended with 0".
    std::optional<int> exitCode;

    // The failure text, if given, is what the screenshot callback answers for each screenshot in
    // the script; nullopt reports success.
    std::unique_ptr<ScriptPlayer> play(const char* json,
                                       std::optional<QString> failure = std::nullopt) {
        QString error;
        auto script = SimScript::parse(json, &error);
        EXPECT_TRUE(script) << error.toStdString();
        auto player = std::make_unique<ScriptPlayer>(
            *script, input, events, mac.desktop(), space,
            [this, failure](const QString& name) -> std::optional<QString> {
                shots.emplace_back(name, runtime.now());
                return failure;
            },
            runtime.executor);
        // Connected before start(), so the end of the run cannot be missed however early it comes.
        QObject::connect(player.get(), &ScriptPlayer::finished,
                         [this](int code) { exitCode = code; });
        player->start();
        return player;
    }

    // Copies the bare events out of the history, in the order they were posted, so that a test can
    // compare the whole sequence and notice an extra event as well as a missing one.
    std::vector<InputEvent> injected() const {
        std::vector<InputEvent> out;
        for (const auto& i : events.history()) out.push_back(i.event);
        return out;
    }
};

TEST_F(ScriptPlayerTest, HoldsCommandTabThroughWaitsAndScreenshots) {
    Instant start = runtime.now();
    auto player = play(R"([
        {"screenshot": "01"}, {"key": "cmd+tab", "down": true}, {"wait": 300}, {"screenshot": "02"},
        {"key": "tab", "down": false}, {"key": "tab"}, {"key": "cmd", "down": false}, {"wait": 200},
        {"screenshot": "03"}])");
    // Plays up to the first wait. The clock stands still here, which is why the first shot carries
    // the start time.
    runtime.runUntilIdle();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].second, start);
    EXPECT_FALSE(exitCode);

    // One millisecond short of the wait of 300, then the last one: the step after a wait must play
    // exactly when it is due, neither earlier nor later. The next wait of 200 puts the last shot
    // at 500 ms after the start.
    runtime.advance(299ms);
    EXPECT_EQ(shots.size(), 1u);  // still waiting
    runtime.advance(1ms);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].second, start + 300ms);
    runtime.advance(200ms);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(exitCode, 0);

    // A held Command shows as two bits, the general one and the one for the left key.
    const std::uint64_t cmd = EventFlags::command | EventFlags::leftCommandDevice;
    // Releasing Tab leaves Command held, so the second Tab, a full tap, still carries the Command
    // flags. The waits and screenshots in between inject nothing and let go of nothing.
    EXPECT_EQ(injected(), (std::vector<InputEvent>{
                              InputEvent::flagsChanged(KeyCode::leftCommand, cmd),
                              InputEvent::keyDown(KeyCode::tab, cmd),
                              InputEvent::keyUp(KeyCode::tab, cmd),
                              InputEvent::keyDown(KeyCode::tab, cmd),
                              InputEvent::keyUp(KeyCode::tab, cmd),
                              InputEvent::flagsChanged(KeyCode::leftCommand, 0),
                          }));
}

// The second step names Command again while it is held, so only Tab goes down. The repeat step
// sends another key down for the held Tab, marked as a repeat, and letting go of Escape, which was
// never pressed, injects nothing.
TEST_F(ScriptPlayerTest, HeldKeysAreNotPressedTwiceAndAreReleasedAtTheEnd) {
    auto player = play(R"([
        {"key": "cmd+shift", "down": true}, {"key": "cmd+tab", "down": true},
        {"key": "tab", "down": true, "repeat": true}, {"key": "escape", "down": false}])");
    runtime.runUntilIdle();
    EXPECT_EQ(exitCode, 0);
    const std::uint64_t cmd = EventFlags::command | EventFlags::leftCommandDevice;
    // Flags add up as modifiers go down: the first event carries Command alone, the second Command
    // and Shift.
    const std::uint64_t both = cmd | EventFlags::shift | EventFlags::leftShiftDevice;
    EXPECT_EQ(injected(),
              (std::vector<InputEvent>{
                  InputEvent::flagsChanged(KeyCode::leftCommand, cmd),
                  InputEvent::flagsChanged(KeyCode::leftShift, both),
                  InputEvent::keyDown(KeyCode::tab, both),
                  InputEvent::keyDown(KeyCode::tab, both, true),
                  // the end lets go: Tab first, then the modifiers
                  InputEvent::keyUp(KeyCode::tab, both),
                  InputEvent::flagsChanged(KeyCode::leftCommand,
                                           EventFlags::shift | EventFlags::leftShiftDevice),
                  InputEvent::flagsChanged(KeyCode::leftShift, 0),
              }));
}

// Script points count y from the top of the screen, events from the bottom. With a main display
// 900 high, y becomes 900 - y: (100, 50) arrives as (100, 850) and (10, 890) as (10, 10).
TEST_F(ScriptPlayerTest, PointsArriveInEventSpace) {
    QPointF seen;
    input.setPointerListener([&](QPointF p) { seen = p; });
    auto player = play(R"([{"pointer": [100, 50]}, {"click": [10, 890], "button": "right"}])");
    runtime.runUntilIdle();
    auto events = injected();
    // One event for the pointer step and three for the click, which ends in a press and a release.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEventType::mouseMoved);
    EXPECT_EQ(events[0].location, QPointF(100, 850));
    EXPECT_EQ(events[2].type, InputEventType::rightMouseDown);
    EXPECT_EQ(events[2].mouseButton, 1);
    EXPECT_EQ(events[2].location, QPointF(10, 10));
    EXPECT_EQ(events[3].type, InputEventType::rightMouseUp);
    // The listener is given event space too, and its last point is where the click was.
    EXPECT_EQ(seen, QPointF(10, 10));
}

// Both screenshots are reported as failed. The second is still asked for, so a failure does not
// cut the run short; it shows in the exit code and in error().
TEST_F(ScriptPlayerTest, AFailedScreenshotPlaysOnButEndsWithAnError) {
    auto player =
        play(R"([{"screenshot": "a"}, {"screenshot": "b"}])", QStringLiteral("cannot write a.png"));
    runtime.runUntilIdle();
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(player->error(), "cannot write a.png");
}

// What the desktop tells the program, in order.
struct Notices : SimDesktop::Listener {
    // Both kinds of notice go into one list, which keeps their order relative to each other.
    std::vector<QString> names;
    void workspaceNotice(const QString& name, std::int32_t) override { names.push_back(name); }
    void distributedNotice(const QString& name) override { names.push_back(name); }
};

// Each step refuses the pointer monitors of its kind from then on; "none" allows them again.
TEST_F(ScriptPlayerTest, PointerMonitorStepsRefuseTheirKind) {
    // One set of monitors serves all four cases, so each step must replace what the last one
    // refused: "global" has to allow local monitors again after "local", and "none" has to lift
    // both refusals left by "both".
    SimPointerMonitors monitors;
    struct Case {
        const char* step;
        bool local, global;
    } cases[] = {{"local", false, true}, {"global", true, false}, {"both", false, false}, {"none", true, true}};
    for (const Case& c : cases) {
        const QByteArray json = QByteArray(R"([{"pointerMonitors": ")") + c.step + R"("}])";
        QString error;
        auto script = SimScript::parse(json, &error);
        ASSERT_TRUE(script) << error.toStdString();
        ScriptPlayer player(*script, input, events, mac.desktop(), space, [](const QString&) { return std::nullopt; },
                            runtime.executor);
        // The monitors are handed over separately from the constructor, and before start(), so
        // that they are there when the step plays.
        player.setPointerMonitors(&monitors);
        player.start();
        runtime.runUntilIdle();
        const auto handler = [](QPointF) {};
        EXPECT_EQ(monitors.addLocalMonitor(handler).has_value(), c.local) << c.step;
        EXPECT_EQ(monitors.addGlobalMonitor(handler).has_value(), c.global) << c.step;
    }
}

TEST_F(ScriptPlayerTest, DesktopStepsChangeTheSimulatedMacInScriptOrder) {
    // loadFile gives back something only when it fails, hence ASSERT_FALSE.
    ASSERT_FALSE(mac.loadFile(QStringLiteral(OVINTA_SOURCE_DIR "/resources/scenarios/default.json")));
    // Lets work queued by the load run before the listener is added, so that the list starts with
    // the script's own doings.
    runtime.runUntilIdle();
    Notices notices;
    mac.desktop().addListener(notices);
    auto& desktop = mac.desktop();
    auto pid = [&](const char* id) { return desktop.application(QString::fromLatin1(id))->pid; };
    // Looked up before the script runs, because the script terminates Terminal; its pid is then
    // used to ask about the ended application.
    const std::int32_t mail = pid("com.apple.mail"), terminal = pid("com.apple.Terminal");
    // Applications are named here both by name ("Mail") and by bundle identifier
    // ("com.apple.Notes").
    auto player = play(R"([
        {"permission": "accessibility", "granted": false}, {"hide": "Mail"},
        {"activate": "com.apple.Notes"}, {"terminate": "Terminal", "force": true},
        {"launch": "Spotify"}, {"system": "lock"}, {"system": "unlock"}, {"system": "sleep"},
        {"system": "wake"}, {"system": "switchUserOut"}, {"system": "switchUserBack"},
        {"system": "spaceChange"}, {"answers": "Mail", "after": "never"},
        {"capture": "fails", "window": 1201}, {"systemSwitcher": true}])");
    runtime.runUntilIdle();
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(desktop.permission("accessibility"));
    EXPECT_TRUE(desktop.application(mail)->hidden);
    EXPECT_EQ(desktop.frontPid(), pid("com.apple.Notes"));
    EXPECT_FALSE(desktop.application(terminal)->running);
    EXPECT_TRUE(desktop.application(QStringLiteral("com.spotify.client"))->running);
    EXPECT_EQ(desktop.application(mail)->responseDelay, SimDesktop::never);
    {
        // The state is read directly, so the desktop's mutex must be held; the block lets go of it
        // before the desktop is used again.
        std::lock_guard lock(desktop.mutex);
        EXPECT_EQ(desktop.state.failingWindows, (std::set<std::uint32_t>{1201}));
        EXPECT_NE(desktop.state.switcherWindow, 0u);
    }
    // The interruptions and the space change, among the applications' notices, in script order.
    std::vector<QString> system;
    for (const auto& n : notices.names)
        if (n.contains("Sleep") || n.contains("Wake") || n.contains("Session") || n.contains("screenIs") ||
            n.contains("Space"))
            system.push_back(n);
    // Sleep and wake mirror each other: the screens go to sleep before the machine does, and the
    // machine wakes before the screens.
    EXPECT_EQ(system, (std::vector<QString>{
                          "com.apple.screenIsLocked", "com.apple.screenIsUnlocked",
                          "NSWorkspaceScreensDidSleepNotification", "NSWorkspaceWillSleepNotification",
                          "NSWorkspaceDidWakeNotification", "NSWorkspaceScreensDidWakeNotification",
                          "NSWorkspaceSessionDidResignActiveNotification",
                          "NSWorkspaceSessionDidBecomeActiveNotification",
                          "NSWorkspaceActiveSpaceDidChangeNotification"}));
    // The listener is a local while the desktop belongs to the fixture, so it must be taken off
    // before it goes out of scope.
    mac.desktop().removeListener(notices);
}

TEST_F(ScriptPlayerTest, AnApplicationThatIsNotThereFailsTheRunWhichPlaysOn) {
    std::vector<QString> failures;
    auto player = play(R"([{"activate": "Ingen"}, {"launch": "no.such.app"}, {"screenshot": "after"}])");
    // Connected after play() has started the player, yet it must see the failure of step 1: this
    // relies on start() leaving the steps to the executor.
    QObject::connect(player.get(), &ScriptPlayer::stepFailed, [&](const QString& m) { failures.push_back(m); });
    runtime.runUntilIdle();
    EXPECT_EQ(failures, (std::vector<QString>{"step 1: no running application \"Ingen\"",
                                              "step 2: no application \"no.such.app\" to launch"}));
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_EQ(exitCode, 1);
    // With several failures, error() keeps the first; step numbers in the messages count from 1.
    EXPECT_EQ(player->error(), failures[0]);
}

// The small "a" goes out bare, while "B" and "!" each get their own Shift press and release. For
// "c" Shift is already held by the script, so typing neither presses nor releases it, and the
// letter goes out shifted.
TEST_F(ScriptPlayerTest, TypingShiftsWhereTheLayoutNeedsItAndKeepsAHeldShift) {
    auto player = play(R"([{"type": "aB!"}, {"key": "shift", "down": true}, {"type": "c"}])");
    runtime.runUntilIdle();
    const std::uint64_t shift = EventFlags::shift | EventFlags::leftShiftDevice;
    EXPECT_EQ(injected(), (std::vector<InputEvent>{
                              InputEvent::keyDown(0x00, 0), InputEvent::keyUp(0x00, 0),
                              InputEvent::flagsChanged(KeyCode::leftShift, shift),
                              InputEvent::keyDown(0x0B, shift), InputEvent::keyUp(0x0B, shift),
                              InputEvent::flagsChanged(KeyCode::leftShift, 0),
                              InputEvent::flagsChanged(KeyCode::leftShift, shift),
                              InputEvent::keyDown(0x12, shift), InputEvent::keyUp(0x12, shift),
                              InputEvent::flagsChanged(KeyCode::leftShift, 0),
                              InputEvent::flagsChanged(KeyCode::leftShift, shift),
                              InputEvent::keyDown(0x08, shift), InputEvent::keyUp(0x08, shift),
                              // the end lets the held Shift go
                              InputEvent::flagsChanged(KeyCode::leftShift, 0),
                          }));
}

// The first drag holds the button, so the second starts with a dragged event to (30, 30) instead
// of a move and a new press, and lets go at its last point. The third has one point: a move and a
// press there, with the release left to the end of the run. Script y 890 is event y 10.
TEST_F(ScriptPlayerTest, ADragPressesMovesAndReleasesAndAHeldOneGoesOnInTheNext) {
    auto player = play(R"([{"drag": [[10, 890], [20, 880]], "hold": true}, {"drag": [[30, 870], [40, 860]]},
                           {"drag": [[50, 850]], "hold": true}])");
    runtime.runUntilIdle();
    std::vector<std::pair<InputEventType, QPointF>> seen;
    for (const auto& e : injected()) seen.emplace_back(e.type, e.location);
    using T = InputEventType;
    EXPECT_EQ(seen, (std::vector<std::pair<InputEventType, QPointF>>{
                        {T::mouseMoved, {10, 10}}, {T::leftMouseDown, {10, 10}},
                        {T::leftMouseDragged, {20, 20}}, {T::leftMouseDragged, {30, 30}},
                        {T::leftMouseDragged, {40, 40}}, {T::leftMouseUp, {40, 40}},
                        {T::mouseMoved, {50, 50}}, {T::leftMouseDown, {50, 50}},
                        // the end lets the held button go where it is
                        {T::leftMouseUp, {50, 50}}}));
}

// A step that opens a modal loop (a menu a click pops up) does not hold the script: the next
// steps play inside that loop.
TEST_F(ScriptPlayerTest, StepsPlayOnInsideAModalLoopAStepOpened) {
    std::vector<InputEventType> insideLoop;
    bool inLoop = false;
    // The press of the click starts a nested run of the loop, as a popped-up menu would. The check
    // on inLoop keeps a press that arrives inside it from nesting again, and releases are ignored.
    input.setButtonListener([&](QPointF, bool, bool pressed) {
        if (!pressed || inLoop) return;
        inLoop = true;
        runtime.runUntilIdle();  // the modal loop
        inLoop = false;
    });
    input.setMoveListener([&](QPointF) {
        if (inLoop) insideLoop.push_back(InputEventType::mouseMoved);
    });
    auto player = play(R"([{"click": [1, 1]}, {"pointer": [2, 2]}, {"pointer": [3, 3]}])");
    runtime.runUntilIdle();
    // The two pointer steps after the click. The click's own move is not counted, so it must come
    // before the press that opens the loop.
    EXPECT_EQ(insideLoop.size(), 2u);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(ScriptPlayerTest, DestroyingThePlayerStopsIt) {
    auto player = play(R"([{"wait": 100}, {"screenshot": "late"}])");
    runtime.runUntilIdle();
    // The player goes while its wait of 100 ms is pending. Advancing a full second passes the due
    // time, and neither the screenshot nor the finished signal may come from the player that is
    // gone.
    player.reset();
    runtime.advance(1s);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(exitCode);
}

}  // namespace
}  // namespace ovinta
