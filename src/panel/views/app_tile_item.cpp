#include "panel/views/app_tile_item.h"

#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/badge_overlay_item.h"
#include "panel/views/panel_text.h"
#include "panel/views/pointer_region_item.h"
#include "panel/views/quit_hover_item.h"
#include "panel/views/symbol_icon.h"
#include "runtime/checked_cast.h"
#include "runtime/pool_jobs.h"

#include <QGraphicsEffect>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;
using panel_colors::withOpacity;

namespace {

// `rect` scaled by `scale` about `centre`.
QRectF scaledAbout(QPointF centre, double scale, const QRectF& rect) {
    return QRectF(centre + (rect.topLeft() - centre) * scale, rect.size() * scale);
}

// The painter's coordinates scaled by `scale` about `centre`.
void scaleAbout(QPainter& p, QPointF centre, double scale) {
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
}

}  // namespace

AppTileItem::AppTileItem(int index, GalleryItem item, const Context& context, QGraphicsItem* parent)
    : QGraphicsObject(parent), index_(index), item_(std::move(item)), context_(context) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setToolTip(helpText());
    animation_ = new QPropertyAnimation(this, "iconScale", this);
    setItem(item_);
    relook(false);
    buildControls();
}

// Outside previews: the pointer region that reports hover (whichever application is active) and
// the quit button's overlay, which takes the badge's corner while it shows.
void AppTileItem::buildControls() {
    delete quitHover_;
    delete region_;
    quitHover_ = nullptr;
    region_ = nullptr;
    badgeReplaced_ = false;
    if (context_.preview) return;
    region_ = new PointerRegionItem(context_.cell, [this](bool inside, QPointF screen) {
        if (onHover) onHover(index_, inside, screen);
    }, this);
    quitHover_ = new QuitHoverItem(new QuitHover(context_.style, std::nullopt, false, context_.quit),
                                   context_.cell, this);
    quitHover_->onReplacesBadge = [this](bool replaced) {
        if (replaced == badgeReplaced_) return;
        badgeReplaced_ = replaced;
        badgeImage_.clear();
        update();
    };
    updateQuitTarget();
}

void AppTileItem::updateQuitTarget() {
    if (!quitHover_) return;
    quitHover_->setTarget(hovered_ && context_.quitControl ? context_.quitControl(item_.key(index_)) : std::nullopt);
}

BadgeOverlay AppTileItem::badgeOverlay() const {
    return BadgeOverlay::make(badge_, context_.style.iconSize(), context_.style, badgeReplaced_);
}

void AppTileItem::setItem(GalleryItem item) {
    item_ = std::move(item);
    setToolTip(helpText());
    // Scaled when first drawn: a face kept from an earlier panel needs none.
    icon_ = QPixmap();
    face_.clear();
    updateCaptions();
    update();
}

void AppTileItem::setContext(const Context& context) {
    context_ = context;
    badgeImage_.clear();
    setItem(item_);
    relook(false);
    buildControls();
}

void AppTileItem::setQuitSettings(const QuitHover::Settings& settings) {
    context_.quit = settings;
    if (quitHover_) quitHover_->hover().setSettings(settings);
}

void AppTileItem::setState(bool selected, bool hovered) {
    if (selected == selected_ && hovered == hovered_) return;
    const bool hoverChanged = hovered != hovered_;
    selected_ = selected;
    hovered_ = hovered;
    relook(hoverChanged);
    if (hoverChanged) updateQuitTarget();
}

void AppTileItem::setBadge(std::optional<AppBadge> badge) {
    if (badge == badge_) return;
    badge_ = std::move(badge);
    badgeImage_.clear();
    refreshBounds();
    update();
}

void AppTileItem::setIconScale(qreal scale) {
    if (scale != iconScale_) {
        face_.clear();
        badgeImage_.clear();
    }
    iconScale_ = scale;
    refreshBounds();
    update();
}

