#pragma once
// The platform services the switcher panel uses. Any may be missing (tests): the panel then goes
// without (no screens: it is never prepared; no Accessibility: no window titles or badges).
#include "platform/platform_services.h"

#include <QPointF>
#include <QRectF>

#include <functional>

namespace ovinta {

struct PanelServices {
    Screens* screens = nullptr;
    DisplayOptions* display = nullptr;
    UserDefaults* defaults = nullptr;
    Accessibility* accessibility = nullptr;
    Workspace* workspace = nullptr;
    // Event-space rectangles and points to Qt's global coordinates and back (the one conversion
    // of the coordinate spaces, e.g. the simulated desktop's global space). Without them the
    // screens' own space is used at one pixel per point.
    std::function<QRectF(const QRectF&)> toGlobal;
    std::function<QPointF(QPointF)> fromGlobal;

    // Every service from the platform; the conversions are the caller's.
    static PanelServices of(const PlatformServices& platform) {
        PanelServices s;
        s.screens = &platform.screens;
        s.display = &platform.displayOptions;
        s.defaults = &platform.defaults;
        s.accessibility = &platform.accessibility;
        s.workspace = &platform.workspace;
        return s;
    }
};

}  // namespace ovinta
