// The local player's meter: a file decoded once into 20 ms levels, on GStreamer without an
// audio device. The files are written here: half a second of tone, then half a second of silence.
#include "platform/host/media/audio_level_track.h"
#include "platform/host/media/host_audio_player.h"
#include "support/wave_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ovinta::test {
namespace {

// At `rate`: `tone` seconds of a 440 Hz sine of `amplitude`, then `quiet` seconds of zeros.
void writeWave(const QString& path, int rate, double tone, double quiet, double amplitude) {
    const int toneFrames = int(tone * rate);
    ASSERT_TRUE(test::writeWave(path, rate, toneFrames + int(quiet * rate), [&](int i) {
        return i < toneFrames ? amplitude * std::sin(2 * std::numbers::pi * 440.0 * i / rate) : 0.0;
    }));
}

class AudioLevelTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        HostAudioPlayerService choosesTheBackend;
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(AudioLevelTrackTest, ToneThenSilenceGivesTheirLevelsPerWindow) {
    writeWave(file("a.wav"), 22050, 0.5, 0.5, 0.5);
    // Off the main thread, as the player decodes.
    std::optional<AudioLevelTrack> track;
    std::unique_ptr<QThread> worker(QThread::create([&] { track = AudioLevelTrack::decode(file("a.wav")); }));
    worker->start();
    worker->wait();
    ASSERT_TRUE(track);
    EXPECT_NEAR(double(track->levels.size()), 50, 1);
    // A sine of amplitude 0.5 has an RMS of 0.354: -9.0 dB.
    struct Case {
        double seconds;
        double power;
    } cases[] = {{0.01, -9.03}, {0.25, -9.03}, {0.45, -9.03}};
    for (const auto& c : cases) EXPECT_NEAR(track->powerAt(c.seconds), c.power, 0.5) << c.seconds;
    for (double quiet : {0.7, 0.95, 1.5, 60.0, -1.0, std::nan("")}) EXPECT_EQ(track->powerAt(quiet), -160) << quiet;
}

TEST_F(AudioLevelTrackTest, AFileThatIsNoAudioGivesNone) {
    QFile text(file("notes.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound at all");
    text.close();
    EXPECT_FALSE(AudioLevelTrack::decode(file("notes.wav")));
    EXPECT_FALSE(AudioLevelTrack::decode(file("missing.wav")));
}

TEST_F(AudioLevelTrackTest, AnInterruptedDecodeGivesNone) {
    writeWave(file("b.wav"), 22050, 1, 0, 0.5);
    EXPECT_FALSE(AudioLevelTrack::decode(file("b.wav"), [] { return true; }));
}

TEST_F(AudioLevelTrackTest, ThePlayersMeterIsSilentUntilSwitchedOn) {
    writeWave(file("c.wav"), 22050, 0.5, 0, 0.5);
    HostAudioPlayerService service;
    auto player = service.open(QUrl::fromLocalFile(file("c.wav")));
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->isMeteringEnabled());
    player->updateMeters();
    EXPECT_EQ(player->averagePower(0), -160);
    player->setMeteringEnabled(true);
    EXPECT_TRUE(player->isMeteringEnabled());
    player->setMeteringEnabled(false);
    EXPECT_EQ(player->averagePower(0), -160);
}

}  // namespace
}  // namespace ovinta::test