void AppTileItem::relook(bool animate) {
    AppTileLook::State state{selected_, hovered_, context_.increaseContrast, item_.detail.has_value()};
    look_ = AppTileLook::make(context_.style, context_.cell, context_.caption, state, context_.scheme, context_.motion);
    plate_.clear();
    const auto animation = context_.motion.animation();
    if (animate && animation && animation_) {
        animation_->stop();
        animation_->setDuration(checkedCast<int>(std::round(animation->seconds * 1000)));
        animation_->setEasingCurve(animation->curve);
        animation_->setStartValue(iconScale_);
        animation_->setEndValue(look_.iconScale);
        animation_->start();
    } else {
        if (animation_) animation_->stop();
        if (iconScale_ != look_.iconScale) {
            face_.clear();
            badgeImage_.clear();
        }
        iconScale_ = look_.iconScale;
    }
    updateCaptions();
    update();
}

// Laid out for the name, the look and the scheme; the halo and shadow stay while only the colour
// changes (a selected grid tile's caption over the selection fill).
void AppTileItem::updateCaptions() {
    if (!look_.caption) {
        name_ = {};
        detail_ = {};
        refreshBounds();
        return;
    }
    const ColorScheme scheme = look_.captionScheme.value_or(context_.scheme);
    PanelText name;
    name.text = item_.name;
    name.font = SystemFont::font(context_.style.textSize(), SystemFont::Weight::medium);
    name.color = withOpacity(primary(scheme), 0.88);
    name.alignment = look_.horizontal ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter;
    name.minimumScale = look_.nameMinimumScale;
    name.halo = context_.halo;
    name.haloRadius = context_.haloRadius;
    name.shadow = QColor(0, 0, 0, 64);
    PanelText detail = name;
    detail.text = item_.detail.value_or(QString());
    detail.font = SystemFont::font(10, SystemFont::Weight::regular);
    detail.color = secondary(scheme);
    detail.shadow = Qt::transparent;
    name_.set(std::move(name), *look_.caption);
    detail_.set(std::move(detail), look_.detail && item_.detail ? *look_.detail : QRectF());
    refreshBounds();
}

// The cell, the captions with their halo and shadow, and the badge at the icon's hover scale: all
// that paint() can touch, so a repaint of the tile's area leaves nothing behind.
void AppTileItem::refreshBounds() {
    QRectF reach(QPointF(0, 0), context_.cell);
    if (!name_.isEmpty()) reach |= name_.bounds();
    if (!detail_.isEmpty()) reach |= detail_.bounds();
    if (badge_) reach |= badgeReach();
    if (reach == bounds_) return;
    prepareGeometryChange();
    bounds_ = reach;
}

// The badge with its shadow at every scale the icon's hover passes through: it sits off the
// icon's centre, so the smallest and the largest scale each bound a side.
QRectF AppTileItem::badgeReach() const {
    const QPointF centre = look_.icon.center();
    const QRectF badge = BadgeOverlayItem::reach(look_.icon, badgeOverlay());
    const double least = std::min(1.0, iconScale_);
    const double most = std::max({1.0, iconScale_, context_.motion.scale(true)});
    return scaledAbout(centre, least, badge) | scaledAbout(centre, most, badge);
}

QRectF AppTileItem::boundingRect() const { return bounds_; }

// The selection's fill and border.
void AppTileItem::paintPlate(QPainter& p) const {
    const QPainterPath shape = continuousRoundedRect(look_.fill, look_.fillRadius);
    if (look_.fillColor.alpha() > 0) p.fillPath(shape, look_.fillColor);
    if (look_.borderWidth > 0) {
        const double w = look_.borderWidth;
        p.setPen(QPen(look_.borderColor, w));
        p.setBrush(Qt::NoBrush);
        p.drawPath(continuousRoundedRect(look_.fill.adjusted(w / 2, w / 2, -w / 2, -w / 2),
                                         std::max(look_.fillRadius - w / 2, 0.0)));
    }
}

void AppTileItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const bool drawn = drawnBy_ == painter;
    drawnBy_ = nullptr;
    if (drawn) return;
    QPainter& p = *painter;
    const QTransform device = p.deviceTransform();
    if (DeviceImage::keepable(device)) {
        // What is not kept for this transform yet is rendered now.
        if (hasPlate()) ensurePlate(device);
        ensureFace(device);
        ensureBadge(device);
        if (showsCaptions()) {
            name_.prepare(device);
            if (showsDetail()) detail_.prepare(device);
        }
        DeviceImage::Run run(p);
        addParts(run, device, p.opacity());
        run.draw();
        return;
    }
    // Rotated or sheared: drawn straight.
    p.setRenderHint(QPainter::Antialiasing);
    if (hasPlate()) paintPlate(p);
    paintIcon(p);
    paintScaledBadge(p);
    if (showsCaptions()) {
        p.save();
        p.setOpacity(p.opacity() * look_.captionOpacity);
        name_.paint(p);
        if (showsDetail()) detail_.paint(p);
        p.restore();
    }
}

bool AppTileItem::showsCaptions() const { return look_.caption && look_.captionOpacity > 0; }
bool AppTileItem::showsDetail() const { return look_.detail && item_.detail; }

// The kept parts in the order they are painted: the plate, the icon, its badge, the captions.
void AppTileItem::addParts(DeviceImage::Run& run, const QTransform& device, double opacity) const {
    if (hasPlate()) run.add(plate_, device, opacity);
    run.add(face_, device, opacity);
    if (badge_) run.add(badgeImage_, device, opacity);
    if (!showsCaptions()) return;
    const double captions = opacity * look_.captionOpacity;
    name_.addTo(run, device, captions);
    if (showsDetail()) detail_.addTo(run, device, captions);
}

namespace {
// Whether anything under `item` paints (each child paints after its parent, apart from a run).
bool hasPaintingChild(const QGraphicsItem& item) {
    for (const QGraphicsItem* child : item.childItems())
        if (child->isVisible() && (!(child->flags() & QGraphicsItem::ItemHasNoContents) || hasPaintingChild(*child)))
            return true;
    return false;
}
}  // namespace

bool AppTileItem::addTo(DeviceImage::Run& run, const QTransform& device, double opacity, const QPainter* painter) {
    if (unprepared(device) || !DeviceImage::keepable(device) || (animation_ && animation_->state() == QAbstractAnimation::Running) ||
        !isVisible() || this->opacity() < 1 || !transform().isIdentity() || rotation() != 0 || scale() != 1 ||
        !transformations().isEmpty() || graphicsEffect() ||
        (flags() & (ItemClipsToShape | ItemIgnoresParentOpacity | ItemIgnoresTransformations)) || hasPaintingChild(*this))
        return false;
    // Every part fits now: none of the adds fails.
    addParts(run, device, opacity);
    drawnBy_ = painter;
    return true;
}

bool AppTileItem::hasPlate() const { return look_.fillColor.alpha() > 0 || look_.borderWidth > 0; }

void AppTileItem::ensurePlate(const QTransform& device) {
    if (plate_.fits(device)) return;
    // Every tile in the same state shares one, program-wide.
    DeviceImage::Key key("tile plate");
    key << look_.fill << look_.fillRadius << look_.fillColor << look_.borderWidth << look_.borderColor;
    plate_.ensure(key, device, [&] { plate_.render(device, look_.fill, [this](QPainter& q) { paintPlate(q); }); });
}

void AppTileItem::prepareFor(const QTransform& device) {
    // One part a call, each of them once at most.
    for (int part = 0; part <= int(Part::detail) && prepareNext(device); ++part) {
    }
}

// The first of its kept parts, in the order they are drawn ahead, not rendered for `device`.
std::optional<AppTileItem::Part> AppTileItem::unprepared(const QTransform& device) const {
    if (!DeviceImage::keepable(device)) return std::nullopt;
    if (!face_.fits(device)) return Part::face;
    if (badge_ && !badgeImage_.fits(device)) return Part::badge;
    if (hasPlate() && !plate_.fits(device)) return Part::plate;
    if (!name_.isPreparedFor(device)) return Part::name;
    if (!detail_.isPreparedFor(device)) return Part::detail;
    return std::nullopt;
}

