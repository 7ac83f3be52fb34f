/*
 * Supplies the settings preview with sample applications, titles and icons, and works out how many
 * are shown and at what scale. The examples, titles and icons are parallel lists: index i means
 * the same application in each, so their order must be changed together. All three are built on
 * the first call and kept for the rest of the run.
 */
#include "appearance/panel_preview.h"

#include "platform/workspace.h"
#include "runtime/localization.h"

#include <QFileInfo>

#include <algorithm>

namespace ovinta {

const std::vector<PanelPreview::Example>& PanelPreview::examples() {
    static const std::vector<Example> list = {
        {QStringLiteral("Finder"), QStringLiteral("/System/Library/CoreServices/Finder.app"), L("Aktiv nå")},
        {QStringLiteral("Safari"), QStringLiteral("/Applications/Safari.app"), L("Forrige app")},
        {QStringLiteral("Xcode"), QStringLiteral("/Applications/Xcode.app")},
        {QStringLiteral("Terminal"), QStringLiteral("/System/Applications/Utilities/Terminal.app")},
        {L("Musikk"), QStringLiteral("/System/Applications/Music.app")},
    };
    return list;
}

const QStringList& PanelPreview::titles() {
    static const QStringList list = {
        L("Nedlastinger"),
        QStringLiteral("Apple Developer"),
        QStringLiteral("Ovinta"),
        L("Prosjekter"),
        L("Spillelister"),
    };
    return list;
}

const std::vector<QImage>& PanelPreview::icons(const Workspace& workspace) {
    // The workspace is used only while the list is built. A later call with another workspace
    // still gets the icons of the first.
    static const std::vector<QImage> list = [&workspace] {
        std::vector<QImage> out;
        for (const Example& e : examples()) {
            // Symbolic links are followed, as the workspace would for the file itself.
            const QString resolved = QFileInfo(e.bundlePath).canonicalFilePath();
            // The canonical path is empty when the bundle does not exist; the path as written is
            // then asked for instead.
            out.push_back(workspace.iconForFile(resolved.isEmpty() ? e.bundlePath : resolved));
        }
        return out;
    }();
    return list;
}

std::vector<PanelPreview::Sample> PanelPreview::samples(const GalleryStyle& style) {
    const auto& all = examples();
    const bool row = usesRow(style.layout);
    const bool titled = row && style.showRowTitle();
    const std::size_t count = std::min<std::size_t>(all.size(), row ? 5 : 4);
    std::vector<Sample> out;
    for (std::size_t i = 0; i < count; ++i) {
        Sample s{int(i), all[i].name, all[i].detail};
        // Only the name is replaced by the window title; the detail stays that of the application.
        if (titled && int(i) < titles().size() && !titles()[int(i)].isEmpty()) s.name = titles()[int(i)];
        out.push_back(std::move(s));
    }
    return out;
}

QSizeF PanelPreview::available(const GalleryStyle& s) {
    if (s.layout != GalleryStyle::Layout::grid) return {1600, 650};
    // Half of the grid's width without the gap. With inset 20, caption gap 2, icon inset 6 and
    // icon size 64 it is 20 + 4 + 12 + 64 + 126 = 226, so a gap of 10 makes the area 10 + 452 + 1
    // = 463 wide.
    const double cell = s.inset() + std::max(s.captionGap(), 4.0) + 2 * s.iconInset() + s.iconSize() + 126;
    return {s.gap() + 2 * cell + 1, 650};
}

double PanelPreview::previewScale(GalleryStyle::Layout layout, bool focusOnWindows, QSizeF size, QSizeF container,
                                  std::optional<double> comparisonScale) {
    // A given comparison scale is returned as it is, without the limits applied below.
    if (comparisonScale) return *comparisonScale;
    QSizeF minimum;
    switch (layout) {
    case GalleryStyle::Layout::row: minimum = {790, 184}; break;
    case GalleryStyle::Layout::grid: minimum = {570, 326}; break;
    case GalleryStyle::Layout::gallery: minimum = {1110, focusOnWindows ? 355.0 : 740.0}; break;
    case GalleryStyle::Layout::focus: minimum = {1080, 540}; break;
    }
    const double width = (container.width() - 36) / std::max(size.width(), minimum.width());
    const double height = (container.height() - 22) / std::max(size.height(), minimum.height());
    // When the width has to shrink, the smaller ratio wins; otherwise only the height can reduce
    // the scale, and never above 1. A 790 x 184 row in a 431 x 206 container gives 395 / 790 = 0.5
    // and 184 / 184 = 1, so 0.5. A container narrower than 36 makes the ratio negative, which the
    // last line lifts to 0.01.
    double scale = width < 1 ? std::min(width, height) : height >= 1 ? 1.0 : height;
    return std::max(scale, 0.01);
}

QString PanelPreview::accessibilityLabel(GalleryStyle::Layout layout) {
    return L("Forhåndsvisning av ") + displayTitle(layout);
}

}  // namespace ovinta
