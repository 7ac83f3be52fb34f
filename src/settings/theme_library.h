#pragma once
// The "Temaer" page as a plain model: the six built-in finishes as tiles, each marked while the
// current style's finish equals it in every field, and the saved layouts with their symbols,
// check marks and the confirmation before one is deleted. A tile replaces only the finish; a
// saved layout replaces the whole style. The style book stores both.
//
// Main thread only.
#include "model/gallery_style.h"
#include "model/panel_finish.h"
#include "model/saved_style.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace ovinta {

class StyleBook;

class ThemeLibrary final : public QObject {
    Q_OBJECT
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto builtinsHeading = "Ferdige temaer";
    static constexpr auto savedHeading = "Mine oppsett";
    static constexpr auto checkSymbol = "checkmark";
    static constexpr auto tileCheckSymbol = "checkmark.circle.fill";
    static constexpr auto trashSymbol = "trash";
    static constexpr auto cancelButton = "Avbryt";
    static constexpr auto deleteButton = "Slett";

    // The page and its tiles, in points.
    struct Metrics {
        static constexpr double margin = 22;
        static constexpr double spacing = 15;
        static constexpr int columns = 3;
        static constexpr double columnGap = 16;
        static constexpr double rowGap = 16;
        static constexpr double minimumColumn = 10;
        static constexpr double dividerMargin = 4;
        static constexpr double tileSpacing = 7;
        static constexpr double nameSpacing = 5;
        static constexpr double savedSpacing = 12;
        // The miniature panel.
        static constexpr double miniatureHeight = 82;
        static constexpr double clipRadius = 13;
        static constexpr double iconSize = 25;
        static constexpr double iconMargin = 2;
        static constexpr double iconSpacing = 5;
        static constexpr double plateRadius = 7;
        static constexpr double rowMargin = 7;
        static constexpr double shadowOpacity = 0.2;
        static constexpr double shadowRadius = 6;
        static constexpr double shadowOffset = 3;
        static constexpr double selectedOutline = 3;
        static constexpr double outline = 1;
        static constexpr double outlineOpacity = 0.1;
        // The icons drawn on a tile: the first examples of the preview.
        static constexpr int icons = 3;
        // The one on the selection colour.
        static constexpr int plated = 1;
    };

    struct Tile {
        QString name;  // localised
        PanelFinish finish;
        bool selected = false;
        // The accessibility label; the selected trait while selected.
        QString accessibilityLabel() const { return name; }
    };

    struct SavedRow {
        QUuid id;
        QString name;
        QString symbol;
        // The layout's display text.
        QString layoutTitle;
        bool current = false;
        // The trash button's accessible title, "Slett Arbeid".
        QString deleteLabel;
    };

    explicit ThemeLibrary(StyleBook& book, QObject* parent = nullptr);

    std::vector<Tile> tiles() const;
    // The current style with this finish; every other field stays.
    void apply(const PanelFinish& finish);
    // The small style a tile's miniature surface is drawn with.
    static GalleryStyle tileStyle(const PanelFinish& finish);

    // "Mine oppsett" with its divider, while there are saved layouts.
    bool showsSaved() const;
    std::vector<SavedRow> savedRows() const;
    // The saved layout's whole style becomes the current one.
    void applySaved(const QUuid& id);
    static QString symbol(GalleryStyle::Layout layout);

    // The deletion waiting for confirmation.
    const std::optional<QUuid>& removal() const { return removal_; }
    // "Slett «Arbeid»?".
    QString removalTitle() const;
    void askToDelete(const QUuid& id);
    // "Slett": removes the layout; "Avbryt" keeps it. Both close the alert.
    void confirmRemoval();
    void cancelRemoval();

signals:
    // After the current style, the saved list or the pending deletion changed.
    void changed();

private:
    const SavedStyle* find(const QUuid& id) const;

    StyleBook& book_;
    std::optional<QUuid> removal_;
    QString removalName_;
};

}  // namespace ovinta
