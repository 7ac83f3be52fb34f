#pragma once
// The application-wide gallery configuration: loads and stores "workspace.gallery", purges the
// shared window-thumbnail store and clears the music controller when the configuration asks for
// it (both are the coordinator's and outlive the library), tracks the screen-recording
// permission, edits the shared lists and plays the local songs.
//
// Main thread only. The one entry from elsewhere is the audio player's finish report, which hops
// to the main executor and is dropped when the library is gone or the player was replaced.
#include "model/gallery_arrangement.h"
#include "model/gallery_configuration.h"
#include "model/gallery_music.h"
#include "model/gallery_thumbnails.h"
#include "model/stored_json.h"
#include "platform/platform_services.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace ovinta {

class AudioPlayer;

class GalleryLibrary final : public QObject {
    Q_OBJECT

public:
    // What the library asks of the system: the defaults, and where present the rest.
    struct Environment {
        UserDefaults* defaults = nullptr;
        AudioPlayerService* audio = nullptr;
        FileChooser* chooser = nullptr;
        // The address of the installed application with that bundle identifier, or none.
        std::function<std::optional<QUrl>(const QString& bundleID)> applicationURL;
        // The user's Downloads and Documents folders, when the system has them.
        std::function<std::optional<QUrl>()> downloadsFolder;
        std::function<std::optional<QUrl>()> documentsFolder;
        // Its screen-recording permission (checked and requested, nothing captured here).
        ScreenCapture* screenCapture = nullptr;

        static Environment of(const PlatformServices& platform) {
            return {&platform.defaults,       &platform.audio,           &platform.chooser,
                    platform.applicationURL,  platform.downloadsFolder, platform.documentsFolder,
                    &platform.screenCapture};
        }
    };

    // A two-way Boolean for a toggle. Holds the library weakly.
    struct Toggle {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };

    // Reads the stored configuration, else builds the first-run one. Writes nothing.
    GalleryLibrary(Environment environment, GalleryThumbnails& thumbnails, GalleryMusic& music,
                   QObject* parent = nullptr);
    ~GalleryLibrary() override;

    const GalleryConfiguration& config() const { return config_; }
    // Purges the thumbnails when they are off or their retention changed, then stores the value.
    void setConfig(GalleryConfiguration config);

    bool screenAllowed() const { return screenAllowed_; }
    // False purges the thumbnail store.
    void setScreenAllowed(bool allowed);

    // A module did not fit on a board; the settings pages show "Rutenettet er fullt" and reset it.
    bool layoutProblem() const { return layoutProblem_; }
    void setLayoutProblem(bool problem);

    const std::optional<QString>& notice() const { return notice_; }
    int songIndex() const { return songIndex_; }
    bool playing() const { return playing_; }
    AudioPlayer* player() const { return player_.get(); }

    // Stores an edited layout: only a valid one, and for Fokus only with the window tile on row 2.
    void apply(const GalleryArrangement& layout, bool focus);

    // Whether the module is on that board, and switching it on or off there.
    bool includes(GalleryModule module, bool focus) const;
    static bool includes(const GalleryConfiguration& config, GalleryModule module, bool focus);
    void setIncluded(GalleryModule module, bool focus, bool enabled);
    Toggle inclusion(GalleryModule module, bool focus);

    // The module's shared list (songs, files, apps); empty for the others.
    QList<QUrl> urls(GalleryModule module) const;
    // Lets the user choose items and appends the new ones to the module's shared list.
    void add(GalleryModule module);
    void remove(const QUrl& url, GalleryModule module);
    // Replaces the module's shared list; for the songs the current song keeps playing when it is
    // still in the list, else playback stops.
    void update(GalleryModule module, QList<QUrl> list);
    // The open panel for the module's kind of item; empty when cancelled or for other modules.
    static QList<QUrl> choose(FileChooser& chooser, GalleryModule module, bool multiple);

    // Turns window thumbnails on or off (asking for screen recording when turning on).
    void requestImages(bool on);
    // Checks the screen-recording permission again without asking; still missing purges.
    void checkScreenAccess();

    // --- Local songs ---
    std::optional<QUrl> currentSong() const;
    void togglePlayback();
    void advance(int step);
    // Moves the playback position, clamped to the song; does not start playback.
    void seek(double seconds);
    void selectSong(int index);
    void stop();

signals:
    void configChanged();
    void screenAllowedChanged();
    void layoutProblemChanged();
    void noticeChanged();
    void songIndexChanged();
    void playingChanged();
    void positionChanged();

private:
    GalleryConfiguration firstRun() const;
    bool musicOnABoard(const GalleryConfiguration& c) const;
    void setNotice(std::optional<QString> notice);
    void setSongIndex(int index);
    void setPlaying(bool playing);
    void install(std::unique_ptr<AudioPlayer> player);
    void playerFinished(quint64 serial, bool successfully);

    Environment env_;
    GalleryThumbnails& thumbnails_;
    GalleryMusic& music_;
    StoredJson<GalleryConfiguration> store_;
    GalleryConfiguration config_;
    bool screenAllowed_ = false;
    bool layoutProblem_ = false;
    std::optional<QString> notice_;
    int songIndex_ = 0;
    bool playing_ = false;
    std::unique_ptr<AudioPlayer> player_;
    quint64 playerSerial_ = 0;  // tells a replaced player's late reports apart
};

}  // namespace ovinta
