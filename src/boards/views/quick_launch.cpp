/*
 * Lays out the shortcuts tile by hand, from measured names to placed items. rebuild() runs at
 * construction and at each configuration change: it measures icon and name per app, lets
 * QuickLaunchLayout turn those widths into a placement, and then places buttons, dividers and the
 * add button from left to right. names, ideal, dividers and placement_.widths are parallel to the
 * app list and share its index. A row that doesn't fit goes into a scroll item, while the closing
 * divider and the add button stay outside it.
 */
#include "boards/views/quick_launch.h"

#include "boards/bookmark_item.h"
#include "boards/views/symbol_item.h"
#include "boards/views/tile_label_item.h"
#include "boards/views/tile_scroll_item.h"
#include "model/gallery_library.h"
#include "panel/panel_color_scheme.h"
#include "panel/text_style.h"
#include "panel/views/container_item.h"
#include "panel/views/widget_button_item.h"
#include "panel/views/widget_glyph.h"
#include "panel/widget_glyph_geometry.h"
#include "runtime/localization.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace ovinta {

using panel_colors::primary;
using panel_colors::withOpacity;

namespace {
constexpr double addHeight = 28;
constexpr double addSymbol = 16;
// Room on either side of the text in the wide add button.
constexpr double titledPadding = 8;

// A vertical hairline.
class DividerItem final : public QGraphicsObject {
public:
    DividerItem(double height, const QColor& color, QGraphicsItem* parent)
        : QGraphicsObject(parent), height_(height), color_(color) {
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return {0, 0, QuickLaunchLayout::dividerWidth, height_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->fillRect(boundingRect(), color_);
    }

private:
    double height_;
    QColor color_;
};
}  // namespace

QuickLaunch::QuickLaunch(BoardHost& switcher, GalleryLibrary& library, double iconSize,
                         const WidgetEnvironment& environment, std::shared_ptr<FileIconCache> icons, QSizeF size,
                         QGraphicsItem* parent)
    : QGraphicsObject(parent),
      switcher_(&switcher),
      library_(&library),
      iconSize_(iconSize),
      environment_(environment),
      icons_(std::move(icons)),
      size_(size) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    connect(&library, &GalleryLibrary::configChanged, this, &QuickLaunch::rebuild);
    rebuild();
}

void QuickLaunch::add() {
    if (auto* host = switcher_.get()) {
        host->showGallerySettings();
        // The settings may have ended the host's use; ask again.
        if (auto* again = switcher_.get()) again->library().add(GalleryModule::shortcuts);
    }
}

WidgetButtonItem* QuickLaunch::makeAddButton(bool titled, QGraphicsItem* parent) {
    const QString title = L(QStringLiteral("Legg til en app"));
    const QColor ink = primary(environment_.scheme);
    TileLabelItem::Look look;
    look.text = title;
    look.font = TextStyles::font(TextStyle::body);
    look.color = ink;
    look.symbol = QStringLiteral("plus");
    look.symbolSide = addSymbol;
    look.alignment = Qt::AlignCenter;
    // The titled button grows with its text but not past the tile: a label 120 wide gives 136, or
    // 130 in a tile of 130.
    const QSizeF frame(titled ? std::min(TileLabelItem::idealWidth(look) + 2 * titledPadding, size_.width())
                              : QuickLaunchLayout::addWidth,
                       addHeight);
    auto* button = new WidgetButtonItem(frame, WidgetButtonStyle{true, false}, environment_, parent);
    button->setAccessibilityLabel(title);
    if (titled) {
        new TileLabelItem(look, frame, button->content());
    } else {
        // Only the symbol shows here, so the title moves to the tooltip.
        button->setToolTip(title);
        auto* plus = new SymbolItem(QStringLiteral("plus"), addSymbol, ink, button->content());
        plus->setPos((frame.width() - addSymbol) / 2, (frame.height() - addSymbol) / 2);
    }
    button->onClick = [this] { add(); };
    return button;
}

