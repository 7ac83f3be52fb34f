// The simulated Mac's shortcuts tool, run as a real child process.
#include "platform/sim/sim_child_processes.h"

#include "platform/host/host_child_processes.h"
#include "platform/sim/sim_scenario.h"
#include "platform/sim/sim_scenario_fixture.h"
#include "support/shortcut_tool_log.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

// The tool runs through a real host process but reads its shortcuts from the simulated desktop.
// The host is declared before the processes object built on it, so it is constructed first and
// destroyed last. The third shortcut is marked as hanging.
class SimChildProcessesTest : public SimMacTest {
protected:
    SimChildProcessesTest() {
        mac.desktop().setShortcuts({{"Lag GIF"}, {"Del skjermbilde"}, {"Vent for alltid", true}});
        processes.setToolLog(log.filePath("shortcuts.log"));
    }
    // Runs the tool to its end and gives its exit. The callback writes to a local variable by
    // reference, so the exit has to be delivered by runUntilIdle() before this returns; if it was
    // not, the expectation fails and a default exit is returned.
    ChildProcessExit run(const QStringList& arguments) {
        std::optional<ChildProcessExit> exit;
        processes.start({SimChildProcesses::shortcutsTool, arguments, {}},
                        [&exit](const ChildProcessExit& e) { exit = e; });
        runtime.runUntilIdle();
        EXPECT_TRUE(exit);
        return exit.value_or(ChildProcessExit{});
    }
    QList<QStringList> logged() const { return shortcutToolCalls(log.filePath("shortcuts.log")); }

    QTemporaryDir log;
    HostChildProcesses host;
    SimChildProcesses processes{host, mac.desktop(), QStringLiteral(OVINTA_SIM_SHORTCUTS)};
};

TEST_F(SimChildProcessesTest, ListPrintsTheDesktopsShortcuts) {
    auto listed = processes.run({SimChildProcesses::shortcutsTool, {"list"}, {}});
    EXPECT_TRUE(listed.exit.succeeded());
    EXPECT_EQ(listed.standardOutput, "Lag GIF\nDel skjermbilde\nVent for alltid\n");
    mac.desktop().setShortcuts({});
    EXPECT_EQ(processes.run({SimChildProcesses::shortcutsTool, {"list"}, {}}).standardOutput, "");
}

TEST_F(SimChildProcessesTest, RunSucceedsForAKnownNameAndLogsItsArguments) {
    EXPECT_TRUE(run({"run", "Lag GIF"}).succeeded());
    // Names are matched with their case, so this one is unknown and ends with status 1, yet the
    // call is still logged.
    EXPECT_EQ(run({"run", "Lag gif"}).status, 1);
    // The space and the quotes in the path must come back from the log as part of one argument.
    EXPECT_TRUE(run({"run", "Del skjermbilde", "--input-path", "/tmp/a \"b\".png"}).succeeded());
    EXPECT_EQ(logged(), (QList<QStringList>{{"run", "Lag GIF"},
                                            {"run", "Lag gif"},
                                            {"run", "Del skjermbilde", "--input-path", "/tmp/a \"b\".png"}}));
}

TEST_F(SimChildProcessesTest, AHangingShortcutEndsWhenTerminated) {
    std::optional<ChildProcessExit> exit;
    auto child = processes.start({SimChildProcesses::shortcutsTool, {"run", "Vent for alltid"}, {}},
                                 [&exit](const ChildProcessExit& e) { exit = e; });
    child->terminate();
    runtime.runUntilIdle();
    // The child is a real process that dies in real time, which the virtual clock cannot hurry.
    // The test therefore waits for the host to see the exit and then runs the runtime again, so
    // that a callback queued by it gets its turn.
    host.waitForExits();
    runtime.runUntilIdle();
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->signalled);
}

TEST_F(SimChildProcessesTest, OtherProgramsRunOnTheHost) {
    auto printed = processes.run({"/usr/bin/printf", {"%s", "vert"}, {}});
    EXPECT_EQ(printed.standardOutput, "vert");
}

TEST_F(SimChildProcessesTest, TheScenarioNamesTheShortcuts) {
    auto error = mac.loadFile(defaultScenario());
    ASSERT_FALSE(error);
    ASSERT_FALSE(mac.desktop().shortcuts().empty());
    EXPECT_EQ(mac.desktop().shortcuts().front(), (SimDesktop::Shortcut{"Lag GIF", false}));
    auto read = SimScenario::fromJson(R"({"screens":[{"frame":[0,0,800,600]}],"applications":[],
        "shortcuts":[{"name":"A"},{"name":"B","hangs":true}]})");
    // The message is streamed only when the assertion fails, which is when the variant holds the
    // error text that std::get asks for.
    ASSERT_TRUE(std::holds_alternative<SimScenario>(read)) << std::get<QString>(read).toStdString();
    EXPECT_EQ(std::get<SimScenario>(read).shortcuts,
              (std::vector<SimDesktop::Shortcut>{{"A", false}, {"B", true}}));
    // A shortcut without a name makes the whole scenario fail with an error text.
    auto bad = SimScenario::fromJson(R"({"screens":[{"frame":[0,0,800,600]}],"applications":[],
        "shortcuts":[{"hangs":true}]})");
    EXPECT_TRUE(std::holds_alternative<QString>(bad));
}

}  // namespace
}  // namespace ovinta::test
