#pragma once
// The self-update wrapper: starts the updater when the bundle names a feed, and mirrors the
// updater's four observed values. Without a feed there is no controller and the menu and the
// updates page hide their update actions. Main thread only.
#include "platform/update_service.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace ovinta {

class Bundle;

class AppUpdates : public QObject {
    Q_OBJECT
public:
    AppUpdates(UpdateService* service, const Bundle* bundle, QObject* parent = nullptr);
    ~AppUpdates() override;

    // Present once the updater has started.
    UpdaterController* controller() const { return controller_.get(); }
    bool canCheck() const { return canCheck_; }
    bool checks() const { return checks_; }
    bool installs() const { return installs_; }
    const std::optional<QDateTime>& lastCheck() const { return lastCheck_; }
    const std::optional<QString>& startupError() const { return startupError_; }

    void start();

signals:
    // After any of the published values changed.
    void changed();

private:
    void sync();

    UpdateService* service_;
    const Bundle* bundle_;
    std::unique_ptr<UpdaterController> controller_;
    bool canCheck_ = false;
    bool checks_ = false;
    bool installs_ = false;
    std::optional<QDateTime> lastCheck_;
    std::optional<QString> startupError_;
};

}  // namespace ovinta
