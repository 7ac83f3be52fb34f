/*
 * Mirrors the service's registration status and carries out one change at a time. A change goes
 * from setEnabled() to the service, whose answer arrives in finish(); there the status is read
 * again and decides whether an error is worth showing. Without a service the status stays notFound
 * and requests do nothing.
 */
#include "settings/login_item.h"

#include "runtime/localization.h"

#include <QPointer>

namespace ovinta {

LoginItem::LoginItem(LoginItemService* service, QObject* parent)
    : QObject(parent), service_(service), status_(service ? service->status() : LoginItemStatus::notFound) {}

void LoginItem::refresh() {
    if (!service_) return;
    auto now = service_->status();
    if (now == status_) return;
    setStatus(now);
    setProblem(std::nullopt);
}

void LoginItem::setEnabled(bool on) {
    if (updating_ || !service_) return;
    // The checks below must judge the system's present status, which may have changed outside the
    // program.
    refresh();
    setProblem(std::nullopt);
    // While approval is pending, switching on opens the settings list instead of registering
    // again.
    if (on && status_ == LoginItemStatus::requiresApproval) {
        service_->openLoginItemsSettings();
        return;
    }
    if (on && status_ == LoginItemStatus::enabled) return;
    // A registration still awaiting approval can be taken back too, so it passes this check.
    if (!on && status_ != LoginItemStatus::enabled && status_ != LoginItemStatus::requiresApproval) return;
    setUpdating(true);
    // The answer may come after this object is gone; the guarded pointer then drops it.
    QPointer<LoginItem> self(this);
    auto done = [self, on](std::optional<QString> error) {
        if (self) self->finish(on, std::move(error));
    };
    if (on)
        service_->registerApplication(done);
    else
        service_->unregisterApplication(done);
}

void LoginItem::openSystemSettings() {
    if (service_) service_->openLoginItemsSettings();
}

void LoginItem::finish(bool on, std::optional<QString> error) {
    // Must precede setProblem() below: a changed status clears the problem and would wipe the new
    // message.
    refresh();
    if (error) {
        const bool inEffect = status_ == LoginItemStatus::enabled || status_ == LoginItemStatus::requiresApproval;
        // Only a change that did not take effect is a problem; approval still pending is not.
        if (on != inEffect) setProblem(L(QStringLiteral("Kunne ikke endre innloggingsvalget. %@"), *error));
    }
    setUpdating(false);
}

bool LoginItem::isLoginLaunch(const std::optional<WorkspaceLaunchEvent>& event) {
    if (!event || event->eventID != WorkspaceLaunchEvent::openApplication) return false;
    // The login mark is accepted in three places: as the property data's code, as a parameter
    // inside that data, or directly on the event.
    if (const auto* data = event->parameter(WorkspaceLaunchEvent::propertyData)) {
        if (data->enumCode == WorkspaceLaunchEvent::loginItem) return true;
        if (data->parameter(WorkspaceLaunchEvent::loginItem)) return true;
    }
    return event->parameter(WorkspaceLaunchEvent::loginItem) != nullptr;
}

void LoginItem::setStatus(LoginItemStatus status) {
    status_ = status;
    emit statusChanged();
}

void LoginItem::setUpdating(bool updating) {
    updating_ = updating;
    emit updatingChanged();
}

void LoginItem::setProblem(std::optional<QString> problem) {
    if (problem == problem_) return;
    problem_ = std::move(problem);
    emit problemChanged();
}

}  // namespace ovinta
