#pragma once
// The key recorder's rows in a form section: "Gjelder", "Snarvei" with its button, the four
// modifier toggles of "Tilleggstaster", "⌘-tast" and the Save warning, each shown as the model
// decides. The "Snarvei" button ends a recording when it leaves the screen, and so does this
// application ceasing to be the active one. The host calls refresh() when its binding changes.
#include "settings/rule_key_picker.h"

#include <QObject>
#include <QPointer>

#include <array>

class QAbstractButton;

namespace ovinta {

class FormRow;
class FormSection;
class GlassButton;
class SegmentedPicker;
class SymbolLabel;
class Workspace;
struct WorkspaceNotification;

class RuleKeyPickerView final : public QObject {
    Q_OBJECT
public:
    // The rows go into `section`, which also owns this object.
    RuleKeyPickerView(RuleKeyPicker::Bindings bindings, bool globalOnly, Workspace* workspace, FormSection& section);
    ~RuleKeyPickerView() override;

    RuleKeyPicker& model() { return model_; }
    GlassButton* keyButton() const { return key_; }
    QAbstractButton* toggle(int index) const { return toggles_[std::size_t(index)]; }
    FormRow* scopeRow() const { return scopeRow_; }
    FormRow* sideRow() const { return sideRow_; }
    SegmentedPicker* scopePicker() const { return scope_; }
    SegmentedPicker* sidePicker() const { return side_; }
    SymbolLabel* warning() const { return warning_; }

    // The host is going: ends a running recording, and nothing reaches the host's bindings
    // afterwards.
    void finish();

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void notified(const WorkspaceNotification& notification);

    RuleKeyPicker model_;
    Workspace* workspace_;
    bool finished_ = false;
    FormRow* scopeRow_ = nullptr;
    SegmentedPicker* scope_ = nullptr;
    GlassButton* key_ = nullptr;
    std::array<QAbstractButton*, 4> toggles_{};
    FormRow* sideRow_ = nullptr;
    SegmentedPicker* side_ = nullptr;
    SymbolLabel* warning_ = nullptr;
};

}  // namespace ovinta
