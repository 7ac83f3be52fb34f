/*
 * Draws the built-in finishes as clickable tiles and the saved layouts as rows, both from one
 * library model. A click calls the model, and its changed signal runs refresh, which updates the
 * tiles in place, rebuilds the saved rows when their compared data differ and opens the deletion
 * alert when a removal is waiting. Each tile is a button over a small graphics scene: the button
 * hands its width and selection to the miniature, which places backdrop, icon row and outline from
 * them.
 */
#include "settings/views/theme_library_view.h"

#include "appearance/panel_preview.h"
#include "appearance/views/preview_backdrop.h"
#include "model/style_book.h"
#include "panel/continuous_corners.h"
#include "panel/gallery_surface.h"
#include "panel/views/surface_painter.h"
#include "panel/views/symbol_icon.h"
#include "platform/workspace.h"
#include "runtime/localization.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_alert.h"
#include "settings/views/settings_look.h"
#include "settings/views/symbol_label.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace ovinta {

namespace {

using M = ThemeLibrary::Metrics;

// One icon with its margin on both sides, the unit the row is measured in.
constexpr double plateSize = M::iconSize + 2 * M::iconMargin;

// Three plates have two gaps between them, hence the count less one, and a margin at either end.
// Row::iconFrame steps by the same plate and spacing, so the two must change together.
QSizeF rowSize() {
    return {M::icons * plateSize + (M::icons - 1) * M::iconSpacing + 2 * M::rowMargin, plateSize + 2 * M::rowMargin};
}

// The outline over the clipped miniature, inside its edge.
class OutlineItem final : public QGraphicsItem {
public:
    // Above the icon row, which has a Z value of 1.
    explicit OutlineItem(QGraphicsItem* parent) : QGraphicsItem(parent) { setZValue(2); }
    void setFrame(const QRectF& frame, bool selected) {
        // The scene keeps track of items by their boundingRect(), which is frame_ here, so it has
        // to be told before the frame changes.
        prepareGeometryChange();
        frame_ = frame;
        selected_ = selected;
        update();
    }
    QRectF boundingRect() const override { return frame_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const double width = selected_ ? M::selectedOutline : M::outline;
        QColor color = selected_ ? SettingsLook::accent : SettingsLook::text;
        if (!selected_) color.setAlphaF(M::outlineOpacity);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(color, width));
        p->setBrush(Qt::NoBrush);
        const QRectF inside = frame_.adjusted(width / 2, width / 2, -width / 2, -width / 2);
        p->drawPath(continuousRoundedRect(inside, M::clipRadius - width / 2));
    }

private:
    QRectF frame_;
    bool selected_ = false;
};

}  // namespace

// The surfaced row: the tile style's panel surface with the three icons, the second on the
// finish's selection colour.
class ThemeMiniatureItem::Row final : public QGraphicsObject {
public:
    Row(const PanelFinish& finish, std::vector<QImage> icons, QGraphicsItem* parent)
        : QGraphicsObject(parent), finish_(finish), icons_(std::move(icons)) {
        GallerySurface surface{ThemeLibrary::tileStyle(finish), true};
        // Worked out once and used at every paint, as nothing replaces a row's finish after
        // construction.
        plan_ = surface.plan();
        scheme_ = surface.scheme;
        auto* shadow = new QGraphicsDropShadowEffect;
        shadow->setColor(QColor(0, 0, 0, int(255 * M::shadowOpacity)));
        // The toolkit's shadow radius is half the blur's extent.
        shadow->setBlurRadius(2 * M::shadowRadius);
        shadow->setOffset(0, M::shadowOffset);
        // The item owns the effect from here on.
        setGraphicsEffect(shadow);
        setZValue(1);
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), rowSize()); }
    // In the row's own coordinates; ThemeMiniatureItem::iconFrame moves the result into the
    // miniature's.
    QRectF iconFrame(int index) const {
        return {M::rowMargin + index * (plateSize + M::iconSpacing), M::rowMargin, plateSize, plateSize};
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        surface_painter::paintBacking(*p, boundingRect(), plan_, scheme_);
        surface_painter::paintOutline(*p, boundingRect(), plan_);
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < M::icons; ++i) {
            const QRectF plate = iconFrame(i);
            if (i == M::plated) {
                QColor fill = finish_.selection.color();
                // Replaces whatever alpha the selection colour came with by the finish's own
                // amount.
                fill.setAlphaF(finish_.selectionAmount());
                p->fillPath(continuousRoundedRect(plate, M::plateRadius), fill);
            }
            // There may be fewer icons than places, or none at all without a workspace, and an
            // icon may be null. Its place is then left blank and the row keeps its width.
            if (std::size_t(i) < icons_.size() && !icons_[std::size_t(i)].isNull())
                p->drawImage(plate.adjusted(M::iconMargin, M::iconMargin, -M::iconMargin, -M::iconMargin),
                             icons_[std::size_t(i)]);
        }
    }

