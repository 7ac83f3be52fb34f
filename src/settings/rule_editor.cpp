/*
 * Edits a private copy of an automation rule and works out from it what the sheet shows. Setters
 * change the copy and then pass through edited(), the one place that announces an edit, so the
 * derived texts, controls and problem line can be read again. Steps are addressed by id and not by
 * position, so a call still reaches its step after others were moved or removed. Whether the rule
 * is new and what is wrong with it are asked of the store each time instead of being remembered.
 */
#include "settings/rule_editor.h"

#include "automation/automation_store.h"
#include "runtime/localization.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ovinta {

// Example: 700 visible gives 610, while from 720 on the full 630 fits. Without a known screen
// height the full height is used.
double RuleEditor::sheetHeight(std::optional<double> visibleHeight) {
    return visibleHeight ? std::min(height, *visibleHeight - 90) : height;
}

RuleEditor::RuleEditor(AutomationRule rule, AutomationStore& store, QObject* parent)
    : QObject(parent), rule_(std::move(rule)), store_(store) {}

// Decided by whether the store holds a rule with this id now, so the title and the save button
// switch between the new and the edit wording when the store gains or loses the rule.
bool RuleEditor::editing() const {
    return std::any_of(store_.rules().begin(), store_.rules().end(),
                       [&](const AutomationRule& r) { return r.id == rule_.id; });
}

QString RuleEditor::title() const { return editing() ? L(QStringLiteral("Rediger regel")) : L(QStringLiteral("Ny regel")); }

QString RuleEditor::saveTitle() const { return editing() ? L(QStringLiteral("Lagre")) : L(QStringLiteral("Opprett")); }

std::optional<QString> RuleEditor::problem() const { return store_.problem(rule_); }

void RuleEditor::setRecording(bool recording) {
    recording_ = recording;
    // canSave() depends on this flag, so listeners must hear of it: saving is blocked while a key
    // is being recorded, even if the rule has no problem.
    emit changed();
}

QString RuleEditor::whenFooter() const {
    // The trigger is tested before the binding, because a rule keeps its binding when it is
    // switched to the file trigger and that scope then has no bearing on the footer.
    if (rule_.trigger == AutomationRule::Trigger::file)
        return L(QStringLiteral("Gjelder nye filer i denne mappen. Eksisterende filer og undermapper hoppes over."));
    if (rule_.binding.scope == KeyBinding::Scope::panel)
        return L(QStringLiteral("Åpne appbytteren med ⌘Tab. Trykk deretter snarveien mens panelet er åpent."));
    return L(QStringLiteral("Gjelder mens Ovinta kjører og kan overstyre en snarvei i appen du bruker."));
}

std::optional<QString> RuleEditor::clipboardFooter() const {
    for (const auto& s : rule_.steps)
        if (s.kind == ActionStep::Kind::path || s.kind == ActionStep::Kind::image)
            return L(QStringLiteral("Kopiering erstatter det som er på utklippstavlen. Originalfilen beholdes."));
    return std::nullopt;
}

std::vector<RuleEditor::Control> RuleEditor::controls(const ActionStep& step) const {
    const bool file = rule_.trigger == AutomationRule::Trigger::file;
    switch (step.kind) {
    case ActionStep::Kind::shortcut:
        // Passing input on is offered only under the file trigger, where there is a new file to
        // pass.
        if (file) return {Control::shortcutField, Control::passInputToggle};
        return {Control::shortcutField};
    case ActionStep::Kind::folder: return {Control::location, Control::folderWindowPicker};
    case ActionStep::Kind::app: return {Control::location};
    case ActionStep::Kind::path:
    case ActionStep::Kind::image:
    // Under the file trigger these kinds work on the file that arrived, so a note takes the place
    // of the location row. Folder and app steps need a location under either trigger.
    case ActionStep::Kind::reveal: return {file ? Control::usesNewFile : Control::location};
    }
    return {};
}

RuleEditor::StepButtons RuleEditor::buttons(const QUuid& step) const {
    // Tested first, so front() below never meets an empty list. For steps A and B, A gets its
    // buttons with moving up disabled, and B gets both enabled.
    if (rule_.steps.size() < 2) return {};
    return {true, rule_.steps.front().id != step};
}

QString RuleEditor::locationTitle(ActionStep::Kind kind) {
    switch (kind) {
    case ActionStep::Kind::folder: return L(QStringLiteral("Mappe"));
    case ActionStep::Kind::app: return L(QStringLiteral("App"));
    default: return L(QStringLiteral("Fil"));
    }
}

bool RuleEditor::showsFinderNote(const ActionStep& step) {
    // Presence alone is enough, since setFolderWindow() stores the system mode as no value.
    return step.kind == ActionStep::Kind::folder && step.savedFolderWindow.has_value();
}

