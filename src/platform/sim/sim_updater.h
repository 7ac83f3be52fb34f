#pragma once
// The simulated self-update framework: no network. A check takes `checkDuration` of virtual
// time, finds nothing, and records the wall-clock time of its end as the last check.
#include "platform/update_service.h"
#include "runtime/clock.h"
#include "runtime/main_executor.h"

#include <QPointer>

namespace ovinta {

class SimUpdaterController final : public UpdaterController {
    Q_OBJECT
public:
    explicit SimUpdaterController(QString feed, std::optional<QString> startFailure, Duration checkDuration);
    ~SimUpdaterController() override;

    std::optional<QString> startUpdater() override;
    bool canCheckForUpdates() const override { return started_ && !checking_; }
    bool automaticallyChecksForUpdates() const override { return checks_; }
    void setAutomaticallyChecksForUpdates(bool on) override;
    bool automaticallyDownloadsUpdates() const override { return downloads_; }
    void setAutomaticallyDownloadsUpdates(bool on) override;
    std::optional<QDateTime> lastUpdateCheckDate() const override { return lastCheck_; }
    void checkForUpdates() override;

    const QString& feed() const { return feed_; }
    int checkCount() const { return checks_made_; }

private:
    void finishCheck();

    QString feed_;
    std::optional<QString> startFailure_;
    Duration checkDuration_;
    bool started_ = false;
    bool checking_ = false;
    bool checks_ = false;
    bool downloads_ = false;
    std::optional<QDateTime> lastCheck_;
    int checks_made_ = 0;
    MainExecutor::TimerId timer_ = 0;
};

class SimUpdater final : public UpdateService {
public:
    std::unique_ptr<UpdaterController> makeController(const QString& feedURL) override;

    // The next controllers fail to start with this description (none: they start).
    void setStartFailure(std::optional<QString> failure) { startFailure_ = std::move(failure); }
    void setCheckDuration(Duration d) { checkDuration_ = d; }
    // The controller made last, while it exists.
    SimUpdaterController* controller() const { return last_; }
    int controllersMade() const { return made_; }

private:
    std::optional<QString> startFailure_;
    Duration checkDuration_ = std::chrono::seconds(2);
    QPointer<SimUpdaterController> last_;
    int made_ = 0;
};

}  // namespace ovinta
