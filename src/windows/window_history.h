#pragma once
// The windows the user focused most recently, most recent first, for the recent-windows order.
// It follows one application at a time (the front one, as the coordinator decides): it reads the
// focused window when it starts following and again on every focused-window change that the
// application's Accessibility observer reports. Main thread only.
#include "platform/ax_observer.h"
#include "runtime/task.h"
#include "windows/window_identity.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class Accessibility;

class WindowHistory final : public QObject {
    Q_OBJECT

public:
    static constexpr int limit = 256;

    explicit WindowHistory(Accessibility* accessibility, QObject* parent = nullptr);
    ~WindowHistory() override;

    const std::vector<WindowIdentity>& recent() const { return recent_; }
    // The coordinator empties the history when it is switched off.
    void clearRecent();

    // The application followed, or none.
    std::optional<qint32> followed() const { return pid_; }
    bool isObserving() const { return bool(observation_); }

    // Follows `pid` (none stops following). Following the same application again does nothing.
    void follow(std::optional<qint32> pid);
    void terminated(qint32 pid);

signals:
    void recentChanged();

private:
    struct Observation {
        std::unique_ptr<AXObserver> observer;
    };

    void recordFocus();
    void stopObserving();
    static Task<std::optional<Observation>> connect(Accessibility* accessibility, qint32 pid,
                                                    QPointer<WindowHistory> owner);
    static Task<void> connectTask(QPointer<WindowHistory> history, Accessibility* accessibility, qint32 pid);
    static Task<void> readTask(QPointer<WindowHistory> history, Accessibility* accessibility, qint32 pid);
    void recorded(const WindowIdentity& identity);

    Accessibility* ax_;
    std::vector<WindowIdentity> recent_;
    std::optional<qint32> pid_;
    std::optional<Observation> observation_;
    TaskHandle<void> registration_;
    TaskHandle<void> read_;
};

}  // namespace ovinta
