/*
 * Reads one audio file's common tags, length and first non-empty embedded picture. read() lets
 * TagLib detect the format, takes the tags through its common interface, then gives the concrete
 * file object to pictureOf(), which finds the format by dynamic_cast and passes the tag on to the
 * ID3v2 or Xiph helper where one applies. What is missing leaves its field as it was made, so a
 * file TagLib cannot open gives an empty result, not an error.
 */
#include "platform/host/media/taglib_metadata_reader.h"

#include <QFile>

#include <taglib/aifffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/tag.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace ovinta {

namespace {

// Makes a deep copy, because the TagLib data goes away with the FileRef in read().
QByteArray bytes(const TagLib::ByteVector& v) { return QByteArray(v.data(), int(v.size())); }

std::optional<QString> text(const TagLib::String& s) {
    // A blank tag and a missing one look the same to the caller.
    if (s.isEmpty()) return std::nullopt;
    // The argument true asks for UTF-8, which is what fromStdString() expects.
    return QString::fromStdString(s.to8Bit(true));
}

QByteArray id3Picture(TagLib::ID3v2::Tag* tag) {
    if (!tag) return {};
    const auto& frames = tag->frameListMap()["APIC"];
    // The list holds base-class frame pointers, so each is cast and those of another type are
    // passed over.
    for (auto* frame : frames)
        if (auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
            if (!picture->picture().isEmpty()) return bytes(picture->picture());
    return {};
}

QByteArray xiphPicture(TagLib::Ogg::XiphComment* comment) {
    if (!comment) return {};
    for (auto* picture : comment->pictureList())
        if (picture && !picture->data().isEmpty()) return bytes(picture->data());
    return {};
}

QByteArray pictureOf(TagLib::File* file) {
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) return id3Picture(mpeg->ID3v2Tag());
    // TagLib hands out a tag object even when the file has none, so the file is asked first.
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return wav->hasID3v2Tag() ? id3Picture(wav->ID3v2Tag()) : QByteArray();
    if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file))
        return aiff->hasID3v2Tag() ? id3Picture(aiff->tag()) : QByteArray();
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        auto* tag = mp4->tag();
        if (!tag || !tag->contains("covr")) return {};
        for (const auto& art : tag->item("covr").toCoverArtList())
            if (!art.data().isEmpty()) return bytes(art.data());
        return {};
    }
    // FLAC can hold pictures in three places, tried in order: its own picture blocks, then the
    // Xiph comment, or the ID3v2 tag when there is no Xiph comment.
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        for (auto* picture : flac->pictureList())
            if (picture && !picture->data().isEmpty()) return bytes(picture->data());
        if (flac->hasXiphComment()) return xiphPicture(flac->xiphComment());
        return flac->hasID3v2Tag() ? id3Picture(flac->ID3v2Tag()) : QByteArray();
    }
    if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file)) return xiphPicture(vorbis->tag());
    if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file)) return xiphPicture(opus->tag());
    if (auto* oggFlac = dynamic_cast<TagLib::Ogg::FLAC::File*>(file)) return xiphPicture(oggFlac->tag());
    return {};
}

}  // namespace

AudioFileMetadata TagLibMetadataReader::read(const QString& path) const {
    AudioFileMetadata result;
    const QByteArray encoded = QFile::encodeName(path);
    TagLib::FileRef ref(encoded.constData(), true, TagLib::AudioProperties::Average);
    if (ref.isNull()) return result;
    if (auto* tag = ref.tag()) {
        result.title = text(tag->title());
        result.artist = text(tag->artist());
        result.album = text(tag->album());
    }
    // 183500 ms becomes 183.5 s; the floating divisor keeps the fraction.
    if (auto* properties = ref.audioProperties()) result.duration = properties->lengthInMilliseconds() / 1000.0;
    result.picture = pictureOf(ref.file());
    return result;
}

}  // namespace ovinta
