/*
 * Gets a cover's bytes by download for Spotify or by Apple Event otherwise, then puts both through
 * decode(), which bounds the bytes and scales the image down. The address is tested as text before
 * the request, and each hop goes through allowedURL() by way of the limits' callback. The caller's
 * thread is blocked throughout.
 */
#include "music/track_artwork.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace ovinta {

QStringList TrackArtwork::spotifyHosts() {
    return {QStringLiteral(".scdn.co"), QStringLiteral(".spotifycdn.com"), QStringLiteral(".spotify.com")};
}

bool TrackArtwork::allowedURL(const QUrl& url, const QStringList& hosts) {
    if (url.scheme() != QLatin1String("https")) return false;
    const QString host = url.host().toLower();
    if (host.isEmpty()) return false;
    // The suffix's leading dot forces a match on a whole label: with ".scdn.co", both "xscdn.co"
    // and the bare "scdn.co" fail.
    for (const auto& suffix : hosts)
        if (host.endsWith(suffix)) return true;
    return false;
}

bool TrackArtwork::allowedAddress(const QString& address, const QStringList& hosts) {
    // QUrl lower-cases the scheme, so the exact test reads the text itself.
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    // A position of -1 means no colon and 0 an empty scheme; "HTTPS:" in capitals is refused too.
    if (colon <= 0 || QStringView(address).left(colon) != QLatin1String("https")) return false;
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && allowedURL(url, hosts);
}

std::optional<QImage> TrackArtwork::loadNow(const PlayerEvents& player, const TrackInfo& track, HttpFetcher* http,
                                            const QStringList& hosts, const CancelFlag* cancelled) {
    if (player.player() == DesktopPlayer::spotify) {
        if (!track.artworkURL || !http || !allowedAddress(*track.artworkURL, hosts)) return std::nullopt;
        HttpRequestLimits limits;
        // The callback keeps its own copy of the hosts instead of a reference to the argument.
        limits.allowed = [hosts](const QUrl& hop) { return allowedURL(hop, hosts); };
        limits.maxBytes = largestPayload;
        limits.idleTimeoutSeconds = 5.0;
        const auto response = http->fetch(QUrl(*track.artworkURL, QUrl::StrictMode), limits);
        if (!response || response->status != 200) return std::nullopt;
        // fetch() is given no cancel flag, so a cancellation during the download takes effect
        // here, before decoding.
        if (cancelled && *cancelled) return std::nullopt;
        return decode(response->body);
    }
    const auto bytes = player.musicArtworkNow(cancelled);
    if (!bytes || bytes->isEmpty()) return std::nullopt;
    if (cancelled && *cancelled) return std::nullopt;
    return decode(*bytes);
}

std::optional<QImage> TrackArtwork::decode(const QByteArray& bytes) {
    // The Apple Event route has no byte limit of its own before this test.
    if (bytes.size() > largestPayload || bytes.isEmpty()) return std::nullopt;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The target size has to be set before read(). A 3000 by 1500 image has scale 512/3000 and
    // becomes 512 by 256; a 5000 by 2 one would round to height 0, so each side is held to at
    // least 1.
    if (size.isValid() && std::max(size.width(), size.height()) > largestSide) {
        const double scale = double(largestSide) / std::max(size.width(), size.height());
        reader.setScaledSize(QSize(std::max(1, int(std::lround(size.width() * scale))),
                                   std::max(1, int(std::lround(size.height() * scale)))));
    }
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace ovinta
