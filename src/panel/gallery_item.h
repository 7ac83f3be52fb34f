#pragma once
// One application tile of the switcher panel.
#include <QImage>
#include <QString>

#include <optional>

namespace ovinta {

struct GalleryItem {
    QImage icon;  // null: the application has none
    QString name;
    // The second line of grid tiles ("Aktiv nå", "Forrige app").
    std::optional<QString> detail;
    // The application's index in the session's list when it differs from the tile's own position
    // (rows of windows); badges and the quit control fall back to the tile's index.
    std::optional<int> appIndex;

    int key(int position) const { return appIndex.value_or(position); }

    friend bool operator==(const GalleryItem&, const GalleryItem&) = default;
};

}  // namespace ovinta
