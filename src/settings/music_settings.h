#pragma once
// The "Musikk" page as a plain model: whether the music module is in use, which sections and
// rows show, each player's state and action, the playlist's rows, the message under the
// preview, the footers, the grid-full alert, and the polling that runs while the page is shown
// in an active window and the module is in use. Main thread.
#include "music/desktop_player.h"
#include "music/music_controller.h"
#include "runtime/keyed_task.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace ovinta {

class GalleryConfiguration;
class GalleryLibrary;

class MusicSettings final : public QObject {
    Q_OBJECT
public:
    struct Services {
        // The installed application with that bundle identifier.
        std::function<std::optional<QUrl>(const QString& bundleID)> applicationURL;
        // Opens an application's address.
        std::function<void(const QUrl&)> openURL;
    };

    // A player row's state view, in the order it is chosen.
    enum class State { connecting, notInstalled, playing, paused, open, connect, denied, unavailable, idle };
    struct PlayerRow {
        DesktopPlayer player = DesktopPlayer::music;
        QString name;
        std::optional<QUrl> application;
        State state = State::notInstalled;
        // The text or button title of the state view, and its accessibility label.
        QString text;
        QString accessibilityLabel;
        QString symbol;
        // The "Koble til …" button is enabled (no connection is pending).
        bool enabled = true;
    };
    struct SongRow {
        int index = 0;
        QUrl url;
        QString name;  // the file name, extension kept
        QString path;  // the help tag
        bool playing = false;
        QString buttonLabel;
        QString buttonSymbol;
    };

    static inline const QString galleryToggle = QStringLiteral("Vis musikkspiller i Galleriet");
    static inline const QString focusToggle = QStringLiteral("Vis musikkspiller i Fokus");
    static inline const QString sourceTitle = QStringLiteral("Musikkilde");
    static inline const QString progressTitle = QStringLiteral("Fremdrift");
    static inline const QString playersHeader = QStringLiteral("Spillere på Macen");
    static inline const QString playersFooter = QStringLiteral(
        "Koble til hver spiller én gang med Automatisering i macOS. Spotify-omslag hentes fra bildeadressen i spilleren.");
    static inline const QString playlistHeader = QStringLiteral("Lokale lydfiler");
    static inline const QString addSongs = QStringLiteral("Legg til lydfiler …");
    static inline const QString removeSong = QStringLiteral("Fjern fra spillelisten");
    static inline const QString alertTitle = QStringLiteral("Rutenettet er fullt");
    static inline const QString alertMessage =
        QStringLiteral("Gjør en modul mindre eller skjul den før du legger til flere.");
    static constexpr double previewWidth = 465, previewHeight = 161, previewMargin = 6;

    MusicSettings(GalleryLibrary& library, MusicController& music, Services services, QObject* parent = nullptr);

    // The music module is on the "Galleri" board or in the "Fokus" layout.
    static bool inUse(const GalleryConfiguration& config);
    bool inUse() const;

    bool showsPlayers() const;
    bool showsPlaylist() const;
    std::vector<PlayerRow> players() const;
    std::vector<SongRow> songs() const;
    // The controller's control error, else the library's notice.
    std::optional<QString> message() const;
    QString previewFooter() const;

    // The player row's button.
    void act(DesktopPlayer player);
    void toggleSong(int index);
    void remove(const QUrl& url);
    void add();

    bool alertShown() const;
    void dismissAlert();

    // The settings window is drawn as active (and the page is shown); polling follows.
    void setActive(bool active);
    bool active() const { return active_; }
    const KeyedTask<MusicSource>& polling() const { return polling_; }

signals:
    // What the page shows changed.
    void changed();
    void activeChanged();

private:
    void follow();
    void followPolling();

    QPointer<GalleryLibrary> library_;
    QPointer<MusicController> music_;
    Services services_;
    bool active_ = false;
    KeyedTask<MusicSource> polling_;
};

}  // namespace ovinta
