/*
 * Answers queries about displays, pointer and login session from the shared SimDesktop state.
 * Screens are stored in window-list space, and a query converts their frames afresh to event space
 * with the ScreenSpace that space() builds. The sleep and session flags are read under the
 * desktop's mutex. Replacing the screens stores them and marks the change under that same lock,
 * then posts the signal.
 */
#include "platform/sim/sim_screens.h"


namespace ovinta {

ScreenSpace SimScreens::space() const {
    auto screens = desktop_.screens();
    if (screens.empty()) return {};
    QRectF desktop;
    for (auto& s : screens) desktop = desktop.isNull() ? s.frame : desktop.united(s.frame);
    // The height is the main screen's alone, while the rectangle spans all screens.
    return ScreenSpace(screens.front().frame.height(), desktop);
}

std::vector<ScreenInfo> SimScreens::screens() const {
    auto converter = space();
    bool asleep = false;
    {
        std::lock_guard lock(desktop_.mutex);
        asleep = desktop_.state.displaysAsleep;
    }
    std::vector<ScreenInfo> result;
    for (auto& s : desktop_.screens()) {
        ScreenInfo info;
        info.displayID = s.displayID;
        info.name = s.name;
        info.frame = converter.convert(s.frame, CoordinateSpace::windowList, CoordinateSpace::event);
        info.visibleFrame = converter.convert(s.visibleFrame, CoordinateSpace::windowList, CoordinateSpace::event);
        info.backingScale = s.scale;
        info.builtIn = s.builtIn;
        info.active = s.active;
        info.mirrored = s.mirrored;
        info.maximumFramesPerSecond = s.maximumFramesPerSecond;
        info.asleep = asleep;
        result.push_back(info);
    }
    return result;
}

std::optional<ScreenInfo> SimScreens::mainScreen() const {
    auto all = screens();
    if (all.empty()) return std::nullopt;
    // The list keeps the desktop's order, in which the first screen is the main one.
    return all.front();
}

std::optional<ScreenInfo> SimScreens::builtInScreen() const {
    for (auto& s : screens())
        if (s.builtIn) return s;
    return std::nullopt;
}

std::optional<LoginSession> SimScreens::session() const {
    std::lock_guard lock(desktop_.mutex);
    return LoginSession{desktop_.state.sessionOnConsole, desktop_.state.screenLocked};
}

QPointF SimScreens::pointerLocation() const { return desktop_.pointerLocation(); }

void SimScreens::setScreens(std::vector<SimDesktop::Screen> screens) {
    SimDesktop::State::fillVisibleFrames(screens);
    {
        std::lock_guard lock(desktop_.mutex);
        desktop_.state.screens = std::move(screens);
        desktop_.markChanged();
    }
    // Posted once the block has released the mutex, because a slot that calls screens() or
    // session() takes it again.
    desktop_.post([this] { emit screensChanged(); });
}

}  // namespace ovinta
