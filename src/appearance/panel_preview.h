#pragma once
// The sample content of the settings' live panel preview and the rules it is drawn by: five
// applications (Finder, Safari, Xcode, Terminal and the Music application), each named and found
// by its bundle's path, whose icon comes from the workspace, with one sample window title each;
// which of them a style shows, the area the row or grid is measured in, and the scale a panel is
// drawn at in its container. The quit module's preview lists all but the first; the Galleri
// board makes its sample window tiles of them.
#include "model/gallery_style.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ovinta {

class Workspace;

struct PanelPreview {
    struct Example {
        QString name;
        QString bundlePath;
        std::optional<QString> detail = std::nullopt;
        friend bool operator==(const Example&, const Example&) = default;
    };

    // One shown tile: the example at `index`, named `name`.
    struct Sample {
        int index = 0;
        QString name;
        std::optional<QString> detail;
        friend bool operator==(const Sample&, const Sample&) = default;
    };

    // Built on first use, localised in the locale of that moment.
    static const std::vector<Example>& examples();
    static const QStringList& titles();
    // The examples' icons from the workspace, asked once for the resolved bundle paths; an
    // application that is not installed gets what the workspace gives for a missing path.
    static const std::vector<QImage>& icons(const Workspace& workspace);

    // The tiles a compact row or grid shows: row layouts five, named by the window titles when
    // the style titles its row (an empty title keeps the name); the grid and Galleri four.
    static std::vector<Sample> samples(const GalleryStyle& style);
    // The area the row or grid is measured in: 650 high; the grid exactly two captioned columns
    // wide, everything else 1600.
    static QSizeF available(const GalleryStyle& style);
    // The scale of a panel of `size` in `container`: never enlarged, measured as at least the
    // layout's minimum size, and never below 0.01.
    static double previewScale(GalleryStyle::Layout layout, bool focusOnWindows, QSizeF size, QSizeF container,
                               std::optional<double> comparisonScale = std::nullopt);
    // "Forhåndsvisning av " and the layout's title.
    static QString accessibilityLabel(GalleryStyle::Layout layout);

    // The screens the boards are measured for.
    static constexpr QSizeF boardScreen{1180, 900};
    static constexpr QSizeF focusScreen{1370, 850};
    // The margin around the panel at actual size.
    static constexpr double actualSizeMargin = 22;
    static constexpr double cornerRadius = 18;
    // The panel's shadow: black at this opacity (none without a shadow), blurred, moved down.
    static constexpr double shadowOpacity = 0.24;
    static constexpr double shadowRadius = 10;
    static constexpr double shadowOffset = 4;
};

}  // namespace ovinta
