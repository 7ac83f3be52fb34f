#pragma once
// The music module's card: cover (or its placeholder), the source and the settings button, the
// title and artist, the progress element and the transport buttons, laid out by
// MusicCardLayout for the space it is given. It holds no state: every command goes out through
// `action`, the settings button calls `configure`. An example card takes no clicks.
#include "music/music_card_layout.h"
#include "music/music_controller.h"
#include "music/playback_command.h"
#include "music/track_info.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QImage>
#include <QUuid>

#include <functional>
#include <optional>

namespace ovinta {

class AudioTapService;
class GalleryLibrary;
class PlaybackProgressItem;
class TileLabelItem;
class TrackScale;
class WidgetButtonItem;

class MusicCard : public QGraphicsObject {
    Q_OBJECT
public:
    struct Inputs {
        TrackInfo track;
        std::optional<QImage> image;
        QString source;
        ProgressDesign design = ProgressDesign::line;
        GalleryLibrary* library = nullptr;
        AudioTapService* taps = nullptr;
        // The widget's scale and its hover token, kept across rebuilds; none: the card's own.
        TrackScale* scale = nullptr;
        QUuid scaleToken;
        std::optional<DesktopPlayer> player;
        bool example = false;
        std::function<void()> configure;
        std::function<void(const PlaybackCommand&)> action;
    };

    MusicCard(QSizeF size, Inputs inputs, const WidgetEnvironment& environment, QGraphicsItem* parent = nullptr);

    const MusicCardLayout& layout() const { return layout_; }
    const Inputs& inputs() const { return inputs_; }
    // The title's tooltip: title, artist, album and source, the empty ones left out.
    static QString titleHelp(const TrackInfo& track, const QString& source);
    // Artist, else album.
    static QString subtitle(const TrackInfo& track);

    TileLabelItem* sourceLabel() const { return source_; }
    TileLabelItem* titleLabel() const { return title_; }
    TileLabelItem* subtitleLabel() const { return subtitle_; }
    QGraphicsObject* titleBlock() const { return titleBlock_; }
    WidgetButtonItem* settingsButton() const { return settings_; }
    PlaybackProgressItem* progress() const { return progress_; }
    WidgetButtonItem* previousButton() const { return previous_; }
    WidgetButtonItem* playButton() const { return play_; }
    WidgetButtonItem* nextButton() const { return next_; }
    // The "Velg musikkilde" button (the card's and the chooser's): icon only, 28 points square.
    static WidgetButtonItem* makeSettingsButton(const WidgetEnvironment& environment, std::function<void()> onClick,
                                                QGraphicsItem* parent);

    // Where the small cover of the title row sits (empty without one).
    QRectF smallCover() const { return smallCover_; }

    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    WidgetButtonItem* transport(const QString& label, const QString& symbol, PlaybackCommand command, double size,
                                QGraphicsItem* parent);
    void paintArtwork(QPainter& painter, const QRectF& rect, double radius) const;
    void send(const PlaybackCommand& command) const;

    QSizeF size_;
    Inputs inputs_;
    WidgetEnvironment environment_;
    MusicCardLayout layout_;
    TileLabelItem* source_ = nullptr;
    TileLabelItem* title_ = nullptr;
    TileLabelItem* subtitle_ = nullptr;
    QGraphicsObject* titleBlock_ = nullptr;
    WidgetButtonItem* settings_ = nullptr;
    PlaybackProgressItem* progress_ = nullptr;
    WidgetButtonItem* previous_ = nullptr;
    WidgetButtonItem* play_ = nullptr;
    WidgetButtonItem* next_ = nullptr;
    QRectF smallCover_;
};

}  // namespace ovinta
