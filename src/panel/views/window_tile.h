#pragma once
// One window tile of the Galleri strip: the picture (the captured thumbnail, a drawn sample
// window, the placeholder symbol, or the application's icon) with the application icon and its
// badge, the selection and hover outline, and the two-line caption. A button: a click chooses the
// tile. Outside previews and the editor a pointer region reports the pointer and the hover quit
// button shows over it. Texts are fitted when the tile is made; painting only draws.
//
// `presented` runs each time the captured image comes on screen: while the tile has an image and
// the strip says it is on screen, once per such appearance.
#include "model/color_scheme.h"
#include "panel/quit_hover.h"
#include "panel/window_tile_look.h"

#include <QFont>
#include <QGraphicsObject>
#include <QPixmap>

#include <functional>
#include <optional>

namespace ovinta {

class PointerRegionItem;
class QuitHoverItem;

class WindowTile : public QGraphicsObject {
    Q_OBJECT
public:
    struct Context {
        GalleryStyle style;
        GalleryConfiguration::WindowLabel format = GalleryConfiguration::WindowLabel::title;
        double height = 0;  // the picture area
        bool showImages = false;
        bool sampleImage = false;
        bool increaseContrast = false;
        ColorScheme scheme = ColorScheme::light;
        // Pointer region and quit button (not in previews, not while editing).
        bool tracksPointer = false;
        QuitHover::Settings quit;
        // The quit target of the application at that index of the session; asked while hovered.
        std::function<std::optional<QuitHover::Target>(int appIndex)> quitControl;
    };

    WindowTile(int index, GalleryEntry item, const Context& context, double width,
               std::optional<QString> sampleTitle = std::nullopt, QGraphicsItem* parent = nullptr);
    ~WindowTile() override;

    int index() const { return index_; }
    const GalleryEntry& item() const { return item_; }
    const WindowTileLook& look() const { return look_; }
    QSizeF size() const;

    void setState(bool selected, bool hovered);
    // The captured thumbnail; a null image: none yet.
    void setImage(const QImage& image);
    void setBadge(std::optional<AppBadge> badge);
    // The strip's viewport shows the tile (at least half of it).
    void setOnScreen(bool onScreen);
    void setQuitSettings(const QuitHover::Settings& settings);

    bool isSelected() const { return selected_; }
    bool hasImage() const { return !image_.isNull(); }
    const std::optional<AppBadge>& badge() const { return badge_; }
    // The fitted caption lines as drawn.
    const QString& shownTitle() const { return shownTitle_; }
    const QString& shownSubtitle() const { return shownSubtitle_; }
    QuitHoverItem* quitHover() const { return quitHover_; }
    PointerRegionItem* pointerRegion() const { return region_; }

    // Accessibility: one element with the title as label and help, the badge as value.
    QString accessibilityLabel() const { return look_.accessibilityLabel; }
    QString accessibilityValue() const { return look_.accessibilityValue; }
    bool accessibilitySelected() const { return selected_; }

    std::function<void()> presented;
    std::function<void(int)> onChoose;
    std::function<void(int, bool inside, QPointF screenPos)> onHover;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void relook();
    void fitTexts();
    void checkPresented();
    void updateQuitTarget();
    void paintPicture(QPainter& p);
    void paintIcon(QPainter& p, const QRectF& square, bool shadow);

    int index_;
    GalleryEntry item_;
    Context context_;
    double width_;
    std::optional<QString> sampleTitle_;
    WindowTileLook look_;
    bool selected_ = false;
    bool hovered_ = false;
    std::optional<AppBadge> badge_;
    QImage image_;
    QPixmap picture_;
    QPixmap icon_;
    QPixmap placeholder_;
    bool onScreen_ = false;
    bool presentedNow_ = false;
    QFont titleFont_;
    QFont subtitleFont_;
    QString shownTitle_;
    QString shownSubtitle_;
    QuitHoverItem* quitHover_ = nullptr;
    PointerRegionItem* region_ = nullptr;
};

}  // namespace ovinta
