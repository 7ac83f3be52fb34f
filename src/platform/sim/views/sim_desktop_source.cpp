#include "platform/sim/views/sim_desktop_source.h"

#include "platform/sim/sim_mac.h"

#include <QLocale>

namespace ovinta {

QString SimDesktopSource::clockText(const QDateTime& now) {
    return QLocale(QLocale::NorwegianBokmal).toString(now, QStringLiteral("ddd d. MMM HH:mm"));
}

SimDesktopPicture SimDesktopSource::picture(const SimMac& mac, const QDateTime& now) {
    SimDesktopPicture p;
    bool first = true;
    for (const auto& s : mac.screens()) {
        p.screens.push_back({s.frame, first, s.name});
        first = false;
    }
    for (const auto& item : mac.dockItems()) {
        if (item.subrole != QLatin1String("AXApplicationDockItem")) continue;
        SimDesktopPicture::App app;
        app.pid = item.pid;
        app.name = item.title;
        app.badge = item.badge;
        app.running = item.running;
        std::optional<SimMac::App> known;
        if (item.pid != 0) known = mac.application(item.pid);
        if (known) {
            app.colour = known->colour;
            app.icon = known->icon;
            app.letter = known->letter;
        }
        p.dock.push_back(app);
    }
    for (const auto& w : mac.windows())
        if (w.layer == 0 && mac.isOnScreen(w))
            p.windows.push_back({w.pid, w.title, w.frame, w.minimized});
    // Windows of applications that have no Dock item still get their colour.
    for (const auto& w : p.windows)
        if (!p.app(w.pid))
            if (auto a = mac.application(std::int32_t(w.pid)))
                p.extraApps.push_back({w.pid, a->name, a->colour, a->icon, {}, true, a->letter});
    p.frontPid = mac.frontPid();
    if (auto front = mac.application(mac.frontPid())) p.frontAppName = front->name;
    p.clockText = clockText(now);
    return p;
}

}  // namespace ovinta
