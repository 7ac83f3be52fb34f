/*
 * Builds one snapshot of the simulated desktop in a single pass. Screens and Dock items are copied
 * first, then the windows are filtered, and only then are applications without a Dock item added,
 * because that step looks up what the earlier ones stored. Nothing is kept between calls, and the
 * caller supplies the time, so the clock text depends on the argument alone.
 */
#include "platform/sim/views/sim_desktop_source.h"

#include "platform/sim/sim_desktop.h"

#include <QLocale>

namespace ovinta {

QString SimDesktopSource::clockText(const QDateTime& now) {
    return QLocale(QLocale::NorwegianBokmal).toString(now, QStringLiteral("ddd d. MMM HH:mm"));
}

SimDesktopPicture SimDesktopSource::picture(const SimDesktop& desktop, const QDateTime& now) {
    SimDesktopPicture p;
    bool first = true;
    for (const auto& s : desktop.screens()) {
        p.screens.push_back({s.frame, first, s.name});
        first = false;
    }
    for (const auto& item : desktop.dockItems()) {
        if (item.subrole != QLatin1String("AXApplicationDockItem")) continue;
        SimDesktopPicture::App app;
        app.pid = item.pid;
        app.name = item.title;
        app.badge = item.badge;
        app.running = item.running;
        std::optional<SimDesktop::App> known;
        // Pid 0 is never looked up. Without a known application the colour, icon and letter keep
        // their defaults, and the item still goes into the Dock list.
        if (item.pid != 0) known = desktop.application(item.pid);
        if (known) {
            app.colour = known->colour;
            app.icon = known->icon;
            app.letter = known->letter;
        }
        p.dock.push_back(app);
    }
    // The program's own windows are its Qt windows, drawn over the desktop by themselves.
    const std::int32_t own = desktop.ownPid();
    // The order of the desktop's list is kept. The loop below searches extraApps too, so two
    // windows of pid 501 without a Dock item add that application once.
    for (const auto& w : desktop.windows())
        if (w.layer == 0 && w.pid != own && desktop.isOnScreen(w))
            p.windows.push_back({w.pid, w.title, w.frame, w.minimized, w.number});
    // Windows of applications that have no Dock item still get their colour.
    for (const auto& w : p.windows)
        if (!p.app(w.pid))
            if (auto a = desktop.application(std::int32_t(w.pid)))
                p.extraApps.push_back({w.pid, a->name, a->colour, a->icon, {}, true, a->letter});
    p.frontPid = desktop.frontPid();
    // An unknown front application leaves the name empty, while frontPid is still set.
    if (auto front = desktop.application(desktop.frontPid())) p.frontAppName = front->name;
    p.clockText = clockText(now);
    return p;
}

}  // namespace ovinta
