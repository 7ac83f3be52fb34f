#pragma once
// The program's first menu-bar item mirrored into the host's tray, when the host has one, so the
// menu is at hand outside the simulated desktop too.
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

namespace ovinta {

class SimStatusBar;
class SimStatusItem;

class SimTrayMirror : public QObject {
public:
    explicit SimTrayMirror(SimStatusBar& bar);
    // Whether the host has a tray to mirror into.
    static bool available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

private:
    void sync();
    void fill(const std::shared_ptr<SimStatusItem>& item);

    SimStatusBar& bar_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<QMenu> menu_;
};

}  // namespace ovinta
