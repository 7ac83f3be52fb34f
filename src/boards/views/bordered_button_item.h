#pragma once
// The system's small bordered push button ("Avslutt" of the quit rows): a rounded bezel with a
// hairline border, darker while pressed, its title centred. Sized to its title.
#include "panel/views/widget_button_item.h"

namespace ovinta {

class TileLabelItem;

class BorderedButtonItem : public WidgetButtonItem {
    Q_OBJECT
public:
    static constexpr double height = 20;
    static constexpr double padding = 8;  // on either side of the title
    static constexpr double fontSize = 11;

    BorderedButtonItem(const QString& title, const WidgetEnvironment& environment, QGraphicsItem* parent = nullptr);

    // The button's width for that title.
    static double widthFor(const QString& title);
    TileLabelItem* title() const { return title_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    TileLabelItem* title_ = nullptr;
    ColorScheme scheme_;
};

}  // namespace ovinta
