/*
 * Passes launches on to the host after routed() has swapped the shortcuts tool for the helper. The
 * desktop's shortcuts are read at each such launch, so a helper already running keeps the list it
 * was given.
 */
#include "platform/sim/sim_child_processes.h"

#include <QDir>

namespace ovinta {

SimChildProcesses::SimChildProcesses(ChildProcesses& host, const SimDesktop& desktop, QString tool)
    : host_(host), desktop_(desktop), tool_(std::move(tool)) {}

std::shared_ptr<ChildProcess> SimChildProcesses::start(const ChildProcessLaunch& launch, Exited exited) {
    return host_.start(routed(launch), std::move(exited));
}

ChildProcesses::Output SimChildProcesses::run(const ChildProcessLaunch& launch) { return host_.run(routed(launch)); }

QString SimChildProcesses::toolBeside(const QString& bundlePath) {
    // Cleaning resolves the ".." textually: "/a/Ovinta.app" gives "/a/sim-shortcuts".
    return QDir::cleanPath(QDir(bundlePath).filePath(QStringLiteral("../sim-shortcuts")));
}

ChildProcessLaunch SimChildProcesses::routed(const ChildProcessLaunch& launch) const {
    if (launch.program != QLatin1String(shortcutsTool)) return launch;
    QStringList names, hanging;
    for (const auto& shortcut : desktop_.shortcuts()) {
        names << shortcut.name;
        if (shortcut.hangs) hanging << shortcut.name;
    }
    ChildProcessLaunch result = launch;
    result.program = tool_;
    // Names are separated by newlines, and a hanging shortcut is in both lists: with "A" and a
    // hanging "B", the first holds both and the second only "B".
    result.environment << QStringLiteral("OVINTA_SIM_SHORTCUTS=") + names.join(u'\n')
                       << QStringLiteral("OVINTA_SIM_SHORTCUTS_HANGING=") + hanging.join(u'\n');
    if (!log_.isEmpty()) result.environment << QStringLiteral("OVINTA_SIM_SHORTCUTS_LOG=") + log_;
    return result;
}

}  // namespace ovinta
