// Covers: which addresses are fetched, what is decoded, and the local files' tags.
#include "music/local_track.h"
#include "music/track_artwork.h"
#include "platform/host/media/taglib_metadata_reader.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/wavfile.h>

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

// Checks the way from an address or a file's tags to a cover image. Pictures are made in memory
// and encoded here, then given to the decoder directly, through a fetcher with a prepared
// response, or inside a WAV file written to a temporary directory. The tests therefore use real
// image and tag data but no network.
QByteArray encoded(const QImage& image, const char* format, QImageIOHandler::Transformations t = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(t);
    writer.write(image);
    return bytes;
}

QImage filled(int w, int h) {
    // A format without transparency, so the same picture can be written as JPEG or PNG.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    return image;
}

class CountingFetcher final : public HttpFetcher {
public:
    std::optional<HttpResponse> response;
    int requests = 0;
    std::optional<HttpResponse> fetch(const QUrl&, const HttpRequestLimits& limits) override {
        ++requests;
        // Checked inside the fetcher, so every request that gets this far must carry the limit of
        // twelve million bytes.
        EXPECT_EQ(limits.maxBytes, 12'000'000);
        return response;
    }
};

TEST(TrackArtwork, AddressesThatMayBeFetched) {
    const QStringList hosts = TrackArtwork::spotifyHosts();
    struct Case {
        const char* address;
        bool allowed;
    };
    // The host is compared without regard to case, but the scheme must be written exactly as
    // lower-case https. Ending in the right letters is not enough without a dot before them, and
    // an allowed name followed by more labels is refused.
    const Case cases[] = {
        {"https://i.scdn.co/image/ab67", true},
        {"https://I.SCDN.CO/image/ab67", true},
        {"https://mosaic.scdn.co/640/x", true},
        {"https://image-cdn-ak.spotifycdn.com/image/x", true},
        {"http://i.scdn.co/image/ab67", false},
        {"HTTPS://i.scdn.co/image/ab67", false},
        {"https://scdn.co/image/ab67", false},
        {"https://evilscdn.co/image", false},
        {"https://i.scdn.co.example.com/image", false},
        {"https:///image", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackArtwork::allowedAddress(QString::fromLatin1(c.address), hosts), c.allowed) << c.address;
}

TEST(TrackArtwork, SpotifyDownloadKeepsOnlyStatus200) {
    CountingFetcher http;
    TrackInfo track;
    // There is no transport, so this path must get by with the address already in the track and
    // send no event.
    PlayerEvents spotify(DesktopPlayer::spotify, 1, nullptr);
    const QByteArray png = encoded(filled(40, 40), "png");
    struct Case {
        std::optional<QString> address;
        int status;
        bool image;
        int requests;
    };
    // A refused address makes no request at all. For 201 and 204 the request is made and the body
    // is a proper PNG, so only the status can explain the missing image.
    const Case cases[] = {
        {std::nullopt, 200, false, 0},
        {"http://i.scdn.co/a", 200, false, 0},
        {"HTTPS://i.scdn.co/a", 200, false, 0},
        {"https://i.scdn.co/a", 200, true, 1},
        {"https://i.scdn.co/a", 201, false, 1},
        {"https://i.scdn.co/a", 204, false, 1},
    };
    for (const Case& c : cases) {
        // The counter is reset so that each case counts its own requests.
        http.requests = 0;
        http.response = HttpResponse{c.status, png};
        track.artworkURL = c.address;
        EXPECT_EQ(TrackArtwork::loadNow(spotify, track, &http, TrackArtwork::spotifyHosts()).has_value(), c.image)
            << c.status;
        EXPECT_EQ(http.requests, c.requests);
    }
    http.response = std::nullopt;  // refused redirect, too large, network failure
    track.artworkURL = "https://i.scdn.co/a";
    EXPECT_FALSE(TrackArtwork::loadNow(spotify, track, &http, TrackArtwork::spotifyHosts()));
}

TEST(TrackArtwork, DecodeMakesUprightThumbnails) {
    auto large = TrackArtwork::decode(encoded(filled(3000, 2000), "jpg"));
    ASSERT_TRUE(large);
    // The longer side becomes 512 and the other follows: 2000 x 512 / 3000 = 341.3, cut to 341.
    // Smaller pictures are not enlarged.
    EXPECT_EQ(large->size(), QSize(512, 341));
    auto small = TrackArtwork::decode(encoded(filled(300, 300), "png"));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(300, 300));
    // Orientation 6: stored 200 × 100, shown turned a quarter clockwise.
    auto turned = TrackArtwork::decode(encoded(filled(200, 100), "jpg", QImageIOHandler::TransformationRotate90));
    ASSERT_TRUE(turned);
    // Width and height change places, so the stored orientation has been applied to the pixels.
    EXPECT_EQ(turned->size(), QSize(100, 200));
    EXPECT_FALSE(TrackArtwork::decode("not an image"));
    EXPECT_FALSE(TrackArtwork::decode({}));
}

