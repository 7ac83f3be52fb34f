#pragma once
// A window's identity that survives a re-read: its process and its Accessibility element, equal
// when both are (element equality holds across separate reads).
#include "platform/ax_element.h"

#include <QtGlobal>

#include <cstddef>
#include <functional>

namespace ovinta {

struct WindowIdentity {
    qint32 pid = 0;
    AXElement element;

    friend bool operator==(const WindowIdentity& a, const WindowIdentity& b) {
        return a.pid == b.pid && a.element == b.element;
    }
    std::size_t hash() const {
        std::size_t h = std::hash<qint32>()(pid);
        return h ^ (element.hash() + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};

}  // namespace ovinta

template <>
struct std::hash<ovinta::WindowIdentity> {
    std::size_t operator()(const ovinta::WindowIdentity& w) const { return w.hash(); }
};
