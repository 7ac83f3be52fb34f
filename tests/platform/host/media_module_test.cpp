// The media module the program loads on first use: the bundle's own file, and a module that is
// missing leaving the program without audio rather than without a start.
#include "platform/host/media_module.h"
#include "support/wave_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

class MediaModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeWave(wave(), 8000, 8000, [](int i) { return (i % 40) < 20 ? 0.3 : -0.3; }));
        QFile text(notAudio());
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Ingen lyd her.\n");
    }
    QString wave() const { return dir.filePath(QStringLiteral("tone.wav")); }
    QString notAudio() const { return dir.filePath(QStringLiteral("notat.txt")); }
    QTemporaryDir dir;
};

TEST_F(MediaModuleTest, LoadsOnFirstUseAndPassesEveryCallOn) {
    // Where the program looks for it.
    MediaModule module(QDir(QStringLiteral(OVINTA_BUNDLE_DIR)).filePath(QLatin1String(mediaModuleInBundle)));
    EXPECT_FALSE(module.isLoaded());

    const AudioFileMetadata read = module.metadata().read(wave());
    EXPECT_TRUE(module.isLoaded());
    ASSERT_TRUE(read.duration);
    EXPECT_NEAR(*read.duration, 1.0, 0.01);
    EXPECT_FALSE(module.metadata().read(notAudio()).duration);

    const auto player = module.audio().open(QUrl::fromLocalFile(wave()));
    ASSERT_TRUE(player);
    EXPECT_NEAR(player->duration(), 1.0, 0.05);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(module.audio().open(QUrl::fromLocalFile(notAudio())));
    EXPECT_FALSE(module.movies().open(QUrl::fromLocalFile(dir.filePath(QStringLiteral("borte.mp4")))));
}

TEST_F(MediaModuleTest, AMissingModuleOpensNothingAndReadsNothing) {
    MediaModule module(dir.filePath(QStringLiteral("libovinta-media.so")));
    EXPECT_FALSE(module.audio().open(QUrl::fromLocalFile(wave())));
    EXPECT_FALSE(module.movies().open(QUrl::fromLocalFile(wave())));
    const AudioFileMetadata read = module.metadata().read(wave());
    EXPECT_FALSE(read.duration);
    EXPECT_FALSE(read.title);
    EXPECT_FALSE(module.isLoaded());
    // Tried once: later calls do not look for the file again.
    EXPECT_FALSE(module.services());
}

}  // namespace
}  // namespace ovinta::test
