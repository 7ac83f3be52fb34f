/*
 * Checks how the automation store loads, saves and activates rules, and how it runs their steps as
 * jobs. The store fixture stands in for the surroundings: seeded defaults, recorded shortcut
 * bindings, recorded folder observers, a fake step runner and a virtual clock. A test usually
 * seeds rules, lets the store activate, then fires a shortcut trigger or calls an observer's
 * receive callback, and runs the clock before it looks at runner calls, completions and problems.
 * Activation is the hinge: it rebuilds bindings, observers and problems from the current rules,
 * and saving or deleting a rule goes through it too. Nothing runs until the runtime is driven, so
 * expectations on calls come after runUntilIdle() or advance().
 */
#include "automation/store_fixture.h"

#include "runtime/json_coding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ovinta::test {
namespace {

using namespace std::chrono_literals;
using FileKind = AutomationRule::FileKind;

// The rules are kept as one JSON array under this key. The tests add ".unreadable" to it for the
// place where the store sets aside bytes it could not decode.
const QString rulesKey = "automations.rules.v1";

// Encodes rules as the store does, so that results can be compared byte for byte. The result is
// dereferenced unchecked, so pass only rules that can be encoded; one with an empty target URL
// cannot.
QByteArray stored(const std::vector<AutomationRule>& rules) { return *encodeJson(rules); }

// --- Loading and storing ---

TEST_F(StoreTest, LoadsTheStoredRulesAndPausedFlagWithoutActivating) {
    AutomationRule rule = keyRule();
    defaults.set(rulesKey, stored({rule}));
    defaults.set("automations.paused", true);
    // Seeding the defaults counts as writing, so the counter is reset here and the zero below
    // speaks for the store alone.
    defaults.resetWriteCount();
    // make() builds the store without activating it, unlike launch(). That is why neither a
    // binding nor an observer may exist yet, although an enabled rule has been loaded.
    AutomationStore& s = make();
    EXPECT_EQ(s.rules(), std::vector<AutomationRule>{rule});
    EXPECT_TRUE(s.paused());
    EXPECT_TRUE(bound.empty());
    EXPECT_TRUE(observers.empty());
    EXPECT_EQ(defaults.writeCount(), 0);
}

TEST_F(StoreTest, UnreadableStoredRulesAreKeptBeforeTheFirstWrite) {
    QJsonArray array = QJsonDocument::fromJson(stored({keyRule(), keyRule("Andre")})).array();
    QJsonObject second = array[1].toObject();
    // One missing field in the second rule is enough to make the whole array undecodable. The
    // store does not salvage the first rule, which is intact, but comes up with an empty list.
    second.remove("enabled");
    array.replace(1, second);
    const QByteArray unreadable = QJsonDocument(array).toJson(QJsonDocument::Compact);
    defaults.set(rulesKey, unreadable);
    AutomationStore& s = launch();
    EXPECT_TRUE(s.rules().empty());
    EXPECT_TRUE(lastBound().empty());
    EXPECT_EQ(defaults.data(rulesKey), unreadable) << "left as it was until a write";

    AutomationRule rule = keyRule();
    // The first save finds bytes it could not read, copies them to the side key and only then
    // replaces the stored value. Without that order the user's old rules would be lost with the
    // first edit.
    s.save(rule);
    EXPECT_EQ(defaults.data(rulesKey + ".unreadable"), unreadable);
    EXPECT_EQ(decodeJson<std::vector<AutomationRule>>(defaults.data(rulesKey).value_or(QByteArray())),
              std::vector<AutomationRule>{rule});
    // Kept once: a second write does not overwrite what was kept.
    s.save(keyRule("Tredje"));
    EXPECT_EQ(defaults.data(rulesKey + ".unreadable"), unreadable);
}

TEST_F(StoreTest, ARuleThatCannotBeStoredLeavesTheStoredValue) {
    AutomationRule rule = keyRule();
    AutomationStore& s = launchWith({rule});
    AutomationRule broken = keyRule("Uten adresse");
    // An empty target makes this rule impossible to encode, and with it the list it belongs to.
    broken.steps[0].target = QUrl();
    s.save(broken);
    // Memory and storage part ways here: the store holds both rules, while the defaults keep the
    // last list that could be encoded. The side key stays unset because the stored bytes were
    // readable all along.
    EXPECT_EQ(s.rules().size(), 2u);
    EXPECT_EQ(defaults.data(rulesKey), stored({rule}));
    EXPECT_FALSE(defaults.contains(rulesKey + ".unreadable"));
}

TEST_F(StoreTest, SaveReplacesOrAppendsAndDeleteRemoves) {
    // launch() activates once by itself, so with three saves and one delete the number of bindings
    // handed over comes to 1 + 3 + 1 = 5.
    AutomationStore& s = launch();
    AutomationRule a = keyRule("A"), b = keyRule("B", 41);
    s.save(a);
    s.save(b);
    a.name = "A2";
    // Saving goes by id: the renamed rule still has a's id, so it takes its old place before b
    // instead of being appended.
    s.save(a);
    EXPECT_EQ(s.rules(), (std::vector<AutomationRule>{a, b}));
    s.deleteRule(a.id);
    EXPECT_EQ(s.rules(), std::vector<AutomationRule>{b});
    EXPECT_EQ(decodeJson<std::vector<AutomationRule>>(*defaults.data(rulesKey)), std::vector<AutomationRule>{b});
    // Each save and delete activated.
    EXPECT_EQ(bound.size(), 5u);
    EXPECT_EQ(lastBound(), (std::vector<RuleShortcut>{{b.id, b.binding}}));
}

// --- Activation ---

TEST_F(StoreTest, ActivationBindsValidEnabledKeyboardRulesInOrder) {
    AutomationRule first = keyRule("Første", 40), second = keyRule("Andre", 41), off = keyRule("Av", 42);
    off.enabled = false;
    AutomationRule invalid = keyRule("Ugyldig", 43);
    // This mask holds none of the three modifiers that the expected message asks for, so the rule
    // is enabled but invalid.
    invalid.binding.modifiers = 0x20000;
    AutomationStore& s = launchWith({first, off, invalid, second});
    // Of the four rules in the order first, off, invalid, second, two are bound, and they keep
    // their relative order. The invalid one is reported under its id; the disabled one is skipped
    // without a problem.
    EXPECT_EQ(lastBound(), (std::vector<RuleShortcut>{{first.id, first.binding}, {second.id, second.binding}}));
    EXPECT_EQ(s.problems(), (std::map<QUuid, QString>{{invalid.id, "Velg minst én av ⌘, ⌥ og ⌃ sammen med tasten."}}));
    EXPECT_FALSE(s.keyboardError());
}

TEST_F(StoreTest, TheLaunchersCombinationIsAProblemOfEnabledRulesOnly) {
    AutomationRule held = keyRule();
    defaults.set(rulesKey, stored({held}));
    AutomationStore& s = make();
    std::vector<KeyBinding> asked;
    // The callback has to be in place before activate(), which is why the test uses make() rather
    // than launch(). It claims whatever it is asked about and records the question, so the test
    // can see that activation asked once, with the rule's own binding.
    s.reservedShortcut = [&](const KeyBinding& b) {
        asked.push_back(b);
        return true;
    };
    s.activate();
    EXPECT_EQ(problemOf(held), "Snarveien er i bruk av Søk og appstarter.");
    EXPECT_TRUE(lastBound().empty());
    EXPECT_EQ(asked, std::vector<KeyBinding>{held.binding});
    // A disabled rule does not compete for its combination. After the save both the stored
    // problems and a direct check of the rule come out empty, though the callback would still
    // answer true.
    held.enabled = false;
    s.save(held);
    EXPECT_TRUE(s.problems().empty());
    EXPECT_EQ(s.problem(held), std::nullopt);
}

TEST_F(StoreTest, KeyboardErrorOnlyForGlobalShortcutsNotInEffect) {
    // The error needs a global rule together with bindings that did not take effect, either
    // because the callback returned false or because there is none. Panel rules do not count, so
    // the first row has no error although its bindings were not taken.
    struct Case {
        const char* name;
        std::vector<KeyBinding::Scope> scopes;
        bool taken;
        bool callback;
        bool error;
    };
    const Case cases[] = {
        {"panel rules only, not taken", {KeyBinding::Scope::panel}, false, true, false},
        {"one global rule, not taken", {KeyBinding::Scope::panel, KeyBinding::Scope::global}, false, true, true},
        {"one global rule, taken", {KeyBinding::Scope::global}, true, true, false},
        {"no callback", {KeyBinding::Scope::global}, true, false, true},
        {"no rules", {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AutomationRule> rules;
        std::int64_t key = 40;
        // Counting the key up gives the rules of one row different combinations, so the row with
        // two scopes uses 40 and 41.
        for (auto scope : c.scopes) rules.push_back(keyRule("R", key++, scope));
        defaults.set(rulesKey, stored(rules));
        bindingsTaken = c.taken;
        AutomationStore& s = make();
        if (!c.callback) s.updateBindings = nullptr;
        s.activate();
        EXPECT_EQ(s.keyboardError(), c.error ? std::optional<QString>(
                                                   "Globale snarveier er ikke aktive. Kontroller Tilgjengelighet under Oppførsel.")
                                             : std::nullopt);
    }
}

TEST_F(StoreTest, OneObserverPerFolderForItsRules) {
    AutomationRule shots = fileRule(FileKind::screenshot), images = fileRule(FileKind::image);
    AutomationRule movies = fileRule(FileKind::movie, ActionStep::Kind::reveal);
    // Another text of the same folder.
    images.directory = QUrl::fromLocalFile(dir.path() + "/./Skjermbilder/");
    AutomationRule elsewhere = fileRule();
    elsewhere.directory = existing();
    AutomationStore& s = launchWith({shots, images, movies, elsewhere});
    EXPECT_TRUE(s.problems().empty());
    ASSERT_EQ(observers.size(), 2u);
    // Finds the observer of a folder by its cleaned path, since the request may carry either
    // spelling of the shared folder. It returns null when there is none, so callers assert the
    // result first.
    auto of = [&](const QUrl& folder) {
        for (auto& o : observers)
            if (QDir::cleanPath(o->request.folder.toLocalFile()) == QDir::cleanPath(folder.toLocalFile())) return o;
        return std::shared_ptr<ObserverRecord>();
    };
    auto shared = of(folder());
    ASSERT_TRUE(shared);
    // One screenshot rule among the three is enough to make the shared observer wait for the mark.
    // The other folder has no such rule and its observer does not wait.
    EXPECT_TRUE(shared->request.awaitScreenshot);
    ASSERT_TRUE(of(existing()));
    EXPECT_FALSE(of(existing())->request.awaitScreenshot);

    // A screenshot that is also an image starts the screenshot rule and the image rule, each in a
    // job of its own, with the file as input.
    const QUrl file = QUrl::fromLocalFile(folder().toLocalFile() + "/Skjermbilde.png");
    // The flags after the URL are image, movie and screenshot. With the first and last set, the
    // movie rule on the same folder stays quiet, which leaves two calls.
    shared->request.receive(ArrivingFile{file, true, false, true});
    runtime.runUntilIdle();
    ASSERT_EQ(runner->calls.size(), 2u);
    EXPECT_EQ(runner->calls[0].input, file);
    EXPECT_EQ(runner->calls[0].step, shots.steps[0]);
    EXPECT_EQ(runner->calls[1].step, images.steps[0]);
    EXPECT_EQ(s.completed().size(), 2u);
    EXPECT_TRUE(s.completed().contains(shots.id) && s.completed().contains(images.id));
    // The runner has no delay here, so the run ends at the wall time at which it began, and that
    // time is what the store records.
    EXPECT_EQ(s.completed().at(shots.id), runtime.wall.now());

    // A plain file starts only the rule for all files.
    of(existing())->request.receive(ArrivingFile{QUrl::fromLocalFile(dir.filePath("notat.txt")), false, false, false});
    // Without flags the file matches none of the shared folder's three rules, so only the event
    // from the other folder adds a call: 2 + 1 = 3.
    shared->request.receive(ArrivingFile{QUrl::fromLocalFile(folder().toLocalFile() + "/notat.txt")});
    runtime.runUntilIdle();
    EXPECT_EQ(runner->calls.size(), 3u);
    EXPECT_TRUE(s.completed().contains(elsewhere.id));
}

TEST_F(StoreTest, AFolderThatCannotBeWatchedIsEachRulesProblem) {
    AutomationRule a = fileRule(), b = fileRule(FileKind::image);
    defaults.set(rulesKey, stored({a, b}));
    const QString unavailable = "Mappen er ikke tilgjengelig. Velg den på nytt.";
    // Observers cannot be created from here on. Both rules share a folder, so a single failed
    // start has to be written as the problem of each.
    observersFail = true;
    AutomationStore& s = launch();
    EXPECT_EQ(problemOf(a), unavailable);
    EXPECT_EQ(problemOf(b), unavailable);
    // An observer that fails later.
    observersFail = false;
    // Activation tries the folder again and rebuilds the problems from nothing, which is how the
    // earlier message disappears.
    s.activate();
    EXPECT_TRUE(s.problems().empty());
    ASSERT_EQ(liveObservers().size(), 1u);
    // Calls the failure callback as a running observer would when its folder goes away. Both rules
    // get the same message as after a failed start.
    liveObservers()[0]->request.failure();
    EXPECT_EQ(problemOf(a), unavailable);
    EXPECT_EQ(problemOf(b), unavailable);
    EXPECT_EQ(liveObservers().size(), 1u) << "kept until the next activation";
}

// An observer that follows one on the same folder starts from what that one knew; not on
// another folder, and not after a suspension or a pause.
TEST_F(StoreTest, ObserversHandOverWhatTheyKnewOnTheSameFolder) {
    AutomationRule rule = fileRule();
    AutomationStore& s = launchWith({rule});
    ASSERT_EQ(observers.size(), 1u);
    EXPECT_FALSE(observers[0]->request.known);
    // The numbers only have to come back unchanged; the store passes this value on without looking
    // into it. Before each later step the current observer gets it again, so a missing value in
    // the next request means that the store dropped it.
    const FolderObserver::Known known{{12, 1700000000, 5}};
    observers[0]->handover = known;
    // Activation stops the old observer and gives what it knew to its successor. Files that
    // arrived between the two can then be told from files already handled.
    s.activate();
    ASSERT_EQ(observers.size(), 2u);
    EXPECT_TRUE(observers[0]->stopped);
    EXPECT_EQ(observers[1]->request.known, known);

    observers[1]->handover = known;
    rule.directory = existing();
    s.save(rule);
    ASSERT_EQ(observers.size(), 3u);
    EXPECT_FALSE(observers[2]->request.known);

    observers[2]->handover = known;
    s.suspend();
    s.activate();
    ASSERT_EQ(observers.size(), 4u);
    EXPECT_FALSE(observers[3]->request.known);

    observers[3]->handover = known;
    // While paused, activate() creates no observer, and setPaused() does not activate by itself.
    // The fifth observer therefore comes from the last activate(), and starts with nothing known
    // because the suspension came in between.
    s.setPaused(true);
    s.suspend();
    s.activate();
    s.setPaused(false);
    s.activate();
    ASSERT_EQ(observers.size(), 5u);
    EXPECT_FALSE(observers[4]->request.known);
}

// --- Triggers and jobs ---

TEST_F(StoreTest, TriggersRunOnlyEnabledKeyboardRulesWhileNotPaused) {
    AutomationRule key = keyRule(), off = keyRule("Av", 41), folderRule = fileRule();
    off.enabled = false;
    AutomationStore& s = launchWith({key, off, folderRule});
    // Three ids that must not start anything: a disabled rule, a rule started by files, and an id
    // the store does not have. An unknown id is ignored and is no error.
    s.trigger(off.id);
    s.trigger(folderRule.id);
    s.trigger(QUuid::createUuid());
    runtime.runUntilIdle();
    EXPECT_TRUE(runner->calls.empty());
    // The flag alone is enough to stop triggers; neither suspend() nor activate() is called in
    // this test after the launch.
    s.setPaused(true);
    s.trigger(key.id);
    runtime.runUntilIdle();
    EXPECT_TRUE(runner->calls.empty());
    s.setPaused(false);
    s.trigger(key.id);
    runtime.runUntilIdle();
    ASSERT_EQ(runner->calls.size(), 1u);
    EXPECT_FALSE(runner->calls[0].input);
}

// The steps run in order; the first failure ends the run there and becomes the problem.
TEST_F(StoreTest, AFailingStepEndsItsRun) {
    AutomationRule rule = keyRule();
    rule.steps = {keyRule().steps[0], keyRule().steps[0], keyRule().steps[0]};
    AutomationStore& s = launchWith({rule});
    // Outcomes are indexed by the runner's calls, counted over the whole test and not per run.
    // Index 1 is the second step of the first run, so the third step is never called. The next run
    // makes calls 2 and 3, which is why its failure is set at index 3.
    runner->outcomes[1] = AutomationError::clipboardFailed;
    s.trigger(rule.id);
    runtime.runUntilIdle();
    ASSERT_EQ(runner->calls.size(), 2u);
    EXPECT_EQ(runner->calls[1].step, rule.steps[1]);
    EXPECT_EQ(problemOf(rule), "Kunne ikke skrive til utklippstavlen.");
    EXPECT_FALSE(s.completed().contains(rule.id));
    runner->outcomes[3] = StepError::message("Programmet kunne ikke åpnes.");
    s.trigger(rule.id);
    runtime.runUntilIdle();
    EXPECT_EQ(problemOf(rule), "Programmet kunne ikke åpnes.");
}

// Three presses during a slow step: three runs one after another; the second's failure stays
// until the third completes.
TEST_F(StoreTest, QueuedTriggersRunInTurn) {
    AutomationRule rule = keyRule();
    AutomationStore& s = launchWith({rule});
    // Each run takes 500 ms, so the three end at 500, 1000 and 1500 ms. The calls go up one at a
    // time, because a run starts only when the one before it has ended.
    runner->delay = 500ms;
    runner->outcomes[1] = AutomationError::shortcutFailed;
    for (int i = 0; i < 3; ++i) s.trigger(rule.id);
    runtime.runUntilIdle();
    EXPECT_EQ(runner->calls.size(), 1u);
    runtime.advance(500ms);
    EXPECT_EQ(runner->calls.size(), 2u);
    EXPECT_TRUE(s.completed().contains(rule.id));
    const QDateTime first = s.completed().at(rule.id);
    runtime.advance(500ms);
    EXPECT_EQ(runner->calls.size(), 3u);
    EXPECT_EQ(problemOf(rule), localizedDescription(AutomationError::shortcutFailed));
    // At 1499 ms the third run is still going and the second's message is still shown. The next
    // millisecond completes it, which clears the problem and moves the completion time forward.
    runtime.advance(499ms);
    EXPECT_EQ(problemOf(rule), localizedDescription(AutomationError::shortcutFailed));
    runtime.advance(1ms);
    EXPECT_FALSE(problemOf(rule));
    EXPECT_GT(s.completed().at(rule.id), first);
    // The job has ended: the next press starts a new one.
    s.trigger(rule.id);
    runtime.advance(500ms);
    EXPECT_EQ(runner->calls.size(), 4u);
}

TEST_F(StoreTest, JobsOfDifferentRulesInterleave) {
    AutomationRule a = keyRule("A", 40), b = keyRule("B", 41);
    AutomationStore& s = launchWith({a, b});
    runner->delay = 100ms;
    s.trigger(a.id);
    s.trigger(b.id);
    // Both calls are in flight before any time has passed, so queueing applies per rule and not
    // across the store. Run one after the other they would need 200 ms instead of 100.
    runtime.runUntilIdle();
    EXPECT_EQ(runner->calls.size(), 2u);
    runtime.advance(100ms);
    EXPECT_EQ(s.completed().size(), 2u);
}

TEST_F(StoreTest, SavingClearsEveryRulesRunTimeProblem) {
    AutomationRule a = keyRule("A", 40), b = keyRule("B", 41);
    AutomationStore& s = launchWith({a, b});
    runner->outcomes[0] = AutomationError::invalidTarget;
    s.trigger(a.id);
    runtime.runUntilIdle();
    ASSERT_TRUE(problemOf(a));
    // Rule a is not touched by this save. Its problem goes because saving b activates, and
    // activation keeps no problem from earlier runs.
    s.save(b);
    EXPECT_FALSE(problemOf(a));
    EXPECT_TRUE(s.problems().empty());
}

TEST_F(StoreTest, SavingTheRunningRuleCancelsItsJobAndWritesNoProblem) {
    AutomationRule rule = keyRule();
    // The second step shows that cancelling also stops what would follow within the run, not just
    // the queued run behind it.
    rule.steps.push_back(rule.steps[0]);
    AutomationStore& s = launchWith({rule});
    runner->delay = 500ms;
    s.trigger(rule.id);
    s.trigger(rule.id);
    runtime.advance(100ms);
    rule.name = "Endret";
    // Saved 100 ms into the first step of 500 ms. The step is cut off and does not count as
    // finished, and the cancellation is neither a completion nor a failure.
    s.save(rule);
    runtime.advance(5s);
    EXPECT_EQ(runner->calls.size(), 1u) << "neither its second step nor its queued run";
    EXPECT_EQ(runner->finished, 0);
    EXPECT_TRUE(s.problems().empty());
    EXPECT_FALSE(s.completed().contains(rule.id));
    // The new version runs from the next press on.
    s.trigger(rule.id);
    // Two steps of 500 ms take exactly this second, and they bring the calls from 1 to 3.
    runtime.advance(1s);
    EXPECT_EQ(runner->calls.size(), 3u);
    EXPECT_TRUE(s.completed().contains(rule.id));
}

TEST_F(StoreTest, DeletingARuleRemovesItsCompletionAndItsProblemGoesWithTheActivation) {
    AutomationRule a = keyRule("A", 40), b = keyRule("B", 41);
    AutomationStore& s = launchWith({a, b});
    // Rule a is triggered first and gets call 0, so the failure at index 1 belongs to b. That
    // leaves one rule with a completion and one with a problem to delete.
    runner->outcomes[1] = AutomationError::notImage;
    s.trigger(a.id);
    s.trigger(b.id);
    runtime.runUntilIdle();
    ASSERT_TRUE(s.completed().contains(a.id));
    ASSERT_TRUE(problemOf(b));
    s.deleteRule(a.id);
    s.deleteRule(b.id);
    EXPECT_TRUE(s.completed().empty());
    EXPECT_TRUE(s.problems().empty());
}

TEST_F(StoreTest, PausingDuringARunStopsEverythingAndKeepsWhatWasShown) {
    AutomationRule slow = keyRule("Treg", 40), failed = keyRule("Feilet", 41), shots = fileRule();
    AutomationStore& s = launchWith({slow, failed, shots});
    runner->outcomes[0] = AutomationError::invalidTarget;
    s.trigger(failed.id);
    runtime.runUntilIdle();
    s.trigger(slow.id);
    runtime.runUntilIdle();
    // The delay is raised only now, so slow already has a completion from its quick run. The two
    // triggers that follow give one run in progress and one queued.
    runner->delay = 1s;
    s.trigger(slow.id);
    s.trigger(slow.id);
    runtime.advance(100ms);
    const auto completed = s.completed();
    ASSERT_TRUE(completed.contains(slow.id));

    // The rules page: stores the flag, suspends, activates.
    s.setPaused(true);
    // Suspending clears the bindings, stops the observers and cancels jobs, but leaves completions
    // and problems as shown. The problem goes with the activation after it, while the completions
    // survive that too.
    s.suspend();
    EXPECT_TRUE(lastBound().empty());
    EXPECT_TRUE(liveObservers().empty());
    EXPECT_EQ(s.completed(), completed);
    EXPECT_EQ(problemOf(failed), localizedDescription(AutomationError::invalidTarget));
    s.activate();
    EXPECT_TRUE(s.problems().empty());
    EXPECT_TRUE(lastBound().empty());
    EXPECT_TRUE(liveObservers().empty());
    runtime.advance(5s);
    // The three calls are the failed one, slow's quick one and the one cut off by the suspension.
    // The first two finished, as a failing call also counts, and the queued run never started.
    EXPECT_EQ(runner->calls.size(), 3u);
    EXPECT_EQ(runner->finished, 2);
    EXPECT_EQ(s.completed(), completed);
    EXPECT_TRUE(s.manualRules().empty());
}

TEST_F(StoreTest, SuspendingCancelsJobsAndClearsTheBindings) {
    AutomationRule rule = keyRule();
    AutomationStore& s = launchWith({rule});
    runner->delay = 1s;
    s.trigger(rule.id);
    s.trigger(rule.id);
    runtime.advance(10ms);
    // There is no pause here, only a suspension. The queued press is lost with the running one:
    // five seconds later the call count is still 1.
    s.suspend();
    EXPECT_TRUE(lastBound().empty());
    runtime.advance(5s);
    EXPECT_EQ(runner->calls.size(), 1u);
    EXPECT_FALSE(s.completed().contains(rule.id));
    // Activation after the interruption binds again, and the rule runs again.
    s.activate();
    EXPECT_EQ(lastBound().size(), 1u);
    s.trigger(rule.id);
    runtime.advance(1s);
    EXPECT_TRUE(s.completed().contains(rule.id));
}

TEST_F(StoreTest, KeyboardStoppedNeedsAnEnabledGlobalKeyboardRule) {
    const QString stopped = "macOS stoppet tastaturfilteret. Start reglene på nytt.";
    AutomationRule panel = keyRule("Panel", 40, KeyBinding::Scope::panel);
    AutomationRule global = keyRule("Global", 41);
    global.enabled = false;
    AutomationStore& s = launchWith({panel, global, fileRule()});
    // With the global rule disabled, what remains is a panel rule and a file rule. Neither depends
    // on the keyboard filter, so its stop is not reported.
    s.keyboardStopped();
    EXPECT_FALSE(s.keyboardError());
    global.enabled = true;
    s.save(global);
    s.setPaused(true);
    // Now the global rule is enabled, but the store is paused, and that also keeps the message
    // away.
    s.keyboardStopped();
    EXPECT_FALSE(s.keyboardError());
    s.setPaused(false);
    s.keyboardStopped();
    EXPECT_EQ(s.keyboardError(), stopped);
    // The next activation replaces it.
    s.activate();
    EXPECT_FALSE(s.keyboardError());
}

TEST_F(StoreTest, ChecksAskWhetherTheKeyboardIsISOEachTime) {
    AutomationRule rule = keyRule("Panel", 10, KeyBinding::Scope::panel);
    rule.binding.modifiers = 0x100000;
    AutomationStore& s = launch();
    events.setISOKeyboard(false);
    // The rule was never saved; problem() judges the value it is given. Between the two checks
    // only the keyboard type changes, so an answer remembered from the launch would fail the
    // second one.
    EXPECT_FALSE(s.problem(rule));
    events.setISOKeyboard(true);
    EXPECT_EQ(s.problem(rule), "Denne kombinasjonen brukes allerede i appbytteren.");
}

// --- The launcher's rules ---

TEST_F(StoreTest, ManualRules) {
    AutomationRule key = keyRule();
    AutomationRule openApp = fileRule(FileKind::all, ActionStep::Kind::app);
    AutomationRule copyPath = fileRule();
    AutomationRule passing = fileRule(FileKind::all, ActionStep::Kind::shortcut);
    passing.steps[0].shortcutName = "Lag GIF";
    passing.steps[0].passInput = true;
    AutomationRule notPassing = passing;
    // The copy needs its own id, or the two rules would be the same one to the store.
    notPassing.id = QUuid::createUuid();
    notPassing.steps[0].passInput = false;
    AutomationRule off = keyRule("Av", 41);
    off.enabled = false;
    AutomationRule invalid = keyRule("Ugyldig", 42);
    invalid.steps.clear();
    AutomationStore& s = launchWith({key, openApp, copyPath, passing, notPassing, off, invalid});
    // A rule can be started by hand if it is enabled, valid and needs no file. openApp and
    // notPassing are file rules whose step takes no input, so they are listed. copyPath and
    // passing would have nothing to work on and are left out.
    EXPECT_EQ(s.manualRules(), (std::vector<AutomationRule>{key, openApp, notPassing}));

    EXPECT_TRUE(s.runManually(openApp));
    runtime.runUntilIdle();
    ASSERT_EQ(runner->calls.size(), 1u);
    EXPECT_FALSE(runner->calls[0].input);
    AutomationRule edited = key;
    edited.name = "Endret";
    // The whole rule is compared, not just its id: a caller holding an outdated or edited copy is
    // turned down and nothing runs.
    EXPECT_FALSE(s.runManually(edited));
    EXPECT_FALSE(s.runManually(copyPath));
    runtime.runUntilIdle();
    EXPECT_EQ(runner->calls.size(), 1u);

    s.setPaused(true);
    EXPECT_TRUE(s.manualRules().empty());
    EXPECT_FALSE(s.runManually(key));
}

}  // namespace
}  // namespace ovinta::test
