#pragma once
// The header line of a module list or bookmark card: the module's title (after its symbol where
// asked), shrunk to fit down to a minimum scale, and at the trailing edge an optional icon-only
// button (add, customise).
#include "panel/text_style.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>

#include <functional>
#include <optional>

namespace ovinta {

class TileLabelItem;
class WidgetButtonItem;

class TileHeaderItem : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double buttonSide = 22;
    static constexpr double buttonSymbol = 14;
    static constexpr double spacing = 8;

    struct Button {
        QString symbol;
        QString label;  // the accessibility label (and tooltip)
        std::function<void()> action;
    };
    struct Look {
        QString title;
        QString symbol;  // empty: the title alone
        TextStyle style = TextStyle::headline;
        std::optional<SystemFont::Weight> weight;
        double minimumScale = 1;
        std::optional<Button> button;
    };

    TileHeaderItem(const Look& look, double width, const WidgetEnvironment& environment, QGraphicsItem* parent = nullptr);

    static double height(const Look& look);

    TileLabelItem* title() const { return title_; }
    // None without one.
    WidgetButtonItem* button() const { return button_; }

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QSizeF size_;
    TileLabelItem* title_ = nullptr;
    WidgetButtonItem* button_ = nullptr;
};

}  // namespace ovinta
