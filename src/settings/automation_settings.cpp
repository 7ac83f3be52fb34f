/*
 * Turns the rule store into rows and labels and passes the user's actions back to it. Reads go
 * straight to the store, and its connected signals are forwarded as changed(), so the page can
 * rebuild from current data. The editor and the delete confirmation hold copies of rules;
 * newRule(), edit() and duplicate() fill the editor and save nothing themselves. Actions that take
 * an id look the rule up first and do nothing when it is gone.
 */
#include "settings/automation_settings.h"

#include "automation/automation_store.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "settings/date_text.h"
#include "settings/rule_editor.h"

namespace ovinta {

AutomationSettings::AutomationSettings(AutomationStore& store, UserDefaults& defaults, Access access, QObject* parent)
    : QObject(parent), store_(store), defaults_(defaults), access_(std::move(access)) {
    for (auto signal : {&AutomationStore::rulesChanged, &AutomationStore::pausedChanged,
                        &AutomationStore::problemsChanged, &AutomationStore::completedChanged,
                        &AutomationStore::keyboardErrorChanged})
        connect(&store_, signal, this, &AutomationSettings::changed);
}

bool AutomationSettings::empty() const { return store_.rules().empty(); }

QString AutomationSettings::pauseTitle() const {
    return store_.paused() ? L(QStringLiteral("Fortsett reglene")) : L(QStringLiteral("Sett alle på pause"));
}

QString AutomationSettings::pauseSymbol() const {
    return store_.paused() ? QStringLiteral("play.fill") : QStringLiteral("pause.fill");
}

std::optional<QString> AutomationSettings::keyboardError() const { return store_.keyboardError(); }

QString AutomationSettings::symbol(const AutomationRule& rule) {
    // The first step decides the symbol; a rule without steps has no front() to read and gets the
    // bolt.
    return rule.steps.empty() ? QStringLiteral("bolt") : RuleEditor::symbol(rule.steps.front().kind);
}

AutomationSettings::Row AutomationSettings::row(const AutomationRule& rule) const {
    Row r;
    r.id = rule.id;
    r.symbol = symbol(rule);
    r.title = rule.title();
    r.summary = rule.summary();
    // A problem takes precedence over the last run, and a rule with neither keeps an empty status.
    if (auto problem = store_.problems().find(rule.id); problem != store_.problems().end())
        r.status = Status{problem->second, true};
    else if (auto done = store_.completed().find(rule.id); done != store_.completed().end())
        r.status = Status{L(QStringLiteral("Sist kjørt ")) + abbreviatedDateTime(done->second, locale_), false};
    r.enabled = rule.enabled;
    r.editHelp = L(QStringLiteral("Rediger ")) + r.title;
    r.enableLabel = L(QStringLiteral("Aktiver ")) + r.title;
    r.menuLabel = L(QStringLiteral("Valg for ")) + r.title;
    return r;
}

std::vector<AutomationSettings::Section> AutomationSettings::sections() const {
    std::vector<Section> result;
    // The order of this list fixes the order of the sections. With two file rules and no key rule,
    // the key section is dropped and one section with two rows is returned.
    for (auto trigger : {AutomationRule::Trigger::key, AutomationRule::Trigger::file}) {
        Section section{trigger,
                        trigger == AutomationRule::Trigger::key ? L(QStringLiteral("Tastatursnarveier"))
                                                                : L(QStringLiteral("Mapper")),
                        {}};
        for (const auto& rule : store_.rules())
            if (rule.trigger == trigger) section.rows.push_back(row(rule));
        if (!section.rows.empty()) result.push_back(std::move(section));
    }
    return result;
}

// Gives null for an unknown id. The callers take their own copy before they change or keep the
// rule.
const AutomationRule* AutomationSettings::find(const QUuid& id) const {
    for (const auto& rule : store_.rules())
        if (rule.id == id) return &rule;
    return nullptr;
}

QString AutomationSettings::deletionMessage() const {
    if (!deletion_) return {};
    return L(QStringLiteral("«%@» fjernes fra Ovinta. Filene dine beholdes."), deletion_->title());
}

void AutomationSettings::newRule(AutomationRule::Trigger trigger) {
    AutomationRule rule;
    rule.trigger = trigger;
    editor_ = std::move(rule);
    emit changed();
}

void AutomationSettings::edit(const QUuid& id) {
    if (const AutomationRule* rule = find(id)) {
        editor_ = *rule;
        emit changed();
    }
}

void AutomationSettings::duplicate(const QUuid& id) {
    const AutomationRule* rule = find(id);
    if (!rule) return;
    AutomationRule copy = *rule;
    // With the original's id the copy could not be told from it in later lookups. It also starts
    // disabled, whatever the original was.
    copy.id = QUuid::createUuid();
    copy.enabled = false;
    copy.name = L(QStringLiteral("%@ – kopi"), rule->title());
    editor_ = std::move(copy);
    emit changed();
}

void AutomationSettings::setEnabled(const QUuid& id, bool enabled) {
    const AutomationRule* rule = find(id);
    if (!rule) return;
    AutomationRule copy = *rule;
    copy.enabled = enabled;
    // Only switching on is checked. A problem becomes the warning and nothing is saved, so the
    // stored rule keeps its old state; switching off goes straight to the store.
    if (enabled)
        if (auto problem = store_.problem(copy)) {
            warning_ = *problem;
            emit changed();
            return;
        }
    store_.save(copy);
}

void AutomationSettings::togglePause() {
    // The old value is read once, before setPaused() replaces it, since the later steps depend on
    // it: suspend() runs only on the way into a pause, activate() in both directions.
    const bool was = store_.paused();
    store_.setPaused(!was);
    defaults_.set(QStringLiteral("automations.paused"), !was);
    if (!was) store_.suspend();
    store_.activate();
}

void AutomationSettings::retry() {
    // Asks for the current permission instead of relying on a remembered answer. A missing trusted
    // callback counts as not permitted and leads to the request. Each callback is tested before
    // its call, because calling an empty std::function throws.
    if (access_.trusted && access_.trusted()) {
        if (access_.refreshAccess) access_.refreshAccess();
    } else if (access_.requestAccess) {
        access_.requestAccess();
    }
}

void AutomationSettings::askToDelete(const QUuid& id) {
    if (const AutomationRule* rule = find(id)) {
        deletion_ = *rule;
        emit changed();
    }
}

void AutomationSettings::confirmDeletion() {
    if (!deletion_) return;
    // The id is copied before reset() destroys the rule that holds it. Clearing deletion_ before
    // the store is called means that a signal sent during the deletion finds no rule waiting for
    // confirmation.
    const QUuid id = deletion_->id;
    deletion_.reset();
    store_.deleteRule(id);
    emit changed();
}

void AutomationSettings::closeEditor() {
    editor_.reset();
    emit changed();
}

void AutomationSettings::closeDeletion() {
    deletion_.reset();
    emit changed();
}

void AutomationSettings::closeWarning() {
    warning_.reset();
    emit changed();
}

}  // namespace ovinta
