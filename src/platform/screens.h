#pragma once
// The screens as the application object sees them. Frames are in the event space (origin at the
// lower left of the main display, y up), as are the pointer's location; `space()` converts to the
// window-list space (top left, y down). Main thread.
#include "platform/screen_space.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ovinta {

struct ScreenInfo {
    std::uint32_t displayID = 0;  // the device description's "NSScreenNumber"
    QString name;
    QRectF frame;          // event space
    QRectF visibleFrame;   // without the menu bar and the Dock, event space
    double backingScale = 2.0;
    bool builtIn = false;
    bool active = true;
    bool mirrored = false;  // part of a mirror set
    bool asleep = false;
    double maximumFramesPerSecond = 60;
    bool operator==(const ScreenInfo&) const = default;
};

// The current login session as the window server describes it.
struct LoginSession {
    bool onConsole = true;  // this user's session owns the console
    bool locked = false;    // the screen is locked
    bool operator==(const LoginSession&) const = default;
};

class Screens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Screens() override = default;

    // The first is the primary display (the origin of the coordinate spaces).
    virtual std::vector<ScreenInfo> screens() const = 0;
    // The screen of the key window, else the first; none without screens.
    virtual std::optional<ScreenInfo> mainScreen() const = 0;
    virtual std::optional<ScreenInfo> builtInScreen() const = 0;
    // The pointer's location, event space.
    virtual QPointF pointerLocation() const = 0;
    virtual ScreenSpace space() const = 0;
    // The session's dictionary; none when the system gives none. Any thread.
    virtual std::optional<LoginSession> session() const { return LoginSession{}; }

    // The screen whose frame holds an event-space point, if any.
    std::optional<ScreenInfo> screen(QPointF eventPoint) const {
        for (auto& s : screens())
            if (s.frame.contains(eventPoint)) return s;
        return std::nullopt;
    }

signals:
    void screensChanged();
};

}  // namespace ovinta
