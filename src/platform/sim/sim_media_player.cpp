/*
 * Hands out players that decode nothing and write each request into a Record shared with the
 * service. open() makes the record and the player holds it through a shared pointer, so it can
 * still be read after the player is gone.
 */
#include "platform/sim/sim_media_player.h"

namespace ovinta {
namespace {

class SimMediaPlayer final : public MediaPlayer {
public:
    explicit SimMediaPlayer(std::shared_ptr<SimMediaPlayerService::Record> record) : record_(std::move(record)) {}
    ~SimMediaPlayer() override { record_->alive = false; }

    void play() override {
        record_->calls << QStringLiteral("play");
        // Without an item, as after removeCurrentItem(), the call is logged but nothing starts
        // playing.
        record_->playing = record_->hasItem;
    }
    void pause() override {
        record_->calls << QStringLiteral("pause");
        record_->playing = false;
    }
    void removeCurrentItem() override {
        record_->calls << QStringLiteral("removeCurrentItem");
        record_->hasItem = false;
        record_->playing = false;
    }
    bool isPlaying() const override { return record_->playing; }
    void setFrameHandler(FrameHandler) override {}

private:
    std::shared_ptr<SimMediaPlayerService::Record> record_;
};

}  // namespace

std::unique_ptr<MediaPlayer> SimMediaPlayerService::open(const QUrl& url) {
    auto record = std::make_shared<Record>();
    record->url = url;
    opened_.push_back(record);
    return std::make_unique<SimMediaPlayer>(record);
}

}  // namespace ovinta
