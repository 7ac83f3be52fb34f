#pragma once
// Cover images of the players' current tracks: the Music application hands over the artwork's
// bytes by Apple Event; Spotify's cover is downloaded from the address it reports, only over
// https from its artwork hosts, with status 200 and at most 12,000,000 bytes. Every cover, also a
// local file's, is decoded here into a thumbnail of at most 512 pixels a side. Nothing throws or
// reports: a failure is no image.
#include "music/player_events.h"
#include "music/track_info.h"
#include "platform/http_fetcher.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <optional>

namespace ovinta {

struct TrackArtwork {
    static constexpr qint64 largestPayload = 12'000'000;
    static constexpr int largestSide = 512;

    // The host suffixes Spotify serves artwork from, each with its leading dot.
    static QStringList spotifyHosts();

    // Whether `address` (the text as the player reported it) may be fetched: the scheme exactly
    // "https", and the lower-cased host below one of `hosts`.
    static bool allowedAddress(const QString& address, const QStringList& hosts);
    // The same test for a redirect's target.
    static bool allowedURL(const QUrl& url, const QStringList& hosts);

    // Blocking; off the main thread.
    static std::optional<QImage> loadNow(const PlayerEvents& player, const TrackInfo& track, HttpFetcher* http,
                                         const QStringList& hosts, const CancelFlag* cancelled = nullptr);
    // The thumbnail, upright; none for too many bytes or an image that does not decode.
    static std::optional<QImage> decode(const QByteArray& bytes);
};

}  // namespace ovinta
