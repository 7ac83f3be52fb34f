#pragma once
// One window of one application as read through Accessibility. `access` is the reader that read
// it and holds its element; focusing the window or searching its tabs goes back through it.
#include "windows/tab_ref.h"
#include "windows/window_identity.h"

#include <QRectF>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class WindowAccess;

struct WindowRef {
    QUuid id;  // fresh for every window on every read
    qint32 pid = 0;
    QString title;  // empty when unreadable
    QRectF frame;   // window-list space; all zero when unreadable
    bool minimized = false;
    std::shared_ptr<WindowAccess> access;
    std::optional<WindowIdentity> identity;
    std::vector<TabRef> tabs;

    friend bool operator==(const WindowRef&, const WindowRef&) = default;
};

}  // namespace ovinta
