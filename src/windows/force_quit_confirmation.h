#pragma once
// The content of the force-quit confirmation: a warning that names the application, "Avbryt"
// first (Escape and Return pick it) and the destructive "Tving avslutning" second. The views
// show it as an alert; the caller force-quits only on the second button's response.
#include <QImage>
#include <QString>

namespace ovinta {

struct ForceQuitConfirmation {
    // Responses of the two buttons, as the platform numbers them.
    static constexpr int firstButtonResponse = 1000;
    static constexpr int secondButtonResponse = 1001;

    QImage icon;
    QString message;      // "Tving <name> til å avslutte?"
    QString informative;  // "Alle vinduer i appen lukkes. Ulagrede endringer kan gå tapt."
    QString cancelTitle;  // "Avbryt": key equivalent Escape, the default button
    QString forceTitle;   // "Tving avslutning": destructive, no key equivalent

    friend bool operator==(const ForceQuitConfirmation& a, const ForceQuitConfirmation& b) {
        return a.icon == b.icon && a.message == b.message && a.informative == b.informative &&
               a.cancelTitle == b.cancelTitle && a.forceTitle == b.forceTitle;
    }
};

}  // namespace ovinta
