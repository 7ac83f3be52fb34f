// Steps carried out on the simulated Mac, with real files and the shortcuts tool as a real child
// process.
#include "automation/action_runner.h"

#include "platform/host/host_child_processes.h"
#include "platform/sim/sim_child_processes.h"
#include "platform/sim/sim_pasteboard.h"
#include "platform/sim/sim_scenario_fixture.h"
#include "support/shortcut_tool_log.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;
using Kind = ActionStep::Kind;

// Each test starts with a fresh temporary folder holding `notat.txt` (no image), `bilde.png` (16
// by 12 pixels) and the folder `Mappe`. Only the desktop and the pasteboard are simulated: steps
// read these files from disk, and shortcut steps start a real process through `host`.
class ActionRunnerTest : public SimMacTest {
protected:
    // The members below are ready before this body runs, so it may use `dir` and `processes`. The
    // shortcuts are set out of order, with 10 before 9, which lets the listing test see that the
    // runner sorts them.
    ActionRunnerTest() {
        mac.desktop().setShortcuts({{"Lag GIF"}, {"Endre størrelse 10"}, {"Endre størrelse 9"}, {"Vent", true}});
        processes.setToolLog(dir.filePath("shortcuts.log"));
        QDir(dir.path()).mkdir("Mappe");
        writeFile("notat.txt", "ikke et bilde");
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // An ASSERT would not compile here, since it returns from the function and a constructor
        // cannot return an expression.
        EXPECT_TRUE(image.save(dir.filePath("bilde.png")));
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        // A failed ASSERT leaves only this helper. The test is marked as failed, but its caller
        // goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(dir.filePath(name)); }
    static ActionStep step(Kind kind, std::optional<QUrl> target = std::nullopt, QString shortcut = {}) {
        ActionStep s;
        s.kind = kind;
        s.target = std::move(target);
        s.shortcutName = std::move(shortcut);
        return s;
    }
    // Runs the step to its end; `meanwhile` runs on the main thread once the run has begun.
    std::optional<StepError> run(const ActionStep& s, std::optional<QUrl> input = std::nullopt,
                                 std::function<void(TaskHandle<std::optional<StepError>>&)> meanwhile = nullptr) {
        auto handle = spawn(runner.run(s, std::move(input), pasteboard));
        // The posted call borrows `handle` and `meanwhile` by reference. Both outlive it, because
        // the queue is drained by `runUntilIdle` before this function returns.
        if (meanwhile) mainExecutor().post([&] { meanwhile(handle); });
        runtime.runUntilIdle();
        EXPECT_TRUE(handle.isDone());
        // An unfinished task has no result to read. The nullopt given instead looks like success
        // to the caller, so it is the EXPECT above that reports the hang.
        return handle.isDone() ? *handle.result() : std::nullopt;
    }
    // One entry for each start of the tool, holding its arguments in order. The log is written by
    // the child process itself, so it shows what really arrived there.
    QList<QStringList> toolCalls() const { return shortcutToolCalls(dir.filePath("shortcuts.log")); }

    // The order of these members matters: `processes` refers to `host`, and `runner` to
    // `processes`, so each must be declared after what it uses. Destruction goes the other way,
    // which removes the folder with the tool's log last.
    QTemporaryDir dir;
    SimPasteboard pasteboard;
    HostChildProcesses host;
    SimChildProcesses processes{host, mac.desktop(), QStringLiteral(OVINTA_SIM_SHORTCUTS)};
    ActionRunner runner{mac.workspace(), processes};
};

TEST_F(ActionRunnerTest, CopyPathTakesTheNewFileOverItsTarget) {
    const ActionStep copy = step(Kind::path, url("notat.txt"));
    // Both files exist, so the result shows precedence and not a fallback from a missing target.
    EXPECT_EQ(run(copy, url("bilde.png")), std::nullopt);
    EXPECT_EQ(pasteboard.string(), dir.filePath("bilde.png"));
    EXPECT_EQ(run(copy), std::nullopt);
    EXPECT_EQ(pasteboard.string(), dir.filePath("notat.txt"));
    // The path is that of the standardized address.
    EXPECT_EQ(run(copy, QUrl::fromLocalFile(dir.path() + "/Mappe/../notat.txt")), std::nullopt);
    EXPECT_EQ(pasteboard.string(), dir.filePath("notat.txt"));
    // One clear for each of the three runs.
    EXPECT_EQ(pasteboard.clearCount(), 3);
}

// Every row must fail before the step has any effect outside the runner. `Mappe` exists in the
// second row, yet the folder step fails because it looks only at its own target.
TEST_F(ActionRunnerTest, TargetsThatAreGoneOrNoFiles) {
    struct Row {
        const char* name;
        ActionStep step;
        std::optional<QUrl> input;
    };
    const Row rows[] = {
        {"folder that was deleted", step(Kind::folder, url("borte")), std::nullopt},
        {"folder step ignores the new file", step(Kind::folder), url("Mappe")},
        {"app without target", step(Kind::app), std::nullopt},
        {"copy path without file or target", step(Kind::path), std::nullopt},
        {"web address", step(Kind::reveal, QUrl("https://www.yr.no/")), std::nullopt},
        {"copy image of a missing file", step(Kind::image), url("borte.png")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(run(r.step, r.input), StepError(AutomationError::invalidTarget));
        EXPECT_EQ(localizedDescription(AutomationError::invalidTarget), "Filen, mappen eller appen finnes ikke lenger.");
    }
    // Checked after the loop, so a single row that reached Finder or the pasteboard would show up
    // here.
    EXPECT_TRUE(mac.desktop().openedURLs().empty()) << "nothing was sent to Finder";
    EXPECT_EQ(pasteboard.clearCount(), 0);
}

TEST_F(ActionRunnerTest, OpeningFoldersAndApplicationsThroughTheWorkspace) {
    // Mail is put in front first; otherwise Finder might already be there and the check on the
    // front process would prove nothing.
    mac.desktop().activate(pidOf("com.apple.mail"));
    EXPECT_EQ(run(step(Kind::folder, url("Mappe"))), std::nullopt);
    EXPECT_EQ(mac.desktop().openedURLs(), std::vector<QUrl>{url("Mappe")});
    EXPECT_EQ(mac.desktop().frontPid(), pidOf("com.apple.finder"));

    // An application bundle, found by its folder's name.
    QDir(dir.path()).mkdir("Safari.app");
    EXPECT_EQ(run(step(Kind::app, url("Safari.app"))), std::nullopt);
    EXPECT_EQ(mac.desktop().frontPid(), pidOf("com.apple.Safari"));
    QDir(dir.path()).mkdir("Ukjent.app");
    // The bundle's folder exists, so this is not `invalidTarget`: the step gets as far as the
    // workspace, and the error is a message about the failed opening.
    EXPECT_EQ(run(step(Kind::app, url("Ukjent.app"))), StepError::message("Programmet kunne ikke åpnes."));
    // The switch stays on for the rest of the test, so this case has to come last.
    mac.desktop().setOpenFails(true);
    EXPECT_EQ(run(step(Kind::folder, url("Mappe"))), StepError::message("Kunne ikke åpne Mappe."));
}

TEST_F(ActionRunnerTest, RevealShowsTheFileInFinder) {
    // Target and new file both exist; only the new file may be shown.
    EXPECT_EQ(run(step(Kind::reveal, url("notat.txt")), url("bilde.png")), std::nullopt);
    EXPECT_EQ(mac.desktop().revealedURLs(), std::vector<QUrl>{url("bilde.png")});
    EXPECT_EQ(mac.desktop().frontPid(), pidOf("com.apple.finder"));
}

TEST_F(ActionRunnerTest, CopyImage) {
    EXPECT_EQ(run(step(Kind::image, url("bilde.png"))), std::nullopt);
    ASSERT_TRUE(pasteboard.image());
    // The size matches the picture drawn in the constructor, so the pasteboard got a decoded image
    // and not just a path.
    EXPECT_EQ(pasteboard.image()->size(), QSize(16, 12));
    // Here the bytes can be read but not decoded. That error differs from the one for the folder
    // below, where reading itself fails.
    EXPECT_EQ(run(step(Kind::image), url("notat.txt")), StepError(AutomationError::notImage));
    EXPECT_EQ(localizedDescription(AutomationError::notImage), "Filen kunne ikke leses som et bilde.");
    // A folder exists but cannot be read as a file.
    EXPECT_EQ(run(step(Kind::image, url("Mappe"))), StepError::message("Kunne ikke lese «Mappe»."));
}

// The pasteboard is cleared before it is written, so a refused write still costs the old contents.
// Two failed steps therefore give two clears.
TEST_F(ActionRunnerTest, ARefusingPasteboardFailsTheCopy) {
    pasteboard.setRefusesWrites(true);
    const StepError refused(AutomationError::clipboardFailed);
    EXPECT_EQ(run(step(Kind::path, url("notat.txt"))), refused);
    EXPECT_EQ(run(step(Kind::image, url("bilde.png"))), refused);
    EXPECT_EQ(refused.localizedDescription(), "Kunne ikke skrive til utklippstavlen.");
    // Cleared all the same.
    EXPECT_EQ(pasteboard.clearCount(), 2);
}

// Clearing has to wait until the image has been read. If it came first, a cancelled copy would
// lose the user's earlier text, here "før".
TEST_F(ActionRunnerTest, CancelledWhileTheImageIsReadLeavesThePasteboard) {
    pasteboard.setString("før");
    auto error = run(step(Kind::image, url("bilde.png")), std::nullopt, [](auto& h) { h.cancel(); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isCancellation());
    EXPECT_EQ(pasteboard.string(), "før");
    EXPECT_EQ(pasteboard.clearCount(), 0);
}

TEST_F(ActionRunnerTest, ShortcutsRunThroughTheTool) {
    // The blanks around the name must be gone in the logged calls. The step also has a target,
    // which must never appear there: only the new file can become the input path.
    ActionStep shortcut = step(Kind::shortcut, url("notat.txt"), "  Lag GIF \n");
    shortcut.passInput = true;
    // Run from a key: only the name.
    EXPECT_EQ(run(shortcut), std::nullopt);
    // From a folder rule: the new file too.
    EXPECT_EQ(run(shortcut, url("bilde.png")), std::nullopt);
    shortcut.passInput = false;
    EXPECT_EQ(run(shortcut, url("bilde.png")), std::nullopt);
    const StepError failed(AutomationError::shortcutFailed);
    // The tool is started even for an unknown name, so this failure also leaves a line in the log.
    EXPECT_EQ(run(step(Kind::shortcut, std::nullopt, "Finnes ikke")), failed);
    EXPECT_EQ(failed.localizedDescription(),
              "Apple Snarveier klarte ikke å kjøre snarveien. Kontroller navn og tillatelser.");
    EXPECT_EQ(toolCalls(), (QList<QStringList>{{"run", "Lag GIF"},
                                               {"run", "Lag GIF", "--input-path", dir.filePath("bilde.png")},
                                               {"run", "Lag GIF"},
                                               {"run", "Finnes ikke"}}));
}

// The name is trimmed before it is checked: " -h" becomes "-h" and is refused like "--help".
// Passed on, such a name could be taken for an option of the tool.
TEST_F(ActionRunnerTest, ANameOfBlanksOrOneBeginningWithAHyphenStartsNothing) {
    for (const char* name : {"", "  \n", " -h", "--help"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run(step(Kind::shortcut, std::nullopt, name)), StepError(AutomationError::shortcutFailed));
    }
    EXPECT_TRUE(toolCalls().isEmpty());
}

TEST_F(ActionRunnerTest, AToolThatCannotStart) {
    // `run` in the fixture is tied to the working tool, so this test builds its own runner and
    // spawns the task itself. The error names just the last part of the tool's path.
    SimChildProcesses missing{host, mac.desktop(), dir.filePath("ingen-shortcuts")};
    ActionRunner lost{mac.workspace(), missing};
    auto handle = spawn(lost.run(step(Kind::shortcut, std::nullopt, "Lag GIF"), std::nullopt, pasteboard));
    runtime.runUntilIdle();
    ASSERT_TRUE(handle.isDone());
    EXPECT_EQ(*handle.result(), StepError::message("Kunne ikke starte ingen-shortcuts."));
}

// The job's cancellation asks the tool to end; nothing of it is left running.
TEST_F(ActionRunnerTest, ACancelledRunLeavesNoToolProcess) {
    auto error = run(step(Kind::shortcut, std::nullopt, "Vent"), std::nullopt, [this](auto& h) {
        // Proves that the tool was really running when the cancellation came; without this, a run
        // that never started one would pass as well.
        EXPECT_EQ(host.runningCount(), 1);
        h.cancel();
    });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isCancellation());
    // The task can finish before the real process has gone, so the count means something only
    // after this wait.
    host.waitForExits();
    EXPECT_EQ(host.runningCount(), 0);
    // The kill that would follow finds it gone.
    runtime.advance(3s);
}

// A tool that does not end when asked is killed 2 s later, on the continuous clock.
TEST_F(ActionRunnerTest, AToolThatIgnoresTheRequestToEndIsKilled) {
    // Notes the requests it gets and obeys none of them; it counts as ended only when the test
    // sets `exited`.
    struct FakeChild final : ChildProcess {
        bool hasExited() const override { return exited; }
        void terminate() override { sent << "terminate"; }
        void kill() override { sent << "kill"; }
        bool exited = false;
        QStringList sent;
    };
    // Never calls the `Exited` callback, so the runner can learn that a child has ended only by
    // asking `hasExited`. The children are kept here so that the test can inspect them after the
    // run is over.
    struct FakeProcesses final : ChildProcesses {
        std::shared_ptr<ChildProcess> start(const ChildProcessLaunch&, Exited) override {
            children.push_back(std::make_shared<FakeChild>());
            return children.back();
        }
        Output run(const ChildProcessLaunch&) override { return {}; }
        std::vector<std::shared_ptr<FakeChild>> children;
    };
    FakeProcesses fakes;
    ActionRunner stubborn{mac.workspace(), fakes};
    for (bool endsWhenAsked : {false, true}) {
        SCOPED_TRACE(endsWhenAsked ? "ends when asked" : "ignores the request");
        auto handle = spawn(stubborn.run(step(Kind::shortcut, std::nullopt, "Vent"), std::nullopt, pasteboard));
        runtime.runUntilIdle();
        ASSERT_FALSE(fakes.children.empty());
        auto child = fakes.children.back();
        handle.cancel();
        runtime.runUntilIdle();
        ASSERT_TRUE(handle.isDone()) << "the run ends at once";
        EXPECT_EQ(child->sent, QStringList{"terminate"});
        // Set only after the request to end has been sent, so the runner must ask again when the 2
        // s are up instead of relying on what it saw at the cancellation.
        child->exited = endsWhenAsked;
        // 1999 ms is one short of the limit, so nothing more may be sent yet. The next 1 ms
        // reaches 2000 ms, and `kill` follows only if the child is still there.
        runtime.advance(1999ms);
        EXPECT_EQ(child->sent, QStringList{"terminate"});
        runtime.advance(1ms);
        EXPECT_EQ(child->sent, endsWhenAsked ? QStringList{"terminate"} : (QStringList{"terminate", "kill"}));
    }
}

TEST_F(ActionRunnerTest, ShortcutNamesFromTheTool) {
    auto listing = spawn(runner.shortcutNames());
    runtime.runUntilIdle();
    ASSERT_TRUE(listing.isDone());
    const auto& names = *listing.result();
    ASSERT_TRUE(std::holds_alternative<QStringList>(names));
    // Sorted by the value of the numbers: compared character by character, "10" would come before
    // "9".
    EXPECT_EQ(std::get<QStringList>(names), (QStringList{"Endre størrelse 9", "Endre størrelse 10", "Lag GIF", "Vent"}));

    // A tool that ends with another status than 0.
    SimChildProcesses failing{host, mac.desktop(), "/bin/false"};
    ActionRunner other{mac.workspace(), failing};
    auto failed = spawn(other.shortcutNames());
    runtime.runUntilIdle();
    ASSERT_TRUE(failed.isDone());
    EXPECT_EQ(std::get<StepError>(*failed.result()), StepError(AutomationError::shortcutFailed));
}

TEST_F(ActionRunnerTest, ShortcutListLines) {
    struct Row {
        const char* name;
        QByteArray output;
        QStringList names;
    };
    // "\r\n" must not yield an empty name between b and c. The literal is split after `\x85`
    // because the following f would otherwise be read as part of the hex escape. In the row with
    // equal names, b and B compare as equal, so only a stable sort keeps b first.
    const Row rows[] = {
        {"an empty line between two names", "B\n\nA\n", {"A", "B"}},
        {"numbers by their value", "Del 10\nDel 9\nDel 1\n", {"Del 1", "Del 9", "Del 10"}},
        {"every line break", "a\rb\r\nc\vd\fe\xc2\x85" "f\xe2\x80\xa8g\xe2\x80\xa9h", {"a", "b", "c", "d", "e", "f", "g", "h"}},
        {"blanks stay a name", "  \nx\n", {"  ", "x"}},
        {"equal names keep the tool's order", "b\nB\na\n", {"a", "b", "B"}},
        {"nothing", "", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ActionRunner::shortcutList(r.output), r.names);
    }
    // The byte 0xff never occurs in valid UTF-8. It becomes one replacement character, and the
    // rest of the name is kept.
    const QStringList invalid = ActionRunner::shortcutList("Lag \xff GIF\n");
    ASSERT_EQ(invalid.size(), 1);
    EXPECT_EQ(invalid[0], QString("Lag ") + QChar(0xFFFD) + " GIF");
}

}  // namespace
}  // namespace ovinta::test
