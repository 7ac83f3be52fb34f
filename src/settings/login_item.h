#pragma once
// Start at login: the system's registration state of this application, a change in flight, and
// the last failure for display. Also tells, at start-up, whether this launch was one at login.
// Main thread only.
#include "platform/login_item_service.h"
#include "platform/workspace_launch_event.h"

#include <QObject>
#include <QString>

#include <optional>

namespace ovinta {

class LoginItem : public QObject {
    Q_OBJECT
public:
    explicit LoginItem(LoginItemService* service, QObject* parent = nullptr);

    LoginItemStatus status() const { return status_; }
    bool updating() const { return updating_; }
    const std::optional<QString>& problem() const { return problem_; }

    // Re-reads the status; a changed status clears the problem.
    void refresh();
    void setEnabled(bool on);
    // Opens the Login Items list of System Settings.
    void openSystemSettings();

    // The launch event marks a launch at login ('oapp' carrying 'lgit').
    static bool isLoginLaunch(const std::optional<WorkspaceLaunchEvent>& event);

signals:
    void statusChanged();
    void updatingChanged();
    void problemChanged();

private:
    void setStatus(LoginItemStatus status);
    void setUpdating(bool updating);
    void setProblem(std::optional<QString> problem);
    void finish(bool on, std::optional<QString> error);

    LoginItemService* service_;
    LoginItemStatus status_ = LoginItemStatus::notFound;
    bool updating_ = false;
    std::optional<QString> problem_;
};

}  // namespace ovinta
