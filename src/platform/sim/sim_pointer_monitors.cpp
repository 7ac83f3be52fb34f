/*
 * Keeps local and global handlers in two maps and calls those of one map for each pointer move.
 * Both draw tokens from one counter, so a token names a single monitor and removeMonitor() can try
 * both maps.
 */
#include "platform/sim/sim_pointer_monitors.h"

#include <vector>

namespace ovinta {

std::optional<PointerMonitors::Token> SimPointerMonitors::addLocalMonitor(Handler handler) {
    if (refuseLocal_ || !handler) return std::nullopt;
    local_.emplace(next_, std::move(handler));
    return next_++;
}

std::optional<PointerMonitors::Token> SimPointerMonitors::addGlobalMonitor(Handler handler) {
    if (refuseGlobal_ || !handler) return std::nullopt;
    global_.emplace(next_, std::move(handler));
    return next_++;
}

void SimPointerMonitors::removeMonitor(Token token) {
    local_.erase(token);
    global_.erase(token);
}

void SimPointerMonitors::dispatchLocal(QPointF location) { notify(local_, location); }

void SimPointerMonitors::inputMoved(QPointF location) { notify(global_, location); }

// A handler may remove monitors, its own included: the ones still installed are called.
void SimPointerMonitors::notify(const std::map<Token, Handler>& handlers, QPointF location) {
    // The tokens are copied first because a handler may change the map; monitors added meanwhile
    // wait for the next move.
    std::vector<Token> tokens;
    for (const auto& [token, _] : handlers) tokens.push_back(token);
    for (Token token : tokens) {
        auto it = handlers.find(token);
        if (it == handlers.end()) continue;
        // The copy keeps the handler alive even if it removes itself while running.
        Handler handler = it->second;
        handler(location);
    }
}

}  // namespace ovinta
