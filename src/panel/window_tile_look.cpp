/*
 * Computes everything a window tile draws from one input value, without painting or keeping state.
 * make() settles the texts first, then the picture form and frames, then the caption, and last the
 * outline colours. Title and subtitle are linked: the subtitle depends on the title already
 * chosen. The caption height is shared between the static helper and the caption frame, so both
 * follow the same line sizes.
 */
#include "panel/window_tile_look.h"

#include "panel/panel_color_scheme.h"
#include "runtime/localization.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::withOpacity;

namespace {
const QString separator = QStringLiteral(" · ");
}

QString WindowTileLook::titleOf(const GalleryEntry& item, GalleryConfiguration::WindowLabel format,
                                const std::optional<QString>& sampleTitle) {
    // The application format wins even over a sample title.
    if (format == GalleryConfiguration::WindowLabel::app) return item.name;
    if (sampleTitle) return *sampleTitle;
    return item.title();
}

QString WindowTileLook::subtitleOf(const GalleryEntry& item, const QString& title) {
    // Minimized is tested before tabs, so a minimized window with three tabs shows the minimized
    // text and no tab count.
    if (item.window && item.window->minimized) return item.name + separator + L(QStringLiteral("Minimert"));
    if (item.window && !item.window->tabs.empty()) {
        const auto n = qint64(item.window->tabs.size());
        return item.name + separator + (n == 1 ? L(QStringLiteral("1 fane")) : L(QStringLiteral("%lld faner"), n));
    }
    // Empty when the title is already the application's name, so the name is not shown twice.
    return title == item.name ? QString() : item.name;
}

double WindowTileLook::captionHeight(const GalleryStyle& style, GalleryConfiguration::WindowLabel format) {
    if (style.displayedNames() == GalleryStyle::Names::none) return 0;
    // Text size 12 gives ceil(15.6) + 2 = 18; the title format adds 4 + 17, making 39 plus the
    // gap.
    const double line = std::ceil(1.3 * style.textSize()) + 2;
    return style.captionGap() + line +
           (format == GalleryConfiguration::WindowLabel::title ? captionLineSpacing + subtitleLine : 0);
}

WindowTileLook WindowTileLook::make(const Input& in, double width) {
    WindowTileLook look;
    const auto& style = in.style;
    look.title = titleOf(in.item, in.format, in.sampleTitle);
    look.showsSubtitle = in.format == GalleryConfiguration::WindowLabel::title;
    // An empty subtitle does not shrink the caption: its height follows the format, not the text.
    look.subtitle = look.showsSubtitle ? subtitleOf(in.item, look.title) : QString();

    const double inset = style.iconInset();
    look.outline = QRectF(0, 0, width, in.height);
    const QRectF padded = look.outline.adjusted(inset, inset, -inset, -inset);
    if (in.showImages) {
        // A captured image takes precedence over the sample, and the placeholder is left for when
        // there is neither.
        if (in.hasImage) look.picture = Picture::image;
        else if (in.sampleImage) look.picture = Picture::sample;
        else look.picture = Picture::placeholder;
        look.pictureArea = padded;
        // Icon size 64 gives about 33.9; below roughly 41.5 the floor of 22 applies.
        const double side = std::max(style.iconSize() * 0.53, 22.0);
        look.icon = QRectF(padded.left() + 4, padded.bottom() - 4 - side, side, side);
        // Adding the inset keeps the outline's corners concentric with the picture's: inset 6
        // gives 17.
        look.outlineRadius = inset + pictureRadius;
    } else {
        look.picture = Picture::icon;
        // The outer max keeps the side from going negative when the height is less than two
        // insets.
        const double side = std::max(std::min(style.iconSize(), in.height - 2 * inset), 0.0);
        look.icon = QRectF(padded.center().x() - side / 2, padded.center().y() - side / 2, side, side);
        look.outlineRadius = style.selectionRadius();
    }

    if (style.displayedNames() != GalleryStyle::Names::none) {
        // captionHeight() includes the gap above the text, which is taken off here because the
        // rectangle starts below it.
        const double h = captionHeight(style, in.format) - style.captionGap();
        look.caption = QRectF(0, in.height + style.captionGap(), width, h);
        look.captionOpacity = style.showsName(in.selected, in.hovered) ? 1 : 0;
    }

    const auto selection = style.finish.selection.color();
    // Selection is tested first, so hovering a selected tile leaves its fill and border as they
    // are.
    if (in.selected) {
        look.fillColor = withOpacity(selection, style.finish.selectionAmount());
        look.borderColor = withOpacity(selection, 1);
        look.borderWidth = in.increaseContrast ? 4 : 2.5;
    } else {
        look.fillColor = withOpacity(primary(in.scheme), in.hovered ? 0.12 : 0);
        if (in.hovered) {
            look.borderColor = withOpacity(primary(in.scheme), 0.6);
            look.borderWidth = 2;
        } else if (in.showImages) {
            // Only picture tiles get a resting border; an idle icon tile keeps the default width
            // 0.
            look.borderColor = withOpacity(primary(in.scheme), 0.16);
            look.borderWidth = 1;
        }
    }

    look.accessibilityLabel = look.title;
    look.accessibilityValue = in.badge ? in.badge->accessibilityValue() : QString();
    look.help = look.title;
    return look;
}

}  // namespace ovinta
