#pragma once
// The music model behind the music module and the "Musikk" page: the user's source and progress
// design, the players' latest readings (polled every 1.5 s while a view runs observe()),
// transport commands shown at once and confirmed afterwards, the automation-permission request,
// the current local song's tags and the one cached cover.
//
// Main thread. refreshID orders the work without locks: a pass applies its readings only when no
// pass, command, permission answer or clear() began after it.
#include "model/gallery_music.h"
#include "music/desktop_player.h"
#include "music/local_track.h"
#include "music/music_access.h"
#include "music/player_reading.h"
#include "runtime/enum_text.h"
#include "runtime/task.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace ovinta {

class UserDefaults;

enum class MusicSource { automatic, music, spotify, local };
enum class ProgressDesign { line, wave };

template <>
struct EnumText<MusicSource> {
    static constexpr EnumCase<MusicSource> cases[] = {
        {MusicSource::automatic, u"Automatisk"},
        {MusicSource::music, u"Musikk"},
        {MusicSource::spotify, u"Spotify"},
        {MusicSource::local, u"Lokale filer"},
    };
};

template <>
struct EnumText<ProgressDesign> {
    static constexpr EnumCase<ProgressDesign> cases[] = {
        {ProgressDesign::line, u"Fremdrift"},
        {ProgressDesign::wave, u"Reaktiv bølge"},
    };
};

class MusicController final : public QObject, public GalleryMusic {
    Q_OBJECT

public:
    // Reads "music.source" and "music.progress"; writes nothing. Without `access` no player runs
    // and no file loads.
    MusicController(UserDefaults& defaults, MusicAccess* access, QObject* parent = nullptr);
    explicit MusicController(UserDefaults& defaults, QObject* parent = nullptr)
        : MusicController(defaults, nullptr, parent) {}

    MusicSource source() const { return source_; }
    // Stores the stored text under "music.source" on every assignment.
    void setSource(MusicSource source);
    // The gallery library plays a local song.
    void useLocalFiles() override { setSource(MusicSource::local); }

    ProgressDesign progress() const { return progress_; }
    // Stores the stored text under "music.progress" on every assignment.
    void setProgress(ProgressDesign progress);

    const std::map<DesktopPlayer, PlayerReading>& readings() const { return readings_; }
    std::optional<DesktopPlayer> connecting() const { return connecting_; }
    const std::optional<QString>& commandError() const { return commandError_; }
    const std::optional<LocalTrack>& local() const { return local_; }
    const std::optional<QImage>& cover() const { return cover_; }
    quint64 refreshID() const { return refreshID_; }

    // Polls until the calling task is cancelled: a pass, then 1.5 s, and again.
    Task<void> observe();
    // One pass over the source's running players, read at the same time.
    Task<void> refresh();
    // Asks for permission to control the player (the system's prompt) and keeps the answer.
    Task<void> connect(DesktopPlayer player);
    // Shows the command's effect at once, sends it after the ones before, then confirms it.
    void control(const PlaybackCommand& command, DesktopPlayer player);
    // The player's application runs (as the controller's access sees it).
    bool isRunning(DesktopPlayer player) const { return runningPid(player).has_value(); }
    // The player the music widget shows, or none.
    std::optional<DesktopPlayer> target(bool localPlaying) const;
    Task<void> loadLocal(std::optional<QUrl> url);
    // Player, title, artist, album and artwork address joined by U+001F; none without a track.
    std::optional<QString> artworkID(DesktopPlayer player) const;
    // The cached cover when it belongs to the player's current track.
    std::optional<QImage> artwork(DesktopPlayer player) const;
    Task<void> loadArtwork(DesktopPlayer player);

    // Forgets pending work, readings, artwork, the local track and the last player, and clears
    // the command error.
    void clear() override;

    static constexpr Duration pollInterval = std::chrono::milliseconds(1500);

signals:
    void sourceChanged();
    void progressChanged();
    void readingsChanged();
    void connectingChanged();
    void commandErrorChanged();
    void localChanged();
    void coverChanged();
    void cleared();

private:
    std::vector<DesktopPlayer> polled() const;
    void setReadings(std::map<DesktopPlayer, PlayerReading> readings);
    void setReading(DesktopPlayer player, PlayerReading reading);
    void setCommandError(std::optional<QString> error);
    std::optional<std::int32_t> runningPid(DesktopPlayer player) const;

    static Task<bool> sendAfter(MusicAccess* access, TaskHandle<bool> previous, DesktopPlayer player,
                                PlaybackCommand command);
    static Task<void> confirm(QPointer<MusicController> owner, TaskHandle<bool> send, DesktopPlayer player,
                              TrackInfo before, PlaybackCommand command);

    UserDefaults& defaults_;
    MusicAccess* access_;
    MusicSource source_ = MusicSource::automatic;
    ProgressDesign progress_ = ProgressDesign::line;
    std::map<DesktopPlayer, PlayerReading> readings_;
    std::optional<DesktopPlayer> connecting_;
    TaskHandle<bool> sending_;
    TaskHandle<void> confirmation_;
    std::optional<QString> commandError_;
    std::optional<LocalTrack> local_;
    std::optional<DesktopPlayer> lastPlayer_;
    quint64 refreshID_ = 0;
    std::optional<QString> coverKey_;
    std::optional<QImage> cover_;
};

}  // namespace ovinta
