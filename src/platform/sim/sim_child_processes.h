#pragma once
// Child processes on the simulated Mac: they run on the host, except the Apple Shortcuts tool
// "/usr/bin/shortcuts", which is the helper `sim-shortcuts` built with the program. It is told
// the desktop's shortcuts through its environment: "list" prints their names, "run NAME" ends
// with status 0 for a known name (or never, for one that hangs) and 1 otherwise, and each call
// appends its arguments to the tool log when one is set.
#include "platform/child_process.h"
#include "platform/sim/sim_desktop.h"

namespace ovinta {

class SimChildProcesses final : public ChildProcesses {
public:
    static constexpr const char* shortcutsTool = "/usr/bin/shortcuts";

    // `tool`: where the helper was built.
    SimChildProcesses(ChildProcesses& host, const SimDesktop& desktop, QString tool);

    std::shared_ptr<ChildProcess> start(const ChildProcessLaunch& launch, Exited exited) override;
    Output run(const ChildProcessLaunch& launch) override;

    // A file the helper appends one line to per call: its arguments as a JSON array.
    void setToolLog(QString path) { log_ = std::move(path); }

    // The helper beside the program's bundle: <bundle>/../sim-shortcuts.
    static QString toolBeside(const QString& bundlePath);

private:
    ChildProcessLaunch routed(const ChildProcessLaunch& launch) const;

    ChildProcesses& host_;
    const SimDesktop& desktop_;
    QString tool_;
    QString log_;
};

}  // namespace ovinta