private:
    PanelFinish finish_;
    std::vector<QImage> icons_;
    SurfacePlan plan_;
    ColorScheme scheme_ = ColorScheme::light;
};

ThemeMiniatureItem::ThemeMiniatureItem(const PanelFinish& finish, std::vector<QImage> icons, QGraphicsItem* parent)
    : QGraphicsObject(parent), finish_(finish) {
    // Cuts the backdrop and the row's shadow to the rounded shape().
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::NoButton);
    // The children belong to this item as their parent. Only the row is kept as a pointer;
    // setWidth finds the backdrop and the outline again by their type.
    new PreviewBackdropItem(boundingRect(), PreviewPattern::silk, this);
    row_ = new Row(finish, std::move(icons), this);
    new OutlineItem(this);
    // Has to come last, because it goes through the children and moves row_.
    setWidth(width_);
}

// Lays out the children for a width, raised to the smallest column if it is less. A call with an
// unchanged width still has an effect: setSelected relies on it to hand selected_ to the outline.
void ThemeMiniatureItem::setWidth(double width) {
    // boundingRect() is made from width_, so this must come before the assignment.
    prepareGeometryChange();
    width_ = std::max(width, M::minimumColumn);
    for (QGraphicsItem* child : childItems()) {
        if (auto* backdrop = dynamic_cast<PreviewBackdropItem*>(child)) backdrop->setRect(boundingRect());
        if (auto* outline = dynamic_cast<OutlineItem*>(child)) outline->setFrame(boundingRect(), selected_);
    }
    row_->setPos(rowFrame().topLeft());
    update();
}

void ThemeMiniatureItem::setSelected(bool selected) {
    selected_ = selected;
    setWidth(width_);
}

// Centres the row both ways. A row 100 wide in a miniature of 120 would start at (120 - 100) / 2 =
// 10; a row wider than the miniature gets a negative start and is clipped equally at both ends.
QRectF ThemeMiniatureItem::rowFrame() const {
    const QSizeF size = rowSize();
    return {(width_ - size.width()) / 2, (M::miniatureHeight - size.height()) / 2, size.width(), size.height()};
}

QRectF ThemeMiniatureItem::iconFrame(int index) const { return row_->iconFrame(index).translated(rowFrame().topLeft()); }

// Serves as the children's clip, so its radius must stay the one OutlineItem starts from.
QPainterPath ThemeMiniatureItem::shape() const { return continuousRoundedRect(boundingRect(), M::clipRadius); }

// The children draw everything, but the base class requires an override.
void ThemeMiniatureItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

// --- The tile button ---

ThemeTileButton::ThemeTileButton(const ThemeLibrary::Tile& tile, std::vector<QImage> icons, QWidget* parent)
    : QAbstractButton(parent), tile_(tile) {
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(M::tileSpacing));
    scene_ = new QGraphicsScene(this);
    miniature_ = new ThemeMiniatureItem(tile.finish, std::move(icons));
    // The scene takes ownership of the miniature.
    scene_->addItem(miniature_);
    view_ = new QGraphicsView(scene_);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    view_->setStyleSheet(QStringLiteral("background: transparent"));
    view_->setFixedHeight(int(M::miniatureHeight));
    // Keeps the miniature in the view's top left corner; the default would centre the scene when
    // the sizes differ.
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The button takes the clicks.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keyboard focus stays with the button as well.
    view_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(view_);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(int(M::nameSpacing));
    // This stretch and the one at the end keep name and check mark centred as a pair.
    caption->addStretch(1);
    name_ = new QLabel;
    caption->addWidget(name_);
    check_ = new QLabel;
    check_->setPixmap(QPixmap::fromImage(
        SymbolIcon::image(QString::fromLatin1(ThemeLibrary::tileCheckSymbol), 14, SettingsLook::accent)));
    caption->addWidget(check_);
    caption->addStretch(1);
    layout->addLayout(caption);
    // Needs the name, check mark and miniature created above.
    setTile(tile);
}

