/*
 * Measures how loud a desktop player is by tapping its audio. run() sets the tap up on one shared
 * serial executor, sleeps until its task is cancelled and tears the tap down on the same executor.
 * In between, the block made in setUpNow() receives the input buffers, and level() turns them into
 * the number stored in rms_. A set-up that fails or is cancelled undoes its own steps, so
 * tear-down is needed only after one that reports running.
 */
#include "music/player_audio_tap.h"

#include "runtime/actor_call.h"
#include "runtime/localization.h"
#include "runtime/serial_executor.h"

#include <cmath>

namespace ovinta {

namespace {
using namespace std::chrono_literals;

// The taps' controlling work: set-up and tear-down are a few quick calls each.
SerialExecutor& tapExecutor() {
    // Never deleted, so it can still serve a tear-down late in the life of the process.
    static SerialExecutor* executor = new SerialExecutor(QStringLiteral("PlayerAudioTap"));
    return *executor;
}
}  // namespace

QString PlayerAudioTap::tapName(DesktopPlayer player) {
    return QStringLiteral("Ovinta \u00B7 ") + displayTitle(player);
}

QStringList PlayerAudioTap::tappedBundles(DesktopPlayer player) {
    if (player == DesktopPlayer::music) return {QStringLiteral("com.apple.Music")};
    return {QStringLiteral("com.spotify.client"), QStringLiteral("com.spotify.client.helper"),
            QStringLiteral("com.spotify.client.helper.renderer")};
}

std::optional<float> PlayerAudioTap::level(const AudioBufferList& input) {
    if (input.count == 0 || !input.buffers) return std::nullopt;
    const AudioBuffer& first = input.buffers[0];
    if (!first.data || first.byteSize < 4) return std::nullopt;
    const std::uint32_t count = first.byteSize / 4;
    const float* samples = static_cast<const float*>(first.data);
    double sum = 0;
    // Squares are summed in double and averaged before the root: samples 0.5 and -0.5 give a sum
    // of 0.5, a mean of 0.25 and a level of 0.5.
    for (std::uint32_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    const float rms = float(std::sqrt(sum / count));
    return std::isfinite(rms) ? rms : 0.0f;
}

PlayerAudioTap::SetUp PlayerAudioTap::setUpNow(DesktopPlayer player, Objects& made, const CancelFlag& cancelled) {
    if (cancelled) return SetUp::cancelled;
    AudioTapDescription description;
    description.name = tapName(player);
    description.bundleIDs = tappedBundles(player);
    if (service_.createProcessTap(description, made.tap) != 0) return SetUp::failed;
    auto undo = [&](bool device) {
        // The device goes before the tap it was built on.
        if (device) service_.destroyAggregateDevice(made.device);
        service_.destroyProcessTap(made.tap);
        made = {};
    };
    AudioStreamDescription format;
    // level() reads the buffers as 32-bit floats, so a tap with another format ends the set-up.
    if (service_.tapFormat(made.tap, format) != 0 || format.formatID != AudioStreamDescription::linearPCM ||
        format.bitsPerChannel != 32 || !(format.formatFlags & AudioStreamDescription::isFloat)) {
        undo(false);
        return SetUp::failed;
    }
    AudioAggregateDescription aggregate;
    aggregate.name = description.name;
    aggregate.uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    aggregate.taps = {AudioSubTap{description.uuid.toString(QUuid::WithoutBraces), true}};
    if (service_.createAggregateDevice(aggregate, made.device) != 0) {
        undo(false);
        return SetUp::failed;
    }
    // The last look at the flag. A cancellation after this point lets the set-up finish, and run()
    // then tears everything down.
    if (cancelled) {
        undo(true);
        return SetUp::cancelled;
    }
    // The block holds this object until its procedure is destroyed.
    auto block = [self = shared_from_this()](const AudioBufferList& input) {
        if (auto value = level(input)) self->rms_.store(*value, std::memory_order_relaxed);
    };
    // A zero id counts as a failure even when the status is zero.
    if (service_.createIOProc(made.device, block, made.proc) != 0 || made.proc == 0) {
        undo(true);
        return SetUp::failed;
    }
    if (service_.startDevice(made.device, made.proc) != 0) {
        service_.destroyIOProc(made.device, made.proc);
        undo(true);
        return SetUp::failed;
    }
    return SetUp::running;
}

void PlayerAudioTap::tearDownNow(const Objects& made) {
    // The reverse of the set-up order. It expects the ids of a set-up that reached running.
    service_.stopDevice(made.device, made.proc);
    service_.destroyIOProc(made.device, made.proc);
    service_.destroyAggregateDevice(made.device);
    service_.destroyProcessTap(made.tap);
}

Task<void> PlayerAudioTap::run(std::shared_ptr<PlayerAudioTap> self, DesktopPlayer player) {
    TaskState* task = co_await currentTask();
    auto setUp = callOnActor(tapExecutor(), [self, player](const CancelFlag& cancelled) {
        Objects made;
        const SetUp result = self->setUpNow(player, made, cancelled);
        return std::pair(result, made);
    });
    auto outcome = co_await setUp;
    const SetUp result = outcome.first;
    const Objects made = outcome.second;
    // A cancelled set-up is not a failure and leaves failed_ alone.
    if (result == SetUp::failed) self->failed_.store(true, std::memory_order_relaxed);
    if (result != SetUp::running) co_return;
    // Wakes once a minute only to look for cancellation, which ends the sleep at once.
    while (!task->isCancelled())
        if (!co_await sleepFor(60s)) break;
    // Takes no cancel flag, because the task is normally cancelled by now. Waiting for it keeps
    // the task open until the tear-down calls have been made.
    auto tearDown = runOn(tapExecutor(), [self, made = made] { self->tearDownNow(made); });
    co_await tearDown;
}

}  // namespace ovinta
