#pragma once
// The Dock badges of the applications a switcher view lists, read once a second while the view
// is on screen (start() to stop()) and published as `badges()`, keyed by the application's index
// in the list. The mode follows "switcher.badges": "Av" shows nothing and reads nothing; the
// appearance preview always shows one badge, on the third tile. Main thread only.
#include "platform/running_application.h"
#include "runtime/serial_executor.h"
#include "runtime/task.h"
#include "windows/app_badge.h"
#include "windows/badge_mode.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class Accessibility;
class UserDefaults;
class Workspace;

class DockBadges final : public QObject {
    Q_OBJECT

public:
    static constexpr Duration interval = std::chrono::seconds(1);

    DockBadges(Accessibility* accessibility, Workspace* workspace, UserDefaults* defaults,
               std::vector<RunningApplicationPtr> apps, bool preview = false, QObject* parent = nullptr);
    ~DockBadges() override;

    // What the tiles show: empty in mode off, even before the reading stops.
    AppBadges badges() const;
    BadgeMode mode() const { return mode_; }
    bool isRunning() const { return running_; }

    // The view appeared and disappeared.
    void start();
    void stop();

signals:
    void badgesChanged();

private:
    void restart();
    void setBadges(AppBadges badges);
    static Task<void> run(QPointer<DockBadges> owner, BadgeMode mode);

    Accessibility* ax_;
    Workspace* workspace_;
    UserDefaults* defaults_;
    std::vector<RunningApplicationPtr> apps_;
    bool preview_;
    BadgeMode mode_;
    AppBadges badges_;
    bool running_ = false;
    TaskHandle<void> task_;
    std::shared_ptr<SerialExecutor> reader_;
};

}  // namespace ovinta
