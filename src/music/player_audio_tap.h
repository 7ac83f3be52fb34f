#pragma once
// The loudness of what a desktop player plays, for the reactive waveform: a private process tap
// on the player's processes inside a private aggregate device, whose input block stores the
// root-mean-square level of each buffer. One object serves one run of the waveform's sampling:
// listen() sets up, waits until its task is cancelled, and tears everything down; a failed set-up
// leaves nothing behind and sets `failed`.
//
// `rms` and `failed` are read on the main thread while the system's input thread writes `rms`:
// single relaxed atomics, no lock.
#include "music/desktop_player.h"
#include "platform/audio_tap_service.h"
#include "runtime/actor_call.h"
#include "runtime/task.h"

#include <atomic>
#include <memory>

namespace ovinta {

class PlayerAudioTap final : public std::enable_shared_from_this<PlayerAudioTap> {
public:
    // Shared: the input block holds the object while the system may still call it.
    static std::shared_ptr<PlayerAudioTap> make(AudioTapService& service) {
        return std::shared_ptr<PlayerAudioTap>(new PlayerAudioTap(service));
    }

    float rms() const { return rms_.load(std::memory_order_relaxed); }
    bool failed() const { return failed_.load(std::memory_order_relaxed); }

    // Runs until the calling task is cancelled; never fails (a failed set-up sets `failed`). The
    // task holds the object from this call on, so it may be cancelled before it first runs and
    // after its caller let go.
    Task<void> listen(DesktopPlayer player) { return run(shared_from_this(), player); }

    // The tap's name: "Ovinta · " and the player's display title.
    static QString tapName(DesktopPlayer player);
    static QStringList tappedBundles(DesktopPlayer player);
    // The level of one delivery's first buffer, or none when it holds less than one sample.
    static std::optional<float> level(const AudioBufferList& input);

private:
    explicit PlayerAudioTap(AudioTapService& service) : service_(service) {}

    struct Objects {
        AudioObjectID tap = 0, device = 0;
        AudioIOProcID proc = 0;
    };
    enum class SetUp { running, failed, cancelled };
    static Task<void> run(std::shared_ptr<PlayerAudioTap> self, DesktopPlayer player);
    SetUp setUpNow(DesktopPlayer player, Objects& made, const CancelFlag& cancelled);
    void tearDownNow(const Objects& made);

    AudioTapService& service_;
    std::atomic<float> rms_{0};
    std::atomic<bool> failed_{false};
};

}  // namespace ovinta
