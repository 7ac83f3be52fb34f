/*
 * Stands in for real players by answering from public fields that a test sets. Reads, connects,
 * sends and artwork requests sleep on the virtual clock, so a test has to advance time before they
 * finish; playing and localTrack answer without a sleep. A read fixes its answer before sleeping,
 * whereas connect, send and artwork look at their fields afterwards. Calls are logged in reads,
 * sendStarts, sent and stateReads. The object has to outlive its unfinished tasks, which use its
 * fields when they resume.
 */
#pragma once
// Players of a test's own for the music controller: readings, commands and covers that answer
// after a delay of virtual time.
#include "music/music_access.h"
#include "runtime/task.h"

#include <map>
#include <vector>

namespace ovinta::test {

using namespace std::chrono_literals;

inline TrackInfo trackNamed(const QString& title, bool playing, const QString& address = {}) {
    TrackInfo t;
    t.title = title;
    t.artist = "Nordlys Kvartett";
    t.album = "Sene timer";
    t.duration = 200;
    t.position = 10;
    t.playing = playing;
    // An empty address leaves artworkURL unset, so a track without a cover differs from one with
    // an empty link.
    if (!address.isEmpty()) t.artworkURL = address;
    return t;
}

// Players that answer after a delay of virtual time.
class FakeAccess final : public MusicAccess {
public:
    std::map<DesktopPlayer, std::int32_t> pids;
    std::map<DesktopPlayer, PlayerReading> answers;
    Duration readDelay = 100ms, sendDelay = 50ms, connectDelay = 10ms;
    bool sendsFail = false;
    std::optional<bool> state;  // what "pPlS" reads as
    PlayerReading connectAnswer = PlayerReading::of(PlayerReading::Kind::idle);
    std::optional<QImage> image;
    Duration artworkDelay = 100ms;

    // Filled after sendDelay, while sendStarts is filled at once; a command under way is in
    // sendStarts only. A send that reports failure is still recorded here.
    std::vector<std::pair<DesktopPlayer, PlaybackCommand>> sent;
    std::vector<Instant> sendStarts, stateReads;
    int reads = 0;

    std::optional<std::int32_t> running(DesktopPlayer p) const override {
        auto it = pids.find(p);
        return it == pids.end() ? std::nullopt : std::optional(it->second);
    }
    Task<PlayerReading> read(DesktopPlayer p, std::int32_t) override {
        ++reads;
        // The answer is copied before the wait, so a change to answers during the delay shows only
        // in the next read.
        const auto answer = answers.count(p) ? answers.at(p) : PlayerReading::of(PlayerReading::Kind::idle);
        co_await sleepFor(readDelay);
        co_return answer;
    }
    Task<PlayerReading> connect(DesktopPlayer, std::int32_t) override {
        co_await sleepFor(connectDelay);
        co_return connectAnswer;
    }
    Task<bool> send(DesktopPlayer p, std::int32_t, PlaybackCommand c) override {
        sendStarts.push_back(mainExecutor().now());
        co_await sleepFor(sendDelay);
        sent.emplace_back(p, c);
        co_return !sendsFail;
    }
    Task<std::optional<bool>> playing(DesktopPlayer, std::int32_t) override {
        stateReads.push_back(mainExecutor().now());
        co_return state;
    }
    Task<std::optional<QImage>> artwork(DesktopPlayer, std::int32_t, TrackInfo) override {
        co_await sleepFor(artworkDelay);
        co_return image;
    }
    Task<LocalTrack> localTrack(QUrl url) override {
        LocalTrack t;
        t.url = url;
        t.title = url.fileName();
        co_return t;
    }
};

}  // namespace ovinta::test
