#pragma once
// The application's local key-down monitors: a handler installed here sees every key-down that
// reaches one of the program's windows before the window does, and the window sees none of
// them. The newest monitor is asked first. Key-ups pass on untouched. Main thread only.
#include "platform/key_event.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ovinta {

class LocalKeyMonitors final : public QObject {
    Q_OBJECT
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(const KeyEvent& event)>;

    using QObject::QObject;

    Token add(Handler handler);
    void remove(Token token);
    bool empty() const { return handlers_.empty(); }
    // Hands a key-down to the newest monitor; true when a monitor took it.
    bool dispatch(const KeyEvent& event);

    // The monitors of the window `object` lies in: the first ancestor (itself included) that has
    // them as a child; none outside such a window.
    static LocalKeyMonitors* of(QObject* object);

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token next_ = 1;
};

}  // namespace ovinta
