/*
 * Lays out the toolbar's controls once, from the right edge leftwards, and draws the title and
 * dividers itself. The editor's history and edit signals lead to refresh(), which reads
 * EditorToolbarState again and updates the enabled states in place, so the controls live as long
 * as the toolbar. Clicks go to the editor or to the finish callback. The title gets the width left
 * over to the left of the dimming control.
 */
#include "editor/views/gallery_edit_toolbar.h"

#include "editor/gallery_editor.h"
#include "editor/views/editor_button_item.h"
#include "editor/views/editor_dimming_control.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/symbol_icon.h"
#include "runtime/localization.h"

#include <QPainter>

namespace ovinta {

namespace {
using State = EditorToolbarState;
using Style = EditorButtonItem::Style;
using namespace panel_colors;

QFont titleFont() { return SystemFont::font(State::titleSize, SystemFont::Weight::semibold); }
QFont buttonFont() { return TextStyles::font(TextStyle::body, SystemFont::Weight::medium); }
}  // namespace

// finish receives true from the save button and false from the cancel button; an empty function
// makes both do nothing.
GalleryEditToolbar::GalleryEditToolbar(GalleryEditor& editor, std::function<void(bool)> finish, QSizeF size,
                                       double padding, ColorScheme scheme, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      editor_(&editor),
      finish_(std::move(finish)),
      size_(size),
      padding_(padding),
      scheme_(scheme) {
    setAcceptedMouseButtons(Qt::NoButton);
    const double h = controlHeight;
    const double mid = size.height() / 2;
    auto button = [&](const QString& symbol, const QString& title, Style style) {
        auto* b = new EditorButtonItem(symbol, title, style, scheme, h, buttonFont(), this);
        return b;
    };
    // From the right edge leftwards, 12 points apart.
    double right = size.width() - padding;
    // Here right is the free edge, already moved past the previous gap. With width 600 and padding
    // 20, an item 80 wide lands at 500, and the next one ends at 488.
    auto place = [&](QGraphicsObject* item, double gap = State::spacing) {
        const QRectF r = item->boundingRect();
        right -= r.width();
        item->setPos(right, mid - r.height() / 2);
        right -= gap;
    };
    auto divider = [&] {
        dividers_.push_back(right);
        right -= State::spacing;
    };
    save_ = button({}, L("Lagre"), Style::prominentGlass);
    save_->onClick = [this] {
        if (finish_) finish_(true);
    };
    place(save_);
    cancel_ = button({}, L("Avbryt"), Style::glass);
    cancel_->onClick = [this] {
        if (finish_) finish_(false);
    };
    place(cancel_);
    divider();
    add_ = button(QStringLiteral("plus"), L("Legg til modul"), Style::glass);
    // The entries are read from state_ when the menu is filled, so it follows the latest refresh()
    // without a new button.
    add_->menu = [this](QMenu& menu) {
        for (const auto& entry : state_.addEntries) {
            if (entry.dividerBefore) menu.addSeparator();
            QAction* a = menu.addAction(QIcon(QPixmap::fromImage(SymbolIcon::image(entry.symbol, 16, primary(scheme_)))),
                                        entry.title);
            // Module and layout are copied, since refresh() replaces the entries the loop refers
            // to.
            connect(a, &QAction::triggered, this, [this, module = entry.module, layout = entry.layout] {
                if (editor_) editor_->add(module, layout);
            });
        }
    };
    place(add_);
    redo_ = button(QStringLiteral("arrow.uturn.forward"), {}, Style::bare);
    redo_->setToolTip(L("Gjør om (⇧⌘Z)"));
    redo_->onClick = [this] {
        if (editor_) editor_->redo();
    };
    // No gap, so the undo button placed next sits flush against this one. Going leftwards, redo
    // has to come first for undo to stand on its left.
    place(redo_, 0);
    undo_ = button(QStringLiteral("arrow.uturn.backward"), {}, Style::bare);
    undo_->setToolTip(L("Angre (⌘Z)"));
    undo_->onClick = [this] {
        if (editor_) editor_->undo();
    };
    place(undo_);
    divider();
    // Placed last and therefore leftmost; paint() uses its position as the title's right limit.
    dimming_ = new EditorDimmingControl(editor.dimming(), scheme, QLocale(), this);
    place(dimming_);

    connect(&editor, &GalleryEditor::historyChanged, this, &GalleryEditToolbar::refresh);
    connect(&editor, &GalleryEditor::currentChanged, this, &GalleryEditToolbar::refresh);
    // Must come after the buttons are created, since refresh() uses undo_, redo_ and add_ without
    // checking them.
    refresh();
}

void GalleryEditToolbar::refresh() {
    // Once the editor is gone, the last state stays on show.
    if (!editor_) return;
    state_ = State::of(*editor_);
    undo_->setEnabled(state_.undoEnabled);
    redo_->setEnabled(state_.redoEnabled);
    add_->setEnabled(state_.addEnabled);
    update();
}

void GalleryEditToolbar::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    const double mid = size_.height() / 2;
    const QFont font = titleFont();
    const double side = State::titleSize;
    const QColor ink = primary(scheme_);
    SymbolIcon::paint(*p, State::titleSymbol(), QRectF(padding_, mid - side / 2, side, side), ink);
    p->setFont(font);
    p->setPen(ink);
    // The title keeps at least the flexible space's 10 points from the controls.
    const double left = padding_ + side + 8;
    // With the dimming control at 400, a minimum space of 10 and left at 46, the title has 344
    // points. A negative result is treated as zero below, and the title is fitted to the room
    // before it is drawn.
    const double room = (dimming_ ? dimming_->pos().x() : size_.width()) - State::minimumSpace - left;
    p->drawText(QRectF(left, 0, std::max(room, 0.0), size_.height()), Qt::AlignLeft | Qt::AlignVCenter,
                SystemFont::fitted(font, state_.title, std::max(room, 0.0)));
    p->setPen(QPen(withOpacity(ink, 0.2), 1));
    for (double x : dividers_) p->drawLine(QPointF(x, mid - State::dividerHeight / 2), QPointF(x, mid + State::dividerHeight / 2));
}

}  // namespace ovinta
