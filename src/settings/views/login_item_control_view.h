#pragma once
// The start-at-login rows: the switch with its second line, the approval block while the system
// waits for the user's approval, and the last failure with a way to System Settings. Drawn from
// LoginItemControl; the status is read again the first time the rows show.
#include "settings/login_item_control.h"

#include <QWidget>

class QLabel;

namespace ovinta {

class FormRow;
class GlassButton;
class SwitchControl;

class LoginItemControlView : public QWidget {
    Q_OBJECT
public:
    explicit LoginItemControlView(LoginItem& login, QWidget* parent = nullptr);

    LoginItemControl& model() { return model_; }
    FormRow* switchRow() const { return row_; }
    SwitchControl* control() const { return switch_; }
    QWidget* approvalBlock() const { return approval_; }
    GlassButton* approvalSettingsButton() const { return approvalSettings_; }
    GlassButton* withdrawButton() const { return withdraw_; }
    QWidget* problemBlock() const { return problem_; }
    QLabel* problemLabel() const { return problemText_; }
    GlassButton* problemSettingsButton() const { return problemSettings_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    LoginItemControl model_;
    FormRow* row_;
    SwitchControl* switch_;
    QWidget* approval_;
    GlassButton* approvalSettings_;
    GlassButton* withdraw_;
    QWidget* problem_;
    QLabel* problemText_;
    GlassButton* problemSettings_;
};

}  // namespace ovinta
