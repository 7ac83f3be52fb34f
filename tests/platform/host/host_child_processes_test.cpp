// Real child processes; the virtual executor waits for each until it has ended or was told to end.
#include "platform/host/host_child_processes.h"

#include "support/virtual_runtime.h"

#include <gtest/gtest.h>

#include <csignal>

namespace ovinta::test {
namespace {

// Tests start real programs through `processes`, while the inherited `runtime` delivers the exits.
// An exit handed to a callback is therefore read only after runtime.runUntilIdle().
class HostChildProcessesTest : public RuntimeTest {
protected:
    // Starts the launch and answers where its exit lands.
    std::shared_ptr<std::optional<ChildProcessExit>> start(const ChildProcessLaunch& launch,
                                                           std::shared_ptr<ChildProcess>* handle = nullptr) {
        // Shared by the callback and the test, so it stays valid when the exit arrives after this
        // function has returned. Empty means no exit has been told yet.
        auto exit = std::make_shared<std::optional<ChildProcessExit>>();
        auto child = processes.start(launch, [exit](const ChildProcessExit& e) {
            EXPECT_FALSE(*exit) << "told twice";
            *exit = e;
        });
        if (handle) *handle = child;
        return exit;
    }
    HostChildProcesses processes;
};

TEST_F(HostChildProcessesTest, ExitStatusesAndLaunchFailures) {
    auto ok = start({"/bin/true", {}, {}});
    auto failed = start({"/bin/false", {}, {}});
    // A program that cannot be started is told through the same callback as an ordinary exit. The
    // message names just the last part of the path, "shortcuts".
    auto missing = start({"/nonexistent/shortcuts", {"run", "x"}, {}});
    runtime.runUntilIdle();
    // Checked before the lines below dereference the three optionals.
    ASSERT_TRUE(*ok && *failed && *missing);
    EXPECT_TRUE((*ok)->succeeded());
    EXPECT_FALSE((*failed)->succeeded());
    EXPECT_EQ((*failed)->status, 1);
    EXPECT_FALSE((*failed)->signalled);
    EXPECT_EQ((*missing)->launchError, "Kunne ikke starte shortcuts.");
    EXPECT_FALSE((*missing)->succeeded());
    EXPECT_EQ(processes.runningCount(), 0);
}

TEST_F(HostChildProcessesTest, TerminateAndKillEndTheChild) {
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "kill" : "terminate");
        std::shared_ptr<ChildProcess> child;
        // The sleep outlasts the test by far, so an exit can only come from the call below.
        auto exit = start({"/bin/sleep", {"600"}, {}}, &child);
        ASSERT_FALSE(child->hasExited());
        if (kill)
            child->kill();
        else
            child->terminate();
        // Told to end, it is no longer waited for; the test waits for its exit itself.
        runtime.runUntilIdle();
        // Waits for the real process to end; the second runUntilIdle then lets the callback fill
        // `exit`.
        processes.waitForExits();
        runtime.runUntilIdle();
        ASSERT_TRUE(*exit);
        EXPECT_TRUE((*exit)->signalled);
        EXPECT_TRUE(child->hasExited());
        // Once it has ended, neither does anything.
        child->terminate();
        child->kill();
    }
}

// Arguments reach the program as they are: no shell reads them.
TEST_F(HostChildProcessesTest, ArgumentsAndEnvironmentAsGiven) {
    // printf repeats its format for each argument, so four arguments give four pieces, each closed
    // by a bar. A shell would have expanded $HOME and * and ended the command at the semicolon.
    auto printed = processes.run({"/usr/bin/printf", {"%s|", "a b", "$HOME", ";ls", "*"}, {}});
    EXPECT_TRUE(printed.exit.succeeded());
    EXPECT_EQ(printed.standardOutput, "a b|$HOME|;ls|*|");
    auto environment = processes.run({"/usr/bin/env", {}, {"OVINTA_CHILD_TEST=ja = nei"}});
    // The variable may stand on the first line of the output, with no line break before it, or on
    // a later one. Its value holds spaces and a second equals sign, which must survive.
    EXPECT_TRUE(environment.standardOutput.contains("\nOVINTA_CHILD_TEST=ja = nei\n") ||
                environment.standardOutput.startsWith("OVINTA_CHILD_TEST=ja = nei\n"));
    auto failing = processes.run({"/bin/false", {}, {}});
    EXPECT_EQ(failing.exit.status, 1);
    auto missing = processes.run({"/nonexistent/tool", {}, {}});
    EXPECT_TRUE(missing.exit.launchError);
}

TEST_F(HostChildProcessesTest, GoingAwayKillsWhatStillRuns) {
    auto local = std::make_unique<HostChildProcesses>();
    auto exit = std::make_shared<std::optional<ChildProcessExit>>();
    auto child = local->start({"/bin/sleep", {"600"}, {}}, [exit](const ChildProcessExit& e) { *exit = e; });
    local.reset();
    // The child has ended by the time the destructor returns, before the runtime runs again. The
    // exit is still told afterwards, although the object that started the child is gone.
    EXPECT_TRUE(child->hasExited());
    runtime.runUntilIdle();
    ASSERT_TRUE(*exit);
    EXPECT_TRUE((*exit)->signalled);
}

}  // namespace
}  // namespace ovinta::test
