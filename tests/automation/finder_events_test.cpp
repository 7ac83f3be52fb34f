// Finder control against the simulated Finder: which road each mode takes, what Finder's windows
// show afterwards, and how permission, missing windows and a slow Finder end.
#include "automation/finder_events.h"

#include "platform/sim/sim_scenario_fixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;
using Mode = ActionStep::FolderWindow;
using Consent = SimAppleEvents::Consent;

// The same message is expected whether the user refuses at the prompt or had refused before.
const QString denied =
    "Gi Ovinta tilgang til Finder under Personvern og sikkerhet → Automatisering, eller velg «La Finder bestemme».";

// Runs FinderEvents against the default scenario, in which Finder is in the background with one
// window, number 1101, that shows no folder. Tests that need a front Finder activate it first,
// since reuse mode depends on that.
class FinderEventsTest : public SimMacTest {
protected:
    FinderEventsTest() {
        QDir(dir.path()).mkdir("Mappe");
        QDir(dir.path()).mkdir("Annen");
        finder = pidOf("com.apple.finder");
    }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(dir.filePath(name)); }

    // Starts the call without driving the runtime, for tests that step the clock themselves.
    TaskHandle<std::optional<StepError>> start(Mode mode, const QString& name = "Mappe") {
        return spawn(FinderEvents::open(url(name), mode, mac.workspace(), &mac.appleEvents()));
    }
    // Runs the call until nothing is left to do at the current time; it does not advance the
    // clock. An unfinished call would return nullopt, which also means success, so the expectation
    // before the return tells the two apart.
    std::optional<StepError> open(Mode mode, const QString& name = "Mappe") {
        auto handle = start(mode, name);
        runtime.runUntilIdle();
        EXPECT_TRUE(handle.isDone());
        return handle.isDone() ? *handle.result() : std::nullopt;
    }
    // The list begins with the front window, and tests read a newly made window at index 0. It is
    // returned by value, which lets closeFinderWindows() close windows while it goes through it.
    std::vector<std::pair<std::uint32_t, std::optional<QUrl>>> windows() { return mac.finder().windows(); }
    void closeFinderWindows() {
        for (auto& [number, folder] : windows()) mac.desktop().closeWindow(number);
    }

    QTemporaryDir dir;
    // Looked up once in the constructor. Tests that reload the scenario go on using it, so they
    // rely on Finder getting the same process id again.
    std::int32_t finder = 0;
};

TEST_F(FinderEventsTest, WithoutAScriptableFinderTheWorkspaceOpensTheFolder) {
    struct Row {
        const char* name;
        Mode mode;
        bool finderRuns;
        bool finderActive;
    };
    // These cases do without Apple events. Reuse mode scripts Finder only when it is in front, and
    // new window mode only needs it to run, which is why the background row appears for reuse
    // alone.
    const Row rows[] = {
        {"system mode never scripts Finder", Mode::system, true, true},
        {"reuse with Finder in the background", Mode::reuse, true, false},
        {"Finder not running, reuse", Mode::reuse, false, false},
        {"Finder not running, new", Mode::newWindow, false, false},
    };
    mac.desktop().terminate(finder);
    runtime.runUntilIdle();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Reloading starts each row from the same desktop and brings back a Finder that was
        // terminated before.
        ASSERT_EQ(mac.loadFile(defaultScenario()), std::nullopt);
        runtime.runUntilIdle();
        if (!r.finderRuns) mac.desktop().terminate(finder);
        if (r.finderActive) mac.desktop().activate(finder);
        runtime.runUntilIdle();
        EXPECT_EQ(open(r.mode), std::nullopt);
        EXPECT_EQ(mac.desktop().openedURLs().back(), url("Mappe"));
        // Neither an event nor a permission prompt may occur here: a user who does not need
        // scripting must not be asked to allow it.
        EXPECT_EQ(mac.appleEvents().deliveredCount(), 0);
        EXPECT_EQ(mac.appleEvents().promptCount(), 0);
    }
}

TEST_F(FinderEventsTest, ReuseRetargetsAnOpenFrontWindowAndActivatesFinder) {
    mac.desktop().activate(finder);
    runtime.runUntilIdle();
    EXPECT_EQ(open(Mode::reuse), std::nullopt);
    ASSERT_EQ(windows().size(), 1u);
    // The number is still 1101, so the window was given a new folder and not replaced. The single
    // prompt is the first request for permission, and the empty list below shows that the
    // workspace was not used as well.
    EXPECT_EQ(windows()[0].first, 1101u);
    EXPECT_EQ(windows()[0].second, url("Mappe"));
    EXPECT_EQ(mac.desktop().window(1101)->title, "Mappe");
    EXPECT_EQ(mac.desktop().frontPid(), finder);
    EXPECT_EQ(mac.appleEvents().promptCount(), 1);
    EXPECT_TRUE(mac.desktop().openedURLs().empty());
}

