#pragma once
// What the panel window puts behind its content: for the two glass materials a glass layer that
// holds the content view, shaped for the style; nothing for the materials the surface draws
// itself, and nothing while Reduce Transparency is on.
#include "model/gallery_style.h"

#include <QRectF>
#include <QSizeF>

namespace ovinta {

struct PanelBacking {
    enum class Glass { none, clear, regular };

    Glass glass = Glass::none;
    QRectF frame;             // the content's frame: the origin and the content size
    double cornerRadius = 0;  // scale × the panel radius
    // The regular glass gets continuous corners of that radius on its layer and clips to them.
    bool clipsToCorners = false;

    static PanelBacking plan(QSizeF size, const GalleryStyle& style, double scale, bool reduceTransparency);

    friend bool operator==(const PanelBacking&, const PanelBacking&) = default;
};

}  // namespace ovinta
