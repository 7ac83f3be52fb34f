#pragma once
// Capturing what other processes play: a private process tap on their audio, wrapped in an
// aggregate device whose input procedure receives the tapped buffers on the system's own input
// thread. Shaped after Core Audio's calls: every call answers an OSStatus (0 success).
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <vector>

namespace ovinta {

using AudioObjectID = std::uint32_t;
using AudioIOProcID = std::uint64_t;
using OSStatus = std::int32_t;

struct AudioTapDescription {
    QString name;
    QUuid uuid = QUuid::createUuid();
    bool isPrivate = true;
    bool mixdown = true;
    bool mono = true;
    bool muted = false;      // the players keep sounding
    bool exclusive = false;  // the listed processes are the tapped ones
    QStringList bundleIDs;
};

// The 40-byte stream description of the tap's format.
struct AudioStreamDescription {
    double sampleRate = 0;
    std::uint32_t formatID = 0;
    std::uint32_t formatFlags = 0;
    std::uint32_t bytesPerPacket = 0;
    std::uint32_t framesPerPacket = 0;
    std::uint32_t bytesPerFrame = 0;
    std::uint32_t channelsPerFrame = 0;
    std::uint32_t bitsPerChannel = 0;
    std::uint32_t reserved = 0;

    static constexpr std::uint32_t linearPCM = 0x6C70636D;  // 'lpcm'
    static constexpr std::uint32_t isFloat = 0x1;
};

struct AudioSubTap {
    QString uid;
    bool driftCompensation = true;
};

// The aggregate device's dictionary.
struct AudioAggregateDescription {
    QString name;
    QString uid;
    bool isPrivate = true;
    bool isStacked = false;
    bool tapAutoStart = true;
    std::vector<AudioSubTap> taps;
};

struct AudioBuffer {
    std::uint32_t channels = 1;
    std::uint32_t byteSize = 0;
    const void* data = nullptr;
};

struct AudioBufferList {
    std::uint32_t count = 0;
    const AudioBuffer* buffers = nullptr;
};

// Called on the system's input thread with the input buffers of each delivery.
using AudioInputBlock = std::function<void(const AudioBufferList& input)>;

class AudioTapService {
public:
    virtual ~AudioTapService() = default;

    virtual OSStatus createProcessTap(const AudioTapDescription& description, AudioObjectID& tap) = 0;
    virtual OSStatus destroyProcessTap(AudioObjectID tap) = 0;
    virtual OSStatus tapFormat(AudioObjectID tap, AudioStreamDescription& format) = 0;
    virtual OSStatus createAggregateDevice(const AudioAggregateDescription& description, AudioObjectID& device) = 0;
    virtual OSStatus destroyAggregateDevice(AudioObjectID device) = 0;
    // No dispatch queue: the block runs on the system's input thread.
    virtual OSStatus createIOProc(AudioObjectID device, AudioInputBlock block, AudioIOProcID& proc) = 0;
    virtual OSStatus destroyIOProc(AudioObjectID device, AudioIOProcID proc) = 0;
    virtual OSStatus startDevice(AudioObjectID device, AudioIOProcID proc) = 0;
    virtual OSStatus stopDevice(AudioObjectID device, AudioIOProcID proc) = 0;
};

}  // namespace ovinta
