#pragma once
// A push button of the editor's bars, painted because the bars sit in scaled content: a symbol,
// a title or both, in one of the bar styles (bare in a group, glass, prominent glass, bordered
// prominent). A click is a release inside it; a disabled button takes no clicks and draws faded.
// With a menu it opens that menu as a popup at its lower left instead.
#include "model/color_scheme.h"

#include <QFont>
#include <QGraphicsObject>
#include <QMenu>
#include <QPointer>

#include <functional>

namespace ovinta {

class EditorButtonItem final : public QGraphicsObject {
    Q_OBJECT
public:
    enum class Style { bare, glass, prominentGlass, borderedProminent };

    // `title` empty: the symbol alone (the title is then `help`'s business).
    EditorButtonItem(const QString& symbol, const QString& title, Style style, ColorScheme scheme, double height,
                     const QFont& font, QGraphicsItem* parent = nullptr);

    static double widthFor(const QString& symbol, const QString& title, double height, const QFont& font);

    QString symbol() const { return symbol_; }
    QString title() const { return title_; }
    QSizeF size() const { return size_; }

    // Runs on a click; may destroy the button.
    std::function<void()> onClick;
    // Fills the menu a click opens; none: no menu.
    std::function<void(QMenu& menu)> menu;
    // The menu opened last while it is open.
    QMenu* openedMenu() const { return opened_; }
    // A click as the pointer gives it; nothing while disabled.
    void click();

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void openMenu();

    QString symbol_;
    QString title_;
    Style style_;
    ColorScheme scheme_;
    QFont font_;
    QSizeF size_;
    bool pressed_ = false;
    bool hovered_ = false;
    QPointer<QMenu> opened_;
};

}  // namespace ovinta
