#pragma once
// What the compact row or grid draws, as one value: the style and its metrics (the strip mode
// among them), how the strip opens and follows the selection, the icons' hover motion, the hover
// quit button's settings, the tiles, the selection and confirmation, the Dock badges and the
// display options. PanelPresentation builds it from the stored settings (a preview from a style
// alone); the content item draws it and takes the presentation's later changes (badges, titled
// items, settings) as updates.
#include "model/color_scheme.h"
#include "model/gallery_style.h"
#include "model/icon_hover_motion.h"
#include "panel/gallery_item.h"
#include "panel/gallery_metrics.h"
#include "panel/gallery_selection.h"
#include "panel/gallery_surface.h"
#include "panel/navigable_strip.h"
#include "panel/panel_environment.h"
#include "panel/quit_hover.h"
#include "windows/app_badge.h"

#include <QString>

#include <vector>

namespace ovinta {

struct PanelContentPlan {
    GalleryStyle style;
    // Carries the strip mode (`navigation`).
    GalleryMetrics metrics;
    // The circular strip opens with the selection centred rather than the first tile at the left.
    bool centerOnOpen = false;
    // Reduce Motion and "navigation.centerPointer" as the strip applies them to selection changes.
    NavigableStrip::Environment strip;
    IconHoverMotion motion;
    QuitHover::Settings quit;
    std::vector<GalleryItem> items;
    // The tiles take their applications' window titles as names once the row shows.
    bool windowTitles = false;
    GallerySelection selection;
    bool autoSelect = true;
    QString confirmation;
    AppBadges badges;
    bool preview = false;
    bool embedded = false;
    PanelEnvironment environment;

    // The surface as drawn: in its preview form when previewed or embedded.
    GallerySurface surface() const;
    // The scheme the content is drawn in.
    ColorScheme scheme() const;

    friend bool operator==(const PanelContentPlan&, const PanelContentPlan&) = default;
};

}  // namespace ovinta
