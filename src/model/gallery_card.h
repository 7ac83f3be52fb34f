#pragma once
// The presentation options of one board tile: how a bookmark card shows its items, whether it
// follows the shared list, which chat application a conversations card lists, and the music
// card's cover and progress line.
#include "runtime/enum_text.h"
#include "runtime/json_coding.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace ovinta {

class GalleryCard {
public:
    enum class Layout { list, icons, single };

    GalleryCard() = default;

    Layout layout = Layout::list;
    bool showHeader = true;
    bool showNames = true;
    // The icon grid's columns and rows follow from the card's size; false: `columns` and `rows`.
    bool automatic = true;
    // Follows the configuration's shared list; false: shows its own `items`.
    bool shared = true;
    QList<QUrl> items;
    // A conversations card lists only this application's windows.
    std::optional<QString> sourceBundleID;
    bool showArtwork = true;
    bool showProgress = true;

    // The ranges the boards lay a card out in.
    static constexpr qint64 largestColumns = 6;
    static constexpr qint64 largestRows = 4;
    static constexpr double smallestIcon = 1;
    static constexpr double largestIcon = 240;

    // Read held to columns 1...6, rows 1...4 and an icon of 1...240 points; stored as written.
    qint64 columns() const { return std::clamp<qint64>(columns_, 1, largestColumns); }
    qint64 rows() const { return std::clamp<qint64>(rows_, 1, largestRows); }
    double iconSize() const { return std::clamp(iconSize_, smallestIcon, largestIcon); }
    void setColumns(qint64 value) { columns_ = value; }
    void setRows(qint64 value) { rows_ = value; }
    // A number that is not finite keeps the old value.
    void setIconSize(double value);

    friend bool operator==(const GalleryCard&, const GalleryCard&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("layout", self.layout);
        visit("showHeader", self.showHeader);
        visit("showNames", self.showNames);
        visit("automatic", self.automatic);
        visit("columns", self.columns_);
        visit("rows", self.rows_);
        visit("iconSize", self.iconSize_);
        visit("shared", self.shared);
        visit("items", self.items);
        visit("sourceBundleID", self.sourceBundleID);
        visit("showArtwork", self.showArtwork);
        visit("showProgress", self.showProgress);
    }

private:
    qint64 columns_ = 2;
    qint64 rows_ = 2;
    double iconSize_ = 64;
};

template <>
struct EnumText<GalleryCard::Layout> {
    static constexpr EnumCase<GalleryCard::Layout> cases[] = {
        {GalleryCard::Layout::list, u"Liste"},
        {GalleryCard::Layout::icons, u"Ikoner"},
        {GalleryCard::Layout::single, u"Enkeltikon"},
    };
};

}  // namespace ovinta
