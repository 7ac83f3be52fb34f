/*
 * Paints and drives one push button in a graphics scene, which either runs a callback or opens a
 * popup menu. Its size is fixed at construction by widthFor, and paint repeats the same measures,
 * so the two must change together. The hover and press handlers set flags and ask for a repaint; a
 * press followed by a release inside the bounds goes on to click, which prefers the menu to the
 * callback. openMenu builds a new menu each time and keeps a guarded pointer to it.
 */
#include "editor/views/editor_button_item.h"

#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/symbol_icon.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>

#include <cmath>

namespace ovinta {

namespace {
using namespace panel_colors;

constexpr double padding = 10;
constexpr double spacing = 6;

double symbolSide(double height) { return std::round(height * 0.5); }
}  // namespace

// At height 28 a symbol with a title 50.2 wide gives 20 + 14 + 51 + 6 = 91. A symbol alone gives
// 34 there, but at height 48 its 44 is raised to 48, so a button without a title is at least as
// wide as it is high.
double EditorButtonItem::widthFor(const QString& symbol, const QString& title, double height, const QFont& font) {
    double w = padding * 2;
    if (!symbol.isEmpty()) w += symbolSide(height);
    if (!title.isEmpty()) w += std::ceil(SystemFont::width(font, title)) + (symbol.isEmpty() ? 0 : spacing);
    if (title.isEmpty()) w = std::max(w, height);
    return w;
}

EditorButtonItem::EditorButtonItem(const QString& symbol, const QString& title, Style style, ColorScheme scheme,
                                   double height, const QFont& font, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      symbol_(symbol),
      title_(title),
      style_(style),
      scheme_(scheme),
      font_(font),
      size_(widthFor(symbol, title, height, font), height) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

void EditorButtonItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF r = boundingRect();
    const double radius = r.height() / 2;
    const bool on = isEnabled();
    QColor fill, ink = primary(scheme_);
    switch (style_) {
    case Style::bare:
        fill = hovered_ && on ? withOpacity(primary(scheme_), 0.08) : QColor(Qt::transparent);
        break;
    case Style::glass:
        fill = withOpacity(thinMaterial(scheme_), 0.9);
        break;
    case Style::prominentGlass:
    case Style::borderedProminent:
        fill = accent(scheme_);
        ink = Qt::white;
        break;
    }
    if (pressed_) fill = fill.darker(115);
    if (!on) {
        fill = withOpacity(fill, 0.5);
        ink = withOpacity(ink, 0.35);
    }
    p->setPen(style_ == Style::glass ? QPen(withOpacity(primary(scheme_), 0.14), 1) : Qt::NoPen);
    p->setBrush(fill);
    const double corner = style_ == Style::borderedProminent ? 6 : radius;
    // Inset by half the pen's width of 1, so the outline stays within boundingRect.
    p->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);

    const double side = symbolSide(r.height());
    // Rounded up as in widthFor, so the centring below leaves exactly the padding: (91 - 71) / 2 =
    // 10.
    const double textWidth = title_.isEmpty() ? 0 : std::ceil(SystemFont::width(font_, title_));
    const double content = (symbol_.isEmpty() ? 0 : side) + textWidth + (symbol_.isEmpty() || title_.isEmpty() ? 0 : spacing);
    double x = (r.width() - content) / 2;
    if (!symbol_.isEmpty()) {
        SymbolIcon::paint(*p, symbol_, QRectF(x, (r.height() - side) / 2, side, side), ink);
        x += side + spacing;
    }
    if (!title_.isEmpty()) {
        p->setPen(ink);
        p->setFont(font_);
        p->drawText(QRectF(x, 0, textWidth + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter, title_);
    }
}

void EditorButtonItem::click() {
    if (!isEnabled()) return;
    if (menu) {
        openMenu();
        return;
    }
    // Nothing may touch the button after this call, since the callback may destroy it.
    if (onClick) onClick();
}

void EditorButtonItem::openMenu() {
    if (opened_) opened_->close();
    auto* m = new QMenu();
    // The menu has no parent and deletes itself on closing, which also resets opened_ to null.
    m->setAttribute(Qt::WA_DeleteOnClose);
    menu(*m);
    QPoint at;
    // Without a scene or a view the menu opens at the global origin. With several views the first
    // one decides the place.
    if (scene() && !scene()->views().isEmpty()) {
        QGraphicsView* view = scene()->views().first();
        at = view->viewport()->mapToGlobal(view->mapFromScene(mapToScene(QPointF(0, size_.height()))));
    }
    opened_ = m;
    m->popup(at);
}

void EditorButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    pressed_ = true;
    // Accepting makes the item the mouse grabber, so the release arrives even when the pointer has
    // left the button.
    event->accept();
    update();
}

void EditorButtonItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // Cleared before click runs, because the button may be gone afterwards.
    const bool was = std::exchange(pressed_, false);
    update();
    if (was && boundingRect().contains(event->pos())) click();
}

void EditorButtonItem::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    hovered_ = true;
    update();
}

void EditorButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    hovered_ = false;
    update();
}

}  // namespace ovinta
