/*
 * Passes the rows' questions and actions on to the login item and merges its three signals into
 * one, so a listener reads everything again on any change. Its only own state is whether the rows
 * have appeared.
 */
#include "settings/login_item_control.h"

#include "settings/login_item.h"

namespace ovinta {

LoginItemControl::LoginItemControl(LoginItem& login, QObject* parent) : QObject(parent), login_(login) {
    connect(&login_, &LoginItem::statusChanged, this, &LoginItemControl::changed);
    connect(&login_, &LoginItem::updatingChanged, this, &LoginItemControl::changed);
    connect(&login_, &LoginItem::problemChanged, this, &LoginItemControl::changed);
}

// Pending approval counts as off; switching on in that state makes setEnabled() open the system's
// settings.
bool LoginItemControl::isOn() const { return login_.status() == LoginItemStatus::enabled; }

bool LoginItemControl::switchEnabled() const { return !login_.updating(); }

bool LoginItemControl::showsApproval() const { return login_.status() == LoginItemStatus::requiresApproval; }

const std::optional<QString>& LoginItemControl::problem() const { return login_.problem(); }

void LoginItemControl::setOn(bool on) { login_.setEnabled(on); }

// Switching off also covers a registration that still awaits approval.
void LoginItemControl::withdrawRequest() { login_.setEnabled(false); }

void LoginItemControl::openSystemSettings() { login_.openSystemSettings(); }

void LoginItemControl::appeared() {
    if (appeared_) return;
    appeared_ = true;
    login_.refresh();
}

}  // namespace ovinta
