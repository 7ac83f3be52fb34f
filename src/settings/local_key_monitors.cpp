/*
 * Keeps handlers in the order they were added and gives each key-down to the last one alone. The
 * token from add() is what remove() later finds the entry by.
 */
#include "settings/local_key_monitors.h"

namespace ovinta {

LocalKeyMonitors::Token LocalKeyMonitors::add(Handler handler) {
    const Token token = next_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
}

void LocalKeyMonitors::remove(Token token) {
    std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
}

bool LocalKeyMonitors::dispatch(const KeyEvent& event) {
    if (!event.keyDown || handlers_.empty()) return false;
    // A copy: the handler may remove itself.
    Handler handler = handlers_.back().second;
    // An empty handler still takes the key-down.
    if (handler) handler(event);
    return true;
}

LocalKeyMonitors* LocalKeyMonitors::of(QObject* object) {
    // Each level is checked itself, then its direct children, so the nearest monitors win.
    for (QObject* at = object; at; at = at->parent()) {
        if (auto* self = qobject_cast<LocalKeyMonitors*>(at)) return self;
        if (auto* found = at->findChild<LocalKeyMonitors*>(QString(), Qt::FindDirectChildrenOnly)) return found;
    }
    return nullptr;
}

}  // namespace ovinta
