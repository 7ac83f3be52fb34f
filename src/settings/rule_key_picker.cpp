/*
 * Turns one key press into a binding that the host owns. begin() raises the host's recording flag
 * and installs a monitor, whose key-downs go through the pure step(); the result is dropped, ends
 * the recording, or is written to the host just before the end. The other edits read the host's
 * binding, change one field and write the whole value back.
 */
#include "settings/rule_key_picker.h"

#include "runtime/localization.h"
#include "settings/local_key_monitors.h"

#include <algorithm>

namespace ovinta {

QString RuleKeyPicker::label(const KeyEvent& event) {
    QString text;
    switch (event.keyCode) {
    case 36: text = QStringLiteral("↩"); break;
    case 48: text = QStringLiteral("Tab"); break;
    case 49: text = QStringLiteral("Mellomrom"); break;
    case 51: text = QStringLiteral("⌫"); break;
    case 123: text = QStringLiteral("←"); break;
    case 124: text = QStringLiteral("→"); break;
    case 125: text = QStringLiteral("↓"); break;
    case 126: text = QStringLiteral("↑"); break;
    default: text = event.charactersIgnoringModifiers.toUpper(); break;
    }
    // Such characters would leave a blank label. If key 76 types U+0003, for example, the label
    // becomes "Tast 76".
    const bool control = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
    if (text.isEmpty() || control) return QStringLiteral("Tast %1").arg(event.keyCode);
    return text;
}

RuleKeyPicker::Step RuleKeyPicker::step(const KeyBinding& binding, const KeyEvent& event) {
    if (!event.keyDown || event.isRepeat) return {Step::Kind::ignore, binding};
    if (event.keyCode == escape) return {Step::Kind::end, binding};
    KeyBinding next = binding;
    // A bare key keeps the modifiers already chosen. With ⌘ in the binding, pressing S alone gives
    // ⌘S, while Shift and S gives ⇧S, since held keys replace the set instead of adding to it.
    if (const std::uint64_t held = event.flags & modifierMask) next.modifiers = held;
    next.key = ShortcutOptions::Key{std::int64_t(event.keyCode), label(event)};
    return {Step::Kind::record, next};
}

bool RuleKeyPicker::replacesSave(const KeyBinding& binding) {
    // The modifiers must be exactly Command: with Shift as well they are 0x120000 and the test
    // fails.
    return binding.key && binding.key->code == sKey && binding.modifiers == command &&
           binding.scope == KeyBinding::Scope::global;
}

RuleKeyPicker::RuleKeyPicker(Bindings bindings, bool globalOnly)
    : bindings_(std::move(bindings)), globalOnly_(globalOnly) {}

RuleKeyPicker::~RuleKeyPicker() {
    // The monitor's handler captures this, so it must not outlive the picker. The host's callbacks
    // are not called here.
    if (token_ && monitors_) monitors_->remove(*token_);
}

void RuleKeyPicker::setMonitors(LocalKeyMonitors* monitors) { monitors_ = monitors; }

QString RuleKeyPicker::buttonTitle() const {
    if (recording()) return L(QString::fromUtf8(waiting));
    return binding().label();
}

void RuleKeyPicker::press() {
    if (recording())
        end();
    else
        begin();
}

void RuleKeyPicker::begin() {
    if (token_) return;
    // The coordinator hears first, so it can stand aside before the monitor delivers a key.
    if (bindings_.recordingShortcut) bindings_.recordingShortcut(true);
    bindings_.setRecording(true);
    if (monitors_) token_ = monitors_->add([this](const KeyEvent& event) { keyDown(event); });
}

void RuleKeyPicker::end() {
    // keyDown() calls this from inside the monitor's own handler, so the removal happens while
    // that handler is still running.
    if (token_ && monitors_) monitors_->remove(*token_);
    token_.reset();
    bindings_.setRecording(false);
    if (bindings_.recordingShortcut) bindings_.recordingShortcut(false);
}

void RuleKeyPicker::keyDown(const KeyEvent& event) {
    const Step result = step(binding(), event);
    switch (result.kind) {
    case Step::Kind::ignore:
        return;
    case Step::Kind::end:
        end();
        return;
    case Step::Kind::record:
        bindings_.setBinding(result.binding);
        end();
        return;
    }
}

void RuleKeyPicker::setModifier(std::uint64_t flag, bool on) {
    KeyBinding next = binding();
    next.modifiers = on ? (next.modifiers | flag) : (next.modifiers & ~flag);
    bindings_.setBinding(next);
}

void RuleKeyPicker::setScope(KeyBinding::Scope scope) {
    if (globalOnly_) return;
    KeyBinding next = binding();
    next.scope = scope;
    bindings_.setBinding(next);
}

void RuleKeyPicker::setSide(KeyBinding::CommandSide side) {
    if (globalOnly_) return;
    KeyBinding next = binding();
    next.side = side;
    bindings_.setBinding(next);
}

}  // namespace ovinta