bool AppTileItem::prepareNext(const QTransform& device) {
    const auto part = unprepared(device);
    if (!part) return false;
    switch (*part) {
    case Part::face: ensureFace(device); break;
    case Part::badge: ensureBadge(device); break;
    case Part::plate: ensurePlate(device); break;
    case Part::name: name_.prepare(device); break;
    case Part::detail: detail_.prepare(device); break;
    }
    return true;
}

bool AppTileItem::isPreparedFor(const QTransform& device) const { return !unprepared(device); }

void AppTileItem::ensureFace(const QTransform& device) {
    if (!DeviceImage::keepable(device) || face_.fits(device)) return;
    const auto render = [&] { face_.render(device, look_.icon, [this](QPainter& p) { paintIcon(p); }); };
    if (animation_ && animation_->state() == QAbstractAnimation::Running) {
        // A hover scale in passing: drawn for this frame, kept for no other panel.
        render();
        return;
    }
    // Everything the icon is drawn from.
    DeviceImage::Key key("tile face");
    key << look_.icon << context_.style.iconZoom() << iconScale_ << item_.icon.cacheKey();
    if (item_.icon.isNull()) key << primary(context_.scheme);
    face_.ensure(key, device, render);
}

void AppTileItem::ensureBadge(const QTransform& device) {
    if (!badge_ || !DeviceImage::keepable(device) || badgeImage_.fits(device)) return;
    const BadgeOverlay badge = badgeOverlay();
    const QRectF icon = look_.icon;
    const double scale = iconScale_;
    const auto render = [&] {
        badgeImage_.render(device, scaledAbout(icon.center(), scale, BadgeOverlayItem::reach(icon, badge)),
                           [&](QPainter& p) {
                               scaleAbout(p, icon.center(), scale);
                               // The shadow is a fill for each of its layers, every one spread over
                               // Qt's pool from this thread: drawn there, each goes in one piece.
                               runOnPool({[&] { BadgeOverlayItem::paintShape(p, icon, badge); }});
                               BadgeOverlayItem::paintLabel(p, icon, badge);
                           });
    };
    if (animation_ && animation_->state() == QAbstractAnimation::Running) {
        render();
        return;
    }
    DeviceImage::Key key("tile badge");
    key << look_.icon << iconScale_ << int(badge.kind) << badge.side << badge.text << badge.frame << badge.textBox
        << badge.fontSize << badge.borderWidth << badge.shadowOpacity << badge.shadowRadius << badge.shadowOffset;
    badgeImage_.ensure(key, device, render);
}

void AppTileItem::paintIcon(QPainter& p) {
    const QRectF square = look_.icon;
    p.save();
    // Within whatever clips the tile already (the strip's viewport).
    p.setClipRect(square, Qt::IntersectClip);
    const double zoom = context_.style.iconZoom() * iconScale_;
    scaleAbout(p, square.center(), zoom);
    const QImage& source = item_.icon;
    const QTransform device = p.deviceTransform();
    const double pixels = square.width() * std::hypot(device.m11(), device.m12());
    if (!source.isNull() && std::max(source.width(), source.height()) <= 2 * pixels) {
        // Filtered once, straight into the device pixels: no more than twice their size, the
        // smooth transform loses nothing a scaled copy would keep.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(square, source);
    } else if (!source.isNull()) {
        if (icon_.isNull()) {
            const int px = checkedCast<int>(std::ceil(context_.style.iconSize() * 2));
            icon_ = QPixmap::fromImage(source.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(square, icon_, QRectF(icon_.rect()));
    } else {
        SymbolIcon::paint(p, QStringLiteral("app"), square.adjusted(6, 6, -6, -6), withOpacity(primary(context_.scheme), 0.8));
    }
    p.restore();
}

// The badge follows the icon's hover scale, not its zoom (it sits on the icon's corner).
void AppTileItem::paintScaledBadge(QPainter& p) {
    if (!badge_) return;
    p.save();
    scaleAbout(p, look_.icon.center(), iconScale_);
    BadgeOverlayItem::paint(p, look_.icon, badgeOverlay());
    p.restore();
}

void AppTileItem::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->accept(); }

void AppTileItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (boundingRect().contains(event->pos()) && onChoose) onChoose(index_);
}

}  // namespace ovinta
