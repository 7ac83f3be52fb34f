/*
 * Draws one gallery entry as a picture or a large icon with border, caption and badge, and reports
 * hover, choice and the first sight of its image. The setters store a value and call relook(),
 * which derives the whole appearance into look_; paint() then reads look_ and the pixmaps and
 * texts prepared beforehand. Scaling happens when an image arrives, not while painting. The quit
 * control and the pointer region exist only when the context tracks the pointer.
 */
#include "panel/views/window_tile.h"

#include "appearance/views/sample_window.h"
#include "panel/badge_overlay.h"
#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/badge_overlay_item.h"
#include "panel/views/pointer_region_item.h"
#include "panel/views/quit_hover_item.h"
#include "panel/views/symbol_icon.h"
#include "runtime/checked_geometry.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;
using panel_colors::withOpacity;

namespace {
// Pixels per point of the prepared pictures.
constexpr double pictureScale = 2;
}  // namespace

WindowTile::WindowTile(int index, GalleryEntry item, const Context& context, double width,
                       std::optional<QString> sampleTitle, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      index_(index),
      item_(std::move(item)),
      context_(context),
      width_(width),
      sampleTitle_(std::move(sampleTitle)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    // The look comes first: the texts, the tooltip and the icon's size below are all taken from
    // it.
    relook();
    fitTexts();
    setToolTip(look_.help);
    const double side = look_.icon.width();
    if (!item_.icon.isNull() && side > 0) {
        // The zoom of paintIcon() is counted in so that the enlarged icon stays sharp: 64 points
        // at a zoom of 1.2 need 153.6, so 154 pixels.
        const int px = checkedCast<int>(std::ceil(side * context_.style.iconZoom() * pictureScale));
        icon_ = QPixmap::fromImage(item_.icon.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    if (context_.showImages)
        placeholder_ = QPixmap::fromImage(SymbolIcon::image(QStringLiteral("macwindow"),
                                                            WindowTileLook::placeholderSymbolSize,
                                                            withOpacity(primary(context_.scheme), 0.3)));
    if (context_.tracksPointer) {
        region_ = new PointerRegionItem(size(), [this](bool inside, QPointF screen) {
            // onHover is looked up at each call, so it may be set after the tile is made.
            if (onHover) onHover(index_, inside, screen);
        }, this);
        // The quit control spans the tile without its caption, which size() adds below
        // context_.height.
        quitHover_ = new QuitHoverItem(new QuitHover(context_.style, context_.height, context_.showImages, context_.quit),
                                       QSizeF(width_, context_.height), this);
        quitHover_->onReplacesBadge = [this](bool) { update(); };
    }
}

WindowTile::~WindowTile() = default;

QSizeF WindowTile::size() const {
    return {width_, context_.height + WindowTileLook::captionHeight(context_.style, context_.format)};
}

QRectF WindowTile::boundingRect() const { return {QPointF(0, 0), size()}; }

// Gathers every input afresh from the members, so a setter has to store its value before calling
// this. Code that depends on the new look, such as checkPresented(), has to come after.
void WindowTile::relook() {
    WindowTileLook::Input in;
    in.item = item_;
    in.style = context_.style;
    in.format = context_.format;
    in.selected = selected_;
    in.hovered = hovered_;
    in.hasImage = !image_.isNull();
    in.height = context_.height;
    in.showImages = context_.showImages;
    in.sampleTitle = sampleTitle_;
    in.sampleImage = context_.sampleImage;
    in.badge = badge_;
    in.increaseContrast = context_.increaseContrast;
    in.scheme = context_.scheme;
    look_ = WindowTileLook::make(in, width_);
    update();
}

// Texts are fitted ahead so that paint() need not measure them. Without a caption the shown
// strings stay empty and paint() skips them.
void WindowTile::fitTexts() {
    titleFont_ = SystemFont::font(context_.style.textSize(), SystemFont::Weight::semibold);
    subtitleFont_ = TextStyles::font(TextStyle::callout);
    if (!look_.caption) return;
    shownTitle_ = SystemFont::fittedMiddle(titleFont_, look_.title, look_.caption->width());
    shownSubtitle_ = SystemFont::fitted(subtitleFont_, look_.subtitle, look_.caption->width());
}

void WindowTile::setState(bool selected, bool hovered) {
    if (selected == selected_ && hovered == hovered_) return;
    const bool hoverChanged = hovered != hovered_;
    selected_ = selected;
    hovered_ = hovered;
    relook();
    // The quit target depends on hover and not on selection, so a mere change of selection leaves
    // it alone.
    if (hoverChanged) updateQuitTarget();
}

void WindowTile::updateQuitTarget() {
    if (!quitHover_) return;
    // An empty target takes the control away, which happens when the tile is not hovered or the
    // context offers no quitControl.
    quitHover_->setTarget(hovered_ && context_.quitControl ? context_.quitControl(item_.appIndex) : std::nullopt);
}

void WindowTile::setQuitSettings(const QuitHover::Settings& settings) {
    context_.quit = settings;
    if (quitHover_) quitHover_->hover().setSettings(settings);
}

void WindowTile::setImage(const QImage& image) {
    // The key tells whether this is the same image without comparing pixels, and it spares the
    // scaling below. Two null images also count as equal.
    if (image.cacheKey() == image_.cacheKey()) return;
    image_ = image;
    picture_ = QPixmap();
    if (!image_.isNull()) {
        // The picture is scaled to fit the area at two pixels per point: for 200 by 120 points the
        // limit is 400 by 240 pixels, and an image of 1600 by 1200 becomes 320 by 240.
        const QSizeF area = look_.pictureArea.size() * pictureScale;
        picture_ = QPixmap::fromImage(image_.scaled(checkedSize(area), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // relook() turns the picture kind over to the new image, or back after a null one, and
    // checkPresented() reads that kind.
    relook();
    checkPresented();
}

void WindowTile::setBadge(std::optional<AppBadge> badge) {
    if (badge == badge_) return;
    badge_ = std::move(badge);
    relook();
}

void WindowTile::setOnScreen(bool onScreen) {
    if (onScreen == onScreen_) return;
    onScreen_ = onScreen;
    checkPresented();
}

// Reports the step from not shown to shown. A second image that replaces the first on screen gives
// no new call, while leaving the screen and coming back does. presentedNow_ is set before the
// callback, so a call back into the tile from there finds the new state.
void WindowTile::checkPresented() {
    const bool now = onScreen_ && look_.picture == WindowTileLook::Picture::image;
    if (now == presentedNow_) return;
    presentedNow_ = now;
    if (now && presented) presented();
}

void WindowTile::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QPainter& p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = continuousRoundedRect(look_.outline, look_.outlineRadius);
    if (look_.fillColor.alpha() > 0) p.fillPath(outline, look_.fillColor);

    // The icon look has the icon as its main content; the others draw a picture with the icon over
    // it, which is why only those give the icon a shadow.
    if (look_.picture == WindowTileLook::Picture::icon) {
        paintIcon(p, look_.icon, false);
    } else {
        paintPicture(p);
        paintIcon(p, look_.icon, true);
    }

    if (look_.borderWidth > 0) {
        const double w = look_.borderWidth;
        QPen pen(look_.borderColor, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The path is moved in by half the border's width, so a border of 3 reaches from the
        // outline to 3 points inside it and does not spill out. The radius shrinks by the same
        // half, down to 0.
        p.drawPath(continuousRoundedRect(look_.outline.adjusted(w / 2, w / 2, -w / 2, -w / 2),
                                         std::max(look_.outlineRadius - w / 2, 0.0)));
    }

    if (look_.caption && look_.captionOpacity > 0) {
        p.save();
        // Multiplying keeps the opacity the painter already has from the item or its parents.
        p.setOpacity(p.opacity() * look_.captionOpacity);
        const QRectF c = *look_.caption;
        // Room for one line of the title: a text size of 13 gives 16.9, rounded up to 17, plus 2
        // makes 19. The subtitle starts below it.
        const double line = std::ceil(1.3 * context_.style.textSize()) + 2;
        p.setFont(titleFont_);
        p.setPen(withOpacity(primary(context_.scheme), 0.9));
        p.drawText(QRectF(c.left(), c.top(), c.width(), line), Qt::AlignCenter, shownTitle_);
        if (look_.showsSubtitle && !shownSubtitle_.isEmpty()) {
            p.setFont(subtitleFont_);
            p.setPen(secondary(context_.scheme));
            p.drawText(QRectF(c.left(), c.top() + line + WindowTileLook::captionLineSpacing, c.width(),
                              WindowTileLook::subtitleLine),
                       Qt::AlignCenter, shownSubtitle_);
        }
        p.restore();
    }
}

void WindowTile::paintPicture(QPainter& p) {
    const QRectF area = look_.pictureArea;
    p.save();
    p.setClipPath(continuousRoundedRect(area, WindowTileLook::pictureRadius), Qt::IntersectClip);
    // The dark backing shows wherever the picture leaves the area free; 0.18 of 255 is 45.9, so
    // the alpha is 46.
    p.fillRect(area, QColor(0, 0, 0, checkedCast<int>(std::round(0.18 * 255))));
    switch (look_.picture) {
    case WindowTileLook::Picture::image: {
        QSizeF s = QSizeF(picture_.size()) / pictureScale;
        // Fitted again to the present area, since relook() may have changed the look after
        // setImage() scaled the pixmap. A picture of 320 by 240 pixels in 200 by 120 points is
        // drawn 160 by 120, with 20 points free on either side.
        s.scale(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.center().x() - s.width() / 2, area.center().y() - s.height() / 2, s.width(), s.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, picture_, QRectF(picture_.rect()));
        break;
    }
    case WindowTileLook::Picture::sample:
        SampleWindow{item_.appIndex}.paint(
            p, area, {SystemFont::font(11), SystemFont::monospaced(12), &SymbolIcon::paint});
        break;
    case WindowTileLook::Picture::placeholder: {
        const double s = WindowTileLook::placeholderSymbolSize;
        p.drawPixmap(QRectF(area.center().x() - s / 2, area.center().y() - s / 2, s, s), placeholder_,
                     QRectF(placeholder_.rect()));
        break;
    }
    // paint() handles the icon look itself and does not come here with it; the case completes the
    // switch.
    case WindowTileLook::Picture::icon: break;
    }
    p.restore();
}

void WindowTile::paintIcon(QPainter& p, const QRectF& square, bool shadow) {
    if (square.isEmpty()) return;
    if (shadow) {
        // A soft drop 2 points down.
        p.save();
        p.setPen(Qt::NoPen);
        // Four faint layers, 2 points larger per side down to 0.5, overlap to a soft edge: the rim
        // gets one layer of alpha 14, the middle all four, about a fifth black.
        for (int i = 4; i >= 1; --i) {
            p.setBrush(QColor(0, 0, 0, 14));
            const double grow = i;
            p.drawRoundedRect(square.translated(0, 2).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2),
                              square.width() * 0.22, square.width() * 0.22);
        }
        p.restore();
    }
    p.save();
    // The clip is set before the zoom so that it keeps the square's true size. At a zoom of 1.2 a
    // square of 50 is drawn 60 wide and loses 5 points on each side.
    p.setClipRect(square, Qt::IntersectClip);
    const double zoom = context_.style.iconZoom();
    // Moving the centre to the origin and back makes the zoom grow from the middle of the square.
    p.translate(square.center());
    p.scale(zoom, zoom);
    p.translate(-square.center());
    if (!icon_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(square, icon_, QRectF(icon_.rect()));
    } else {
        SymbolIcon::paint(p, QStringLiteral("app"), square, withOpacity(primary(context_.scheme), 0.8));
    }
    p.restore();
    // Drawn after restore(), so the badge is neither zoomed nor cut at the icon's square.
    if (badge_) BadgeOverlayItem::paint(p, square, BadgeOverlay::make(badge_, square.width(), context_.style, false));
}

// Accepting the press makes the tile the mouse grabber; without that Qt would not send it the
// release.
void WindowTile::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->accept(); }

void WindowTile::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // A release outside the tile chooses nothing, so a press can be called off by dragging away.
    // The caption belongs to the bounds and counts as inside.
    if (boundingRect().contains(event->pos()) && onChoose) onChoose(index_);
}

}  // namespace ovinta