TEST(TrackArtwork, PayloadLimitIsTwelveMillionBytes) {
    QByteArray bytes = encoded(filled(64, 64), "jpg");
    // Padding makes the size exact while the picture stays readable. The one byte added later can
    // then be refused for its size only.
    bytes.append(QByteArray(12'000'000 - bytes.size(), '\0'));  // after the end marker
    ASSERT_EQ(bytes.size(), 12'000'000);
    EXPECT_TRUE(TrackArtwork::decode(bytes));
    bytes.append('\0');
    EXPECT_FALSE(TrackArtwork::decode(bytes));
}

// A second of silence as a 16-bit mono WAV file.
QString writeWav(const QString& path) {
    // As many samples as the rate gives exactly one second.
    const quint32 rate = 8000, samples = rate;
    QByteArray data;
    // WAV numbers are stored with the lowest byte first, whatever the machine's own order.
    auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) data.append(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](quint16 v) { data.append(char(v & 0xff)); data.append(char(v >> 8)); };
    data.append("RIFF");
    // The size of all that follows this field: 36 bytes of headers and 16000 of samples, 16036 in
    // total.
    u32(36 + samples * 2);
    data.append("WAVEfmt ");
    u32(16);
    // The format fields in their fixed order: PCM, one channel, the rate, 16000 bytes per second,
    // 2 bytes per frame and 16 bits per sample.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    data.append("data");
    u32(samples * 2);
    data.append(QByteArray(int(samples * 2), '\0'));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    // The file is closed when `f` goes out of scope, so its contents are complete for whoever
    // opens the returned path.
    return path;
}

TEST(LocalTrack, TagsOrTheFileName) {
    QTemporaryDir dir;
    TagLibMetadataReader reader;
    const QString untagged = writeWav(dir.filePath("Stille natt.wav"));
    LocalTrack plain = LocalTrack::loadNow(QUrl::fromLocalFile(untagged), &reader);
    // The name without its ending stands in for the missing title, while artist and album stay
    // empty.
    EXPECT_EQ(plain.title, "Stille natt");
    EXPECT_EQ(plain.artist, "");
    EXPECT_EQ(plain.album, "");
    EXPECT_FALSE(plain.cover);
    EXPECT_NEAR(plain.duration, 1.0, 0.01);
    EXPECT_EQ(plain.url, QUrl::fromLocalFile(untagged));

    const QString tagged = writeWav(dir.filePath("Spor 1.wav"));
    {
        // The inner block closes this handle before the reader opens the same file.
        TagLib::RIFF::WAV::File file(QFile::encodeName(tagged).constData());
        auto* tag = file.ID3v2Tag();
        tag->setTitle("");
        tag->setArtist(TagLib::String("Nordlys Kvartett", TagLib::String::UTF8));
        tag->setAlbum(TagLib::String("Sene timer", TagLib::String::UTF8));
        auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
        const QByteArray jpeg = encoded(filled(900, 600), "jpg");
        picture->setMimeType("image/jpeg");
        picture->setPicture(TagLib::ByteVector(jpeg.constData(), unsigned(jpeg.size())));
        // The tag takes ownership of the frame, so it must not be deleted here.
        tag->addFrame(picture);
        ASSERT_TRUE(file.save());
    }
    LocalTrack full = LocalTrack::loadNow(QUrl::fromLocalFile(tagged), &reader);
    EXPECT_EQ(full.title, "Spor 1");  // an empty title tag counts as none
    EXPECT_EQ(full.artist, "Nordlys Kvartett");
    EXPECT_EQ(full.album, "Sene timer");
    ASSERT_TRUE(full.cover);
    // The cover goes through the same reduction as a download: 600 x 512 / 900 = 341.3.
    EXPECT_EQ(full.cover->size(), QSize(512, 341));

    LocalTrack missing = LocalTrack::loadNow(QUrl::fromLocalFile(dir.filePath("borte.mp3")), &reader);
    // A file that does not exist still gives a track, with its title from the path and a duration
    // of 0.
    EXPECT_EQ(missing.title, "borte");
    EXPECT_EQ(missing.duration, 0);
}

}  // namespace
}  // namespace ovinta::test
