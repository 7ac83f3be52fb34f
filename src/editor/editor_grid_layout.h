#pragma once
// What the editing grid draws for one moment of an edit: the committed layout, the drag in
// progress (if any) and the selection give the preview layout, and per tile its landing box,
// where its card stands, its stacking level, emphasis, header and handles; plus the guide cells.
// Grid coordinates are the board's own unscaled points, origin top left, y down. A plain value.
#include "boards/gallery_grid_metrics.h"
#include "model/color_scheme.h"
#include "model/gallery_arrangement.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace ovinta {

class EditorGridLayout {
public:
    using Block = GalleryArrangement::Block;
    using Edit = GalleryArrangement::Edit;
    using Tile = GalleryArrangement::Tile;

    // A drag in progress, converted to whole cells.
    struct Drag {
        Block id;
        Edit edit = Edit::move;
        qint64 dx = 0;
        qint64 dy = 0;
        // The pointer's travel since the press, in grid points.
        QSizeF translation;
        friend bool operator==(const Drag&, const Drag&) = default;
    };

    struct Handle {
        Edit edit = Edit::width;
        // In the card's own coordinates.
        QPointF centre;
    };

    struct Card {
        Tile tile;
        // Where the tile lands in the preview layout.
        QRectF box;
        // The card's top-left corner: box's origin, or under the pointer while it is moved.
        QPointF position;
        bool active = false;
        bool emphasized = false;
        // 2 dragged, 1 selected, 0 otherwise.
        int level = 0;
        // The landing outline behind the card (a move of this tile runs).
        bool outline = false;
        // Fokus: a narrow or music tile wears a grab bar instead of the size chip.
        bool grabBar = false;
        QString chip;
        std::vector<Handle> handles;
        // Accessibility: the block's title, "w × h", and selected while emphasized.
        QString accessibleName;
        QString accessibleValue;
    };

    // Movement, in grid points, after which a press becomes a drag.
    static constexpr double dragThreshold = 4;
    static constexpr double maxControlScale = 1.8;
    static constexpr double guideInset = 1;

    // `drag` none: no drag runs.
    EditorGridLayout(const GalleryGridMetrics& metrics, const GalleryArrangement& board, const Block& selection,
                     bool focus, const std::optional<Drag>& drag);

    // The pointer travel of a drag of `id` with `edit` as whole cells against the committed board.
    static Drag convert(const GalleryGridMetrics& metrics, const GalleryArrangement& board, const Block& id,
                        Edit edit, QSizeF translation);
    // The layout the drag asks for (the board itself when the rules refuse it).
    static GalleryArrangement applying(const GalleryArrangement& board, const Drag& drag, bool focus);
    static bool startsDrag(QPointF travel);
    // The 45 dots of a guide cell.
    static std::vector<QPointF> dots(const QRectF& cell);
    // Headers and handles keep their on-screen size under the host's scale, up to the cap.
    static double controlScale(double hostScale);
    // Opacity of the guides and of the borders of cards without emphasis.
    static double guideOpacity(bool increasedContrast) { return increasedContrast ? 0.95 : 0.55; }
    static double borderOpacity(bool increasedContrast) { return increasedContrast ? 0.95 : 0.64; }
    // The editor's accent: the system's cyan in the dark scheme, its blue in the light one.
    static QColor ink(ColorScheme scheme) {
        return scheme == ColorScheme::dark ? QColor(100, 210, 255) : QColor(0, 122, 255);
    }

    const GalleryArrangement& preview() const { return preview_; }
    int windowRow() const { return windowRow_; }
    double height() const { return height_; }
    double pitch() const { return pitch_; }
    double scale() const { return scale_; }
    // The cells of the guides, inset; none on the window row in Fokus.
    const std::vector<QRectF>& guides() const { return guides_; }
    // In the preview's tile order; no card for the window strip in Fokus.
    const std::vector<Card>& cards() const { return cards_; }
    const Card* card(const Block& id) const;

private:
    GalleryArrangement preview_;
    int windowRow_ = 0;
    double height_ = 0;
    double pitch_ = 0;
    double scale_ = 1;
    std::vector<QRectF> guides_;
    std::vector<Card> cards_;
};

}  // namespace ovinta
