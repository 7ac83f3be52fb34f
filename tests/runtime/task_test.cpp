/*
 * Checks coroutine tasks on a main executor whose clock the tests move by hand. A spawned task
 * waits for the next pass: runUntilIdle() runs what is ready and advance() moves the clock on to
 * later deadlines, so exact times can be compared. Cancellation is cooperative: it ends sleeps
 * early with false, reaches awaited tasks and children, and leaves the body to finish by itself.
 * Later tests add real threads through serial executors, and the last one checks what happens to
 * suspended frames when the executor is destroyed.
 */
#include "runtime/serial_executor.h"
#include "runtime/task.h"
#include "support/virtual_runtime.h"

#include <QPointer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

using test::RuntimeTest;

class TaskTest : public RuntimeTest {};

TEST_F(TaskTest, SleepResumesExactlyAtItsDeadline) {
    Instant start = runtime.now();
    std::optional<Instant> woke;
    // The closure has a name because the coroutine reads its captures through it; a temporary
    // closure would be gone by the time the task runs.
    auto sleeper = [&]() -> Task<void> {
        bool full = co_await sleepFor(300s);
        EXPECT_TRUE(full);
        woke = mainExecutor().now();
    };
    auto handle = spawn(sleeper());
    runtime.runUntilIdle();
    // One second short of the deadline nothing may have happened, which together with the next
    // step pins the wake-up to 300 seconds.
    runtime.advance(299s);
    EXPECT_FALSE(woke);
    runtime.advance(1s);
    ASSERT_TRUE(woke);
    EXPECT_EQ(*woke - start, 300s);
    EXPECT_TRUE(handle.isDone());
}

TEST_F(TaskTest, SpawnStartsOnTheNextPass) {
    bool ran = false;
    auto body = [&]() -> Task<void> {
        ran = true;
        co_return;
    };
    spawn(body());
    EXPECT_FALSE(ran);
    runtime.runUntilIdle();
    EXPECT_TRUE(ran);
}

TEST_F(TaskTest, CancellingDuringASleepResumesAtOnceAndReportsIt) {
    std::optional<bool> slept;
    Instant resumedAt{};
    auto body = [&]() -> Task<void> {
        slept = co_await sleepFor(10s);
        resumedAt = mainExecutor().now();
        // A cancelled task's later sleeps end at once as well.
        bool again = co_await sleepFor(10s);
        EXPECT_FALSE(again);
    };
    auto handle = spawn(body());
    runtime.runUntilIdle();
    // Two of the ten seconds pass first, so the time of resuming can be told apart from both the
    // start and the deadline.
    runtime.advance(2s);
    Instant cancelledAt = runtime.now();
    handle.cancel();
    runtime.runUntilIdle();
    ASSERT_TRUE(slept);
    EXPECT_FALSE(*slept);
    EXPECT_EQ(resumedAt, cancelledAt);
    EXPECT_TRUE(handle.isDone());
    EXPECT_TRUE(handle.isCancelled());
    // The cancelled sleep took its timer with it instead of leaving it to fire at ten seconds.
    EXPECT_EQ(runtime.executor.pendingTimers(), 0u);
}

TEST_F(TaskTest, SleepUntilAPastDeadlineStillYields) {
    int steps = 0;
    auto body = [&]() -> Task<void> {
        ++steps;
        // The second step is reached without advance(), so a deadline one second ago needs no
        // movement of the clock.
        co_await sleepUntil(mainExecutor().now() - 1s);
        ++steps;
    };
    spawn(body());
    runtime.runUntilIdle();
    EXPECT_EQ(steps, 2);
}

TEST_F(TaskTest, AwaitedTaskSharesTheCallersCancellation) {
    std::optional<bool> innerSlept;
    auto inner = [&]() -> Task<int> {
        innerSlept = co_await sleepFor(5s);
        co_return 7;
    };
    std::optional<int> got;
    auto outer = [&]() -> Task<void> { got = co_await inner(); };
    auto handle = spawn(outer());
    runtime.runUntilIdle();
    handle.cancel();
    runtime.runUntilIdle();
    EXPECT_EQ(innerSlept, false);
    // Cancelling does not abort the inner task: its sleep returns false, it runs on to its
    // co_return, and the caller still gets 7.
    EXPECT_EQ(got, 7);
}

