/*
 * Builds the editing views for a board from the seat the board hands over. maker() packs the focus
 * flag and the services into a factory; the constructor turns the seat into the grid's look and
 * hooks, makes the grid, then takes one of two layouts. The views are child items, directly or
 * through a plate, so they go when this item goes. The item itself draws nothing and takes no
 * clicks.
 */
#include "editor/views/board_edit_tools.h"

#include "editor/gallery_editor.h"
#include "editor/views/gallery_edit_inspector.h"
#include "editor/views/gallery_edit_toolbar.h"
#include "panel/panel_color_scheme.h"

#include <QPainter>
#include <QPainterPath>

namespace ovinta {

namespace {
using namespace panel_colors;

// A glass plate of the Fokus bars: a translucent tinted fill with a hairline edge.
class GlassBarItem final : public QGraphicsObject {
public:
    GlassBarItem(QSizeF size, double radius, ColorScheme scheme, QGraphicsItem* parent)
        : QGraphicsObject(parent), size_(size), radius_(radius), scheme_(scheme) {
        // Lets presses through the plate; the toolbar or inspector lying on it is a separate item
        // and still gets its own.
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-point inset keeps the 1-wide stroke inside boundingRect(): a line centred at
        // 0.5 covers 0 to 1.
        path.addRoundedRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
        p->fillPath(path, withOpacity(thinMaterial(scheme_), 0.82));
        p->strokePath(path, QPen(withOpacity(primary(scheme_), 0.12), 1));
    }

private:
    QSizeF size_;
    double radius_;
    ColorScheme scheme_;
};
}  // namespace

BoardEditTools::Maker BoardEditTools::maker(bool focus, Services services) {
    // Captures by value, since the factory runs after maker() has returned.
    return [focus, services](BoardEditor& editor, const BoardEditSeat& seat, QGraphicsItem* parent) -> QGraphicsObject* {
        auto* edit = dynamic_cast<GalleryEditor*>(&editor);
        return edit ? new BoardEditTools(*edit, seat, focus, services, parent) : nullptr;
    };
}

BoardEditTools::BoardEditTools(GalleryEditor& editor, const BoardEditSeat& seat, bool focus, const Services& services,
                               QGraphicsItem* parent)
    : QGraphicsObject(parent) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);

    GalleryEditorGrid::Look look;
    look.radius = seat.radius;
    look.scheme = seat.scheme;
    look.increaseContrast = seat.increaseContrast;
    look.reduceMotion = seat.reduceMotion;
    GalleryEditorGrid::Hooks hooks;
    hooks.content = seat.content;
    hooks.cardFileDrop = services.cardFileDrop;
    grid_ = new GalleryEditorGrid(editor, seat.grid, look, std::move(hooks), this);
    grid_->setScale(seat.gridScale);
    const double gridHeight = seat.grid.height() * seat.gridScale;
    const double width = seat.size.width();

    if (!focus) {
        toolbar_ = new GalleryEditToolbar(editor, seat.finish, QSizeF(width, galleriRow), galleriPadding, seat.scheme, this);
        // With a gap of 10 the grid's frame starts at 42 + 10 = 52 and the grid itself at 53. The
        // 2 added below for the inspector is that same frame point, above and below the grid.
        const double gridTop = galleriRow + seat.gap;
        // The grid's frame is padded by a point on every side.
        grid_->setPos(1, gridTop + 1);
        inspector_ = new GalleryEditInspector(editor, QSizeF(width, galleriRow), galleriPadding, seat.scheme, this);
        inspector_->setPos(0, gridTop + gridHeight + 2 + seat.gap);
        return;
    }

    // A chrome scale of zero or less counts as 1, which also keeps the division below defined.
    const double chrome = seat.chromeScale > 0 ? seat.chromeScale : 1;
    // The bar's width before scaling, because the plate is scaled as a whole. For a width of 1036
    // and a chrome scale of 0.5, a is (1036 - 36) / 0.5 = 2000, which shows as 1000 on the board.
    const double a = (width - 2 * fokusMargin) / chrome;
    auto bar = [&](double y, double padding, bool top) -> QGraphicsObject* {
        auto* plate = new GlassBarItem(QSizeF(a, fokusBar), fokusRadius, seat.scheme, this);
        plate->setScale(chrome);
        plate->setPos(fokusMargin, y);
        if (top)
            toolbar_ = new GalleryEditToolbar(editor, seat.finish, QSizeF(a - 2 * padding, fokusBar), 0, seat.scheme, plate);
        else
            inspector_ = new GalleryEditInspector(editor, QSizeF(a - 2 * padding, fokusBar), 0, seat.scheme, plate);
        (top ? static_cast<QGraphicsObject*>(toolbar_) : static_cast<QGraphicsObject*>(inspector_))->setPos(padding, 0);
        return plate;
    };
    toolbarBar_ = bar(fokusMargin, fokusToolbarPadding, true);
    // The bar's height must be scaled here, as setPos() works in unscaled parent units: at height
    // 900 and chrome 0.5, y is 900 - 18 - 24 = 858, so the plate ends 18 above the bottom.
    inspectorBar_ = bar(seat.size.height() - fokusMargin - chrome * fokusBar, fokusInspectorPadding, false);
    // Centred like the board's band, above the bars.
    grid_->setPos((width - seat.grid.width * seat.gridScale) / 2, (seat.size.height() - gridHeight) / 2);
    // The plates stay at the default 0, so the grid is drawn over them and gets the mouse first
    // where they overlap.
    grid_->setZValue(1);
}

}  // namespace ovinta
