#pragma once
// What a board hands down to everything inside one tile, copied into each child item: the
// tile's sizing overrides, the Fokus content zoom, the board's widget pointer (none in previews
// and the layout editor), the Dock badges, the music card's display options, the display options
// and the content's colour scheme, and where the hover response is stored. A plain value.
#include "model/color_scheme.h"
#include "model/widget_sizing.h"
#include "panel/panel_environment.h"
#include "panel/widget_hover.h"
#include "panel/widget_pointer.h"
#include "windows/app_badge.h"

#include <QPointer>

namespace ovinta {

class UserDefaults;

struct WidgetEnvironment {
    WidgetSizing widgetSizing;
    double focusContentZoom = 1;
    QPointer<WidgetPointer> widgetPointer;
    AppBadges appBadges;
    bool cardArtwork = true;
    bool cardProgress = true;
    PanelEnvironment display;
    ColorScheme scheme = ColorScheme::light;
    // "pointer.widgetHover" lives here; none reads as the default.
    const UserDefaults* defaults = nullptr;

    // The user's hover response, read now.
    WidgetHover hoverResponse() const { return storedWidgetHover(defaults); }

    friend bool operator==(const WidgetEnvironment&, const WidgetEnvironment&) = default;
};

}  // namespace ovinta
