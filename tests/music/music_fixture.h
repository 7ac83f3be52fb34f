#pragma once
// The music module's pieces on a simulated Mac: a gallery library with simulated local audio,
// the music controller over players of the test's own, the system-audio taps (permission
// granted).
#include "fake_music_access.h"
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "music/music_widget_model.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/scripted_file_chooser.h"
#include "platform/sim/sim_audio_player.h"
#include "platform/sim/sim_scenario_fixture.h"
#include "windows/window_thumbnails.h"

#include <QByteArray>

#include <initializer_list>
#include <memory>

namespace ovinta::test {

class MusicTest : public SimMacTest {
protected:
    MusicTest() {
        mac.desktop().setPermission("audioCapture", true);
        MusicWidgetModel::setExampleImagePath(QStringLiteral(OVINTA_SOURCE_DIR "/resources/artwork/Etterglod.jpg"));
        GalleryLibrary::Environment env;
        env.defaults = &defaults;
        env.audio = &audio;
        env.chooser = &chooser;
        env.applicationURL = [this](const QString& id) -> std::optional<QUrl> {
            if (!installed.contains(id)) return std::nullopt;
            return QUrl::fromLocalFile(QStringLiteral("/Applications/") + id + QStringLiteral(".app"));
        };
        music = std::make_unique<MusicController>(defaults, &access);
        library = std::make_unique<GalleryLibrary>(std::move(env), thumbnails, *music);
    }

    static QByteArray floats(std::initializer_list<float> samples) {
        QByteArray bytes;
        for (float s : samples) bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
        return bytes;
    }
    // Both players run, idle; setPlayers() makes them answer `musicApp` and `spotify` and runs
    // one pass that reads them.
    void runPlayers() {
        access.pids = {{DesktopPlayer::music, 501}, {DesktopPlayer::spotify, 502}};
        access.answers[DesktopPlayer::music] = PlayerReading::of(PlayerReading::Kind::idle);
        access.answers[DesktopPlayer::spotify] = PlayerReading::of(PlayerReading::Kind::idle);
    }
    void setPlayers(PlayerReading musicApp, PlayerReading spotify) {
        access.answers[DesktopPlayer::music] = std::move(musicApp);
        access.answers[DesktopPlayer::spotify] = std::move(spotify);
        spawn(music->refresh());
        runtime.runUntilIdle();
        runtime.advance(1s);
        runtime.runUntilIdle();
    }
    // One playable local song, current and playing.
    QUrl playLocalSong(double duration = 200) {
        const QUrl song = QUrl::fromLocalFile(QStringLiteral("/Users/ida/Music/Etterglod.mp3"));
        audio.addTrack(song, duration);
        library->update(GalleryModule::music, {song});
        library->togglePlayback();
        return song;
    }

    MemoryDefaults defaults;
    FakeAccess access;
    SimAudioPlayerService audio;
    ScriptedFileChooser chooser;
    WindowThumbnails thumbnails;
    QStringList installed = {QStringLiteral("com.apple.Music"), QStringLiteral("com.spotify.client")};
    std::unique_ptr<MusicController> music;
    std::unique_ptr<GalleryLibrary> library;
};

}  // namespace ovinta::test
