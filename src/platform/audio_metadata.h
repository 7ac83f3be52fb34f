#pragma once
// The metadata an audio file carries about itself: its common tags, its length and its embedded
// picture. Reading blocks; callers stay off the main thread.
#include <QByteArray>
#include <QString>

#include <optional>

namespace ovinta {

struct AudioFileMetadata {
    std::optional<QString> title, artist, album;  // absent when the file has no such tag
    std::optional<double> duration;               // seconds; absent when unknown
    QByteArray picture;                           // the first embedded picture; empty for none
};

class AudioMetadataReader {
public:
    virtual ~AudioMetadataReader() = default;
    // What the file at `path` says; an unreadable file gives an empty reading.
    virtual AudioFileMetadata read(const QString& path) const = 0;
};

}  // namespace ovinta
