#pragma once
// Title, artist, album, length and cover of one local audio file, from its own tags. An
// unreadable file still gives a track: its file name as title, nothing else.
#include "platform/audio_metadata.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

namespace ovinta {

struct LocalTrack {
    QUrl url;
    QString title;
    QString artist;
    QString album;
    double duration = 0;  // seconds
    std::optional<QImage> cover;

    // Blocking; off the main thread.
    static LocalTrack loadNow(const QUrl& url, const AudioMetadataReader* reader);
};

}  // namespace ovinta