TEST_F(TaskTest, ChildTasksSeeTheParentsCancellation) {
    std::vector<bool> childResults;
    bool groupDone = false;
    auto child = [&](Duration d) -> Task<void> { childResults.push_back(co_await sleepFor(d)); };
    auto parent = [&]() -> Task<void> {
        // The group is built from the running task, and that link is what carries a cancel() on
        // the parent to the children.
        TaskGroup group(co_await currentTask());
        group.add(child(1s));
        group.add(child(60s));
        co_await group.waitAll();
        groupDone = true;
    };
    auto handle = spawn(parent());
    runtime.runUntilIdle();
    // Ends the one-second child in full and leaves the sixty-second child asleep, so the cancel
    // below finds one child of each kind.
    runtime.advance(1s);
    EXPECT_EQ(childResults, std::vector<bool>{true});
    EXPECT_FALSE(groupDone);
    handle.cancel();
    runtime.runUntilIdle();
    EXPECT_EQ(childResults, (std::vector<bool>{true, false}));
    // waitAll() returns once the cancelled child has finished too, and then the parent runs on to
    // its end.
    EXPECT_TRUE(groupDone);
}

TEST_F(TaskTest, AChildSpawnedAfterCancellationStartsCancelled) {
    // A bare state is enough to act as a parent; no coroutine has to run behind it.
    auto parent = std::make_shared<TaskState>();
    parent->cancel();
    std::optional<bool> slept;
    auto child = [&]() -> Task<void> { slept = co_await sleepFor(1s); };
    auto handle = spawnChild(parent, child());
    runtime.runUntilIdle();
    EXPECT_EQ(slept, false);
}

TEST_F(TaskTest, HandlesHaveIdentityAndCarryTheResult) {
    auto value = [](int v) -> Task<int> { co_return v * 2; };
    auto a = spawn(value(1));
    auto b = spawn(value(2));
    // A copy refers to the same task, so equality goes by the task and not by its result.
    auto aCopy = a;
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a, aCopy);
    EXPECT_FALSE(a == b);
    std::optional<int> awaited;
    auto waiter = [&]() -> Task<void> { awaited = co_await b.value(); };
    spawn(waiter());
    runtime.runUntilIdle();
    EXPECT_EQ(*a.result(), 2);
    EXPECT_EQ(awaited, 4);
}

TEST_F(TaskTest, ATaskWhoseOwnerIsGoneDoesNothing) {
    auto* owner = new QObject;
    QPointer<QObject> weak(owner);
    int effects = 0;
    auto body = [&effects, weak]() -> Task<void> {
        // Either condition alone stops the effect: the cancelled sleep returns false, and the weak
        // pointer is null once the owner is deleted.
        if (!co_await sleepFor(1s) || !weak) co_return;
        ++effects;
    };
    auto handle = spawn(body());
    handle.cancelWhenDestroyed(owner);
    runtime.runUntilIdle();
    delete owner;
    // Goes well past the one-second deadline, so a sleep that had survived the cancel would have
    // woken by now.
    runtime.advance(5s);
    EXPECT_EQ(effects, 0);
    EXPECT_TRUE(handle.isCancelled());
}

