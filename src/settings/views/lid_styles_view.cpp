/*
 * Lays out clickable style tiles in a set number of columns and paints each one from the
 * measurements LidStyles gives for its width. A click only calls the owner's callback; the ring
 * moves when the owner hands a profile to setProfile, which asks LidStyles about each tile in
 * turn. Height follows width: heightForWidth and place both take the row height from
 * LidStyleTile::height, and have to agree for the tiles to fit the space the layout reserves.
 */
#include "settings/views/lid_styles_view.h"

#include "lid/lid_style.h"
#include "panel/system_font.h"
#include "settings/lid_styles.h"
#include "settings/views/lid_preview.h"
#include "settings/views/settings_look.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ovinta {

namespace {

// The callout text style.
constexpr double calloutSize = 12;

QFont callout(bool semibold) {
    return SystemFont::font(calloutSize, semibold ? SystemFont::Weight::semibold : SystemFont::Weight::regular);
}

}  // namespace

LidStyleTile::LidStyleTile(LidStyle style, QWidget* parent) : QAbstractButton(parent), style_(style) {
    setObjectName(QStringLiteral("lidStyleTile"));
    setCursor(Qt::PointingHandCursor);
    setText(title(style));
    setAccessibleName(title(style));
    setToolTip(LidStyles::tooltip(style));
    preview_ = new LidPreview(LidStyles::previewRadius, this);
    // Clicks on the preview fall through to the tile, which is the button.
    preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LidStyleTile::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    // Selection is kept apart from the button's checked state, so it is put into words here for
    // assistive tools.
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

double LidStyleTile::height(double width) {
    const auto t = LidStyles::tile(width);
    // Measured with the semibold font even for an unselected tile, so the height does not depend
    // on the selection and the rows stay put when the choice moves.
    return std::ceil(t.titleTop + SystemFont::lineHeight(callout(true)));
}

QFont LidStyleTile::titleFont() const {
    return SystemFont::shrinkToFit(callout(selected_), text(), width(), LidStyles::titleMinimumScale);
}

QString LidStyleTile::shownTitle() const { return SystemFont::fitted(titleFont(), text(), width()); }

void LidStyleTile::resizeEvent(QResizeEvent*) {
    const auto t = LidStyles::tile(width());
    preview_->setGeometry(t.preview.toAlignedRect());
    // Every tile shows its style at the defaults, whatever is stored.
    preview_->showEffect(LidStyles::previewEffect(style_), LidStyles::previewAmount);
}

void LidStyleTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto t = LidStyles::tile(width());
    if (selected_) {
        // Stroked inside its bounds.
        const double half = LidStyles::ringWidth / 2;
        // A pen straddles its path, so the rectangle and the radius both shrink by half the ring's
        // width: a width of 3 would inset by 1.5 and put the stroke's outer edge on t.ring.
        QPen pen(SettingsLook::accent, LidStyles::ringWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(t.ring.adjusted(half, half, -half, -half), LidStyles::ringRadius - half,
                          LidStyles::ringRadius - half);
    }
    const QFont font = titleFont();
    p.setFont(font);
    p.setPen(SettingsLook::text);
    p.drawText(QRectF(0, t.titleTop, width(), SystemFont::lineHeight(font) + 2), Qt::AlignHCenter | Qt::AlignTop,
               shownTitle());
}

LidStylesView::LidStylesView(int columns, std::function<void(LidStyle)> choose, QWidget* parent)
    : QWidget(parent), columns_(columns) {
    setObjectName(QStringLiteral("lidStyles"));
    for (LidStyle style : LidStyles::styles()) {
        auto* tile = new LidStyleTile(style, this);
        connect(tile, &QAbstractButton::clicked, this, [choose, style] {
            // The callback may be empty, in which case a click does nothing.
            if (choose) choose(style);
        });
        tiles_.push_back(tile);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LidStylesView::setProfile(const LidProfile& profile) {
    for (LidStyleTile* tile : tiles_) tile->setSelected(LidStyles::selected(profile, tile->style()));
}

int LidStylesView::heightForWidth(int width) const {
    // Rounds up so that a part-filled last row counts: 7 tiles in 3 columns give (7 + 3 - 1) / 3 =
    // 3. columns_ must not be zero, here or in place.
    const int rows = (int(tiles_.size()) + columns_ - 1) / columns_;
    const double column = LidStyles::columnWidth(width, columns_);
    return int(std::ceil(rows * LidStyleTile::height(column) + (rows - 1) * LidStyles::rowSpacing));
}

QSize LidStylesView::sizeHint() const { return QSize(600, heightForWidth(600)); }

void LidStylesView::resizeEvent(QResizeEvent*) { place(); }

void LidStylesView::place() {
    const double column = LidStyles::columnWidth(width(), columns_);
    const double tileHeight = LidStyleTile::height(column);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int row = int(i) / columns_, col = int(i) % columns_;
        const QRectF r(col * (column + LidStyles::columnSpacing), row * (tileHeight + LidStyles::rowSpacing), column,
                       tileHeight);
        // Rounds outwards to whole pixels: a tile from 110.6 to 210.9 covers 110 to 211, so a
        // fractional column does not cut its tile short.
        tiles_[i]->setGeometry(r.toAlignedRect());
    }
}

}  // namespace ovinta
