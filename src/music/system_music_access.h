#pragma once
// The players over Apple Events, Spotify's covers over HTTPS and local files' tags, from the
// platform's services. Covers and tags load on an actor of their own, so a slow download never
// holds up a player's reads.
#include "music/music_access.h"
#include "music/player_events.h"
#include "platform/platform_services.h"
#include "runtime/serial_executor.h"

#include <QStringList>

namespace ovinta {

class AppleEventTransport;
class AudioMetadataReader;
class HttpFetcher;

class SystemMusicAccess final : public MusicAccess {
public:
    struct Services {
        const Workspace* workspace = nullptr;
        AppleEventTransport* appleEvents = nullptr;
        HttpFetcher* http = nullptr;
        const AudioMetadataReader* audioMetadata = nullptr;
        QStringList artworkHosts;  // empty: Spotify's own

        static Services of(const PlatformServices& platform);
    };

    explicit SystemMusicAccess(Services services);

    std::optional<std::int32_t> running(DesktopPlayer player) const override;
    Task<PlayerReading> read(DesktopPlayer player, std::int32_t pid) override;
    Task<PlayerReading> connect(DesktopPlayer player, std::int32_t pid) override;
    Task<bool> send(DesktopPlayer player, std::int32_t pid, PlaybackCommand command) override;
    Task<std::optional<bool>> playing(DesktopPlayer player, std::int32_t pid) override;
    Task<std::optional<QImage>> artwork(DesktopPlayer player, std::int32_t pid, TrackInfo track) override;
    Task<LocalTrack> localTrack(QUrl url) override;

private:
    PlayerEvents events(DesktopPlayer player, std::int32_t pid) const;

    Services services_;
    SerialExecutor media_{QStringLiteral("MusicMedia")};
};

}  // namespace ovinta
