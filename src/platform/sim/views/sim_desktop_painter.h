#pragma once
// Paints a simulated desktop picture with its layout, in window-list points (the painter's
// transform maps them to pixels).
#include "platform/sim/views/sim_desktop_layout.h"
#include "platform/sim/views/sim_desktop_picture.h"

class QPainter;

namespace ovinta {

class SimDesktopPainter {
public:
    // `openItem`: the status item whose menu is open (drawn highlighted), or -1.
    static void paint(QPainter& painter, const SimDesktopPicture& picture,
                      const SimDesktopLayout& layout, int openItem = -1);
    static QFont menuFont();
    static QFont badgeFont();
};

}  // namespace ovinta
