#include "lid/lid_controller.h"

#include "platform/workspace.h"

namespace ovinta {

LidController::LidController(Workspace* workspace, QObject* parent)
    : QObject(parent), workspace_(workspace), overlay_(std::make_unique<LidOverlay>()) {}

LidController::~LidController() { stop(); }

void LidController::start() {
    if (!workspace_ || started()) return;
    connections_.push_back(connect(workspace_, &Workspace::notified, this,
                                   [this](const WorkspaceNotification& n) { received(n.name); }));
    connections_.push_back(connect(workspace_, &Workspace::distributedNotified, this,
                                   [this](const QString& name) { received(name); }));
}

void LidController::stop() {
    for (auto& c : connections_) disconnect(c);
    connections_.clear();
}

void LidController::received(const QString& name) {
    const bool screens = name == QLatin1String(WorkspaceNotification::screensDidSleep) ||
                         name == QLatin1String(WorkspaceNotification::screensDidWake);
    if (screens || SwitcherSession::workspaceEvents().contains(name) || name == SwitcherSession::locked() ||
        name == SwitcherSession::unlocked())
        session_.receive(name);
}

}  // namespace ovinta
