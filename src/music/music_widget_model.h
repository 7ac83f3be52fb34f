#pragma once
// What a music tile (or the "Musikk" page's preview) shows and does: the sample card, the live
// card of the player the controller targets or of the local song, or the source chooser; the
// card's commands routed to the controller or the library's local player; the chooser's tiles;
// the tile's polling, local-track and artwork tasks while it is on screen; and, in the report
// mode, how long a play or pause took to show. Main thread.
#include "boards/board_host.h"
#include "music/music_controller.h"
#include "music/playback_command.h"
#include "music/track_info.h"
#include "runtime/keyed_task.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class GalleryLibrary;
class Workspace;

// The chooser's tiles in a W x H space: spacing, tile width, cell, glyph and label sides.
struct MusicChooserLayout {
    double spacing = 0;
    double tileWidth = 0;
    double cell = 0;
    double glyph = 0;
    double label = 0;
    double padding = 0;

    static MusicChooserLayout of(double width, double height, int tiles, const WidgetSizing& sizing);
    // The header's spacing above the tiles at a content zoom.
    static double stackSpacing(double zoom);
};

class MusicWidgetModel final : public QObject {
    Q_OBJECT
public:
    struct Setup {
        BoardHostRef host;
        GalleryLibrary* library = nullptr;
        MusicController* music = nullptr;
        // Running players, the process arguments and application icons.
        const Workspace* workspace = nullptr;
        // The installed application with that bundle identifier.
        std::function<std::optional<QUrl>(const QString& bundleID)> applicationURL;
        bool preview = false;
        bool mirror = false;
        bool settings = false;
    };

    enum class Content { sample, live, chooser };

    struct Tile {
        std::optional<DesktopPlayer> player;  // none: "Lokalt"
        std::optional<QUrl> application;
        QString title;
        QString help;
    };

    explicit MusicWidgetModel(Setup setup, QObject* parent = nullptr);

    // The sample track, made once.
    static const TrackInfo& example();
    // The bundle's "Etterglod.jpg", decoded once; none when missing or undecodable.
    static const std::optional<QImage>& exampleImage();
    // The bundle's resources folder the sample cover is read from (set by the composition root).
    static void setExampleImagePath(const QString& path);

    std::optional<TrackInfo> localTrack() const;
    std::optional<DesktopPlayer> target() const;
    std::optional<TrackInfo> current() const;
    Content content() const;

    // The card's inputs for what shows now.
    TrackInfo cardTrack() const;
    std::optional<QImage> cardImage() const;
    QString cardSource() const;
    ProgressDesign cardDesign() const;
    std::optional<DesktopPlayer> cardPlayer() const;
    bool cardIsExample() const { return content() == Content::sample; }
    bool configurable() const { return content() == Content::live && !setup_.settings; }

    // The live card's commands and settings button.
    void perform(const PlaybackCommand& command);
    void configure();

    // The chooser.
    std::vector<Tile> tiles() const;
    void choose(const Tile& tile);
    void chooseSource();

    // On screen: the tasks run for their keys; off screen they end.
    void appear();
    void disappear();
    bool onScreen() const { return onScreen_; }

    const Setup& setup() const { return setup_; }
    const KeyedTask<MusicSource>& polling() const { return polling_; }
    const KeyedTask<QString>& localLoad() const { return localLoad_; }
    const KeyedTask<QString>& artworkLoad() const { return artworkLoad_; }
    std::optional<Instant> transportStart() const { return transportStart_; }

signals:
    // Anything the widget shows may have changed.
    void changed();

private:
    void follow();
    bool reportMode() const;

    Setup setup_;
    QPointer<GalleryLibrary> library_;
    QPointer<MusicController> music_;
    bool onScreen_ = false;
    std::optional<bool> shownPlaying_;
    std::optional<Instant> transportStart_;
    KeyedTask<MusicSource> polling_;
    KeyedTask<QString> localLoad_;
    KeyedTask<QString> artworkLoad_;
};

}  // namespace ovinta
