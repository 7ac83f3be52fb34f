#pragma once
// System-audio capture on the simulated Mac. A started device calls its input block from a
// thread of its own with buffers at the level the tapped players play at (zeros while they are
// paused), once every period of the continuous clock; tests turn that off and hand buffers in
// themselves with deliver(). Creating a tap fails while "audioCapture" is refused; any step can be
// made to fail. Every call is recorded.
#include "platform/audio_tap_service.h"
#include "platform/sim/sim_desktop.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ovinta {

class SimAudioTaps final : public AudioTapService {
public:
    // The level the processes with these bundle identifiers play at.
    using Level = std::function<float(const QStringList& bundleIdentifiers)>;

    SimAudioTaps(SimDesktop& desktop, Level level);
    ~SimAudioTaps() override;

    OSStatus createProcessTap(const AudioTapDescription& description, AudioObjectID& tap) override;
    OSStatus destroyProcessTap(AudioObjectID tap) override;
    OSStatus tapFormat(AudioObjectID tap, AudioStreamDescription& format) override;
    OSStatus createAggregateDevice(const AudioAggregateDescription& description, AudioObjectID& device) override;
    OSStatus destroyAggregateDevice(AudioObjectID device) override;
    OSStatus createIOProc(AudioObjectID device, AudioInputBlock block, AudioIOProcID& proc) override;
    OSStatus destroyIOProc(AudioObjectID device, AudioIOProcID proc) override;
    OSStatus startDevice(AudioObjectID device, AudioIOProcID proc) override;
    OSStatus stopDevice(AudioObjectID device, AudioIOProcID proc) override;

    // The step ("createProcessTap", "tapFormat", "createAggregateDevice", "createIOProc",
    // "startDevice") that fails from now on; empty: none. "createIOProc!" succeeds without an id.
    void setFailingStep(const QString& step);
    // A tap format other than 32-bit float linear PCM.
    void setIntegerFormat(bool integer);
    // Deliveries from the device's own thread; off: only deliver() calls the blocks.
    void setAutomaticDelivery(bool on, Duration period = std::chrono::milliseconds(20));
    // Calls every started device's block with these bytes, on the calling thread.
    void deliver(const QByteArray& bytes);

    // "createProcessTap", "destroyIOProc", ... in call order.
    QStringList calls() const;
    std::vector<AudioTapDescription> tapDescriptions() const;
    std::vector<AudioAggregateDescription> aggregateDescriptions() const;
    // Taps, devices and procedures that exist now.
    int liveObjects() const;

private:
    struct Device {
        QStringList bundleIDs;
        AudioInputBlock block;
        AudioIOProcID proc = 0;
        bool started = false;
    };
    OSStatus fails(const char* step);
    void runDeliveries();
    void stopThread();

    SimDesktop& desktop_;
    Level level_;
    mutable std::mutex mutex_;
    QStringList calls_;
    std::vector<AudioTapDescription> taps_;
    std::vector<AudioAggregateDescription> aggregates_;
    std::map<AudioObjectID, QStringList> liveTaps_;  // tap → its processes
    std::map<AudioObjectID, Device> devices_;
    AudioObjectID next_ = 100;
    QString failing_;
    bool integerFormat_ = false;
    bool automatic_ = false;
    Duration period_{std::chrono::milliseconds(20)};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ovinta