void QuickLaunch::rebuild() {
    // The lists and pointers below refer to items of the old body and are cleared with it, as the
    // empty case returns early and sets only add_.
    ContainerItem::retire(body_);
    body_ = new ContainerItem(this);
    items_.clear();
    dividers_.clear();
    add_ = nullptr;
    scroller_ = nullptr;
    placement_ = {};
    // A library that is gone counts as an empty list and shows the titled add button.
    const QList<QUrl> apps = library_ ? library_->config().apps : QList<QUrl>();
    const double W = size_.width();
    const double H = size_.height();
    if (apps.isEmpty()) {
        add_ = makeAddButton(true, body_);
        add_->setPos((W - add_->size().width()) / 2, (H - add_->size().height()) / 2);
        return;
    }

    const WidgetSizing& sizing = environment_.widgetSizing;
    const double side = QuickLaunchLayout::iconSide(sizing, iconSize_);
    // WidgetGlyph gets the same side, infinite second value and sizing below, so the frame
    // measured here matches the glyph that is placed.
    const auto glyph = WidgetGlyphGeometry::make(side, std::numeric_limits<double>::infinity(), sizing);
    const QFont font = TextStyles::font(TextStyle::body);
    const double line = TileLabelItem::lineHeight(font);
    const double buttonHeight = std::max(glyph.frame, line);
    std::vector<QString> names;
    std::vector<double> ideal;
    for (const QUrl& url : apps) {
        names.push_back(BookmarkItem::of(url, GalleryModule::shortcuts).title);
        // The same sum as nameX further down: frame, gap, then the name. Changing one without the
        // other would put names out of line with the widths reserved for them.
        ideal.push_back(glyph.frame + QuickLaunchLayout::labelSpacing + SystemFont::width(font, names.back()));
    }
    const std::vector<bool> dividers = QuickLaunchLayout::dividers(apps);
    const double rowWidth = std::max(QuickLaunchLayout::rowWidth(W), 0.0);
    placement_ = QuickLaunchLayout::place(ideal, dividers, sizing, rowWidth);
    const double gap = QuickLaunchLayout::spacing(sizing);
    // A scrolling row takes the width granted to it, one that fits only its own total, which lets
    // the whole group be centred.
    const double rowShown = placement_.scrolls ? rowWidth : placement_.total;
    const double group = rowShown + 2 * QuickLaunchLayout::bodySpacing + QuickLaunchLayout::dividerWidth +
                         QuickLaunchLayout::addWidth;
    // In a tile 600 wide a group of 400 starts at 100; a group wider than the tile starts at 0.
    const double x0 = std::max((W - group) / 2, 0.0);
    const QColor hairline = withOpacity(primary(environment_.scheme), 0.16);

    QGraphicsItem* row = body_;
    double x = x0;
    if (placement_.scrolls) {
        scroller_ = new TileScrollItem(QSizeF(rowWidth, H), environment_, body_);
        scroller_->setPos(x0, 0);
        auto* content = new ContainerItem();
        TileScroll scroll;
        scroll.viewport = QSizeF(rowWidth, H);
        // The whole row is a single cell as wide as its total, so the scroll item moves it as one
        // piece.
        scroll.cell = QSizeF(placement_.total, H);
        scroll.count = 1;
        scroller_->setContent(content, scroll);
        row = content;
        // Inside the scroll item x counts from the content's own left edge; the offset x0 is
        // already in the scroller's position.
        x = 0;
    }
    const double dividerY = (H - QuickLaunchLayout::dividerHeight) / 2;
    for (std::size_t i = 0; i < std::size_t(apps.size()); ++i) {
        Item item;
        item.url = apps[qsizetype(i)];
        item.divider = dividers[i];
        if (item.divider) {
            auto* divider = new DividerItem(QuickLaunchLayout::dividerHeight, hairline, row);
            divider->setPos(x, dividerY);
            // The frame is in the coordinates of the row's parent, which is the scrolled content
            // when the row scrolls and body_ otherwise.
            dividers_.push_back(QRectF(divider->pos(), divider->boundingRect().size()));
            x += QuickLaunchLayout::dividerWidth + gap;
        }
        const double width = placement_.widths[i];
        item.button = new WidgetButtonItem(QSizeF(width, buttonHeight), WidgetButtonStyle{false, true}, environment_, row);
        item.button->setPos(x, (H - buttonHeight) / 2);
        item.button->setAccessibilityLabel(names[i]);
        item.button->onClick = [host = switcher_, url = item.url] {
            if (auto* h = host.get()) h->open(url);
        };
        // Spare width is split evenly: a button of 120 for an ideal of 100 starts its icon at 10.
        // When the button is narrower than the ideal, the icon starts at 0 and the name gets what
        // is left, down to 0.
        const double left = std::max((width - ideal[i]) / 2, 0.0);
        item.glyph = new WidgetGlyph(side, std::numeric_limits<double>::infinity(),
                                     icons_->icon(BookmarkItem::pathOf(item.url)), environment_, item.button->content());
        item.glyph->setPos(left, (buttonHeight - glyph.frame) / 2);
        TileLabelItem::Look look;
        look.text = names[i];
        look.font = font;
        look.color = primary(environment_.scheme);
        const double nameX = left + glyph.frame + QuickLaunchLayout::labelSpacing;
        auto* name = new TileLabelItem(look, QSizeF(std::max(width - nameX, 0.0), buttonHeight), item.button->content());
        name->setPos(nameX, 0);
        items_.push_back(item);
        x += width + gap;
    }
    // Counted from rowShown and not from x, because x includes a gap after the last item and, in a
    // scrolling row, runs in the content's coordinates.
    double after = x0 + rowShown + QuickLaunchLayout::bodySpacing;
    auto* closing = new DividerItem(QuickLaunchLayout::dividerHeight, hairline, body_);
    closing->setPos(after, dividerY);
    dividers_.push_back(QRectF(closing->pos(), closing->boundingRect().size()));
    // With this spacing the add button ends exactly at x0 + group, so a new part here must also be
    // added to the group's width.
    after += QuickLaunchLayout::dividerWidth + QuickLaunchLayout::bodySpacing;
    add_ = makeAddButton(false, body_);
    add_->setPos(after, (H - addHeight) / 2);
}

void QuickLaunch::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

}  // namespace ovinta
