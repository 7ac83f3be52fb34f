/*
 * Adds the key recorder's rows to a form section and links them to a RuleKeyPicker model, which
 * reads and writes the binding through the host's callbacks. User input changes the model first,
 * and refresh then copies the model's state back into the widgets. A recording also ends when the
 * key button is hidden or the application is deactivated. The host must call finish before the
 * objects behind its callbacks go away; after that, refresh does nothing.
 */
#include "settings/views/rule_key_picker_view.h"

#include "panel/system_font.h"
#include "platform/workspace.h"
#include "runtime/localization.h"
#include "settings/local_key_monitors.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_look.h"
#include "settings/views/symbol_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

namespace ovinta {

namespace {

template <class E>
QStringList titles() {
    QStringList out;
    for (E value : allCases<E>()) out << displayTitle(value);
    return out;
}

// Gives the position of a value among its enum's cases. A value that is not found gives the number
// of cases, which SegmentedPicker::setCurrentIndex ignores as out of range.
template <class E>
int indexOf(E value) {
    const auto cases = allCases<E>();
    return int(std::find(cases.begin(), cases.end(), value) - cases.begin());
}

const QColor warningColour(0xF5, 0x9E, 0x0B);

}  // namespace

RuleKeyPickerView::RuleKeyPickerView(RuleKeyPicker::Bindings bindings, bool globalOnly, Workspace* workspace,
                                     FormSection& section)
    : QObject(&section), model_(std::move(bindings), globalOnly), workspace_(workspace) {
    using P = RuleKeyPicker;
    // Without a scope row, scope_ and scopeRow_ stay null, and refresh tests for that.
    if (model_.showsScope()) {
        scope_ = new SegmentedPicker(titles<KeyBinding::Scope>());
        scope_->setObjectName(QStringLiteral("keyScope"));
        scopeRow_ = section.addRow(L(P::scopeTitle), scope_);
        connect(scope_, &SegmentedPicker::activated, this, [this](int index) {
            model_.setScope(allCases<KeyBinding::Scope>()[std::size_t(index)]);
            refresh();
        });
    }

    key_ = new GlassButton(GlassButton::Kind::glass);
    key_->setObjectName(QStringLiteral("keyRecorder"));
    key_->setFont(SystemFont::monospaced(13));
    key_->setToolTip(L(P::keyHelp));
    section.addRow(L(P::keyTitle), key_);
    connect(key_, &QAbstractButton::clicked, this, [this] {
        // The monitors are looked up from the button at each press, before press() runs. At
        // construction the section may not be in a window yet.
        model_.setMonitors(LocalKeyMonitors::of(key_));
        model_.press();
        refresh();
    });
    key_->installEventFilter(this);

    auto* modifiers = new QWidget;
    auto* stack = new QHBoxLayout(modifiers);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    // toggles_ has room for four buttons, so P::toggles must not hold more. Both use the same
    // index, which refresh relies on.
    for (std::size_t i = 0; i < P::toggles.size(); ++i) {
        const auto& t = P::toggles[i];
        auto* toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("modifier%1").arg(i));
        toggle->setCheckable(true);
        toggle->setText(QString::fromUtf8(t.title));
        toggle->setToolTip(L(t.help));
        toggle->setAccessibleName(L(t.help));
        toggle->setFont(SettingsLook::body());
        toggle->setMinimumWidth(28);
        stack->addWidget(toggle, 0, Qt::AlignVCenter);
        toggles_[i] = toggle;
        // clicked is used and not toggled, because refresh calls setChecked. That would emit
        // toggled and write the model's own state back into it.
        connect(toggle, &QAbstractButton::clicked, this, [this, flag = t.flag](bool on) {
            model_.setModifier(flag, on);
            refresh();
        });
    }
    section.addRow(L(P::modifiersTitle), modifiers);

    // globalOnly decides whether the side row exists at all. When it does, refresh hides or shows
    // it as the binding changes.
    if (!globalOnly) {
        side_ = new SegmentedPicker(titles<KeyBinding::CommandSide>());
        side_->setObjectName(QStringLiteral("keySide"));
        sideRow_ = section.addRow(L(P::sideTitle), side_);
        connect(side_, &SegmentedPicker::activated, this, [this](int index) {
            model_.setSide(allCases<KeyBinding::CommandSide>()[std::size_t(index)]);
            refresh();
        });
    }

    warning_ = new SymbolLabel;
    warning_->setObjectName(QStringLiteral("saveWarning"));
    warning_->setSymbol(QString::fromUtf8(P::warningSymbol), warningColour);
    warning_->setText(L(P::saveWarning));
    warning_->setFont(SettingsLook::font(12));
    warning_->setWordWrap(true);
    SettingsLook::setTextColor(warning_, warningColour);
    auto* warningRow = new QWidget;
    auto* warningLayout = new QHBoxLayout(warningRow);
    warningLayout->setContentsMargins(12, 6, 12, 6);
    warningLayout->addWidget(warning_);
    section.addRow(warningRow);

    if (workspace_) connect(workspace_, &Workspace::notified, this, &RuleKeyPickerView::notified);
    refresh();
}

RuleKeyPickerView::~RuleKeyPickerView() = default;

// Cuts the recorder off from its host, and a second call does nothing. A running recording is
// ended first, while the host's callbacks can still be used. Removing the filter then keeps the
// button's later Hide event, such as when the form is torn down, from calling end() on the model.
void RuleKeyPickerView::finish() {
    if (finished_) return;
    // Only a running recording has anything to undo; the coordinator may itself be going away.
    if (model_.recording() || model_.monitoring()) model_.end();
    finished_ = true;
    key_->removeEventFilter(this);
    if (workspace_) disconnect(workspace_, nullptr, this, nullptr);
}

void RuleKeyPickerView::refresh() {
    if (finished_) return;
    key_->setText(model_.buttonTitle());
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        toggles_[i]->setChecked(model_.hasModifier(RuleKeyPicker::toggles[i].flag));
    if (scopeRow_) scope_->setCurrentIndex(indexOf(model_.binding().scope));
    if (sideRow_) {
        side_->setCurrentIndex(indexOf(model_.binding().side));
        sideRow_->setRowHidden(!model_.showsSide());
    }
    // Hides the row that holds the warning, not just the label, so that its margins take up no
    // space.
    if (QWidget* row = warning_->parentWidget()) row->setVisible(model_.showsWarning());
}

bool RuleKeyPickerView::eventFilter(QObject* watched, QEvent* event) {
    // The button leaving the screen ends a recording, and tells the coordinator even when idle.
    if (watched == key_ && event->type() == QEvent::Hide) model_.end();
    return QObject::eventFilter(watched, event);
}

void RuleKeyPickerView::notified(const WorkspaceNotification& notification) {
    if (notification.name != QLatin1String(WorkspaceNotification::didDeactivateApplication)) return;
    // Deactivation is reported for other applications too, so the process identifiers are
    // compared. workspace_ cannot be null here, because the signal is only connected when there is
    // one.
    if (!notification.application || notification.application->processIdentifier() != workspace_->processIdentifier())
        return;
    if (model_.recording()) {
        model_.end();
        refresh();
    }
}

}  // namespace ovinta