// Takes over name, selection and accessibility label. The miniature is only told about the
// selection and keeps drawing the finish it was built with.
void ThemeTileButton::setTile(const ThemeLibrary::Tile& tile) {
    tile_ = tile;
    name_->setText(tile.name);
    QFont font = SettingsLook::body();
    font.setWeight(tile.selected ? QFont::DemiBold : QFont::Normal);
    name_->setFont(font);
    check_->setVisible(tile.selected);
    miniature_->setSelected(tile.selected);
    setAccessibleName(tile.accessibilityLabel());
    // Must come before setChecked, which does nothing on a button that is not checkable.
    setCheckable(true);
    setChecked(tile.selected);
}

QSize ThemeTileButton::sizeHint() const { return {160, int(M::miniatureHeight + M::tileSpacing + 18)}; }

// The width can shrink to the same smallest column that setWidth enforces, while the height stays
// that of the size hint.
QSize ThemeTileButton::minimumSizeHint() const { return {int(M::minimumColumn), sizeHint().height()}; }

// The child widgets draw the tile; QAbstractButton leaves this method pure virtual, so an empty
// body is required.
void ThemeTileButton::paintEvent(QPaintEvent*) {}

void ThemeTileButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    const double width = event->size().width();
    // The order matters: the miniature takes the new width first, and the scene's rectangle is
    // then read from its new bounds.
    miniature_->setWidth(width);
    scene_->setSceneRect(miniature_->boundingRect());
}

// --- The page ---

std::vector<QImage> ThemeLibraryView::exampleIcons(const Workspace* workspace) {
    std::vector<QImage> icons;
    if (!workspace) return icons;
    const auto& examples = PanelPreview::examples();
    // Stops at the places a row has; a shorter list of examples gives fewer icons, which
    // Row::paint accepts.
    for (std::size_t i = 0; i < examples.size() && int(i) < M::icons; ++i)
        icons.push_back(workspace->iconForFile(examples[i].bundlePath));
    return icons;
}

