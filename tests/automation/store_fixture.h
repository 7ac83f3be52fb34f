/*
 * Runs a real AutomationStore whose surroundings the test controls and can read back. make() wires
 * the store to an observer factory, a step runner and a bindings callback, each of which logs what
 * the store asks for in fixture members. Tests set the flags, the delay and the planned outcomes
 * beforehand, call launch() or launchWith(), advance the runtime and then inspect the logs. The
 * logs are not cleared between stores, so a second launch adds to the first.
 */
#pragma once
// An automation store on virtual time with recording fakes of its folder observers and of the
// runner of its steps.
#include "automation/automation_store.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_event_system.h"
#include "platform/sim/sim_pasteboard.h"
#include "runtime/json_coding.h"
#include "support/virtual_runtime.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ovinta::test {

// What an observer was asked to watch, and whether it was stopped.
struct ObserverRecord {
    FolderObserver::Request request;
    bool stopped = false;
    // Set by the test; the observer returns it when the store asks for what it already knows.
    std::optional<FolderObserver::Known> handover;
};

// The record is shared with the fixture, so it can still be read after the store has destroyed the
// observer. Destruction alone does not mark it stopped; that takes a call to stop().
class FakeObserver final : public FolderObserver {
public:
    explicit FakeObserver(std::shared_ptr<ObserverRecord> record) : record_(std::move(record)) {}
    void stop() override { record_->stopped = true; }
    std::optional<Known> handover() const override { return record_->handover; }

private:
    std::shared_ptr<ObserverRecord> record_;
};

// Each step takes `delay` of virtual time (a cancelled wait ends it), then answers its planned
// outcome: the one for that call, by its number from 0, or success.
class FakeRunner final : public StepRunner {
public:
    struct Call {
        ActionStep step;
        std::optional<QUrl> input;
    };
    Task<std::optional<StepError>> run(ActionStep step, std::optional<QUrl> input, Pasteboard&) override {
        // Taken before the push, so the first call has number 0. The call is logged before the
        // wait, so a cancelled step appears in `calls` but does not count in `finished`.
        const std::size_t index = calls.size();
        calls.push_back({step, input});
        if (delay > Duration::zero()) {
            const bool slept = co_await sleepFor(delay);
            if (!slept) co_return StepError::cancelled();
        }
        // Counts a planned error too, since the step ran to its end.
        ++finished;
        if (auto it = outcomes.find(index); it != outcomes.end()) co_return it->second;
        co_return std::nullopt;
    }
    std::vector<Call> calls;
    int finished = 0;
    Duration delay{};
    // An entry under 1 alone makes the second call answer with it while the others succeed.
    // Numbers run on across rules and launches.
    std::map<std::size_t, std::optional<StepError>> outcomes;
};

class StoreTest : public RuntimeTest {
protected:
    StoreTest() { QDir(dir.path()).mkpath("Skjermbilder"); }

    AutomationStore& make() {
        // The old store goes first and its leftover work runs out, so it cannot mix with the new
        // one. The defaults stay, which lets a second make() act as a restart with the stored
        // rules.
        store.reset();
        runtime.runUntilIdle();
        AutomationEnvironment environment{defaults, pasteboard, events,
                                          [this](FolderObserver::Request request) -> std::unique_ptr<FolderObserver> {
                                              // Stands for a folder that cannot be watched; no
                                              // record is added for the attempt.
                                              if (observersFail) return nullptr;
                                              auto record = std::make_shared<ObserverRecord>();
                                              record->request = std::move(request);
                                              observers.push_back(record);
                                              return std::make_unique<FakeObserver>(record);
                                          },
                                          runner};
        store = std::make_unique<AutomationStore>(std::move(environment));
        // Set before activate() is called, so bindings handed over during activation are logged as
        // well. The returned flag lets a test play a refusal.
        store->updateBindings = [this](const std::vector<RuleShortcut>& shortcuts) {
            bound.push_back(shortcuts);
            return bindingsTaken;
        };
        return *store;
    }
    // Made and activated as the coordinator does at launch.
    AutomationStore& launch() {
        make().activate();
        return *store;
    }
    // The same with these rules stored.
    AutomationStore& launchWith(const std::vector<AutomationRule>& rules) {
        // Must be written before launch() so that the store finds the rules when it starts.
        defaults.set(QStringLiteral("automations.rules.v1"), *encodeJson(rules));
        return launch();
    }

    QUrl folder() const { return QUrl::fromLocalFile(dir.filePath("Skjermbilder")); }
    QUrl existing() const { return QUrl::fromLocalFile(dir.path()); }

    // Fills in the target of the step a new rule already has. Rules made with the same key and
    // scope share a binding, so pass different keys unless a collision is wanted.
    AutomationRule keyRule(const char* name = "Regel", std::int64_t key = 40,
                           KeyBinding::Scope scope = KeyBinding::Scope::global) const {
        AutomationRule rule;
        rule.name = QString::fromUtf8(name);
        rule.binding = KeyBinding{scope, ShortcutOptions::Key{key, "K"}, 0x180000, KeyBinding::CommandSide::either};
        rule.steps[0].target = existing();
        return rule;
    }
    AutomationRule fileRule(AutomationRule::FileKind kind = AutomationRule::FileKind::all,
                            ActionStep::Kind step = ActionStep::Kind::path) const {
        AutomationRule rule;
        rule.trigger = AutomationRule::Trigger::file;
        rule.directory = folder();
        rule.fileKind = kind;
        rule.steps[0].kind = step;
        // Steps that consume the file get no target, as the observed file serves as their input;
        // other kinds need one that exists.
        if (!ActionStep::consumesFile(step)) rule.steps[0].target = existing();
        return rule;
    }
    // The last bindings handed over.
    std::vector<RuleShortcut> lastBound() const { return bound.empty() ? std::vector<RuleShortcut>{} : bound.back(); }
    std::vector<std::shared_ptr<ObserverRecord>> liveObservers() const {
        std::vector<std::shared_ptr<ObserverRecord>> live;
        for (auto& o : observers)
            if (!o->stopped) live.push_back(o);
        return live;
    }
    // Empty when the store lists no problem for this rule's id.
    std::optional<QString> problemOf(const AutomationRule& rule) const {
        auto it = store->problems().find(rule.id);
        if (it == store->problems().end()) return std::nullopt;
        return it->second;
    }

    QTemporaryDir dir;
    MemoryDefaults defaults;
    SimPasteboard pasteboard;
    SimEventSystem events;
    std::shared_ptr<FakeRunner> runner = std::make_shared<FakeRunner>();
    std::vector<std::shared_ptr<ObserverRecord>> observers;
    bool observersFail = false;
    std::vector<std::vector<RuleShortcut>> bound;
    bool bindingsTaken = true;
    // Declared last and so destroyed first, while the logs its callbacks write to still exist.
    std::unique_ptr<AutomationStore> store;
};

}  // namespace ovinta::test
