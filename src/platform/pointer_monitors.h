#pragma once
// Event monitors for pointer moves: local ones see the moves delivered to this application's own
// windows, global ones the moves delivered to other applications. The system may refuse either
// (no token). Handlers get the pointer's location in event space and run on the main thread.
#include <QPointF>

#include <cstdint>
#include <functional>
#include <optional>

namespace ovinta {

class PointerMonitors {
public:
    using Handler = std::function<void(QPointF location)>;
    using Token = std::uint64_t;

    virtual ~PointerMonitors() = default;

    virtual std::optional<Token> addLocalMonitor(Handler handler) = 0;
    virtual std::optional<Token> addGlobalMonitor(Handler handler) = 0;
    virtual void removeMonitor(Token token) = 0;

    // The program's windows hand each pointer move they receive here, as the application's own
    // event dispatch passes it to the local monitors.
    virtual void dispatchLocal(QPointF location) = 0;
};

}  // namespace ovinta
