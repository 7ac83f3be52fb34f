#pragma once
// What a board hands down to everything inside one tile, copied into each child item: the
// tile's sizing overrides, the Fokus content zoom, the board's widget pointer (none in previews
// and the layout editor), the Dock badges, the music card's display options, the display options
// and the content's colour scheme, and where the hover response is stored. A plain value.
#include "model/color_scheme.h"
#include "model/widget_sizing.h"
#include "panel/panel_environment.h"
#include "panel/widget_feedback.h"
#include "panel/widget_hover.h"
#include "panel/widget_pointer.h"
#include "windows/app_badge.h"

#include <QPointer>

#include <optional>

namespace ovinta {

class UserDefaults;

struct WidgetEnvironment {
    WidgetSizing widgetSizing;
    double focusContentZoom = 1;
    QPointer<WidgetPointer> widgetPointer;
    AppBadges appBadges;
    bool cardArtwork = true;
    bool cardProgress = true;
    // The window is drawn as active: a board's while the panel is revealed, a settings preview's
    // while the settings window is active. Sampling runs only then.
    bool windowActive = true;
    PanelEnvironment display;
    ColorScheme scheme = ColorScheme::light;
    // "pointer.widgetHover" lives here; none reads as the default.
    const UserDefaults* defaults = nullptr;

    // What a board hands one tile: the board's tracker, badges, display options, scheme and
    // defaults, with the tile's sizing overrides (none: all unset) and content zoom.
    static WidgetEnvironment ofBoard(WidgetPointer* pointer, const AppBadges& badges, const PanelEnvironment& display,
                                     ColorScheme scheme, const UserDefaults* defaults,
                                     const std::optional<WidgetSizing>& sizing, double zoom = 1) {
        WidgetEnvironment e;
        e.widgetSizing = sizing.value_or(WidgetSizing());
        e.focusContentZoom = zoom;
        e.widgetPointer = pointer;
        e.appBadges = badges;
        e.display = display;
        e.scheme = scheme;
        e.defaults = defaults;
        return e;
    }

    // The user's hover response, read now.
    WidgetHover hoverResponse() const { return storedWidgetHover(defaults); }

    // The feedback of the element whose hit target carries `token`: `f` brings the element's own
    // flags (icon, glyph, pressed, enabled), the rest comes from here. `tracking` false keeps the
    // element out of hover tracking even on a board that tracks.
    WidgetFeedback feedback(WidgetFeedback f, const QUuid& token, bool tracking = true) const {
        f.sizing = widgetSizing;
        f.response = hoverResponse();
        f.tracking = widgetPointer && tracking;
        f.pointerOver = f.tracking && widgetPointer->active() == token;
        f.reduceMotion = display.reduceMotion;
        f.increaseContrast = display.increaseContrast;
        return f;
    }

    friend bool operator==(const WidgetEnvironment&, const WidgetEnvironment&) = default;
};

}  // namespace ovinta
