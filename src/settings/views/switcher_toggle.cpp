/*
 * Ties a switch in a form row to the access object: a click sends the wanted state there, and the
 * changed signal copies the state it holds back into the switch.
 */
#include "settings/views/switcher_toggle.h"

#include "runtime/localization.h"
#include "settings/switcher_access.h"
#include "settings/switcher_status.h"
#include "settings/views/switch_control.h"

namespace ovinta {

SwitcherToggle::SwitcherToggle(SwitcherAccess& access, QWidget* parent)
    : FormRow(L(SwitcherStatus::toggleTitle), nullptr, parent), access_(access) {
    switch_ = new SwitchControl;
    switch_->setAccessibleName(title());
    setContent(switch_);
    // setChecked does not send clicked, so refresh cannot lead back into setSwitcherEnabled.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) { access_.setSwitcherEnabled(on); });
    connect(&access_, &SwitcherAccess::changed, this, &SwitcherToggle::refresh);
    refresh();
}

void SwitcherToggle::refresh() {
    switch_->setChecked(access_.switcherEnabled());
}

}  // namespace ovinta
