/*
 * Keeps the rules in memory and in the user defaults, and ties them to key shortcuts, folder
 * observers and running jobs. A change to a rule ends its job, is saved and leads to activate,
 * which rebuilds shortcuts and observers from the whole list. Key presses, new files and manual
 * starts all meet in run, which queues the input and keeps one job per rule. Jobs reach the store
 * through a guarded pointer and must look at it again after each wait.
 */
#include "automation/automation_store.h"

#include "automation/action_runner.h"
#include "platform/platform_services.h"

#include "platform/event_system.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"

#include <QDir>
#include <QPointer>

#include <algorithm>

namespace ovinta {

namespace {

const QString rulesKey = QStringLiteral("automations.rules.v1");
const QString pausedKey = QStringLiteral("automations.paused");

// Different texts of one folder share a key.
QString folderKey(const QUrl& folder) {
    if (folder.isLocalFile()) return QDir::cleanPath(folder.toLocalFile());
    return folder.adjusted(QUrl::NormalizePathSegments | QUrl::StripTrailingSlash).toString();
}

bool matches(AutomationRule::FileKind kind, const ArrivingFile& file) {
    switch (kind) {
    case AutomationRule::FileKind::all: return true;
    case AutomationRule::FileKind::screenshot: return file.screenshot;
    case AutomationRule::FileKind::image: return file.image;
    case AutomationRule::FileKind::movie: return file.movie;
    }
    return false;
}

}  // namespace

AutomationEnvironment AutomationEnvironment::of(const PlatformServices& platform) {
    FolderWatch& folders = platform.folders;
    // The function holds the folder service by reference, so the service must outlive every copy
    // of this environment.
    return {platform.defaults, platform.pasteboard, platform.events,
            [&folders](FolderObserver::Request request) { return FolderObserver::start(folders, std::move(request)); },
            std::make_shared<ActionRunner>(platform.workspace, platform.processes, platform.appleEvents)};
}

// stored_ is built from env_ because the argument has been moved from. Members are initialised in
// the order of their declaration, so env_ has to be declared first.
AutomationStore::AutomationStore(AutomationEnvironment environment, QObject* parent)
    : QObject(parent), env_(std::move(environment)), stored_(env_.defaults, rulesKey) {
    paused_ = env_.defaults.boolean(pausedKey, false);
    // If nothing can be loaded, the store starts with no rules. Shortcuts and observers wait for
    // activate.
    rules_ = stored_.load().value_or(std::vector<AutomationRule>{});
}

AutomationStore::~AutomationStore() {
    stopFolders();
    for (auto& [id, job] : jobs_) job.cancel();
}

void AutomationStore::setPaused(bool paused) {
    paused_ = paused;
    emit pausedChanged();
}

std::optional<QString> AutomationStore::problem(const AutomationRule& rule) const {
    // The launcher's shortcut is known only through this optional callback, so it is tested here
    // and not in the rule. A disabled rule may hold it.
    if (rule.enabled && rule.trigger == AutomationRule::Trigger::key && reservedShortcut && reservedShortcut(rule.binding))
        return L(QStringLiteral("Snarveien er i bruk av Søk og appstarter."));
    return rule.problem(rules_, options, env_.events.isISOKeyboard());
}

void AutomationStore::save(const AutomationRule& rule) {
    // The job works on a copy of the old rule, so it is ended, and its waiting inputs dropped,
    // before the new version takes over.
    endJob(rule.id);
    auto same = std::find_if(rules_.begin(), rules_.end(), [&](const AutomationRule& r) { return r.id == rule.id; });
    if (same != rules_.end())
        *same = rule;
    else
        rules_.push_back(rule);
    emit rulesChanged();
    persist();
}

void AutomationStore::deleteRule(const QUuid& id) {
    endJob(id);
    std::erase_if(rules_, [&](const AutomationRule& r) { return r.id == id; });
    emit rulesChanged();
    // Only deletion forgets the time of the last completed run; saving a changed rule keeps it.
    if (completed_.erase(id)) emit completedChanged();
    persist();
}

// A value that cannot be encoded leaves the stored one as it was.
void AutomationStore::persist() {
    stored_.save(rules_);
    activate();
}

// Safe to call again after any change, as it builds everything anew. The order matters: handovers
// are collected while the observers live, then these stop, and new ones start last. Running jobs
// are left alone.
void AutomationStore::activate() {
    // An observer of a folder that the new one watches too hands over what it knew.
    std::map<QString, FolderObserver::Known> handovers;
    for (const Folder& folder : folders_)
        if (auto known = folder.observer->handover()) handovers[folder.key] = std::move(*known);
    stopFolders();
    // Also drops errors left by earlier runs, not just those found by the checks.
    problems_.clear();

    std::vector<RuleShortcut> shortcuts;
    struct Group {
        QUrl folder;
        std::vector<AutomationRule> rules;
    };
    std::map<QString, Group> groups;
    if (!paused_) {
        for (const AutomationRule& rule : rules_) {
            if (!rule.enabled) continue;
            // A rule with a problem gets neither shortcut nor observer, only its message.
            if (auto text = problem(rule)) {
                problems_[rule.id] = *text;
                continue;
            }
            if (rule.trigger == AutomationRule::Trigger::key) {
                shortcuts.push_back(RuleShortcut{rule.id, rule.binding});
            } else {
                // The folder can be read without a test because problem refuses a file rule that
                // has none. Three rules for one folder end up in one group, which uses the address
                // of the first.
                Group& group = groups[folderKey(*rule.directory)];
                if (group.rules.empty()) group.folder = *rule.directory;
                group.rules.push_back(rule);
            }
        }
    }
    emit problemsChanged();

    // Called with an empty list too, so that shortcuts of paused or deleted rules are withdrawn.
    const bool inEffect = updateBindings && updateBindings(shortcuts);
    const bool global = std::any_of(shortcuts.begin(), shortcuts.end(), [](const RuleShortcut& s) {
        return s.binding.scope == KeyBinding::Scope::global;
    });
    // Failure is reported only if a global shortcut is among those wanted; in every other case an
    // old error is cleared.
    setKeyboardError(!inEffect && global ? std::optional(L(QStringLiteral(
                                               "Globale snarveier er ikke aktive. Kontroller Tilgjengelighet under Oppførsel.")))
                                         : std::nullopt);

    for (auto& [key, group] : groups) {
        QPointer<AutomationStore> self(this);
        // A copy for the callbacks, which live on in the observer after the groups are gone.
        const auto rules = group.rules;
        FolderObserver::Request request;
        request.folder = group.folder;
        // One rule for screenshots is enough to set this for the shared observer.
        request.awaitScreenshot = std::any_of(rules.begin(), rules.end(), [](const AutomationRule& r) {
            return r.fileKind == AutomationRule::FileKind::screenshot;
        });
        if (auto known = handovers.find(key); known != handovers.end()) request.known = std::move(known->second);
        // One file can start several rules. The store is tested before each of them, so its
        // deletion during one run stops the rest.
        request.receive = [self, rules](const ArrivingFile& file) {
            for (const AutomationRule& rule : rules)
                if (self && matches(rule.fileKind, file)) self->run(rule, file.url);
        };
        request.failure = [self, rules] {
            if (!self) return;
            for (const AutomationRule& rule : rules)
                self->setProblem(rule.id, L(QStringLiteral("Mappen er ikke tilgjengelig. Velg den på nytt.")));
        };
        // Copied before the request is moved away, as it is needed below when no observer could be
        // made.
        auto failure = request.failure;
        auto observer = env_.makeObserver ? env_.makeObserver(std::move(request)) : nullptr;
        if (observer)
            folders_.push_back({key, std::move(observer)});
        else
            failure();
    }
}

void AutomationStore::stopFolders() {
    for (Folder& folder : folders_) folder.observer->stop();
    folders_.clear();
}

// Stops all activity but keeps the rules, their problems and the paused flag. A later activate
// brings back observers and shortcuts, while cancelled jobs and waiting inputs are lost.
void AutomationStore::suspend() {
    stopFolders();
    for (auto& [id, job] : jobs_) job.cancel();
    jobs_.clear();
    pending_.clear();
    if (updateBindings) updateBindings({});
}

void AutomationStore::keyboardStopped() {
    // Paused rules have no shortcuts in effect, so a stopped filter is no error for them.
    if (paused_) return;
    const bool global = std::any_of(rules_.begin(), rules_.end(), [](const AutomationRule& r) {
        return r.enabled && r.trigger == AutomationRule::Trigger::key && r.binding.scope == KeyBinding::Scope::global;
    });
    if (global) setKeyboardError(L(QStringLiteral("macOS stoppet tastaturfilteret. Start reglene på nytt.")));
}

void AutomationStore::trigger(const QUuid& id) {
    if (paused_) return;
    // Looked up again by identifier, since the rule may have been changed, disabled or deleted
    // since its shortcut was registered.
    auto rule = std::find_if(rules_.begin(), rules_.end(), [&](const AutomationRule& r) { return r.id == id; });
    if (rule == rules_.end() || !rule->enabled || rule->trigger != AutomationRule::Trigger::key) return;
    run(*rule, std::nullopt);
}

std::vector<AutomationRule> AutomationStore::manualRules() const {
    std::vector<AutomationRule> result;
    if (paused_) return result;
    for (const AutomationRule& rule : rules_) {
        // The check is made anew, so a target deleted since the last activation already takes the
        // rule out of the list.
        if (!rule.enabled || problem(rule)) continue;
        // A folder rule that copies a path has nothing to copy without a new file and is left out;
        // one that just opens a fixed folder is kept. Key rules always pass, since their own
        // targets have been checked.
        const bool needsFile = std::any_of(rule.steps.begin(), rule.steps.end(), [](const ActionStep& s) {
            return ActionStep::consumesFile(s.kind) || (s.kind == ActionStep::Kind::shortcut && s.passInput);
        });
        if (rule.trigger == AutomationRule::Trigger::key || !needsFile) result.push_back(rule);
    }
    return result;
}

bool AutomationStore::runManually(const AutomationRule& rule) {
    for (const AutomationRule& candidate : manualRules()) {
        // The whole rule is compared, not just its identifier: a caller holding an outdated copy
        // gets false and does not start a version it has not seen.
        if (candidate == rule) {
            run(candidate, std::nullopt);
            return true;
        }
    }
    return false;
}

// Inputs of one rule are handled in order by a single job, while different rules can run side by
// side. Three files arriving during a run wait in the queue, and a start without a file waits
// there as an empty input.
void AutomationStore::run(const AutomationRule& rule, std::optional<QUrl> input) {
    if (paused_ || !rule.enabled || !env_.runner) return;
    pending_[rule.id].push_back(std::move(input));
    if (jobs_.contains(rule.id)) return;
    // The job gets a guarded pointer, a copy of the rule and shared ownership of the runner,
    // because it may still be suspended when the store is gone.
    jobs_[rule.id] = spawn(job(QPointer<AutomationStore>(this), rule, env_.runner));
}

// The job's entries go with it: a cancelled job leaves the tables to whoever cancelled it.
void AutomationStore::endJob(const QUuid& id) {
    if (auto job = jobs_.find(id); job != jobs_.end()) {
        job->second.cancel();
        jobs_.erase(job);
    }
    pending_.erase(id);
}

Task<void> AutomationStore::job(QPointer<AutomationStore> store, AutomationRule rule, std::shared_ptr<StepRunner> runner) {
    TaskState* task = co_await currentTask();
    if (!store) co_return;
    while (!task->isCancelled()) {
        auto queue = store->pending_.find(rule.id);
        if (queue == store->pending_.end() || queue->second.empty()) break;
        // Taken out before the first step, because new inputs can join the queue while a step is
        // suspended. The iterator is not used after that, as the entry may be erased meanwhile.
        const std::optional<QUrl> input = queue->second.front();
        queue->second.pop_front();
        std::optional<StepError> error;
        for (const ActionStep& step : rule.steps) {
            if (task->isCancelled()) {
                error = StepError::cancelled();
                break;
            }
            // Every step gets the same input; no step hands a result to the next.
            auto running = runner->run(step, input, store->env_.pasteboard);
            error = co_await std::move(running);
            // The store may have been deleted during the wait, so this comes before any use of its
            // members.
            if (!store) co_return;
            // The first failure skips the remaining steps for this input, but inputs still waiting
            // get their own run.
            if (error) break;
        }
        // A cancelled job reports nothing: its rule may be deleted, or a newer job may already
        // stand under the same identifier.
        if (task->isCancelled()) break;
        if (error) {
            store->setProblem(rule.id, error->localizedDescription());
        } else {
            // A full run clears an error left by an earlier input.
            store->setProblem(rule.id, std::nullopt);
            store->completed_[rule.id] = wallClock().now();
            emit store->completedChanged();
        }
    }
    // No suspension between the empty queue and this: an input queued meanwhile found the job.
    if (!task->isCancelled()) {
        store->jobs_.erase(rule.id);
        store->pending_.erase(rule.id);
    }
}

// Clearing a problem that is not there sends no signal; setting one always does, even with the
// same text.
void AutomationStore::setProblem(const QUuid& id, std::optional<QString> problem) {
    if (problem)
        problems_[id] = std::move(*problem);
    else if (!problems_.erase(id))
        return;
    emit problemsChanged();
}

void AutomationStore::setKeyboardError(std::optional<QString> error) {
    // An unchanged error sends no signal, so activate can set the state on every pass.
    if (error == keyboardError_) return;
    keyboardError_ = std::move(error);
    emit keyboardErrorChanged();
}

}  // namespace ovinta
