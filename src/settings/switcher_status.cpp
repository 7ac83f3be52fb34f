/*
 * Turns three flags into the text, symbol and button of the status block, and a click on that
 * button into a call on SwitcherAccess. The value is a snapshot: its action stays the same when
 * the flags change, until a new one is made.
 */
#include "settings/switcher_status.h"

#include "runtime/localization.h"
#include "settings/switcher_access.h"

namespace ovinta {

SwitcherStatus SwitcherStatus::make(bool isRunning, bool switcherEnabled, bool trusted) {
    SwitcherStatus s;
    // Running wins over the other flags, and trust counts only while the switcher is enabled. Not
    // running, enabled and untrusted gives "Tilgang kreves"; not running and disabled gives "⌘Tab
    // i macOS", whatever the trust.
    s.status = L(isRunning ? running : !switcherEnabled ? macOS : trusted ? inactive : needsAccess);
    s.green = isRunning;
    s.symbol = isRunning ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("command");
    if (isRunning) {
        s.action = Action::showNow;
        s.buttonTitle = L(showNowTitle);
        s.buttonSymbol = QStringLiteral("rectangle.stack");
        s.style = Style::prominentGlass;
        s.fullWidth = true;
    } else if (switcherEnabled) {
        s.action = Action::retry;
        s.buttonTitle = L(trusted ? retryTitle : grantTitle);
        s.style = Style::standard;
    } else {
        s.action = Action::enable;
        s.buttonTitle = L(toggleTitle);
        s.style = Style::glass;
        s.fullWidth = true;
    }
    return s;
}

SwitcherStatus SwitcherStatus::make(const SwitcherAccess& access) {
    return make(access.running(), access.switcherEnabled(), access.trusted());
}

void SwitcherStatus::click(SwitcherAccess& access, const std::function<void()>& showNow) const {
    switch (action) {
    case Action::showNow:
        // An empty callback makes the click do nothing.
        if (showNow) showNow();
        return;
    case Action::retry:
        // The fresh answer decides, not the button's title, so a button made as "Gi tilgang …"
        // refreshes directly once trust is there.
        if (access.isTrustedNow())
            access.refreshAccess();
        else
            access.requestAccess();
        return;
    case Action::enable:
        access.setSwitcherEnabled(true);
        return;
    }
}

}  // namespace ovinta
