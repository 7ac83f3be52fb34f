#pragma once
// Video players of the simulated Mac: nothing is decoded; every player opened leaves a record of
// what it was asked, in order, that outlives it.
#include "platform/media_player.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace ovinta {

class SimMediaPlayerService final : public MediaPlayerService {
public:
    struct Record {
        QUrl url;
        bool alive = true;
        bool playing = false;
        bool hasItem = true;
        // "play", "pause", "removeCurrentItem", in the order asked.
        QStringList calls;
        int count(const QString& call) const { return int(calls.count(call)); }
    };

    std::unique_ptr<MediaPlayer> open(const QUrl& url) override;

    const std::vector<std::shared_ptr<Record>>& opened() const { return opened_; }
    std::shared_ptr<Record> last() const { return opened_.empty() ? nullptr : opened_.back(); }

private:
    std::vector<std::shared_ptr<Record>> opened_;
};

}  // namespace ovinta
