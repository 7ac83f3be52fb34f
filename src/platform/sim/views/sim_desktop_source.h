#pragma once
// Reads what the desktop window shows from the simulated desktop.
#include "platform/sim/views/sim_desktop_picture.h"

#include <QDateTime>

namespace ovinta {

class SimDesktop;

class SimDesktopSource {
public:
    // The screens (the first is the main one), the Dock's applications with their badges, the
    // ordinary windows on screen front to back, and the front application. `now` is the menu
    // bar's clock (local time).
    static SimDesktopPicture picture(const SimDesktop& desktop, const QDateTime& now);
    // "tor. 12. mar. 09:30": the short weekday, day, short month and time, in bokmål.
    static QString clockText(const QDateTime& now);
};

}  // namespace ovinta
