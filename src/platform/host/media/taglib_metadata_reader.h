#pragma once
// Audio files' tags through TagLib: the common title, artist and album, the length, and the first
// embedded picture of ID3v2 ("APIC"), MP4 ("covr"), FLAC and Xiph comments.
#include "platform/audio_metadata.h"

namespace ovinta {

class TagLibMetadataReader final : public AudioMetadataReader {
public:
    AudioFileMetadata read(const QString& path) const override;
};

}  // namespace ovinta
