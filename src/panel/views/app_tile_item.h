#pragma once
// One application tile: the selection fill and border, the icon (zoomed and clipped to its
// square, magnified under the pointer), the Dock badge and the caption. A button: a click
// chooses the tile; outside previews the pointer's movement is reported. Accessibility data
// (label, value, selected trait, help) is kept on the item.
#include "model/icon_hover_motion.h"
#include "model/gallery_style.h"
#include "panel/app_tile_look.h"
#include "panel/badge_overlay.h"
#include "panel/gallery_item.h"
#include "panel/quit_hover.h"
#include "panel/views/panel_caption.h"
#include "panel/views/prepared_item.h"
#include "windows/app_badge.h"

#include <QGraphicsObject>
#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>

#include <functional>
#include <optional>

namespace ovinta {

class PointerRegionItem;
class QuitHoverItem;

class AppTileItem : public QGraphicsObject, public PreparedItem {
    Q_OBJECT
    Q_PROPERTY(qreal iconScale READ iconScale WRITE setIconScale)
public:
    struct Context {
        GalleryStyle style;
        QSizeF cell;
        QSizeF caption;
        ColorScheme scheme = ColorScheme::light;
        bool increaseContrast = false;
        IconHoverMotion motion;
        bool preview = false;
        QColor halo = Qt::transparent;
        double haloRadius = 0;
        QuitHover::Settings quit;
        // The quit target of the application with this key; asked while the tile is hovered.
        std::function<std::optional<QuitHover::Target>(int key)> quitControl;
    };

    AppTileItem(int index, GalleryItem item, const Context& context, QGraphicsItem* parent = nullptr);

    int index() const { return index_; }
    const GalleryItem& item() const { return item_; }
    void setItem(GalleryItem item);
    void setState(bool selected, bool hovered);
    void setBadge(std::optional<AppBadge> badge);
    void setContext(const Context& context);
    // The hover quit button's settings changed.
    void setQuitSettings(const QuitHover::Settings& settings);

    bool isSelected() const { return selected_; }
    bool isHovered() const { return hovered_; }
    const AppTileLook& look() const { return look_; }
    // The badge as drawn now (empty while the quit button takes its corner).
    BadgeOverlay badgeOverlay() const;
    // The quit button's overlay and the pointer region; none in previews.
    QuitHoverItem* quitHover() const { return quitHover_; }
    PointerRegionItem* pointerRegion() const { return region_; }

    // Accessibility.
    QString accessibilityLabel() const { return item_.name; }
    QString accessibilityValue() const { return badge_ ? badge_->accessibilityValue() : QString(); }
    bool accessibilitySelected() const { return selected_; }
    QString helpText() const { return item_.name; }

    qreal iconScale() const { return iconScale_; }
    void setIconScale(qreal scale);
    QPropertyAnimation* iconAnimation() const { return animation_; }

    std::function<void(int)> onChoose;
    std::function<void(int, bool inside, QPointF screenPos)> onHover;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void prepareFor(const QTransform& device) override;
    // Renders one of its kept parts not yet rendered for `device` (the icon, the badge, the
    // selection's plate, the captions, in that order); false when there was none.
    bool prepareNext(const QTransform& device);
    // Whether every kept part is rendered for `device`.
    bool isPreparedFor(const QTransform& device) const;
    // Adds the tile as painted through `device` (its plate, face, badge and captions, all kept)
    // at `opacity` to `run`, whose painter then paints the tile: its own next paint through that
    // painter draws nothing. False, and nothing added, unless every part is kept for `device` and
    // nothing of the tile's own (a transform, an effect, a child that paints) would draw apart.
    bool addTo(DeviceImage::Run& run, const QTransform& device, double opacity, const QPainter* painter);
    // Forgets a run's painter that did not paint it after all.
    void leaveRun() { drawnBy_ = nullptr; }
    // How often the icon, and the badge, were rendered.
    int faceRenders() const { return face_.renders(); }
    int badgeRenders() const { return badgeImage_.renders(); }
    int plateRenders() const { return plate_.renders(); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void relook(bool animate);
    void updateCaptions();
    void refreshBounds();
    void paintIcon(QPainter& p);
    void paintPlate(QPainter& p) const;
    bool showsCaptions() const;
    bool showsDetail() const;
    void addParts(DeviceImage::Run& run, const QTransform& device, double opacity) const;
    // The selection's or hover's fill and border, kept as an image.
    bool hasPlate() const;
    void ensurePlate(const QTransform& device);
    QRectF badgeReach() const;
    void paintScaledBadge(QPainter& p);
    enum class Part { face, badge, plate, name, detail };
    std::optional<Part> unprepared(const QTransform& device) const;
    void ensureFace(const QTransform& device);
    void ensureBadge(const QTransform& device);
    void updateQuitTarget();
    void buildControls();

    int index_;
    GalleryItem item_;
    Context context_;
    AppTileLook look_;
    bool selected_ = false;
    bool hovered_ = false;
    std::optional<AppBadge> badge_;
    QPixmap icon_;
    qreal iconScale_ = 1;
    QPointer<QPropertyAnimation> animation_;
    QuitHoverItem* quitHover_ = nullptr;
    PointerRegionItem* region_ = nullptr;
    bool badgeReplaced_ = false;
    PanelCaption name_;
    PanelCaption detail_;
    QRectF bounds_;
    // The icon, its badge, and the selection's fill and border, in the display's pixels: the
    // badge apart, so that a badge's change leaves the icon as it is.
    DeviceImage face_;
    DeviceImage badgeImage_;
    DeviceImage plate_;
    // The painter whose run drew the tile (see addTo).
    const QPainter* drawnBy_ = nullptr;
};

}  // namespace ovinta
