#pragma once
// The simulated Mac's pointer monitors: global ones hear the pointer moves of the input stream
// (inputMoved, from what reached the front application), local ones the moves the program's own
// windows dispatch. Faults on demand: either kind can be refused.
#include "platform/pointer_monitors.h"

#include <map>

namespace ovinta {

class SimPointerMonitors final : public PointerMonitors {
public:
    std::optional<Token> addLocalMonitor(Handler handler) override;
    std::optional<Token> addGlobalMonitor(Handler handler) override;
    void removeMonitor(Token token) override;
    void dispatchLocal(QPointF location) override;

    // Main thread: a pointer move of the input stream.
    void inputMoved(QPointF location);

    void setRefused(bool local, bool global) {
        refuseLocal_ = local;
        refuseGlobal_ = global;
    }
    int count() const { return int(local_.size() + global_.size()); }

private:
    static void notify(const std::map<Token, Handler>& handlers, QPointF location);

    std::map<Token, Handler> local_, global_;
    Token next_ = 1;
    bool refuseLocal_ = false, refuseGlobal_ = false;
};

}  // namespace ovinta
