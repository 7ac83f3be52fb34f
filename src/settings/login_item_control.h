#pragma once
// The start-at-login rows of the behaviour page as a plain model over the login item: the
// switch's value and whether it can change, the approval block, the problem text. The status is
// refreshed when the rows first show (and by the coordinator whenever Ovinta becomes active).
//
// Main thread only.
#include "platform/login_item_service.h"

#include <QObject>
#include <QString>

#include <optional>

namespace ovinta {

class LoginItem;

class LoginItemControl final : public QObject {
    Q_OBJECT
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto title = "Start Ovinta ved innlogging";
    static constexpr auto note = "Starter stille i menylinjen. Åpne Ovinta selv for å vise innstillingene.";
    static constexpr auto approval = "Godkjenn Ovinta under Påloggingsobjekter i Systeminnstillinger.";
    static constexpr auto openSettings = "Åpne Systeminnstillinger …";
    static constexpr auto withdraw = "Fjern forespørselen";

    explicit LoginItemControl(LoginItem& login, QObject* parent = nullptr);

    bool isOn() const;
    // Disabled while a change is under way.
    bool switchEnabled() const;
    bool showsApproval() const;
    bool approvalEnabled() const { return switchEnabled(); }
    const std::optional<QString>& problem() const;

    void setOn(bool on);
    // "Fjern forespørselen": withdraws the registration awaiting approval.
    void withdrawRequest();
    void openSystemSettings();
    // The rows came on screen: the first time, the status is read again.
    void appeared();

signals:
    void changed();

private:
    LoginItem& login_;
    bool appeared_ = false;
};

}  // namespace ovinta
