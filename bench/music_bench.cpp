// The music model's hot paths, each beside a reference timed in the same iterations: a refresh
// pass over both simulated players (wall time, and the main thread's share) against two empty
// hops to actors, one property read against copying its event, a 3000 × 2000 cover to its
// thumbnail against decoding it whole, and a tagged file's tags against reading its bytes.
#include "bench_support.h"
#include "music/music_controller.h"
#include "music/player_events.h"
#include "music/system_music_access.h"
#include "music/local_track.h"
#include "music/track_artwork.h"
#include "platform/host/media/taglib_metadata_reader.h"
#include "platform/sim/memory_defaults.h"
#include "platform/sim/sim_mac.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

using namespace std::chrono_literals;

namespace ovinta {
namespace {

// Every benchmark times two sections an iteration through a SideBySide: section 1, the reference,
// runs first, and section 0, the work in question, alone reaches SetIterationTime, which is why
// each is registered with UseManualTime. The player benchmarks each build their own PlayersWorld;
// the refresh pass also drives that world's executor by hand. The cover and tag benchmarks work on
// JPEG bytes encoded before their loops, so encoding is not timed. Three of the four check their
// result and call SkipWithError, so a pass that did no real work ends in an error instead of a
// time.
QByteArray jpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; x += 7) image.setPixel(x, y, qRgb(x % 255, y % 255, (x + y) % 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Members are destroyed in reverse order, so music goes before the access it was given, and both
// go before the simulated Mac whose services they reach.
struct PlayersWorld : bench::TimedVirtualTime {
    SimMac mac;
    MemoryDefaults defaults;
    std::unique_ptr<SystemMusicAccess> access;
    std::unique_ptr<MusicController> music;
    PlayersWorld() {
        mac.loadFile(SimMac::defaultScenarioPath());
        mac.appleEvents().setResponseDelay("com.apple.Music", 0);
        mac.desktop().launch("com.spotify.client");
        // The refresh benchmark demands two readings, so the second player is launched and given
        // consent here.
        mac.appleEvents().setConsent("com.spotify.client", SimAppleEvents::Consent::granted);
        // Whatever loading and launching queued runs out here, before the access and the
        // controller exist, so it cannot land in a timed section.
        executor.runUntilIdle();
        SystemMusicAccess::Services services;
        services.workspace = &mac.workspace();
        services.appleEvents = &mac.appleEvents();
        access = std::make_unique<SystemMusicAccess>(services);
        music = std::make_unique<MusicController>(defaults, access.get());
    }
};

// The coroutine holds a reference to the executor, which must outlive it; BM_RefreshPass keeps
// both of its executors outside the loop.
Task<void> hop(SerialExecutor& executor) {
    auto call = runOn(executor, [] { return 1; });
    co_await call;
}

void BM_RefreshPass(benchmark::State& state) {
    PlayersWorld w;
    SerialExecutor a, b;
    bench::SideBySide sections({"pass", "hops"});
    std::vector<double> mainMs;
    for (auto _ : state) {
        sections.time(1, [&] {
            // Both hops are spawned before the executor is drained, so they can overlap instead of
            // the second waiting for the first to finish.
            spawn(hop(a));
            spawn(hop(b));
            w.executor.runUntilIdle();
        });
        // The hops ran through the same executor, so the longest slice is cleared between the
        // sections; otherwise a slow hop could be reported as the refresh's main-thread share.
        w.timed.longest = {};
        state.SetIterationTime(sections.time(0, [&] {
            spawn(w.music->refresh());
            w.executor.runUntilIdle();
        }));
        mainMs.push_back(std::chrono::duration<double, std::milli>(w.timed.longest).count());
        if (w.music->readings().size() != 2) state.SkipWithError("a player was not read");
    }
    sections.report(state);
    state.counters["mainSlice_ms"] = bench::median(mainMs);
}
BENCHMARK(BM_RefreshPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Exchange(benchmark::State& state) {
    PlayersWorld w;
    // The result is dereferenced at once, so this relies on the default scenario having Music
    // running: the world's constructor launches only Spotify.
    const PlayerEvents music(DesktopPlayer::music, *runningPlayer(DesktopPlayer::music, w.mac.workspace()),
                             &w.mac.appleEvents());
    // Built once before the loop and used by both sections, so neither pays for making it.
    const auto track = AppleEventEndpoint::object("prop", "prop", AEDescriptor::typeCode(fourCharCode("pTrk")), {});
    bench::SideBySide sections({"exchange", "copy"});
    for (auto _ : state) {
        // The reference fills in an event for the same process and the same object, then copies it
        // without sending it. Building the event is therefore timed along with the copy.
        sections.time(1, [&] {
            AppleEvent event;
            event.target = AEDescriptor::processTarget(music.pid());
            event.parameters.setParameter(fourCharCode("----"), *track);
            AppleEvent copy = event;
            benchmark::DoNotOptimize(copy);
        });
        state.SetIterationTime(sections.time(0, [&] {
            auto r = music.get("pnam", *track);
            benchmark::DoNotOptimize(r);
        }));
    }
    sections.report(state);
}
BENCHMARK(BM_Exchange)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CoverThumbnail(benchmark::State& state) {
    const QByteArray bytes = jpeg(3000, 2000);
    bench::SideBySide sections({"thumbnail", "wholeDecode"});
    for (auto _ : state) {
        sections.time(1, [&] { benchmark::DoNotOptimize(QImage::fromData(bytes)); });
        state.SetIterationTime(sections.time(0, [&] {
            auto image = TrackArtwork::decode(bytes);
            // The 3000 pixel width has to come back as 512; with the proportions kept, the 2000
            // pixel height becomes about 341.
            if (!image || image->width() != 512) state.SkipWithError("no thumbnail");
        }));
    }
    sections.report(state);
}
BENCHMARK(BM_CoverThumbnail)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TaggedFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("spor.mp3");
    {
        // An MPEG frame header repeated: TagLib finds a stream of a few seconds behind the tag.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QByteArray frame(417, '\0');
        frame[0] = char(0xFF), frame[1] = char(0xFB), frame[2] = char(0x90), frame[3] = char(0x64);
        for (int i = 0; i < 200; ++i) f.write(frame);
    }
    {
        // The QFile above has left its scope, so its frames are flushed and closed before TagLib
        // opens the path. This file closes at the end of its own scope too, before the reader is
        // timed on it.
        TagLib::MPEG::File file(QFile::encodeName(path).constData());
        // Passing true makes TagLib create the ID3v2 tag, since the file so far holds only frames.
        auto* tag = file.ID3v2Tag(true);
        tag->setTitle("Etterglød");
        tag->setArtist("Nordlys Kvartett");
        tag->setAlbum("Sene timer");
        // There is no matching delete because addFrame hands the frame to the tag, which frees it.
        auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
        const QByteArray cover = jpeg(600, 600);
        picture->setPicture(TagLib::ByteVector(cover.constData(), unsigned(cover.size())));
        tag->addFrame(picture);
        file.save();
    }
    TagLibMetadataReader reader;
    const QUrl url = QUrl::fromLocalFile(path);
    bench::SideBySide sections({"load", "read"});
    for (auto _ : state) {
        sections.time(1, [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(f.readAll());
        });
        state.SetIterationTime(sections.time(0, [&] {
            LocalTrack t = LocalTrack::loadNow(url, &reader);
            if (!t.cover) state.SkipWithError("no cover");
        }));
    }
    sections.report(state);
}
BENCHMARK(BM_TaggedFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovinta

OVINTA_BENCHMARK_MAIN(QGuiApplication)