TEST_F(TaskTest, WorkPostedFromAnotherThreadRunsInOrder) {
    std::vector<int> order;
    std::thread poster([&] {
        // The index is copied into each job because the loop variable has moved on by the time the
        // job runs.
        for (int i = 0; i < 100; ++i) mainExecutor().post([&order, i] { order.push_back(i); });
    });
    // Joining first puts all hundred jobs in the queue before runUntilIdle() starts on them, so
    // the check is about queue order and not thread timing.
    poster.join();
    runtime.runUntilIdle();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(TaskTest, TimersRunInDeadlineOrderAtTheirOwnTime) {
    auto& ex = runtime.executor;
    std::vector<std::pair<int, Duration>> fired;
    Instant start = runtime.now();
    // The labels follow the deadlines while the calls are made out of order, so firing in order of
    // scheduling would put 3 first.
    ex.schedule(start + 30ms, 0ms, [&] { fired.push_back({3, ex.now() - start}); });
    ex.schedule(start + 10ms, 0ms, [&] { fired.push_back({1, ex.now() - start}); });
    auto cancelled = ex.schedule(start + 20ms, 0ms, [&] { fired.push_back({2, ex.now() - start}); });
    ex.cancel(cancelled);
    // A single step passes both deadlines, yet each callback reads its own deadline as the current
    // time, 10 ms and 30 ms, and the clock still ends at one second.
    runtime.advance(1s);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0], std::pair(1, Duration(10ms)));
    EXPECT_EQ(fired[1], std::pair(3, Duration(30ms)));
    EXPECT_EQ(runtime.now() - start, 1s);
}

