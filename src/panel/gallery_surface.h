#pragma once
// The panel's background as a plan: the colour scheme forced on the content, the text halo, the
// backing layers, their group opacity and the outline, decided from the style's finish and the
// accessibility options around the view. Every presentation and preview draws this plan.
#include "model/color_scheme.h"
#include "model/gallery_style.h"

#include <QColor>

#include <optional>
#include <vector>

namespace ovinta {

struct SurfacePlan {
    enum class Layer {
        windowBackground,  // the shape filled with the window background colour
        frost,             // the frosted base drawn behind the window
        thinMaterial,      // the frosted base in previews
        tint,              // the shape filled with the tint
        regularGlass,      // glass drawn by the surface (previews)
        clearGlass,
    };
    struct Fill {
        Layer layer = Layer::tint;
        QColor color;  // with its opacity
        friend bool operator==(const Fill&, const Fill&) = default;
    };
    struct Outline {
        QColor color;  // with its opacity
        double width = 0;
        friend bool operator==(const Outline&, const Outline&) = default;
    };

    std::optional<ColorScheme> contentScheme;
    bool halo = false;
    QColor haloColor;  // white in the light scheme, black in the dark one
    double haloRadius = 0;
    std::vector<Fill> layers;  // bottom first
    double layersOpacity = 1;  // the whole stack (frosted and plain)
    bool clipGlass = false;    // the regular glass of a preview is clipped to the shape
    std::optional<Outline> outline;  // none when its width is 0
    double cornerRadius = 0;

    bool has(Layer layer) const;
};

struct GallerySurface {
    GalleryStyle style;
    // Drawn outside the panel's glass view: the surface draws the glass itself.
    bool preview = false;
    // The environment: Reduce Transparency, increased contrast and the scheme around the view.
    bool opaque = false;
    bool increasedContrast = false;
    ColorScheme scheme = ColorScheme::light;

    SurfacePlan plan() const;
};

}  // namespace ovinta