TEST_F(FinderEventsTest, ReuseMakesANewWindowWhenThereIsNoneOrTheFrontOneIsCollapsed) {
    mac.desktop().activate(finder);
    closeFinderWindows();
    runtime.runUntilIdle();
    EXPECT_EQ(open(Mode::reuse), std::nullopt);  // the collapsed query fails with -1719
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0].second, url("Mappe"));
    EXPECT_EQ(mac.desktop().window(windows()[0].first)->title, "Mappe");

    // Finder's only window, in the Dock.
    closeFinderWindows();
    const std::uint32_t collapsed = mac.finder().openWindow(url("Annen"), true);
    // Finder is brought to the front again, or reuse mode would go through the workspace and never
    // look at the collapsed window.
    mac.desktop().activate(finder);
    runtime.runUntilIdle();
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(open(Mode::reuse), std::nullopt);
    ASSERT_EQ(windows().size(), 2u);
    // The new window is in front at index 0. The collapsed one keeps its folder and stays in the
    // Dock, since changing a window the user cannot see would look as if nothing had happened.
    EXPECT_NE(windows()[0].first, collapsed);
    EXPECT_EQ(windows()[0].second, url("Mappe"));
    EXPECT_EQ(mac.finder().folder(collapsed), url("Annen"));
    EXPECT_TRUE(mac.desktop().window(collapsed)->minimized);
    EXPECT_TRUE(mac.desktop().openedURLs().empty());
}

TEST_F(FinderEventsTest, NewWindowModeBringsABackgroundFinderForward) {
    ASSERT_NE(mac.desktop().frontPid(), finder);
    // Unlike reuse mode, this works from the background: Finder is scripted, makes a second window
    // and comes to the front.
    EXPECT_EQ(open(Mode::newWindow), std::nullopt);
    ASSERT_EQ(windows().size(), 2u);
    EXPECT_EQ(windows()[0].second, url("Mappe"));
    EXPECT_EQ(mac.finder().folder(1101), std::nullopt) << "the old window is left alone";
    EXPECT_EQ(mac.desktop().frontPid(), finder);
}

TEST_F(FinderEventsTest, RefusedAutomationOpensNothing) {
    // The last argument below is the answer given at the prompt. A prompt that ends without a
    // decision is treated like a refusal.
    for (Consent answer : {Consent::denied, Consent::undetermined}) {
        mac.appleEvents().setConsent("com.apple.finder", Consent::undetermined, answer);
        EXPECT_EQ(open(Mode::newWindow), StepError::message(denied));
    }
    // With consent already denied, the refusal must end the call just the same. It does not fall
    // back to the workspace: the window is untouched and no URL is opened.
    mac.appleEvents().setConsent("com.apple.finder", Consent::denied);
    mac.desktop().activate(finder);
    runtime.runUntilIdle();
    EXPECT_EQ(open(Mode::reuse), StepError::message(denied));
    EXPECT_EQ(windows().size(), 1u);
    EXPECT_EQ(mac.finder().folder(1101), std::nullopt);
    EXPECT_TRUE(mac.desktop().openedURLs().empty());
    EXPECT_EQ(mac.appleEvents().deliveredCount(), 0);
}

TEST_F(FinderEventsTest, FinderLosingTheFocusDuringThePromptOpensThroughTheWorkspace) {
    const std::int32_t safari = pidOf("com.apple.Safari");
    // Safari comes to the front while the prompt is up. Whether Finder is in front must therefore
    // be judged again after permission is given; here it no longer is, so the folder goes through
    // the workspace and no event is delivered.
    mac.appleEvents().setPromptEffect([this, safari] { mac.desktop().activate(safari); });
    mac.desktop().activate(finder);
    runtime.runUntilIdle();
    EXPECT_EQ(open(Mode::reuse), std::nullopt);
    EXPECT_EQ(mac.appleEvents().promptCount(), 1);
    EXPECT_EQ(mac.desktop().openedURLs(), std::vector<QUrl>{url("Mappe")});
    EXPECT_EQ(mac.appleEvents().deliveredCount(), 0);
}

