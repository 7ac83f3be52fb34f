#pragma once
// The music module's content on a board tile and on the "Musikk" page: the sample card, the live
// card, or the source chooser (a header with the settings button over one tile per installed
// player and "Lokalt"). What shows and what a click does is MusicWidgetModel's; this item draws
// it, rebuilds on every change (old content retired after the event that changed it), and runs
// the model's tasks while it is on screen.
#include "boards/views/module_view.h"
#include "music/music_widget_model.h"
#include "music/track_scale.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QUuid>

namespace ovinta {

class AudioTapService;
class MusicCard;
class WidgetButtonItem;

class MusicWidget : public QGraphicsObject {
    Q_OBJECT
public:
    // What the composition root gives every music widget.
    struct Services {
        MusicController* music = nullptr;
        const Workspace* workspace = nullptr;
        std::function<std::optional<QUrl>(const QString& bundleID)> applicationURL;
        AudioTapService* taps = nullptr;
    };

    MusicWidget(const ModuleView::MusicWidgetRequest& request, const Services& services,
                QGraphicsItem* parent = nullptr);
    ~MusicWidget() override;

    // The module tile's seam.
    static ModuleView::MusicWidgetFactory factory(Services services);

    MusicWidgetModel& model() { return model_; }
    TrackScale& scale() { return scale_; }
    // What is built now: the card (sample or live) or the chooser's buttons.
    MusicCard* card() const { return card_; }
    WidgetButtonItem* chooserSettings() const { return chooserSettings_; }
    const std::vector<WidgetButtonItem*>& chooserTiles() const { return tiles_; }
    // The sample card is one element with its own label; what it holds is not read on its own.
    QString accessibilityLabel() const;
    bool accessibilityChildrenIgnored() const;

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void rebuild();
    void buildCard(QGraphicsObject* body);
    void buildChooser(QGraphicsObject* body);
    void followVisibility();

    QSizeF size_;
    WidgetEnvironment environment_;
    Services services_;
    MusicWidgetModel model_;
    TrackScale scale_;
    QUuid scaleToken_ = QUuid::createUuid();
    // A change came while the scale was pressed: the card is rebuilt once the press ends.
    bool rebuildPending_ = false;
    QGraphicsObject* body_ = nullptr;
    MusicCard* card_ = nullptr;
    WidgetButtonItem* chooserSettings_ = nullptr;
    std::vector<WidgetButtonItem*> tiles_;
};

}  // namespace ovinta
