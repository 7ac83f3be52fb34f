// The music controller's stored source and progress design.
#include "music/music_controller.h"
#include "platform/sim/memory_defaults.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(MusicController, ReadsItsSettingsAndWritesOnEveryAssignment) {
    struct Case {
        std::optional<DefaultsValue> source, progress;
        MusicSource expectedSource;
        ProgressDesign expectedProgress;
    };
    // Stored text has to match exactly, case included: "Spotify" selects spotify, while "spotify"
    // counts as unknown and gives automatic. A value of another kind, such as the number 2 or a
    // bool, falls back the same way as an unset key.
    const Case cases[] = {
        {std::nullopt, std::nullopt, MusicSource::automatic, ProgressDesign::line},
        {DefaultsValue("Spotify"), DefaultsValue("Reaktiv bølge"), MusicSource::spotify, ProgressDesign::wave},
        {DefaultsValue("Lokale filer"), DefaultsValue("Fremdrift"), MusicSource::local, ProgressDesign::line},
        {DefaultsValue("spotify"), DefaultsValue("reaktiv bølge"), MusicSource::automatic, ProgressDesign::line},
        {DefaultsValue(2), DefaultsValue(true), MusicSource::automatic, ProgressDesign::line},
    };
    for (const Case& c : cases) {
        MemoryDefaults defaults;
        if (c.source) defaults.set(QStringLiteral("music.source"), *c.source);
        if (c.progress) defaults.set(QStringLiteral("music.progress"), *c.progress);
        // The set calls above count as writes too. Resetting here makes the zero below measure the
        // constructor alone, which must read its settings without storing them back.
        defaults.resetWriteCount();
        MusicController music(defaults);
        EXPECT_EQ(music.source(), c.expectedSource);
        EXPECT_EQ(music.progress(), c.expectedProgress);
        EXPECT_EQ(defaults.writeCount(), 0);
    }

    MemoryDefaults defaults;
    MusicController music(defaults);
    QSignalSpy spy(&music, &MusicController::sourceChanged);
    music.setSource(MusicSource::music);
    // The repeated value is deliberate: assignment does not compare with the current source, so
    // two equal calls give two writes and two signals.
    music.setSource(MusicSource::music);
    EXPECT_EQ(defaults.text(QStringLiteral("music.source")), "Musikk");
    EXPECT_EQ(defaults.writeCount(), 2);
    EXPECT_EQ(spy.count(), 2);
    music.setProgress(ProgressDesign::wave);
    EXPECT_EQ(defaults.text(QStringLiteral("music.progress")), "Reaktiv bølge");

    const quint64 before = music.refreshID();
    music.clear();
    // Only growth is required, not a step of one.
    EXPECT_GT(music.refreshID(), before);
    EXPECT_EQ(music.commandError(), std::nullopt);
}

}  // namespace
}  // namespace ovinta
