#pragma once
// The key of every thumbnail map: an application's process and the window-server number of the
// capture window that shows the window. WindowThumbnails::Key names it.
#include <QtGlobal>

#include <cstddef>
#include <functional>

namespace ovinta {

struct WindowThumbnailKey {
    qint32 pid = 0;
    quint32 window = 0;

    friend bool operator==(const WindowThumbnailKey&, const WindowThumbnailKey&) = default;
    std::size_t hash() const {
        std::size_t h = std::hash<qint32>()(pid);
        return h ^ (std::hash<quint32>()(window) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};

}  // namespace ovinta

template <>
struct std::hash<ovinta::WindowThumbnailKey> {
    std::size_t operator()(const ovinta::WindowThumbnailKey& k) const { return k.hash(); }
};
