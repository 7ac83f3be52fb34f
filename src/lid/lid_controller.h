#pragma once
// The lid-effect controller as the coordinator drives it: started once launching has finished,
// stopped at termination. It follows the session's interruptions on its own, including display
// sleep, which the coordinator does not observe. The effects themselves come with the lid
// subsystem. The operations are virtual so the coordinator's tests can record them.
#include "platform/session_interruptions.h"
#include "lid/lid_overlay.h"

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <vector>

namespace ovinta {

class Workspace;

class LidController : public QObject {
    Q_OBJECT
public:
    explicit LidController(Workspace* workspace, QObject* parent = nullptr);
    ~LidController() override;

    LidOverlay& overlay() { return *overlay_; }
    const SwitcherSession& session() const { return session_; }
    bool started() const { return !connections_.empty(); }

    virtual void start();
    virtual void stop();

private:
    void received(const QString& name);

    Workspace* workspace_;
    std::unique_ptr<LidOverlay> overlay_;
    SwitcherSession session_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace ovinta