// Two actors run at the same time while each keeps its own jobs in order.
TEST_F(TaskTest, SerialExecutorsRunInParallelAndSerialiseTheirOwnWork) {
    SerialExecutor first("first"), second("second");
    std::atomic<bool> firstInside{false}, secondInside{false};
    std::atomic<int> concurrentInFirst{0}, maxInFirst{0};
    std::vector<int> firstOrder;
    // The first actor's first job waits until the second actor is inside its job, and the second
    // waits for the first: only parallel execution lets both finish.
    auto firstJob = [&](int i) {
        // The index is copied because firstJob's parameter is gone once the job is returned; the
        // rest is captured by reference and lives until the test ends.
        return [&, i] {
            // Two overlapping jobs of the first actor would raise this counter to 2, which the
            // maximum would then show.
            int now = ++concurrentInFirst;
            maxInFirst = std::max(maxInFirst.load(), now);
            firstInside = true;
            while (!secondInside) std::this_thread::yield();
            // This plain vector needs no lock as long as the first actor runs one job at a time,
            // which is the rule under test.
            firstOrder.push_back(i);
            --concurrentInFirst;
            return i;
        };
    };
    std::vector<int> results;
    auto run = [&]() -> Task<void> {
        TaskGroup group(co_await currentTask());
        auto body = [&](int i) -> Task<void> { results.push_back(co_await runOn(first, firstJob(i))); };
        for (int i = 0; i < 5; ++i) group.add(body(i));
        auto other = [&]() -> Task<void> {
            co_await runOn(second, [&] {
                while (!firstInside) std::this_thread::yield();
                // The flag stays set, so the first actor's later jobs pass their wait at once.
                secondInside = true;
            });
        };
        group.add(other());
        // The children refer to body and other in this frame, so the frame must not end before
        // they have.
        co_await group.waitAll();
    };
    auto handle = spawn(run());
    // One call has to see the jobs on both actor threads through, because the handle is checked as
    // done right after it.
    runtime.runUntilIdle();
    EXPECT_TRUE(handle.isDone());
    EXPECT_EQ(maxInFirst.load(), 1);
    EXPECT_EQ(firstOrder, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(results.size(), 5u);
}

// An actor job that waits for virtual time does not stall runUntilIdle, and resumes when the
// test moves time past its deadline.
TEST_F(TaskTest, ActorWorkCanWaitForVirtualTime) {
    SerialExecutor actor("late");
    std::optional<Duration> waited;
    Instant start = runtime.now();
    auto body = [&]() -> Task<void> {
        waited = co_await runOn(actor, [start] {
            // Holds up the actor's thread and not the test's, which goes on to check that nothing
            // has arrived and then moves the clock.
            mainExecutor().blockUntil(start + 180ms);
            return mainExecutor().now() - start;
        });
    };
    spawn(body());
    runtime.runUntilIdle();
    EXPECT_FALSE(waited);
    runtime.advance(180ms);
    ASSERT_TRUE(waited);
    EXPECT_EQ(*waited, 180ms);
}

// Counts the live objects that suspended frames hold.
struct Held {
    static inline int alive = 0;
    Held() { ++alive; }
    // An implicit copy would skip the counting constructor but still be counted down on
    // destruction, so copying is ruled out.
    Held(const Held&) = delete;
    ~Held() { --alive; }
};

// Cancels a task when its frame goes, as a frame's RAII member may.
struct CancelsOnDestruction {
    TaskHandle<int> other;
    ~CancelsOnDestruction() { other.cancel(); }
};

// The sleep's result is not looked at, so resumed grows whether the hour runs out or the sleep is
// cancelled. It must stay 0 if the frame is destroyed while suspended.
Task<int> sleepHolding(int& resumed) {
    Held held;
    co_await sleepFor(std::chrono::hours(1));
    ++resumed;
    co_return 1;
}

Task<void> awaitNested(int& resumed) {
    Held held;
    co_await sleepHolding(resumed);  // a frame held by a frame
    ++resumed;
}

Task<void> waitForGroup(int& resumed) {
    Held held;
    TaskGroup group(co_await currentTask());
    group.add(sleepHolding(resumed));
    group.add(sleepHolding(resumed));
    co_await group.waitAll();
    ++resumed;
}

Task<void> waitForValue(TaskHandle<int> other, int& resumed) {
    Held held;
    co_await other.value();
    ++resumed;
}

// The co_return makes this a coroutine, so the argument is stored in its frame and stays alive
// even if the body never starts.
Task<void> holdArgument(std::shared_ptr<Held> held) { co_return; }

Task<void> cancelWhenGone(TaskHandle<int> other, int& resumed) {
    Held held;
    // Members of the frame go in reverse order, so the cancel happens before held is counted down.
    CancelsOnDestruction cancels{std::move(other)};
    co_await sleepFor(std::chrono::hours(2));
    ++resumed;
}

// Tasks still suspended when the executor goes are destroyed with it, each frame they hold too,
// and none is resumed; the never-started one as well.
TEST(TaskFrames, SuspendedTasksAreDestroyedWithTheExecutor) {
    int resumed = 0;
    // Weak pointers let the test watch the states without keeping them alive itself.
    std::vector<std::weak_ptr<TaskState>> states;
    {
        // Created in this inner scope instead of by the fixture, so that it is destroyed before
        // the checks below. The sleeper handle, declared later, goes first.
        test::VirtualRuntime runtime;
        auto keep = [&](const auto& handle) { states.push_back(handle.state()); };
        keep(spawn(awaitNested(resumed)));
        keep(spawn(waitForGroup(resumed)));
        auto sleeper = spawn(sleepHolding(resumed));
        keep(sleeper);
        keep(spawn(waitForValue(sleeper, resumed)));
        keep(spawn(cancelWhenGone(sleeper, resumed)));
        // The inner task's handle is passed straight into the waiting frame, so its cancel() comes
        // during the teardown and must not resume anything.
        keep(spawn(cancelWhenGone(spawn(sleepHolding(resumed)), resumed)));
        runtime.runUntilIdle();
        keep(spawn(holdArgument(std::make_shared<Held>())));  // never started
        // The nested pair holds 2, the group and its children 3, the sleeper 1, the task waiting
        // for its value 1, the first cancelling task 1, the second with its own sleeper 2, and the
        // unstarted argument 1, which makes 11.
        EXPECT_EQ(Held::alive, 11);
        EXPECT_EQ(resumed, 0);
    }
    EXPECT_EQ(Held::alive, 0);
    EXPECT_EQ(resumed, 0);
    for (const auto& state : states) EXPECT_TRUE(state.expired()) << "a task's state was kept alive";
}

}  // namespace
}  // namespace ovinta
