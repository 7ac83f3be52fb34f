// The music card's hot paths, each beside a reference timed in the same iterations: one sampling
// step of the waveform with the repaint it causes against repainting the line alone, and a
// four-minute file's level track (decoding, and the memory it holds) against reading its bytes.
#include "bench_support.h"
#include "model/gallery_library.h"
#include "music/music_controller.h"
#include "music/track_scale.h"
#include "music/views/playback_progress_item.h"
#include "platform/host/media/audio_level_track.h"
#include "platform/host/media/host_audio_player.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"
#include "support/wave_file.h"
#include "windows/window_thumbnails.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

// The sampling benchmark keeps a wave item and a line item over one simulated Mac and feeds them
// audio buffers and virtual time by hand, so no sound device or real clock sets the pace. The
// level benchmark writes a 240 second wave file to a temporary directory once and decodes it anew
// in each iteration. In both, section 1 is the reference and runs first, and only section 0 goes
// to SetIterationTime. CardWorld destroys its members in reverse order, so the library goes before
// the music controller and thumbnails it was built with.
struct CardWorld : bench::VirtualTime {
    SimMac mac;
    MemoryDefaults defaults;
    WindowThumbnails thumbnails;
    MusicController music{defaults};
    std::unique_ptr<GalleryLibrary> library;
    CardWorld() {
        mac.loadFile(SimMac::defaultScenarioPath());
        mac.desktop().setPermission("audioCapture", true);
        GalleryLibrary::Environment env;
        env.defaults = &defaults;
        library = std::make_unique<GalleryLibrary>(env, thumbnails, music);
        executor.runUntilIdle();
    }
};

// Everything but the design is fixed, timestamp included, so the wave and line items start from
// the same track state.
PlaybackProgress playingOn(ProgressDesign design) {
    PlaybackProgress p;
    p.track.title = QStringLiteral("Midnattsol");
    p.track.duration = 201;
    p.track.position = 40;
    p.track.playing = true;
    p.track.measuredAt = QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);
    p.design = design;
    p.player = DesktopPlayer::spotify;
    return p;
}

void paint(PlaybackProgressItem& item, QImage& canvas) {
    // The canvas is reused, so without clearing, half-transparent edges would build up from one
    // repaint to the next.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
}

// Gives 256 samples as the raw bytes of native floats, 1024 bytes in all. A step of 0.3 radians
// makes a period of about 21 samples, so the buffer holds some 12 periods with peaks up to the
// level.
QByteArray floats(float level) {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) {
        const float s = level * float(std::sin(i * 0.3));
        bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
    }
    return bytes;
}

void BM_SamplingStep(benchmark::State& state) {
    CardWorld w;
    WidgetEnvironment env;
    PlaybackProgressItem wave(300, playingOn(ProgressDesign::wave), nullptr, QUuid(), w.library.get(), &w.mac.audioTaps(), env, {});
    PlaybackProgressItem line(300, playingOn(ProgressDesign::line), nullptr, QUuid(), w.library.get(), &w.mac.audioTaps(), env, {});
    w.executor.runUntilIdle();
    QImage canvas(QSize(600, 80), QImage::Format_ARGB32_Premultiplied);
    // At ratio 2 the 600 by 80 pixels are 300 by 40 points, which matches the width of 300 given
    // to both items.
    canvas.setDevicePixelRatio(2);
    bench::SideBySide sections({"stepAndRepaint", "lineRepaint"});
    int i = 0;
    for (auto _ : state) {
        sections.time(1, [&] { paint(line, canvas); });
        state.SetIterationTime(sections.time(0, [&] {
            // The counter cycles through 0 to 6, so the level climbs from 0.2 to about 0.457 and
            // drops back, and neighbouring steps differ. The buffer is delivered before time
            // advances, so the sampling due in this interval can find it.
            w.mac.audioTaps().deliver(floats(0.2f + 0.3f * float(i++ % 7) / 7));
            w.executor.advance(TrackScale::interval);
            paint(wave, canvas);
        }));
    }
    if (!wave.scale().showsWaveform()) state.SkipWithError("no bars");
    sections.report(state);
}
BENCHMARK(BM_SamplingStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Four minutes of a changing tone, 16-bit mono at 44.1 kHz.
QString fourMinutes(const QTemporaryDir& dir) {
    const int rate = 44100;
    const QString path = dir.filePath(QStringLiteral("four-minutes.wav"));
    test::writeWave(path, rate, rate * 240, [&](int i) {
        // The envelope swings between 0.05 and 0.55 once every two seconds, so the level keeps
        // changing and the tone stays below full scale.
        const double envelope = 0.3 + 0.25 * std::sin(i * 2 * std::numbers::pi / rate * 0.5);
        return envelope * std::sin(2 * std::numbers::pi * 330.0 * i / rate);
    });
    return path;
}

void BM_LevelTrack(benchmark::State& state) {
    HostAudioPlayerService choosesTheBackend;
    QTemporaryDir dir;
    const QString path = fourMinutes(dir);
    bench::SideBySide sections({"decode", "readBytes"});
    std::size_t held = 0;
    for (auto _ : state) {
        sections.time(1, [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(f.readAll());
        });
        state.SetIterationTime(sections.time(0, [&] {
            auto track = AudioLevelTrack::decode(path);
            if (!track) {
                state.SkipWithError("did not decode");
                // This leaves only the lambda, not the benchmark; without it the next statement
                // would dereference an empty track.
                return;
            }
            // Capacity rather than size, so room reserved beyond the stored levels is counted as
            // held memory too.
            held = track->levels.capacity() * sizeof(float);
        }));
    }
    sections.report(state);
    state.counters["held_kB"] = double(held) / 1024;
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024;
}
BENCHMARK(BM_LevelTrack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QApplication)
