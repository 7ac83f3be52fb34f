/*
 * Keeps simulated taps, aggregate devices and input procedures in maps, with identifiers drawn
 * from one counter. A caller creates a tap, then a device that names the tap by UUID, then a
 * procedure on the device, and starts it. Audio reaches the procedure's block from runDeliveries()
 * on a single thread that serves all started devices, or from deliver() on the caller's thread.
 * Both copy the started blocks under mutex_ and call them after releasing it.
 */
#include "platform/sim/sim_audio_taps.h"

#include "runtime/main_executor.h"

#include <QByteArray>

namespace ovinta {

namespace {
constexpr OSStatus failed = 0x21737464;   // '!std', the hardware's unspecified error
constexpr int framesPerDelivery = 512;
}  // namespace

SimAudioTaps::SimAudioTaps(SimDesktop& desktop, Level level) : desktop_(desktop), level_(std::move(level)) {}

// The delivery thread uses this object's members, so it must be joined before they are destroyed.
SimAudioTaps::~SimAudioTaps() { stopThread(); }

// Records the step and returns an error if it is the one chosen to fail; 0 means carry on. The
// caller must hold mutex_.
OSStatus SimAudioTaps::fails(const char* step) {
    calls_ << QString::fromLatin1(step);
    return failing_ == QLatin1String(step) ? failed : 0;
}

OSStatus SimAudioTaps::createProcessTap(const AudioTapDescription& description, AudioObjectID& tap) {
    const bool allowed = desktop_.permission(QStringLiteral("audioCapture"));
    std::lock_guard lock(mutex_);
    // Stored before the failure checks, so tapDescriptions() also lists refused requests. The
    // `tap` argument is written only on success.
    taps_.push_back(description);
    if (auto status = fails("createProcessTap")) return status;
    if (!allowed) return failed;
    tap = next_++;
    liveTaps_[tap] = description.bundleIDs;
    return 0;
}

OSStatus SimAudioTaps::destroyProcessTap(AudioObjectID tap) {
    std::lock_guard lock(mutex_);
    // Recorded directly instead of through fails(), so setFailingStep() has no effect on this
    // step; only an unknown tap is an error.
    calls_ << QStringLiteral("destroyProcessTap");
    return liveTaps_.erase(tap) ? 0 : failed;
}

OSStatus SimAudioTaps::tapFormat(AudioObjectID tap, AudioStreamDescription& format) {
    std::lock_guard lock(mutex_);
    if (auto status = fails("tapFormat")) return status;
    if (!liveTaps_.count(tap)) return failed;
    format = AudioStreamDescription{48000, AudioStreamDescription::linearPCM,
                                    integerFormat_ ? 0u : AudioStreamDescription::isFloat, 4, 1, 4, 1,
                                    integerFormat_ ? 16u : 32u, 0};
    return 0;
}

OSStatus SimAudioTaps::createAggregateDevice(const AudioAggregateDescription& description, AudioObjectID& device) {
    std::lock_guard lock(mutex_);
    aggregates_.push_back(description);
    if (auto status = fails("createAggregateDevice")) return status;
    QStringList processes;
    // QUuid prints lower-case digits while the description may hold upper-case ones, hence the
    // case-insensitive match. If nothing matches, the device is still created, with an empty
    // process list.
    for (const auto& sub : description.taps)
        for (const auto& t : taps_)
            if (t.uuid.toString(QUuid::WithoutBraces).compare(sub.uid, Qt::CaseInsensitive) == 0) processes = t.bundleIDs;
    device = next_++;
    devices_[device] = Device{processes, {}, 0, false};
    return 0;
}

OSStatus SimAudioTaps::destroyAggregateDevice(AudioObjectID device) {
    std::lock_guard lock(mutex_);
    calls_ << QStringLiteral("destroyAggregateDevice");
    return devices_.erase(device) ? 0 : failed;
}

OSStatus SimAudioTaps::createIOProc(AudioObjectID device, AudioInputBlock block, AudioIOProcID& proc) {
    std::lock_guard lock(mutex_);
    if (auto status = fails("createIOProc")) return status;
    auto it = devices_.find(device);
    if (it == devices_.end()) return failed;
    // Reports success with the id 0, which stands for no procedure. The block is not stored, so
    // the device cannot deliver.
    if (failing_ == QLatin1String("createIOProc!")) {
        proc = 0;
        return 0;
    }
    it->second.block = std::move(block);
    it->second.proc = proc = next_++;
    return 0;
}

OSStatus SimAudioTaps::destroyIOProc(AudioObjectID device, AudioIOProcID proc) {
    AudioInputBlock gone;
    {
        std::lock_guard lock(mutex_);
        calls_ << QStringLiteral("destroyIOProc");
        auto it = devices_.find(device);
        // A device without a procedure stores 0, so a `proc` of 0 would match it; the last test
        // rejects that case.
        if (it == devices_.end() || it->second.proc != proc || proc == 0) return failed;
        gone = std::move(it->second.block);
        // Deliveries test whether the block is set, so it is cleared explicitly instead of relying
        // on its state after the move.
        it->second.block = nullptr;
        it->second.proc = 0;
        it->second.started = false;
    }
    return 0;  // the block (and what it holds) goes here, outside the lock
}

OSStatus SimAudioTaps::startDevice(AudioObjectID device, AudioIOProcID proc) {
    bool launch = false;
    {
        std::lock_guard lock(mutex_);
        if (auto status = fails("startDevice")) return status;
        auto it = devices_.find(device);
        if (it == devices_.end() || it->second.proc != proc) return failed;
        it->second.started = true;
        // An existing thread picks up newly started devices on its next round, so a second one is
        // not launched.
        launch = automatic_ && !thread_.joinable();
    }
    if (launch) {
        // stopThread() leaves the flag set; without this a new thread would end at once.
        stop_ = false;
        thread_ = std::thread([this] { runDeliveries(); });
    }
    return 0;
}

OSStatus SimAudioTaps::stopDevice(AudioObjectID device, AudioIOProcID proc) {
    std::lock_guard lock(mutex_);
    calls_ << QStringLiteral("stopDevice");
    auto it = devices_.find(device);
    if (it == devices_.end() || it->second.proc != proc) return failed;
    // The procedure and its block stay in place, so the device can be started again with the same
    // `proc`.
    it->second.started = false;
    return 0;
}

void SimAudioTaps::runDeliveries() {
    std::vector<float> samples(framesPerDelivery);
    while (!stop_) {
        std::vector<std::pair<AudioInputBlock, QStringList>> started;
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, d] : devices_)
                if (d.started && d.block) started.emplace_back(d.block, d.bundleIDs);
        }
        for (auto& [block, ids] : started) {
            // A square wave at the level: its root mean square is the level itself.
            const float level = level_ ? level_(ids) : 0.0f;
            for (int i = 0; i < framesPerDelivery; ++i) samples[std::size_t(i)] = (i % 2 ? level : -level);
            // One channel of 512 floats, 2048 bytes. The samples are overwritten for the next
            // device, so a block must copy what it wants to keep.
            AudioBuffer buffer{1, std::uint32_t(samples.size() * sizeof(float)), samples.data()};
            block(AudioBufferList{1, &buffer});
        }
        // Waits on the main executor's clock, so deliveries follow the same time as the rest of
        // the simulation.
        mainExecutor().blockUntil(mainExecutor().now() + period_);
    }
}

