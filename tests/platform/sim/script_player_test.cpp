#include "platform/sim/script_player.h"
#include "platform/sim/host_input.h"
#include "platform/sim/sim_event_system.h"

#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using namespace std::chrono_literals;

class ScriptPlayerTest : public test::RuntimeTest {
protected:
    // Main display 1440 x 900.
    ScreenSpace space{900, QRectF(0, 0, 1440, 900)};
    SimEventSystem events;
    HostInput input{events};
    std::vector<std::pair<QString, Instant>> shots;
    std::optional<int> exitCode;

    std::unique_ptr<ScriptPlayer> play(const char* json,
                                       std::optional<QString> failure = std::nullopt) {
        QString error;
        auto script = SimScript::parse(json, &error);
        EXPECT_TRUE(script) << error.toStdString();
        auto player = std::make_unique<ScriptPlayer>(
            *script, input, space,
            [this, failure](const QString& name) -> std::optional<QString> {
                shots.emplace_back(name, runtime.now());
                return failure;
            },
            runtime.executor);
        QObject::connect(player.get(), &ScriptPlayer::finished,
                         [this](int code) { exitCode = code; });
        player->start();
        return player;
    }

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
    runtime.runUntilIdle();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].second, start);
    EXPECT_FALSE(exitCode);

    runtime.advance(299ms);
    EXPECT_EQ(shots.size(), 1u);  // still waiting
    runtime.advance(1ms);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].second, start + 300ms);
    runtime.advance(200ms);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(exitCode, 0);

    const std::uint64_t cmd = EventFlags::command | EventFlags::leftCommandDevice;
    EXPECT_EQ(injected(), (std::vector<InputEvent>{
                              InputEvent::flagsChanged(KeyCode::leftCommand, cmd),
                              InputEvent::keyDown(KeyCode::tab, cmd),
                              InputEvent::keyUp(KeyCode::tab, cmd),
                              InputEvent::keyDown(KeyCode::tab, cmd),
                              InputEvent::keyUp(KeyCode::tab, cmd),
                              InputEvent::flagsChanged(KeyCode::leftCommand, 0),
                          }));
}

TEST_F(ScriptPlayerTest, HeldKeysAreNotPressedTwiceAndAreReleasedAtTheEnd) {
    auto player = play(R"([
        {"key": "cmd+shift", "down": true}, {"key": "cmd+tab", "down": true},
        {"key": "tab", "down": true, "repeat": true}, {"key": "escape", "down": false}])");
    runtime.runUntilIdle();
    EXPECT_EQ(exitCode, 0);
    const std::uint64_t cmd = EventFlags::command | EventFlags::leftCommandDevice;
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

TEST_F(ScriptPlayerTest, PointsArriveInEventSpace) {
    QPointF seen;
    input.setPointerListener([&](QPointF p) { seen = p; });
    auto player = play(R"([{"pointer": [100, 50]}, {"click": [10, 890], "button": "right"}])");
    runtime.runUntilIdle();
    auto events = injected();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEventType::mouseMoved);
    EXPECT_EQ(events[0].location, QPointF(100, 850));
    EXPECT_EQ(events[2].type, InputEventType::rightMouseDown);
    EXPECT_EQ(events[2].mouseButton, 1);
    EXPECT_EQ(events[2].location, QPointF(10, 10));
    EXPECT_EQ(events[3].type, InputEventType::rightMouseUp);
    EXPECT_EQ(seen, QPointF(10, 10));
}

TEST_F(ScriptPlayerTest, AFailedScreenshotPlaysOnButEndsWithAnError) {
    auto player =
        play(R"([{"screenshot": "a"}, {"screenshot": "b"}])", QStringLiteral("cannot write a.png"));
    runtime.runUntilIdle();
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(player->error(), "cannot write a.png");
}

TEST_F(ScriptPlayerTest, DestroyingThePlayerStopsIt) {
    auto player = play(R"([{"wait": 100}, {"screenshot": "late"}])");
    runtime.runUntilIdle();
    player.reset();
    runtime.advance(1s);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(exitCode);
}

}  // namespace
}  // namespace ovinta
