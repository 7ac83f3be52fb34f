#pragma once
// One clickable row of a tile's list (files, chat windows, tabs, a bookmark card's list): the
// icon in its square, the title on one line truncated in the middle, at least 4 points of room
// and a chevron, padded on both sides; the whole row is the button.
#include "panel/views/widget_button_item.h"

#include <QImage>

namespace ovinta {

struct ListRow {
    static constexpr double chevronSide = 10;  // the caption's chevron

    QString title;
    QString help;      // the tooltip; empty: none
    bool hasIcon = false;
    QImage icon;
    QSizeF size;
    double iconSide = 0;
    double padding = 0;   // on either side
    double spacing = 10;  // between the row's parts
    WidgetButtonStyle style;

    // A button of the row's size and style with the row's label and tooltip.
    WidgetButtonItem* make(const WidgetEnvironment& environment, QGraphicsItem* parent) const;
    // Puts the row's label into a button of the row's size.
    void fill(WidgetButtonItem& button, const WidgetEnvironment& environment) const;
};

}  // namespace ovinta