ThemeLibraryView::ThemeLibraryView(StyleBook& book, const Workspace* workspace, QWidget* parent)
    : QScrollArea(parent), model_(book) {
    setObjectName(QStringLiteral("themesPage"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(content);
    const int margin = int(M::margin);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(M::spacing));

    builtinsHeading_ = new QLabel(L(ThemeLibrary::builtinsHeading));
    builtinsHeading_->setFont(SettingsLook::font(13, true));
    layout->addWidget(builtinsHeading_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(int(M::columnGap));
    grid->setVerticalSpacing(int(M::rowGap));
    // Fetched once for all tiles. Each tile gets its own copy of the list, which is cheap because
    // QImage shares its pixels.
    const std::vector<QImage> icons = exampleIcons(workspace);
    int index = 0;
    for (const ThemeLibrary::Tile& tile : model_.tiles()) {
        auto* button = new ThemeTileButton(tile, icons);
        // A copy for the click handler, which runs long after the loop's tile is gone.
        const PanelFinish finish = tile.finish;
        connect(button, &QAbstractButton::clicked, this, [this, finish] { model_.apply(finish); });
        // Fills row by row: with three columns, index 4 lands in row 1, column 1, both counted
        // from 0.
        grid->addWidget(button, index / M::columns, index % M::columns);
        tiles_.push_back(button);
        ++index;
    }
    // Equal stretch shares spare width evenly, whatever the length of the names.
    for (int c = 0; c < M::columns; ++c) grid->setColumnStretch(c, 1);
    layout->addLayout(grid);

    divider_ = new QFrame;
    static_cast<QFrame*>(divider_)->setFrameShape(QFrame::HLine);
    divider_->setStyleSheet(QStringLiteral("color: rgba(0,0,0,30)"));
    divider_->setContentsMargins(0, int(M::dividerMargin), 0, 0);
    layout->addWidget(divider_);
    savedHeading_ = new QLabel(L(ThemeLibrary::savedHeading));
    savedHeading_->setFont(SettingsLook::font(13, true));
    layout->addWidget(savedHeading_);
    savedBox_ = new QWidget;
    savedLayout_ = new QVBoxLayout(savedBox_);
    savedLayout_->setContentsMargins(0, 0, 0, 0);
    savedLayout_->setSpacing(6);
    layout->addWidget(savedBox_);
    layout->addStretch(1);
    // The scroll area takes ownership of the content, and QScrollArea wants the content's layout
    // in place before this call.
    setWidget(content);

    connect(&model_, &ThemeLibrary::changed, this, &ThemeLibraryView::refresh);
    // Builds the first saved rows and sets what is visible; up to here only the tiles exist.
    refresh();
}

void ThemeLibraryView::refresh() {
    const std::vector<ThemeLibrary::Tile> tiles = model_.tiles();
    // Tiles are matched by position and none are added or removed here. The model must keep their
    // order, since each button's miniature and click handler hold the finish from construction.
    for (std::size_t i = 0; i < tiles.size() && i < tiles_.size(); ++i) tiles_[i]->setTile(tiles[i]);
    const bool saved = model_.showsSaved();
    divider_->setVisible(saved);
    savedHeading_->setVisible(saved);
    savedBox_->setVisible(saved);
    rebuildSaved();
    followRemoval();
}

void ThemeLibraryView::rebuildSaved() {
    std::vector<ThemeLibrary::SavedRow> now = model_.savedRows();
    const auto same = [](const ThemeLibrary::SavedRow& a, const ThemeLibrary::SavedRow& b) {
        return a.id == b.id && a.name == b.name && a.symbol == b.symbol && a.current == b.current;
    };
    // Leaves the widgets alone when nothing compared has changed. The form with both ends also
    // reports lists of different length as unequal, so an added or deleted row leads to a rebuild.
    if (std::equal(now.begin(), now.end(), shownRows_.begin(), shownRows_.end(), same)) return;
    shownRows_ = now;
    // Holds plain pointers to the widgets deleted below, so it is emptied first.
    rows_.clear();
    // takeAt hands over the layout item but not the widget in it, so both are deleted. It returns
    // null once the layout is empty, which ends the loop.
    while (QLayoutItem* item = savedLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ThemeLibrary::SavedRow& row : now) {
        auto* line = new QWidget;
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 2, 0, 2);
        h->setSpacing(int(M::savedSpacing));
        auto* apply = new QPushButton;
        apply->setFlat(true);
        apply->setCursor(Qt::PointingHandCursor);
        apply->setText(row.name);
        apply->setIcon(QIcon(QPixmap::fromImage(SymbolIcon::image(row.symbol, 16, SettingsLook::accent))));
        apply->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 4px 0; }"));
        apply->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        h->addWidget(apply, 1);
        auto* check = new QLabel;
        check->setPixmap(QPixmap::fromImage(
            SymbolIcon::image(QString::fromLatin1(ThemeLibrary::checkSymbol), 14, SettingsLook::accent)));
        check->setVisible(row.current);
        h->addWidget(check);
        auto* title = new QLabel(row.layoutTitle);
        SettingsLook::setTextColor(title, SettingsLook::secondaryText);
        h->addWidget(title);
        auto* trash = new GlassButton(GlassButton::Kind::borderless);
        trash->setText(row.deleteLabel);
        trash->setSymbol(QString::fromLatin1(ThemeLibrary::trashSymbol));
        trash->setShowsTitle(false);
        trash->setTint(QColor(0xFF, 0x3B, 0x30));
        h->addWidget(trash);
        savedLayout_->addWidget(line);
        // The handlers keep the id and not a position, because positions shift when a row is
        // deleted.
        const QUuid id = row.id;
        connect(apply, &QAbstractButton::clicked, this, [this, id] { model_.applySaved(id); });
        connect(trash, &QAbstractButton::clicked, this, [this, id] { model_.askToDelete(id); });
        rows_.push_back(SavedRowView{id, apply, check, title, trash});
    }
}

// Opens the alert for a waiting removal unless one is already up, as refresh can run again
// meanwhile. alert_ is a QPointer and turns null when the closed alert is deleted, which lets the
// next removal open a new one.
void ThemeLibraryView::followRemoval() {
    if (!model_.removal() || alert_) return;
    alert_ = new SettingsAlert(model_.removalTitle(), QString(), L(ThemeLibrary::cancelButton),
                               L(ThemeLibrary::deleteButton), SettingsAlert::Role::destructive, window());
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    // The answer goes straight to the model; the rows here change only through a later refresh.
    connect(alert_, &SettingsAlert::confirmed, &model_, &ThemeLibrary::confirmRemoval);
    connect(alert_, &SettingsAlert::cancelled, &model_, &ThemeLibrary::cancelRemoval);
    alert_->place();
    alert_->show();
}

}  // namespace ovinta
