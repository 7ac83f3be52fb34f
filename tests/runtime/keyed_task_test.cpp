/*
 * Checks under virtual time when a keyed task starts, keeps, replaces or cancels its work. Each
 * test hands run() a key and a body that logs its start, sleeps ten seconds and logs its end.
 * Driving the runtime to idle then lets the two logs be compared with the expected runs, and a
 * cancelled run shows as an early end with a suffix.
 */
#include "runtime/keyed_task.h"

#include "support/virtual_runtime.h"

#include <QString>

#include <vector>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

using test::RuntimeTest;

class KeyedTaskTest : public RuntimeTest {
protected:
    // A body that records its start and its end (cancelled or not) under its key.
    static Task<void> record(KeyedTaskTest* test, QString key) {
        test->started.push_back(key);
        const bool full = co_await sleepFor(10s);
        test->ended.push_back(key + (full ? "" : " cancelled"));
    }
    KeyedTask<QString>::Body body() {
        // Passing the key by value copies it into the coroutine frame, so it outlives this
        // lambda's reference during the sleep.
        return [this](const QString& key) { return record(this, key); };
    }
    std::vector<QString> started, ended;
};

TEST_F(KeyedTaskTest, TheSameKeyKeepsTheTaskANewOneRestartsItNoneCancels) {
    KeyedTask<QString> task;
    task.run(QString("Spotify"), body());
    // No pass of the runtime lies between the two calls, yet one start is logged.
    task.run(QString("Spotify"), body());
    runtime.runUntilIdle();
    EXPECT_EQ(started, (std::vector<QString>{"Spotify"}));

    task.run(QString("Musikk"), body());
    runtime.runUntilIdle();
    EXPECT_EQ(started, (std::vector<QString>{"Spotify", "Musikk"}));
    EXPECT_EQ(ended, (std::vector<QString>{"Spotify cancelled"}));
    EXPECT_EQ(task.key(), QString("Musikk"));

    task.run(std::nullopt, body());
    runtime.runUntilIdle();
    EXPECT_EQ(ended, (std::vector<QString>{"Spotify cancelled", "Musikk cancelled"}));
    EXPECT_FALSE(task.key());
}

TEST_F(KeyedTaskTest, AFinishedTaskStartsAgainForItsKey) {
    KeyedTask<QString> task;
    task.run(QString("local"), body());
    runtime.runUntilIdle();
    runtime.advance(10s);
    EXPECT_EQ(ended, (std::vector<QString>{"local"}));
    // Still the key, but the work is over: asking again is a new run (a view shown again).
    task.cancel();
    task.run(QString("local"), body());
    runtime.runUntilIdle();
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(KeyedTaskTest, DestructionCancels) {
    {
        KeyedTask<QString> task;
        task.run(QString("local"), body());
        runtime.runUntilIdle();
    }
    // Cancelling does not log the end by itself; the body needs this pass to resume from its
    // sleep.
    runtime.runUntilIdle();
    EXPECT_EQ(ended, (std::vector<QString>{"local cancelled"}));
}

}  // namespace
}  // namespace ovinta