// Does nothing more than set the flag when no thread exists. Otherwise it waits for the current
// round and its pause to end, so it must not run on the delivery thread itself.
void SimAudioTaps::stopThread() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void SimAudioTaps::setFailingStep(const QString& step) {
    std::lock_guard lock(mutex_);
    failing_ = step;
}

void SimAudioTaps::setIntegerFormat(bool integer) {
    std::lock_guard lock(mutex_);
    integerFormat_ = integer;
}

void SimAudioTaps::setAutomaticDelivery(bool on, Duration period) {
    {
        std::lock_guard lock(mutex_);
        automatic_ = on;
        period_ = period;
    }
    // Called after the lock is released: the thread needs mutex_ to finish its round, and joining
    // while holding it would deadlock. Turning delivery on launches nothing here; the next
    // startDevice() does.
    if (!on) stopThread();
}

// The buffer points into `bytes` without copying, so the data is valid only during the calls.
void SimAudioTaps::deliver(const QByteArray& bytes) {
    std::vector<AudioInputBlock> started;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, d] : devices_)
            if (d.started && d.block) started.push_back(d.block);
    }
    AudioBuffer buffer{1, std::uint32_t(bytes.size()), bytes.constData()};
    for (auto& block : started) block(AudioBufferList{1, &buffer});
}

QStringList SimAudioTaps::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<AudioTapDescription> SimAudioTaps::tapDescriptions() const {
    std::lock_guard lock(mutex_);
    return taps_;
}

std::vector<AudioAggregateDescription> SimAudioTaps::aggregateDescriptions() const {
    std::lock_guard lock(mutex_);
    return aggregates_;
}

int SimAudioTaps::liveObjects() const {
    std::lock_guard lock(mutex_);
    int n = int(liveTaps_.size());
    // A device counts once, and once more if it has a procedure: one tap plus one device with a
    // procedure gives 3.
    for (const auto& [id, d] : devices_) n += 1 + (d.proc ? 1 : 0);
    return n;
}

}  // namespace ovinta