FileChooserRequest RuleEditor::chooserRequest(ActionStep::Kind kind, const std::optional<QUrl>& current) {
    using Kind = FileChooserRequest::Kind;
    FileChooserRequest request;
    request.prompt = L(QStringLiteral("Velg"));
    switch (kind) {
    case ActionStep::Kind::folder: request.kind = Kind::folders; break;
    case ActionStep::Kind::app: request.kind = Kind::applications; break;
    case ActionStep::Kind::image: request.kind = Kind::images; break;
    case ActionStep::Kind::shortcut: request.kind = Kind::files; break;
    case ActionStep::Kind::path:
    case ActionStep::Kind::reveal: request.kind = Kind::filesAndFolders; break;
    }
    if (kind == ActionStep::Kind::app) request.startDirectory = QStringLiteral("/Applications");
    // A current local file wins over the default above, so an app in /Applications/Utilities opens
    // the panel there. cleanPath() drops a trailing slash first: "/a/b/" becomes "/a/b" with the
    // parent "/a", whereas the path of "/a/b/" itself would be "/a/b", the folder and not its
    // parent.
    if (current && current->isLocalFile())
        request.startDirectory = QFileInfo(QDir::cleanPath(current->toLocalFile())).path();
    return request;
}

QString RuleEditor::symbol(ActionStep::Kind kind) {
    switch (kind) {
    case ActionStep::Kind::folder: return QStringLiteral("folder");
    case ActionStep::Kind::app: return QStringLiteral("app");
    case ActionStep::Kind::shortcut: return QStringLiteral("square.2.layers.3d");
    case ActionStep::Kind::path: return QStringLiteral("doc.on.doc");
    case ActionStep::Kind::image: return QStringLiteral("photo.on.rectangle");
    case ActionStep::Kind::reveal: return QStringLiteral("magnifyingglass");
    }
    return {};
}

// The pointer leads into the rule's own steps, so use it at once: adding, removing or swapping
// steps can make it dangle or point at another step. Null means the id is not in the rule.
ActionStep* RuleEditor::step(const QUuid& id) {
    for (auto& s : rule_.steps)
        if (s.id == id) return &s;
    return nullptr;
}

void RuleEditor::edited() { emit changed(); }

void RuleEditor::setName(const QString& name) {
    rule_.name = name;
    edited();
}

void RuleEditor::setEnabled(bool enabled) {
    rule_.enabled = enabled;
    edited();
}

// Leaves the directory, file kind and binding as they are, so switching to the other trigger and
// back loses nothing.
void RuleEditor::setTrigger(AutomationRule::Trigger trigger) {
    rule_.trigger = trigger;
    edited();
}

void RuleEditor::setDirectory(std::optional<QUrl> directory) {
    rule_.directory = std::move(directory);
    edited();
}

void RuleEditor::setFileKind(AutomationRule::FileKind kind) {
    rule_.fileKind = kind;
    edited();
}

void RuleEditor::setBinding(const KeyBinding& binding) {
    rule_.binding = binding;
    edited();
}

void RuleEditor::addStep() {
    rule_.steps.push_back(ActionStep{});
    edited();
}

void RuleEditor::moveUp(const QUuid& id) {
    auto it = std::find_if(rule_.steps.begin(), rule_.steps.end(), [&](const ActionStep& s) { return s.id == id; });
    // An unknown id and the first step both stop here without a signal; the swap below needs a
    // step before this one. With A, B, C, moving C up gives A, C, B.
    if (it == rule_.steps.end() || it == rule_.steps.begin()) return;
    std::iter_swap(it, it - 1);
    edited();
}

// Emits even when no step matched, unlike the edits that look their step up first. It would also
// take the only step; buttons() reports the buttons as hidden in that case.
void RuleEditor::remove(const QUuid& id) {
    std::erase_if(rule_.steps, [&](const ActionStep& s) { return s.id == id; });
    edited();
}

void RuleEditor::setKind(const QUuid& id, ActionStep::Kind kind) {
    ActionStep* s = step(id);
    if (!s) return;
    s->kind = kind;
    // An address picked for one kind need not suit another, a folder for an app step for instance.
    // The shortcut name is left alone, so it is there again if the kind goes back to shortcut.
    s->target.reset();
    s->passInput = false;
    s->savedFolderWindow.reset();
    edited();
}

void RuleEditor::setTarget(const QUuid& id, std::optional<QUrl> target) {
    if (ActionStep* s = step(id)) {
        s->target = std::move(target);
        edited();
    }
}

void RuleEditor::setShortcutName(const QUuid& id, const QString& name) {
    if (ActionStep* s = step(id)) {
        s->shortcutName = name;
        edited();
    }
}

void RuleEditor::setPassInput(const QUuid& id, bool pass) {
    if (ActionStep* s = step(id)) {
        s->passInput = pass;
        edited();
    }
}

void RuleEditor::setFolderWindow(const QUuid& id, ActionStep::FolderWindow mode) {
    if (ActionStep* s = step(id)) {
        // The system mode is stored as no value, so a step set back to it equals one where no mode
        // was chosen.
        if (mode == ActionStep::FolderWindow::system)
            s->savedFolderWindow.reset();
        else
            s->savedFolderWindow = mode;
        edited();
    }
}

bool RuleEditor::save() {
    // Checked here as well as for the button, so a call from elsewhere cannot store a rule with a
    // problem or one in the middle of a recording.
    if (!canSave()) return false;
    store_.save(rule_);
    return true;
}

}  // namespace ovinta
