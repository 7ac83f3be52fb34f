#pragma once
// Where the switcher panel goes: the screen, the area it may take and its frame. Event space
// (origin at the lower left of the main display, y up; a rectangle's origin is its lower left).
#include "model/gallery_style.h"
#include "platform/screens.h"

#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace ovinta {

struct PanelPlacement {
    // A visible panel keeps its screen; otherwise the first screen whose frame holds the pointer,
    // else the main screen. None without screens.
    static std::optional<ScreenInfo> screen(bool visible, const std::optional<ScreenInfo>& current,
                                            const std::vector<ScreenInfo>& screens, QPointF pointer,
                                            const std::optional<ScreenInfo>& main);
    // The visible frame inset by 15; for "Fokus" a band about the full frame's mid-line inset by 16.
    static QRectF available(const ScreenInfo& screen, GalleryStyle::Layout layout);
    // `size` centred on `area`, rounded outward to whole points.
    static QRectF frame(QSizeF size, const QRectF& area);
    // "Ovinta · Fokus" or "Ovinta · Galleri" (localised).
    static QString title(GalleryStyle::Layout layout);
    // The window level: 26 while the gallery editor is open, else 3 (floating).
    static constexpr int floatingLevel = 3;
    static constexpr int editorLevel = 26;
};

}  // namespace ovinta
