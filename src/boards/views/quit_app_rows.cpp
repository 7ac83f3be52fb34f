/*
 * Builds one row of child items for each application that may be quit, all of them in the
 * constructor, stacked downwards at a fixed pitch. makeRow measures the name against the space
 * left after the icon and chooses between separate buttons and a single options button. A click
 * goes to the board host through a copied reference that is tested at the time of the click. The
 * rows or the empty text then give scroll its cell size and count, and boundingRect takes its
 * height from that same geometry.
 */
#include "boards/views/quit_app_rows.h"

#include "boards/views/bordered_button_item.h"
#include "boards/views/symbol_item.h"
#include "boards/views/tile_icon_item.h"
#include "boards/views/tile_label_item.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/container_item.h"
#include "panel/views/widget_button_item.h"
#include "platform/workspace.h"
#include "runtime/localization.h"

#include <algorithm>

namespace ovinta {

using panel_colors::primary;
using panel_colors::red;
using panel_colors::secondary;

namespace {
constexpr double forceSymbol = 16;
constexpr double optionsSymbol = 18;
}  // namespace

QuitAppRows::QuitAppRows(BoardHost& switcher, bool preview, double height, double width, double gap,
                         const WidgetEnvironment& environment, const Workspace* workspace, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      switcher_(&switcher),
      preview_(preview),
      height_(height),
      width_(width),
      gap_(gap),
      environment_(environment) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    // Without a workspace the own process is passed as 0. Only the real list uses it; the preview
    // rows take the workspace itself.
    const qint32 own = workspace ? workspace->processIdentifier() : 0;
    const auto sources = preview ? QuitAppList::previewRows(workspace) : QuitAppList::rows(switcher.apps(), own);
    double y = 0;
    for (const auto& source : sources) {
        rows_.push_back(makeRow(source, y));
        // The gap is added after each row, so with a height of 30 and a gap of 4 the rows start at
        // 0, 34 and 68.
        y += height_ + gap_;
    }
    if (sources.empty() && !preview) {
        TileLabelItem::Look look;
        look.text = QuitAppList::emptyText();
        look.font = TextStyles::font(TextStyle::callout);
        look.color = secondary(environment_.scheme);
        look.alignment = Qt::AlignCenter;
        look.lines = 2;
        emptyText_ = new TileLabelItem(look, QSizeF(width_, 2 * TileLabelItem::lineHeight(look.font)), this);
    }
}

// Places the icon from the left while x moves on, and keeps `right` fixed at the far inset.
// Whatever lies between the two is shared by the name and the buttons, and everything is centred
// in the row's height.
QuitAppRows::Row QuitAppRows::makeRow(const QuitAppList::Row& source, double y) {
    Row row;
    row.source = source;
    auto* item = new ContainerItem(this);
    item->setPos(0, y);
    row.item = item;
    const double h = height_;
    const QColor ink = primary(environment_.scheme);
    double x = QuitAppList::inset;
    const double right = width_ - QuitAppList::inset;
    // With a null icon x stays at the inset, so the name starts there instead of behind an empty
    // square.
    if (!source.icon.isNull()) {
        const double side = QuitAppList::iconSide(environment_.widgetSizing, h);
        auto* icon = new TileIconItem(source.icon, side, environment_, item);
        icon->setPos(x, (h - side) / 2);
        x += side + QuitAppList::iconSpacing;
    }
    const QString name = source.name;
    const QFont font = TextStyles::font(TextStyle::body);
    const QString quitTitle = L(QStringLiteral("Avslutt"));
    const double available = std::max(right - x, 0.0);
    // The choice rests on the name's full, unshortened width, so a long name can give a narrow row
    // while its neighbours stay wide.
    row.wide = QuitAppList::wideFits(SystemFont::width(font, name), BorderedButtonItem::widthFor(quitTitle), available);
    const BoardHostRef host = switcher_;
    // The click handlers keep copies of the host reference and the target, because `source` refers
    // to a list that is gone once the constructor returns.
    const std::optional<AppQuit> target = source.target;
    TileLabelItem::Look text;
    text.text = name;
    text.font = font;
    text.color = ink;
    if (row.wide) {
        // Laid out from the right: force button, quit button, then the name in what remains. With
        // forceX at 200, a quit button 60 wide and a spacing of 8, quitX is 132 and a name
        // starting at 40 gets 84.
        const double forceX = right - QuitAppList::forceSide;
        row.force = new WidgetButtonItem(QSizeF(QuitAppList::forceSide, QuitAppList::forceSide), WidgetButtonStyle{true, false},
                                         environment_, item);
        row.force->setPos(forceX, (h - QuitAppList::forceSide) / 2);
        row.force->setAccessibilityLabel(QuitAppList::forceLabel(name));
        row.force->setToolTip(QuitAppList::forceLabel(name));
        auto* octagon = new SymbolItem(QStringLiteral("xmark.octagon"), forceSymbol, red(environment_.scheme), row.force->content());
        octagon->setPos((QuitAppList::forceSide - forceSymbol) / 2, (QuitAppList::forceSide - forceSymbol) / 2);
        row.quit = new BorderedButtonItem(quitTitle, environment_, item);
        const double quitX = forceX - QuitAppList::wideSpacing - row.quit->size().width();
        row.quit->setPos(quitX, (h - BorderedButtonItem::height) / 2);
        row.quit->setAccessibilityLabel(QuitAppList::quitLabel(name));
        row.name = new TileLabelItem(text, QSizeF(std::max(quitX - QuitAppList::wideSpacing - x, 0.0), h), item);
        row.name->setPos(x, 0);
        // A source without a target still shows its buttons, but they get no click handler.
        if (target) {
            row.quit->onClick = [host, target] {
                if (auto* h = host.get()) h->quitFromWidget(*target, false);
            };
            row.force->onClick = [host, target] {
                if (auto* h = host.get()) h->quitFromWidget(*target, true);
            };
        }
    } else {
        const double side = QuitAppList::optionsSide;
        // The button covers the whole width after the icon and carries the name and the ellipsis
        // in its content, so a click on the name opens the menu too.
        row.options = new WidgetButtonItem(QSizeF(available, side), WidgetButtonStyle{}, environment_, item);
        row.options->setPos(x, (h - side) / 2);
        row.options->setAccessibilityLabel(QuitAppList::optionsLabel(name));
        row.options->setToolTip(QuitAppList::optionsLabel(name));
        auto* ellipsis = new SymbolItem(QStringLiteral("ellipsis.circle"), optionsSymbol, ink, row.options->content());
        // Centres the ellipsis in a square at the button's trailing end. With 120 available and a
        // side of 24 it starts at 96 + 3 = 99.
        ellipsis->setPos(available - side + (side - optionsSymbol) / 2, (side - optionsSymbol) / 2);
        text.middle = true;
        row.name = new TileLabelItem(text, QSizeF(std::max(available - side - QuitAppList::narrowSpacing, 0.0), side),
                                     row.options->content());
        if (target)
            row.options->onClick = [host, target] {
                if (auto* h = host.get()) h->showQuitMenu(*target);
            };
    }
    if (preview_)
        for (WidgetButtonItem* button : {static_cast<WidgetButtonItem*>(row.quit), row.force, row.options})
            if (button) button->setInert(true);
    return row;
}

TileScroll QuitAppRows::scroll(QSizeF viewport) const {
    TileScroll s;
    s.viewport = viewport;
    s.rowGap = gap_;
    s.snaps = true;
    // The empty text counts as a single cell of its own size, so a scroll view can treat it like a
    // row.
    if (emptyText_) {
        s.cell = emptyText_->boundingRect().size();
        s.count = 1;
    } else {
        s.cell = QSizeF(width_, height_);
        s.count = int(rows_.size());
    }
    return s;
}

QRectF QuitAppRows::boundingRect() const {
    const TileScroll s = scroll({});
    return {QPointF(0, 0), QSizeF(width_, s.gridHeight())};
}

}  // namespace ovinta