TEST_F(FinderEventsTest, MissingWindowCodesMakeANewWindowAndOtherErrorsReachTheCaller) {
    struct Row {
        std::int32_t getError;
        std::optional<QString> result;
    };
    const Row rows[] = {
        {appleEventError::invalidIndex, std::nullopt},
        {appleEventError::noSuchObject, std::nullopt},
        {-10000, "Operasjonen kunne ikke fullføres. (OSStatus-feil -10000.)"},
    };
    mac.desktop().activate(finder);
    runtime.runUntilIdle();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.getError);
        std::vector<FourCharCode> events;
        // Answers the query with the row's error and any other event with an empty record, which
        // counts as success. It holds a reference to this row's events list, so it is replaced by
        // the next row and removed after the loop.
        mac.appleEvents().setResponder(finder, [&, error = r.getError](const AppleEvent& event) {
            events.push_back(event.eventID);
            AEDescriptor reply = AEDescriptor::record();
            if (event.eventID == fourCharCode("getd"))
                reply.setParameter(fourCharCode("errn"), AEDescriptor::int32(error));
            return reply;
        });
        const auto result = open(Mode::reuse);
        EXPECT_EQ(result, r.result ? std::optional<StepError>(StepError::message(*r.result)) : std::nullopt);
        // For the two codes that mean a missing window, the query is followed by the creation of a
        // window. With -10000 the query stays the only event and its error is returned.
        std::vector<FourCharCode> expected{fourCharCode("getd")};
        if (!r.result) expected.push_back(fourCharCode("crel"));
        EXPECT_EQ(events, expected);
    }
    mac.appleEvents().setResponder(finder, {});
}

TEST_F(FinderEventsTest, FolderGoesAsAnAliasOrElseAsItsFileURL) {
    std::vector<AEDescriptor> targets;
    mac.appleEvents().setResponder(finder, [&](const AppleEvent& event) {
        // Four-character codes must have exactly four characters, hence the two spaces at the end
        // of this one.
        targets.push_back(event.parameters.parameter(fourCharCode("to  ")).value_or(AEDescriptor()));
        return AEDescriptor::record();
    });
    // Granted beforehand, because the test calls navigate() directly and not through open().
    mac.appleEvents().setConsent("com.apple.finder", Consent::granted);
    const FinderEvents events(finder, &mac.appleEvents());
    std::optional<AppleEventResult> made, gone;
    // The coroutine uses the lambda's captures after it has been suspended, so the lambda is kept
    // in a local that outlives runUntilIdle(). Both calls go through the FinderEvents executor,
    // one after the other, which fixes the order of the targets.
    auto both = [&]() -> Task<void> {
        auto a = callOnActor(FinderEvents::executor(), [&](const CancelFlag&) { return events.navigate(url("Mappe"), false); });
        made = co_await a;
        auto b = callOnActor(FinderEvents::executor(), [&](const CancelFlag&) { return events.navigate(url("borte"), false); });
        gone = co_await b;
    };
    spawn(both());
    runtime.runUntilIdle();
    ASSERT_TRUE(made && gone);
    EXPECT_TRUE(made->ok() && gone->ok());
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].type(), fourCharCode("alis"));
    // No alias can be made for a folder that does not exist, so the second target falls back to
    // the file URL.
    EXPECT_EQ(targets[1].type(), fourCharCode("furl"));
    EXPECT_EQ(targets[1].toFileURL(), url("borte"));
    mac.appleEvents().setResponder(finder, {});
}

TEST_F(FinderEventsTest, AFinderThatDoesNotAnswerTimesOutOnTheVirtualClock) {
    struct Row {
        Mode mode;
        Duration limit;
    };
    mac.appleEvents().setResponseDelay("com.apple.finder", SimDesktop::never);
    mac.desktop().activate(finder);
    runtime.runUntilIdle();
    // Reuse gives up after 800 ms, a new window after 3 s. For reuse the total is exactly one
    // limit: a timeout does not count as a missing window, so no attempt to create one follows.
    for (const Row& r : {Row{Mode::reuse, 800ms}, Row{Mode::newWindow, 3s}}) {
        const Instant begun = runtime.now();
        auto handle = start(r.mode);
        runtime.runUntilIdle();
        // Stops 1 ms short of the limit, for example at 799 of 800 ms, to pin the timeout from
        // both sides.
        runtime.advance(r.limit - 1ms);
        runtime.runUntilIdle();
        EXPECT_FALSE(handle.isDone());
        runtime.advance(1ms);
        runtime.runUntilIdle();
        ASSERT_TRUE(handle.isDone());
        EXPECT_EQ(*handle.result(), StepError::message("Operasjonen kunne ikke fullføres. (OSStatus-feil -1712.)"));
        EXPECT_EQ(runtime.now() - begun, r.limit);
    }
}

}  // namespace
}  // namespace ovinta::test
