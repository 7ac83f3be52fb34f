#pragma once
// How one window tile of the Galleri strip draws: its caption's texts, the picture form (a
// captured thumbnail, a drawn sample window, the placeholder symbol, or the application's icon),
// the frames of the picture, the icon and the caption inside the tile, the selection and hover
// outline, and the tile's accessibility texts. Points inside the tile, origin top left.
#include "model/color_scheme.h"
#include "model/gallery_configuration.h"
#include "model/gallery_style.h"
#include "windows/app_badge.h"
#include "windows/gallery_entry.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

namespace ovinta {

struct WindowTileLook {
    enum class Picture { image, sample, placeholder, icon };

    // The picture's corner radius inside the outline.
    static constexpr double pictureRadius = 11;
    static constexpr double placeholderSymbolSize = 34;
    static constexpr double captionLineSpacing = 4;
    static constexpr double subtitleLine = 17;

    struct Input {
        GalleryEntry item;
        GalleryStyle style;
        GalleryConfiguration::WindowLabel format = GalleryConfiguration::WindowLabel::title;
        bool selected = false;
        bool hovered = false;
        bool hasImage = false;
        double height = 0;
        bool showImages = false;
        std::optional<QString> sampleTitle;
        bool sampleImage = false;
        std::optional<AppBadge> badge;
        bool increaseContrast = false;
        ColorScheme scheme = ColorScheme::light;
    };

    QString title;
    QString subtitle;
    bool showsSubtitle = false;  // the caption's second line is laid out
    Picture picture = Picture::icon;

    QRectF outline;      // the padded picture area the outline draws around
    double outlineRadius = 0;
    QRectF pictureArea;  // the thumbnail's clip (thumbnail form)
    QRectF icon;         // the application icon's square (unzoomed)
    std::optional<QRectF> caption;  // none without captions
    double captionOpacity = 1;      // 0 keeps the caption's place

    QColor fillColor;  // transparent: no fill
    double borderWidth = 0;
    QColor borderColor;

    QString accessibilityLabel;
    QString accessibilityValue;
    QString help;

    // `width`: the tile's width; the tile is `height` of `input` plus the caption high.
    static WindowTileLook make(const Input& input, double width);
    // The caption's height under the picture: 0 without captions.
    static double captionHeight(const GalleryStyle& style, GalleryConfiguration::WindowLabel format);

    static QString titleOf(const GalleryEntry& item, GalleryConfiguration::WindowLabel format,
                           const std::optional<QString>& sampleTitle);
    static QString subtitleOf(const GalleryEntry& item, const QString& title);
};

}  // namespace ovinta
