/*
 * Turns a file's tags into a LocalTrack, filling each gap with a fallback so that a missing reader
 * or tag still yields a usable track.
 */
#include "music/local_track.h"

#include "music/track_artwork.h"

#include <QFileInfo>

#include <cmath>

namespace ovinta {

LocalTrack LocalTrack::loadNow(const QUrl& url, const AudioMetadataReader* reader) {
    const AudioFileMetadata tags = reader ? reader->read(url.toLocalFile()) : AudioFileMetadata{};
    // An empty tag counts as missing, so a blank title also falls back to the file name: "a.b.mp3"
    // gives "a.b".
    auto text = [](const std::optional<QString>& tag) -> std::optional<QString> {
        if (!tag || tag->isEmpty()) return std::nullopt;
        return tag;
    };
    LocalTrack track;
    track.url = url;
    track.title = text(tags.title).value_or(QFileInfo(url.path()).completeBaseName());
    track.artist = text(tags.artist).value_or(QString());
    track.album = text(tags.album).value_or(QString());
    const double seconds = tags.duration.value_or(0);
    // NaN, infinite and negative lengths become 0.
    track.duration = std::isfinite(seconds) && seconds >= 0 ? seconds : 0;
    if (!tags.picture.isEmpty()) track.cover = TrackArtwork::decode(tags.picture);
    return track;
}

}  // namespace ovinta
