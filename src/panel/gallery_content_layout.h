#pragma once
// Where everything of the compact row and grid panel goes, for a style, its metrics, the number
// of tiles and the selection: the header with its title, counter and settings button, the tiles
// of the visible page or strip, the trailing settings cell and the footer hint. Panel points,
// origin top left, y down. The views place their items on these frames.
#include "model/gallery_style.h"
#include "panel/gallery_metrics.h"
#include "panel/gallery_selection.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

struct GalleryContentLayout {
    struct Header {
        QRectF frame;
        QRectF text;  // inside the horizontal padding
        QString title;
        std::optional<QString> counter;
        bool settingsButton = false;  // "Oppsett" with the gear, in the header
        double settingsTextSize = 13;
    };
    struct Tile {
        int index = 0;
        QRectF frame;
    };
    struct SettingsCell {
        QRectF divider;
        QRectF frame;   // the button's label, the cell size
        QRectF symbol;  // the gear's square
        double symbolSize = 0;
        std::optional<QRectF> caption;
        double textSize = 13;
    };
    struct Footer {
        QRectF frame;
        QString text;
    };

    std::optional<Header> header;
    // The block of cells (strip or page grid with the settings cell), centred.
    QRectF cells;
    bool strip = false;
    // The strip's visible width.
    double stripWidth = 0;
    std::vector<Tile> tiles;
    // The first index of the page and one past its last (the strip: its first slot's index).
    int pageStart = 0;
    int pageEnd = 0;
    std::optional<SettingsCell> settings;
    std::optional<Footer> footer;

    struct Input {
        int count = 0;
        GallerySelection selection;
        bool autoSelect = true;
        QString confirmation;
        bool centerOnOpen = false;
    };
    static GalleryContentLayout make(const GalleryStyle& style, const GalleryMetrics& metrics, const Input& input);

    // Whether the cells are a scrolling strip: a row, a strip mode and more items than columns.
    static bool usesStrip(const GalleryStyle& style, const GalleryMetrics& metrics, int count);
    static QString footerText(bool autoSelect, const QString& confirmation);
    static QString counterText(int index, int count);
};

}  // namespace ovinta
